// Names, common and data blocks of call frame information as assembler directives.
#include "compiler_core/output/listing/OgCfiListingDirectives.h"

#include <cctype>
#include <sstream>

#include "compiler_core/output/segments/OgSegmentConstants.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// Turns call frame information into directive lines in two layers: a row builder writes one line
// for each rule a replay reports, and the listing class writes the names, common and data blocks
// around those lines. BeginBlock has CommonBlock write what the block depends on, which in turn
// calls NamesBlock, and then queues the block in pending_. Advance must follow with the size of
// the code just written, because these byte counts decide which rows are due and when a block
// ends. Labels are kept in two maps, so a second request for the same names or common block
// returns its label and writes nothing.
bool IsIdentifier(const std::string& name) {
  // An empty name counts as no identifier, so Quoted writes it as a bare pair of backquotes.
  if (name.empty()) return false;
  // The cast is needed because isalnum is undefined for negative values, which a plain char above
  // 127 can give.
  auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '?'; };
  if (std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!wordChar(c)) return false;
  return true;
}

std::string Quoted(const std::string& name) {
  if (IsIdentifier(name)) return name;
  std::string text = "`";
  for (char c : name) {
    // The closing quote and the escape character get a backslash in front, so that neither ends
    // the name early nor swallows the character after it.
    if (c == '`' || c == '\\') text += '\\';
    text += c;
  }
  return text + "`";
}

// The rows of one replay, one line per rule, each after the prefix.
class OgCallFrameInfoDirectives final : public OgCallFrameInfoRowBuilder {
 public:
  using Line = std::function<void(const std::string&)>;

  // A null translator means that no rule is dropped for want of a column. The pointer is borrowed,
  // so the translator must live as long as this builder.
  OgCallFrameInfoDirectives(std::string prefix, const ElfResourceIndexTranslator* translator, Line line)
      : prefix_(std::move(prefix)), translator_(translator), line_(std::move(line)) {}

  void Valid() override { Write("Valid"); }
  void Invalid() override { Write("Invalid"); }
  void CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, std::int32_t offset) override {
    Write(frame.Name() + " " + OgCfiQuotedName(resource) + "+" + std::to_string(offset));
  }
  void Used(OgCfiFrameRef frame) override { Write(frame.Name() + " Used"); }
  void CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) override {
    Write(frame.Name() + " " + Text(expression));
  }
  void Notused(OgCfiFrameRef frame) override { Write(frame.Name() + " Notused"); }
  void Undefined(OgCfiResourceRef resource) override { Rule(resource, "Undefined"); }
  void SameValue(OgCfiResourceRef resource) override { Rule(resource, "SameValue"); }
  void SavedInFrame(OgCfiResourceRef resource, OgCfiFrameRef frame, std::int32_t offset) override {
    Rule(resource, "Frame(" + frame.Name() + ", " + std::to_string(offset) + ")");
  }
  // A name that is no identifier would not read back: the other resource is quoted too.
  void CopyOf(OgCfiResourceRef resource, OgCfiResourceRef other) override { Rule(resource, OgCfiQuotedName(other)); }
  void Concat(OgCfiResourceRef resource) override { Rule(resource, "Concat"); }
  void Assign(OgCfiResourceRef resource, const OgLocationExprRef& expression) override {
    Rule(resource, Text(expression));
  }
  void RememberState() override { Write("RememberState"); }
  void RestoreState() override { Write("RestoreState"); }

 private:
  // Gives resources inside a printed expression the same quoting as those at the head of a rule
  // line.
  class Names final : public OgLocationExpr::NameFilter {
   public:
    void WriteName(std::ostream& stream, OgCfiResourceRef resource) const override {
      stream << OgCfiQuotedName(resource);
    }
  };

  void Write(const std::string& text) { line_(prefix_ + " " + text); }
  // A resource the object has no column for has no rules in it either.
  void Rule(OgCfiResourceRef resource, const std::string& text) {
    if (translator_ && translator_->ColumnByIndex(resource.Index()) < 0) return;
    Write(OgCfiQuotedName(resource) + " " + text);
  }
  static std::string Text(const OgLocationExprRef& expression) {
    std::ostringstream text;
    Names names;
    expression->PrintAsm(text, &names);
    return text.str();
  }

  std::string prefix_;
  const ElfResourceIndexTranslator* translator_;
  Line line_;
};

}  // namespace

