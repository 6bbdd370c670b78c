// The replay of the name handler into SYMBOL and BLOCK lines, and the choice of the lines a
// registered label needs.
#include "compiler_core/output/listing/OgAsmListingNames.h"

#include "compiler_core/output/generator/OgNameHandler.h"
#include "compiler_core/output/generator/OgOutputFilter.h"

#include <algorithm>
#include <cstdio>
#include <set>

class OgAsmListingNames::Visitor final : public OgNameHandlerVisitor {
public:
  Visitor(const OgAsmListingNames& owner, std::uint32_t count) : owner_(owner), texts_(count) {}

  void Name(const std::string& text, std::uint32_t parent) override {
    const std::vector<std::string> parentLabels = KnownLabels(parent);
    std::string directive = owner_.directives_.symbol + " \"" + text + "\"";
    if (!parentLabels.empty()) directive += ", " + parentLabels.front();
    Lines(directive, text);
    Advance(parent);
  }
  void Block(std::uint32_t parent, std::uint32_t number) override {
    std::string directive = owner_.directives_.block + " ";
    // The handler hangs every block under its function or another block; a block under
    // nothing names only its number.
    if (parent != kNone) directive += LabelsOf(parent, "").front() + ", ";
    Lines(directive + std::to_string(number), "");
    Advance(parent);
  }
  void TypedFunction(std::uint32_t, std::uint32_t) override {
    result_.cplusplusNames = true;
    Advance(kNone);
  }
  void ClassInstance(std::uint32_t, std::uint32_t, const OgNameHandlerTemplateArgs&) override { CplusplusKind(); }
  void MemberInstance(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                      const OgNameHandlerTemplateArgs&) override {
    CplusplusKind();
  }
  void FunctionInstance(std::uint32_t, std::uint32_t, std::uint32_t, const OgNameHandlerTemplateArgs&) override {
    CplusplusKind();
  }
  void WrappedName(std::uint32_t) override { CplusplusKind(); }
  void Signature(const OgNameHandlerTemplateSignature&) override { CplusplusKind(); }
  void ParameterList(const OgNameHandlerTemplateParameterList&) override { CplusplusKind(); }

  // The lines of every index a registered label needs: the label's own, then those of the
  // entries it hangs under, in index order.
  Result Collect() {
    std::set<std::uint32_t> needed;
    for (const auto& [index, parent] : parents_)
      if (owner_.labels_.count(index)) needed.insert(index);
    // A parent's index is below its child's, so one walk downwards reaches every ancestor.
    for (auto at = parents_.rbegin(); at != parents_.rend(); ++at)
      if (needed.count(at->first)) needed.insert(at->second);
    for (std::uint32_t index : needed) result_.text += texts_[index] + "\n";
    if (!needed.empty()) result_.text += "\n";
    return result_;
  }

private:
  void CplusplusKind() {
    result_.cplusplusKinds = true;
    Advance(kNone);
  }
  void Advance(std::uint32_t parent) {
    if (parent != kNone) parents_[current_] = parent;
    ++current_;
  }

  // The labels an index has so far: its registered ones, else its placeholder.
  std::vector<std::string> KnownLabels(std::uint32_t index) const {
    std::vector<std::string> names;
    if (index == kNone) return names;
    if (auto known = owner_.labels_.find(index); known != owner_.labels_.end()) {
      for (const std::string& name : known->second) names.push_back(owner_.labelText_(name));
      return names;
    }
    if (auto placeholder = placeholders_.find(index); placeholder != placeholders_.end())
      names.push_back(owner_.labelText_(placeholder->second));
    return names;
  }

  // The same, making the placeholder of an index without a label.
  std::vector<std::string> LabelsOf(std::uint32_t index, const std::string& text) {
    std::vector<std::string> names = KnownLabels(index);
    if (!names.empty()) return names;
    char name[64];
    std::snprintf(name, sizeof name, "?<Name %.20s %lu>", text.c_str(), static_cast<unsigned long>(index));
    placeholders_.emplace(index, name);
    return {owner_.labelText_(name)};
  }

  // One line per label of the current index, the labels in the name column's front.
  void Lines(const std::string& directive, const std::string& text) {
    std::string& lines = texts_[current_];
    for (const std::string& label : LabelsOf(current_, text)) {
      if (!lines.empty()) lines += '\n';
      std::string line = label + " ";
      if (line.size() < owner_.directives_.nameColumn) line.append(owner_.directives_.nameColumn - line.size(), ' ');
      lines += line + directive;
    }
  }

  const OgAsmListingNames& owner_;
  std::uint32_t current_ = 0;
  std::vector<std::string> texts_;
  std::map<std::uint32_t, std::string> placeholders_;
  std::map<std::uint32_t, std::uint32_t> parents_;
  Result result_;
};

bool OgAsmListingNames::Register(const std::string& labelName, const OgSymbolDescription& symbol) {
  if (!symbol.symbol) return false;
  std::vector<std::string>& labels = labels_[names_.SymbolIndex(symbol.symbol, symbol.keyName)];
  if (std::find(labels.begin(), labels.end(), labelName) == labels.end()) labels.push_back(labelName);
  return true;
}

OgAsmListingNames::Result OgAsmListingNames::Run() {
  Visitor visitor(*this, names_.Count());
  names_.Accept(visitor);
  return visitor.Collect();
}
