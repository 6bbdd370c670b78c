// The size of a block of inline assembler before it is placed in a segment part: each line
// is sized on its own by the assembler, with its label left out and its references to
// numeric labels back-quoted so that the assembler reads them as names.
#include "compiler_core/output/generator/OgOutputConcrete.h"

#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/generator/OgAsmLineScan.h"
#include "compiler_core/output/generator/OgLabelResolver.h"

namespace {

using namespace og_asm_scan;

std::string BackQuoteReferences(std::string_view line, const NumericLabels& labels) {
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
    const size_t end = IsIdentifierStart(line[at]) ? IdentifierEnd(line, at) : TokenEnd(line, at);
    out.append(line.substr(at, end - at));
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
  for (std::string_view line : lines)
    if (const LeadingLabel label = FindLeadingLabel(line); label.numeric) labels.Add(std::string(line.substr(0, label.length)));
  labels.Close();

  OgLabelResolver resolver(*this);
  uint32_t total = 0;
  for (std::string_view line : lines) {
    if (const LeadingLabel label = FindLeadingLabel(line); label.length != 0) {
      line.remove_prefix(label.length + 1);
      if (label.numeric) labels.Pass();
    }
    if (line.empty()) continue;
    std::string rewritten = labels.Empty() ? std::string(line) : BackQuoteReferences(line, labels);
    // A first word the assembler would read as a label is moved off the line's start.
    if (!IsBlank(rewritten[0])) rewritten = ' ' + rewritten;
    TextDataItem item(rewritten, true);
    total += static_cast<uint32_t>(assembler_->MeasureSize(mode, 0, item, resolver));
  }
  *size = total;
  return size;
}