std::string OgCfiQuotedName(OgCfiResourceRef resource) {
  const std::string listing = resource.Name();
  const std::string& plain = resource.StoredName();
  // The suffix is split off only where the first colon directly follows the stored name. A stored
  // name "a b" listed as "a b:32" has its colon at 3, the length of the name, so "a b" is quoted
  // and ":32" follows the closing quote. Otherwise the whole listing name goes through Quoted.
  const size_t colon = listing.find(':');
  if (colon != std::string::npos && !plain.empty() && listing.compare(0, plain.size(), plain) == 0 &&
      colon == plain.size())
    return Quoted(plain) + listing.substr(colon);
  return Quoted(listing);
}

// One data block between its Block and EndBlock lines, with its own position in the code, so that
// several blocks can run over the same instructions at once.
struct OgCfiListingDirectives::Pending {
  // Must stay declared before the cursor: members are destroyed in reverse order, so the
  // instructions outlive their reader.
  OgCallFrameInfo information;  // holds the instructions the cursor reads
  std::unique_ptr<OgCfiInstructionReader> cursor;
  std::optional<ElfResourceIndexTranslator> translator;
  std::uint32_t current = 0;
  // Offset of the next row to write. Starting at 0 makes the first flush ask the cursor for the
  // rows at the block's start.
  std::uint32_t next = 0;
  std::uint32_t end = 0;
  std::string name;
  bool namesFunction = false;
};

OgCfiListingDirectives::OgCfiListingDirectives(std::string directiveName, std::string commentPrefix, bool elf,
                                               LineWriter line)
    : directive_(std::move(directiveName)), commentPrefix_(std::move(commentPrefix)), elf_(elf), line_(std::move(line)) {}

OgCfiListingDirectives::~OgCfiListingDirectives() = default;

// Empty outside ELF output; callers then pass a null pointer on, which turns the column filter
// off.
std::optional<ElfResourceIndexTranslator> OgCfiListingDirectives::Translator(const OgCallFrameInfo::Common& common) const {
  if (!elf_) return std::nullopt;
  return ElfResourceIndexTranslator(common.Names(), common.TargetResources());
}

