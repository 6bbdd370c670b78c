// Prefix and suffix removal, control-character escaping, log lines and option texts.
#include "driver/framework/DbuStringHelpers.h"

#include "platform/orvikcore/IfText.h"

#include <algorithm>
#include <charconv>
#include <string_view>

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

bool ParseDecimal(std::string_view text, uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool ParseNumbersAndPath(const std::string& value, uint64_t& a, uint64_t& b, std::string& path) {
  const size_t first = value.find(' ');
  const size_t second = first == std::string::npos ? first : value.find(' ', first + 1);
  if (second == std::string::npos || second + 1 == value.size() ||
      !ParseDecimal(std::string_view(value).substr(0, first), a) ||
      !ParseDecimal(std::string_view(value).substr(first + 1, second - first - 1), b))
    return false;
  path = value.substr(second + 1);
  return true;
}
