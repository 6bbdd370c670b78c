// Grouped decimal and hexadecimal output, and the per-stream stack of saved
// format states (kept in the stream's own storage and freed with the stream).
#include "driver/framework/util/GeNumberFormat.h"

#include <deque>
#include <sstream>

namespace {

struct SavedFormat {
  std::ios_base::fmtflags flags;
  std::streamsize precision;
  char fill;
};
using FormatStack = std::deque<SavedFormat>;

int StackIndex() {
  static const int index = std::ios_base::xalloc();
  return index;
}

void StackEvent(std::ios_base::event event, std::ios_base& stream, int index) {
  void*& slot = stream.pword(index);
  switch (event) {
    case std::ios_base::erase_event:
      delete static_cast<FormatStack*>(slot);
      slot = nullptr;
      return;
    case std::ios_base::copyfmt_event:
      // copyfmt copied the source's pointer: take a copy of its stack instead.
      if (slot) slot = new FormatStack(*static_cast<FormatStack*>(slot));
      return;
    case std::ios_base::imbue_event:
      return;
  }
}

FormatStack* StackOf(std::ostream& out, bool create) {
  void*& slot = out.pword(StackIndex());
  if (!slot && create) {
    slot = new FormatStack();
    out.register_callback(StackEvent, StackIndex());
  }
  return static_cast<FormatStack*>(slot);
}

// Hexadecimal digits of value in the stream's case, with nothing else of its format.
void WriteHexDigits(std::ostream& out, uint64_t value, std::streamsize width, char fill) {
  out.fill(fill);
  out.width(width);
  out << std::noshowbase << value;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const GeGroupedDecimal& number) {
  const bool negative = number.isSigned && static_cast<int64_t>(number.value) < 0;
  const uint64_t magnitude = negative ? 0 - number.value : number.value;
  const std::string digits = std::to_string(magnitude);
  std::string text = negative ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    text += digits[i];
    const std::size_t remaining = digits.size() - i - 1;
    if (remaining > 0 && remaining % 3 == 0) text += ' ';
  }
  return out << text;
}

std::string GeFormatGroupedUnsigned(uint64_t value) {
  std::ostringstream text;
  text << GeGroupedDecimal(value, false);
  return text.str();
}

std::string GeFormatGroupedSigned(int64_t value) {
  std::ostringstream text;
  text << GeGroupedDecimal(static_cast<uint64_t>(value), true);
  return text.str();
}

std::ostream& operator<<(std::ostream& out, const GeHex& number) {
  GeFormatSaver saver(out);
  const bool isSigned = number.flags & GeHex::Signed;
  const bool upper = number.flags & GeHex::UpperCase;
  out << std::hex;
  if (upper) out << std::uppercase;
  if (number.width != 0) out.width(2 * static_cast<std::streamsize>(number.width) + 2 + (isSigned ? 1 : 0));
  const bool negative = isSigned && static_cast<int64_t>(number.value) < 0;
  const uint64_t magnitude = negative ? 0 - number.value : number.value;
  if (!(number.flags & GeHex::ZeroPadded)) {
    if (magnitude == 0) return out << "0x0";
    if (out.width() != 0) {
      // Built whole, so that the field width pads the prefix with the digits.
      std::ostringstream text;
      text << std::hex << (upper ? std::uppercase : std::nouppercase) << (negative ? "-0x" : "0x") << magnitude;
      return out << text.str();
    }
    return out << (negative ? "-0x" : "0x") << magnitude;
  }
  std::streamsize field = out.width(0);
  const std::streamsize prefix = isSigned ? 3 : 2;
  if (prefix < field) field -= prefix;
  if (negative) {
    out << '-';
  } else if (isSigned && field != 0) {
    out << ' ';
  }
  out << "0x";
  WriteHexDigits(out, magnitude, field, '0');
  return out;
}

std::string UInt64ToString(uint64_t value) { return std::to_string(value); }

std::string GeFormatHex(uint64_t value) {
  std::ostringstream text;
  text << GeHex(value, 0, 0);
  return text.str();
}

void GeWriteSigned(std::ostream& out, int64_t value) {
  if (value >= 0) out << '+';
  out << value;
}

std::ostream& GeSaveFormat(std::ostream& out) {
  StackOf(out, true)->push_back(SavedFormat{out.flags(), out.precision(), out.fill()});
  return out;
}

void GeRestoreFormat(std::ostream& out) {
  FormatStack* stack = StackOf(out, false);
  if (!stack || stack->empty()) return;
  const SavedFormat& top = stack->back();
  out.flags(top.flags);
  out.precision(top.precision);
  out.fill(top.fill);
  stack->pop_back();
}
