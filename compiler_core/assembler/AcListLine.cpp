// List-line layout.
#include "compiler_core/assembler/AcListLine.h"

#include <cstdio>

namespace {

void PadLeft(std::string& out, std::string_view text, size_t width, char fill) {
  if (text.size() < width) out.append(width - text.size(), fill);
  out.append(text);
}

}  // namespace

std::string FormatPlainListLine(std::string_view address, std::string_view code, std::string_view line,
                                int32_t codeWidth) {
  if (codeWidth <= 0) codeWidth = 12;
  std::string out;
  if (address.empty())
    out.append(6, ' ');
  else
    PadLeft(out, address, 6, '0');
  out += ' ';
  PadLeft(out, code, size_t(codeWidth) + 1, ' ');
  out.append(line.substr(0, line.find('\n')));
  return out;
}

std::string FormatPlainListLine(std::string_view line, int32_t codeWidth) {
  return FormatPlainListLine({}, {}, line, codeWidth);
}

std::string FormatPlainListLineAt(uint64_t address, std::string_view line, int32_t codeWidth) {
  char text[20];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(address));
  return FormatPlainListLine(text, {}, line, codeWidth);
}