std::string OgCfiListingDirectives::NamesBlock(const OgCfiNamesRef& names, const ElfResourceIndexTranslator* translator,
                                               std::ostream& out) {
  if (const auto found = names_.find(names); found != names_.end()) return found->second;
  const OgCfiNamesRef parent = names.Parent();
  std::string parentLabel;
  // The parent goes first because the Names line below refers to its label. It also takes the
  // lower number: a fresh pair becomes cfiNames0 for the parent and cfiNames1 for the child.
  if (parent) parentLabel = NamesBlock(parent, translator, out);
  const std::string label = "cfiNames" + std::to_string(names_.size());
  names_.emplace(names, label);
  const std::string lead = directive_ + " ";
  Line(out, "");
  Line(out, lead + "Names " + label + (parent ? " Extends " + parentLabel : ""));
  // Indexes run on from the parent's, so just the added frames are written: with 2 frames in the
  // parent and 3 here, only frame 2 gets a line.
  for (std::uint32_t index = parent ? parent.FrameCount() : 0; index < names.FrameCount(); ++index) {
    const OgCfiFrameRef frame = names.Frame(index);
    if (frame.IsStackFrame())
      Line(out, lead + "StackFrame " + frame.Name() + " " + OgCfiQuotedName(frame.BaseResource()) + " " +
                    OgSegmentConstants::AsmName(frame.SegmentType()));
    else if (frame.IsStaticOverlayFrame())
      Line(out, lead + "StaticOverlayFrame " + frame.Name() + " " + frame.SegmentName());
    else if (frame.IsBaseAddress())
      Line(out, lead + "BaseAddress " + frame.Name() + " " + OgSegmentConstants::AsmName(frame.SegmentType()));
    else
      FatalGeneralError("Illegal Frame type");
  }
  // Resource lines stay below 72 characters from the directive name on, unless one item is longer.
  std::string items;
  const char* keyword = nullptr;
  // Ends the resource line being collected, if there is one. A null keyword means none is open, so
  // repeated calls write nothing more.
  auto flush = [&] {
    if (keyword) Line(out, lead + keyword + items);
    keyword = nullptr;
    items.clear();
  };
  const std::uint32_t first = parent ? parent.ResourceCount() : 0;
  for (std::uint32_t index = first; index < names.ResourceCount(); ++index) {
    const OgCfiResourceRef resource = names.Resource(index);
    if (translator && translator->ColumnByIndex(index) < 0) continue;
    if (resource.IsFrameCell()) {
      // The open line goes out first, so that resources keep their index order around a frame
      // cell.
      flush();
      Line(out, lead + "FrameCell " + OgCfiQuotedName(resource) + " " + resource.CellFrame().Name() + "(" +
                    std::to_string(resource.CellOffset()) + "):" + std::to_string(+resource.BitSize()));
      continue;
    }
    const char* kind = resource.IsVirtual() ? "VirtualResource " : "Resource ";
    // The size follows the plain name: a listing name of a name given twice carries it already.
    const std::string item = Quoted(resource.StoredName()) + ":" + std::to_string(+resource.BitSize());
    // The 2 is the ", " before the item. With a lead of 4, the keyword "Resource " of 9 and 50
    // characters of items, an item of 6 gives 71 and stays on the line; one of 7 gives 72 and
    // starts a new line. A change of kind starts one too.
    if (keyword && (kind != keyword || lead.size() + std::string(keyword).size() + items.size() + 2 + item.size() >= 72))
      flush();
    if (!keyword) {
      keyword = kind;
      items = item;
    } else {
      items += ", " + item;
    }
  }
  flush();
  // Parts need a second pass: a part may have a higher index than the resource it belongs to, and
  // here the declarations are already written.
  for (std::uint32_t index = first; index < names.ResourceCount(); ++index) {
    const OgCfiResourceRef resource = names.Resource(index);
    if (resource.PartCount() == 0) continue;
    std::string parts;
    for (std::size_t part = 0; part < resource.PartCount(); ++part)
      parts += (part ? ", " : "") + OgCfiQuotedName(resource.Part(part));
    Line(out, lead + "ResourceParts " + OgCfiQuotedName(resource) + " " + parts);
  }
  Line(out, lead + "EndNames " + label);
  return label;
}

std::string OgCfiListingDirectives::CommonBlock(const OgCallFrameInfo::CommonRef& common, std::ostream& out) {
  if (const auto found = commons_.find(common); found != commons_.end()) return found->second;
  const std::string label = "cfiCommon" + std::to_string(commons_.size());
  // The label is taken before the base is written. An extended common block can thus be cfiCommon0
  // and extend cfiCommon1, although the base still comes first in the output.
  commons_.emplace(common, label);
  const std::optional<ElfResourceIndexTranslator> translator = Translator(*common);
  const std::string namesLabel = NamesBlock(common->Names(), translator ? &*translator : nullptr, out);
  std::string baseLabel;
  if (common->IsExtended()) baseLabel = CommonBlock(common->BaseCommon(), out);
  const std::string lead = directive_ + " ";
  Line(out, "");
  Line(out, lead + "Common " + label + (common->IsExtended() ? " Extends " + baseLabel : "") + " Using " + namesLabel);
  // An extended block leaves these lines out and names its base instead.
  if (!common->IsExtended()) {
    Line(out, lead + "CodeAlign " + std::to_string(common->CodeAlign()));
    Line(out, lead + "DataAlign " + std::to_string(common->DataAlign()));
    Line(out, lead + "ReturnAddress " + OgCfiQuotedName(common->ReturnAddress()) + " " +
                  OgSegmentConstants::AsmName(common->ReturnAddressType()));
    if (common->NoAbi()) Line(out, lead + "NoAbi");
  }
  // The prefix carries no block name, since these rows stand inside the Common block itself.
  OgCallFrameInfoDirectives rules(directive_, translator ? &*translator : nullptr,
                                  [&](const std::string& text) { Line(out, text); });
  common->InitialInstructions().ReplayOneRow(rules);
  Line(out, lead + "EndCommon " + label);
  Line(out, "");
  return label;
}

