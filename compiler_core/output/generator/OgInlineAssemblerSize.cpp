// The size of a block of inline assembler before it is placed in a segment part: each line
// is sized on its own by the assembler, with its label left out and its references to the
// block's labels back-quoted so that the assembler reads them as names: a numeric reference
// would read as a number, and a label called like a register (x, a, sp) as that register.
#include "compiler_core/output/generator/OgOutputConcrete.h"

#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/generator/OgAsmLineScan.h"
#include "compiler_core/output/generator/OgLabelResolver.h"

#include <set>

namespace {

using namespace og_asm_scan;

using Names = std::set<std::string, std::less<>>;

std::string BackQuoteReferences(std::string_view line, const NumericLabels& labels, const Names& names) {
  std::string out;
  for (size_t at = 0; at < line.size();) {
    if (IsBlank(line[at])) {
      out += line[at++];
      continue;
    }
    const size_t digits = NumberEnd(line, at);
    if (digits != at && !IsIdentifierStart(line[at])) {
      const std::string_view number = line.substr(at, digits - at);
      const bool forward = HasSuffix(line, digits, 'f') && labels.Forward(number);
      const bool backward = HasSuffix(line, digits, 'b') && labels.Backward(number);
      if (forward || backward) {
        out += '`';
        out.append(line.substr(at, digits + 1 - at));
        out += '`';
        at = digits + 1;
        continue;
      }
    }
    const bool identifier = IsIdentifierStart(line[at]);
    const size_t end = identifier ? IdentifierEnd(line, at) : TokenEnd(line, at);
    const std::string_view token = line.substr(at, end - at);
    if (identifier && names.count(token) != 0) {
      out += '`';
      out.append(token);
      out += '`';
    } else {
      out.append(token);
    }
    at = end;
  }
  return out;
}

}  // namespace

uint32_t* OgOutputConcrete::InlineAssemblerSize(uint32_t* size, const std::string& text, int32_t mode) {
  if (!assembler_) FatalGeneralError("OgOutputConcrete::InlineAssemblerSize: no assembler");
  std::vector<std::string_view> lines;
  for (const auto& [start, length] : SplitLines(text)) lines.push_back(std::string_view(text).substr(start, length));
  NumericLabels labels;
  Names names;
  for (std::string_view line : lines) {
    const LeadingLabel label = FindLeadingLabel(line);
    if (label.length == 0) continue;
    if (label.numeric)
      labels.Add(std::string(line.substr(0, label.length)));
    else
      names.emplace(line.substr(0, label.length));
  }
  labels.Close();

  OgLabelResolver resolver(*this);
  uint32_t total = 0;
  for (std::string_view line : lines) {
    if (const LeadingLabel label = FindLeadingLabel(line); label.length != 0) {
      line.remove_prefix(label.length + 1);
      if (label.numeric) labels.Pass();
    }
    if (line.empty()) continue;
    std::string rewritten =
        labels.Empty() && names.empty() ? std::string(line) : BackQuoteReferences(line, labels, names);
    // A first word the assembler would read as a label is moved off the line's start.
    if (!IsBlank(rewritten[0])) rewritten = ' ' + rewritten;
    TextDataItem item(rewritten, true);
    total += static_cast<uint32_t>(assembler_->MeasureSize(mode, 0, item, resolver));
  }
  *size = total;
  return size;
}
