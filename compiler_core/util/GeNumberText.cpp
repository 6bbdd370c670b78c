// Hexadecimal, grouped and signed decimal text of 64-bit integers. The text is built
// here rather than through the stream's own number formatting, so the stream's base and
// flags cannot leak into it; only its field width, fill and upper-case flag count.
#include "compiler_core/util/GeNumberText.h"

#include <ostream>
#include <sstream>

namespace {

std::string HexDigits(uint64_t value, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), digits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return text;
}

}  // namespace

void GePrintHex64(std::ostream& stream, const GeHex64Request& request) {
  const bool isSigned = (request.flags & GeHex64Request::kSigned) != 0;
  const bool upperCase = (request.flags & GeHex64Request::kUpperCase) != 0 ||
                         (stream.flags() & std::ios::uppercase) != 0;
  if (request.size != 0) stream.width(2 * std::streamsize{request.size} + 2 + isSigned);
  const bool negative = isSigned && static_cast<int64_t>(request.value) < 0;
  const uint64_t magnitude = negative ? 0 - request.value : request.value;
  std::string digits = HexDigits(magnitude, upperCase);

  if (request.flags & GeHex64Request::kZeroPadded) {
    // The width covers the prefix; what is left of it is filled with zero digits.
    std::streamsize digitWidth = stream.width(0);
    const std::streamsize prefixLength = isSigned ? 3 : 2;
    if (digitWidth > prefixLength) digitWidth -= prefixLength;
    std::string text = negative ? "-" : isSigned && digitWidth != 0 ? " " : "";
    text += "0x";
    if (static_cast<std::streamsize>(digits.size()) < digitWidth)
      text.append(static_cast<size_t>(digitWidth) - digits.size(), '0');
    stream << text + digits;
    return;
  }
  stream << (negative ? "-0x" : "0x") + digits;
}

void GePrintGrouped64(std::ostream& stream, const GeGrouped64Request& request) {
  const bool negative = request.isSigned && static_cast<int64_t>(request.value) < 0;
  const std::string digits = std::to_string(negative ? 0 - request.value : request.value);
  std::string text = negative ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    text += digits[i];
    const size_t following = digits.size() - 1 - i;
    if (following != 0 && following % 3 == 0) text += ' ';
  }
  stream << text;
}

void GePrintSigned64(std::ostream& stream, int64_t value) {
  stream << (value < 0 ? "" : "+") + std::to_string(value);
}

namespace {

template <class Print>
std::string TextOf(Print print) {
  std::ostringstream stream;
  print(stream);
  return stream.str();
}

}  // namespace

std::string GeToStringGrouped64(uint64_t value) {
  return TextOf([&](std::ostream& stream) { GePrintGrouped64(stream, {value, false}); });
}

std::string GeToStringGroupedSigned64(int64_t value) {
  return TextOf([&](std::ostream& stream) {
    GePrintGrouped64(stream, {static_cast<uint64_t>(value), true});
  });
}

std::string GeToStringHex64(uint64_t value) {
  return TextOf([&](std::ostream& stream) { GePrintHex64(stream, {.value = value}); });
}