void OgCfiListingDirectives::BeginBlock(const OgCallFrameInfo& information, const std::string& function,
                                        const std::vector<std::string>& conditionLabels, std::ostream& callFrames,
                                        std::ostream& body, const std::vector<std::string>& noCalls) {
  // A picker wins over condition labels. The three kinds share one counter, so the names run like
  // cfiBlock0, cfiCond1, cfiPicker2.
  const char* kind = information.IsPicker() ? "cfiPicker" : !conditionLabels.empty() ? "cfiCond" : "cfiBlock";
  const std::string name = kind + std::to_string(blocks_++);
  const std::string commonLabel = CommonBlock(information.GetCommon(), callFrames);
  Line(body, directive_ + " Block " + name + " Using " + commonLabel);
  // Depends on pending_ before this block joins it: the first block's header lines go without a
  // name, while a block opened beside another has its name in parentheses.
  const std::string header = directive_ + " " + (pending_.empty() ? "" : "(" + name + ") ");
  Line(body, header + (function.empty() ? "NoFunction" : "Function " + function));
  auto block = std::make_unique<Pending>();
  block->information = information;
  // The reader is taken from the stored copy, not from the parameter, so it does not depend on the
  // caller's object after this call.
  block->cursor = block->information.NewInstructionReader();
  block->translator = Translator(*information.GetCommon());
  block->end = information.CodeSize();
  block->name = name;
  block->namesFunction = !function.empty();
  // Has to come before the NoCalls lines, because CallerNamed counts the pending blocks including
  // this one.
  pending_.push_back(std::move(block));
  for (const std::string& label : noCalls) Line(body, header + "NoCalls" + (CallerNamed() ? " " + label : ""));
  if (information.IsPicker()) {
    Line(body, header + "Picker");
  } else if (!conditionLabels.empty()) {
    std::string labels;
    for (const std::string& label : conditionLabels) labels += (labels.empty() ? "" : ", ") + label;
    Line(body, header + "Conditional " + labels);
  }
  // Writes the rows at offset 0. The EndBlocks call after it closes a block whose code size is 0
  // right away.
  FlushRows(body);
  EndBlocks(body, false);
}

// True as well with no pending block or with several, since then no single block can stand for the
// caller.
bool OgCfiListingDirectives::CallerNamed() const { return pending_.size() != 1 || !pending_.front()->namesFunction; }

void OgCfiListingDirectives::FlushRows(std::ostream& body) {
  for (const auto& block : pending_) {
    // Chosen anew at each flush: rows carry the block name only while more than one block is
    // pending.
    const std::string prefix = directive_ + (pending_.size() > 1 ? " (" + block->name + ")" : "");
    OgCallFrameInfoDirectives rows(prefix, block->translator ? &*block->translator : nullptr,
                                   [&](const std::string& text) { Line(body, text); });
    // A row inside an instruction is written after it, saying where it belonged.
    while (block->next != OgCfiInstructionReader::kEnd && block->current >= block->next) {
      // With a row at offset 2 and an instruction of 4 bytes, current jumps from 0 to 4, so the
      // row comes after the instruction below a comment naming offset 2. A row met exactly needs
      // no comment.
      if (block->current > block->next) Line(body, commentPrefix_ + " rows of offset " + std::to_string(block->next));
      // Writes the due rows and returns the offset of the next ones, or kEnd. The loop goes on
      // because one instruction may pass several offsets.
      block->next = block->cursor->Next(rows);
    }
  }
}

void OgCfiListingDirectives::EndBlocks(std::ostream& body, bool all) {
  for (auto block = pending_.begin(); block != pending_.end();) {
    if (all || (*block)->current >= (*block)->end) {
      Line(body, directive_ + " EndBlock " + (*block)->name);
      // erase returns the following element, so the iterator moves on by itself in this branch.
      block = pending_.erase(block);
    } else {
      ++block;
    }
  }
}

void OgCfiListingDirectives::Advance(std::uint32_t bytes, std::ostream& body) {
  if (pending_.empty()) return;
  // Blocks pending together cover the same code, so each one advances by the full byte count. Rows
  // are flushed before blocks end, which puts a row at the final offset ahead of EndBlock.
  for (const auto& block : pending_) block->current += bytes;
  FlushRows(body);
  EndBlocks(body, false);
}

void OgCfiListingDirectives::EndModule(std::ostream& body) { EndBlocks(body, true); }
