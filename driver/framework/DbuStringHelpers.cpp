// Prefix and suffix removal, control-character escaping and log lines.
#include "driver/framework/DbuStringHelpers.h"

#include "platform/orvikcore/IfText.h"

#include <algorithm>

std::string StripPrefix(const std::string& text, const std::string& prefix) {
  if (text.compare(0, prefix.size(), prefix) == 0) return text.substr(prefix.size());
  return text;
}

std::string StripSuffix(const std::string& text, const std::string& suffix) {
  if (text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
    return text.substr(0, text.size() - suffix.size());
  return text;
}

namespace {

bool IsControl(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

const char* Escape(unsigned char byte) {
  switch (byte) {
    case 0: return "\\0";
    case 7: return "\\a";
    case 8: return "\\b";
    case 9: return "\\t";
    case 10: return "\\n";
    case 11: return "\\v";
    case 12: return "\\f";
    case 13: return "\\r";
    default: return ".";
  }
}

}  // namespace

void EscapeControlChars(std::string& text) {
  if (std::none_of(text.begin(), text.end(), IsControl)) return;
  std::string rebuilt;
  rebuilt.reserve(text.size() + 8);
  for (char c : text) {
    if (IsControl(c))
      rebuilt += Escape(static_cast<unsigned char>(c));
    else
      rebuilt += c;
  }
  text.swap(rebuilt);
}

std::string ToLogLine(const std::string& text) {
  std::wstring wide = IfM2U(text);
  std::replace(wide.begin(), wide.end(), L'\n', L' ');
  return IfU2M(wide);
}
