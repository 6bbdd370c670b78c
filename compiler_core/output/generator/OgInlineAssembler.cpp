// A block of user inline assembler in a segment part: its labels become local labels of the
// module (numeric labels one per definition, with "1f" and "1b" naming the next and the
// previous one), every other line is normalised, its label names substituted, sized by the
// assembler and added as a user line.
#include "compiler_core/output/generator/OgSegmentPart.h"

#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgAsmLineScan.h"
#include "compiler_core/output/generator/OgLabelResolver.h"
#include "compiler_core/output/generator/OgMessages.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgTextNormalisation.h"

#include <map>
#include <set>

namespace {

using namespace og_asm_scan;

std::vector<BeSourceMappedText> SplitBlock(const BeSourceMappedText& block) {
  std::vector<BeSourceMappedText> lines;
  for (const auto& [start, length] : SplitLines(block.Text())) lines.push_back(block.Substring(start, length));
  return lines;
}

// Label names become the labels' output names, numeric label references the labels they
// name; everything else is copied.
BeSourceMappedText SubstituteNames(const BeSourceMappedText& line, const std::map<std::string, OgAsmLabelConcrete*>& names,
                                   const NumericLabels& numeric) {
  const std::string_view text(line.Text());
  BeSourceMappedText::Builder out;
  for (size_t at = 0; at < text.size();) {
    if (IsBlank(text[at])) {
      out.Copy(line, at++, 1);
      continue;
    }
    if (IsIdentifierStart(text[at])) {
      const size_t end = IdentifierEnd(text, at);
      auto found = names.find(std::string(text.substr(at, end - at)));
      if (found != names.end())
        out.Replace(line, at, end - at, found->second->OutputName());
      else
        out.Copy(line, at, end - at);
      at = end;
      continue;
    }
    if (const size_t digits = NumberEnd(text, at); digits != at) {
      const NumericLabels::Entry* label = nullptr;
      if (HasSuffix(text, digits, 'f')) label = numeric.Forward(text.substr(at, digits - at));
      if (HasSuffix(text, digits, 'b')) label = numeric.Backward(text.substr(at, digits - at));
      if (label) {
        out.Replace(line, at, digits + 1 - at, label->label->OutputName());
        at = digits + 1;
        continue;
      }
    }
    const size_t end = TokenEnd(text, at);
    out.Copy(line, at, end - at);
    at = end;
  }
  return out.Take();
}

}  // namespace

DiSourcePosition OgSegmentPartConcrete::LatestStatementPosition() const {
  for (auto statement = statements_.rbegin(); statement != statements_.rend(); ++statement)
    if (const DiSourceStep* step = statement->record->AsSourceStep(); step && step->RangeCount() != 0)
      return step->Range(0).Start();
  return DiSourcePosition();
}

uint32_t OgSegmentPartConcrete::AddInlineAssembler(const BeSourceMappedText& block, const BeSourceMapper* mapper) {
  if (!services_.assembler || !services_.finder || !services_.labels)
    FatalGeneralError("OgSegmentPartConcrete::AddInlineAssembler: no assembler");
  const std::vector<BeSourceMappedText> lines = SplitBlock(block);

  std::map<std::string, OgAsmLabelConcrete*> names;
  NumericLabels numeric;
  for (const BeSourceMappedText& line : lines) {
    const LeadingLabel label = FindLeadingLabel(line.Text());
    if (label.length == 0) continue;
    std::string name = line.Text().substr(0, label.length);
    if (label.numeric) {
      numeric.Add(name, services_.labels->NewLocalLabel(name, true));
    } else if (names.count(name)) {
      const DiSourcePosition at =
          mapper ? mapper->PositionOf(line.RangeOf(0, label.length)) : LatestStatementPosition();
      OgReportErrorAt(kOgInlineLabelTwice, name, at);
    } else {
      names.emplace(name, services_.labels->NewLocalLabel(name, false));
    }
  }
  numeric.Close();

  std::set<std::string> defined;
  OgLabelResolver resolver(*services_.finder);
  uint32_t total = 0;
  for (const BeSourceMappedText& line : lines) {
    BeSourceMappedText rest = line;
    if (const LeadingLabel label = FindLeadingLabel(line.Text()); label.length != 0) {
      if (label.numeric) {
        DefineLabel(*numeric.Pass(), lastLabelOffset_);
      } else if (std::string name = line.Text().substr(0, label.length); defined.insert(name).second) {
        OgAsmLabelConcrete& named = *names.at(name);
        named.OutputName();
        DefineLabel(named, lastLabelOffset_);
      }
      rest = line.Substring(label.length + 1, line.Size());
    }
    if (rest.Empty()) continue;
    // A first word the assembler would read as a label is moved off the line's start.
    if (!IsBlank(rest[0])) {
      BeSourceMappedText::Builder spaced;
      spaced.Copy(rest, 0, rest.Size());
      spaced.Prepend(" ");
      rest = spaced.Take();
    }
    BeSourceMappedText text = SubstituteNames(OgNormaliseText(rest), names, numeric);
    if (mapper) lineSourceMaps_.push_back({text, mapper, lines_.size()});
    TextDataItem item(text.Text(), true);
    const auto size = static_cast<uint32_t>(services_.assembler->MeasureSize(mode_, 0, item, resolver));
    AddLine(std::move(item), size);
    total += size;
  }
  return total;
}
