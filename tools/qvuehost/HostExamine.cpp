// The debugger's commands on target state: the registers by name, memory in the formats
// and units of "x/NFU", and "set" of a variable or a register to an expression's value.
#include "tools/qvuehost/HostExamine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

// Bytes per line of a memory dump.
constexpr uint32_t kExamineLine = 16;
// At most this many bytes are read for one command.
constexpr uint32_t kLargestExamine = 0x10000;

// A register of the driver's register zone: its offset there and its size in bytes.
struct HostRegister {
  // The name is matched without "$" and in lower case, so "A" or "PC" finds nothing.
  std::string_view name;
  uint32_t offset;
  // At most 3 here, for pc. ShowRegisters reads into four bytes and BigEndian returns 32 bits, so
  // a register wider than 4 needs both changed.
  int32_t size;
};

// The core's registers in the order "info registers" shows them.
constexpr HostRegister kRegisters[] = {
    {"pc", 8, 3}, {"a", 0, 1}, {"x", 2, 2}, {"y", 4, 2}, {"sp", 6, 2}, {"cc", 12, 1},
};

// The result points into the static table, so it stays valid after the name it was looked up by is
// gone. Null means an unknown name.
const HostRegister* FindRegister(std::string_view name) {
  for (const HostRegister& r : kRegisters)
    if (r.name == name)
      return &r;
  return nullptr;
}

// Pads with zeros to the given digits but never cuts: 0x8024 with 6 digits gives "008024", and a
// longer value simply takes more room.
std::string HexText(uint64_t value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

// Most significant byte first, as the target keeps multi-byte values.
uint32_t BigEndian(const uint8_t* bytes, uint32_t count) {
  // The bytes 00 80 24 give 0, then 0x80, then 0x8024. Up to four bytes fit; with more, the first
  // ones would be shifted out.
  uint32_t value = 0;
  for (uint32_t i = 0; i < count; ++i)
    value = value << 8 | bytes[i];
  return value;
}

// Bit 6 has no name and is not shown. 0x28 has bits 5 and 3 set and gives "[ I1 I0 ]"; zero gives
// "[ ]".
std::string ConditionFlags(uint8_t cc) {
  static constexpr std::pair<int, std::string_view> kFlags[] = {{7, "V"}, {5, "I1"}, {4, "H"}, {3, "I0"},
                                                                {2, "N"}, {1, "Z"},  {0, "C"}};
  std::string text = "[";
  for (const auto& [bit, name] : kFlags)
    if (cc >> bit & 1)
      text += " " + std::string(name);
  return text + " ]";
}

struct ExamineFormat {
  uint32_t count = 1;
  char format = 'x';
  uint32_t unit = 1;
};

// Digits come first, then letters in any order, and a repeated kind of letter overrides the
// earlier one: "4xh" and "4hx" mean the same. An empty text keeps the defaults of the struct.
bool ParseExamineFormat(std::string_view spec, ExamineFormat& format, std::string& error) {
  std::size_t at = 0;
  while (at < spec.size() && spec[at] >= '0' && spec[at] <= '9')
    ++at;
  // Without digits the count stays 1. An explicit zero is refused, and so is a number that does
  // not fit 32 bits, which from_chars reports as an error.
  if (at > 0 && (std::from_chars(spec.data(), spec.data() + at, format.count).ec != std::errc() || !format.count)) {
    error = "bad count '" + std::string(spec.substr(0, at)) + "'";
    return false;
  }
  bool unitGiven = false;
  for (; at < spec.size(); ++at) {
    const char c = spec[at];
    if (c == 'x' || c == 'd' || c == 'u' || c == 'c') {
      format.format = c;
    } else if (c == 'b' || c == 'h' || c == 'w') {
      format.unit = c == 'b' ? 1 : c == 'h' ? 2 : 4;
      unitGiven = true;
    } else {
      error = "bad format '" + std::string(spec) + "'";
      return false;
    }
  }
  // Tested only after the loop because the letters may come in either order: "hc" and "ch" are
  // both refused.
  if (format.format == 'c' && unitGiven && format.unit != 1) {
    error = "the format c takes bytes";
    return false;
  }
  // The product is taken in 64 bits: a count of 0x40000001 words would wrap to 4 bytes in 32 bits
  // and pass. Examine relies on this limit when it multiplies the same two numbers for its buffer.
  if (uint64_t(format.count) * format.unit > kLargestExamine) {
    error = "bad count '" + std::to_string(format.count) + "'";
    return false;
  }
  return true;
}

std::string Unit(const uint8_t* bytes, const ExamineFormat& format) {
  const uint32_t value = BigEndian(bytes, format.unit);
  // Moves the unit's top bit to bit 31, so that the shift back copies the sign. For one byte the
  // shift is 24: 0xFF becomes 0xFF000000 and then -1. For four bytes it is 0.
  const int shift = 32 - 8 * static_cast<int>(format.unit);
  switch (format.format) {
  case 'd': return std::to_string(static_cast<int32_t>(value << shift) >> shift);
  case 'u': return std::to_string(value);
  case 'c': {
    char shown[8];
    // Printable ASCII is shown as itself, another byte as a backslash and three octal digits: 0x41
    // gives "65 'A'" and 0x0A gives "10 '\012'". The longest form needs five bytes with its
    // terminator.
    std::snprintf(shown, sizeof shown, value >= 0x20 && value < 0x7F ? "%c" : "\\%03o", value);
    return std::to_string(static_cast<int8_t>(value)) + " '" + shown + "'";
  }
  default: return HexText(value, static_cast<int>(2 * format.unit));
  }
}

// A value as the kernel shows it ("12", "-3", "0x8024", "65 'A'"); false for another text.
bool ParseShownValue(const std::string& text, int64_t& value) {
  // The sign is taken off first because from_chars accepts no minus for an unsigned number and the
  // test for "0x" must see the start of the digits.
  const bool negative = text.starts_with('-');
  std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
  int base = 10;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    digits.remove_prefix(2);
    base = 16;
  }
  uint64_t magnitude = 0;
  // Parsing stops at the first character that is no digit. Only the end or a space may stand
  // there: "65 'A'" yields 65, while "1.5" is refused.
  auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  // A character is shown with its code first.
  if (digits.empty() || problem != std::errc() || (end != digits.data() + digits.size() && *end != ' '))
    return false;
  value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

bool EvaluateNumber(const std::string& expression, int64_t& value, std::string& error) {
  const std::string shown = EvaluateInKernel(expression);
  // The kernel answers with text in both cases, so a failure is told from a value by its prefix,
  // which is removed from the reason given to the user.
  if (shown.starts_with(kEvaluationError)) {
    error = shown.substr(kEvaluationError.size());
    return false;
  }
  if (!ParseShownValue(shown, value)) {
    error = "'" + expression + "' is not a number: " + shown;
    return false;
  }
  return true;
}

bool ShowRegisters(const HostTarget& target, const std::string& names, const HostSay& say, std::string& error) {
  // The names are all resolved before the first read, so one unknown name prints nothing. A read
  // that fails later leaves the lines already said.
  std::vector<const HostRegister*> shown;
  std::istringstream words(names);
  for (std::string name; words >> name;) {
    const HostRegister* r = FindRegister(name.starts_with('$') ? name.substr(1) : name);
    if (!r) {
      error = "no register '" + name + "'";
      return false;
    }
    shown.push_back(r);
  }
  if (shown.empty())
    for (const HostRegister& r : kRegisters)
      shown.push_back(&r);
  for (const HostRegister* r : shown) {
    uint8_t bytes[4] = {};
    if (!target.readRegister(r->offset, bytes, r->size)) {
      error = "cannot read " + std::string(r->name);
      return false;
    }
    const uint32_t value = BigEndian(bytes, static_cast<uint32_t>(r->size));
    std::string natural = std::to_string(value);
    if (r->name == "pc")
      natural = PlaceInKernel({0, 0, value});
    else if (r->name == "cc")
      natural = ConditionFlags(static_cast<uint8_t>(value));
    std::string name(r->name);
    // Pads the name to four columns so that the values line up: register a holding 0x1F gives "a
    // 0x1F", a tab and "31".
    name.resize(4, ' ');
    say(name + "0x" + HexText(value, 2 * r->size) + "\t" + natural);
  }
  return true;
}

bool Examine(const HostTarget& target, std::string_view spec, const std::string& where, const HostSay& say,
             std::string& error) {
  ExamineFormat format;
  if (!ParseExamineFormat(spec, format, error))
    return false;
  std::vector<DkKernelLocation> places;
  if (!ResolveCodeInKernel(where, places, error))
    return false;
  // When the text resolves to several places, the first is examined. This needs a successful
  // resolve to leave at least one place in the list.
  const uint64_t address = places.front().address;
  std::vector<uint8_t> bytes(format.count * format.unit);
  // The block is read in one call before a line is printed, so a failure shows no partial dump.
  if (!target.readMemory(address, bytes.data(), static_cast<int32_t>(bytes.size()))) {
    error = "cannot read " + std::to_string(bytes.size()) + " bytes at 0x" + HexText(address, 6);
    return false;
  }
  for (std::size_t i = 0; i < bytes.size(); i += kExamineLine) {
    std::string line = HexText(address + i, 6) + ":";
    // A line's 16 bytes are a multiple of each unit size, so no unit is split between lines, and
    // the buffer holds whole units, so Unit never reads past its end.
    for (std::size_t j = i; j < std::min<std::size_t>(bytes.size(), i + kExamineLine); j += format.unit)
      line += " " + Unit(bytes.data() + j, format);
    say(line);
  }
  return true;
}

bool SetValue(const HostTarget& target, const HostEvaluator& evaluate, const std::string& assignment,
              std::string& error) {
  const std::size_t equals = assignment.find('=');
  // Without an "=" this takes the whole text, and the test below then refuses it.
  const std::string object = Trimmed(std::string_view(assignment).substr(0, equals));
  if (equals == std::string::npos || object.empty() || Trimmed(assignment.substr(equals + 1)).empty()) {
    error = "expected OBJECT = EXPRESSION";
    return false;
  }
  int64_t value = 0;
  // The value is computed before the object is looked up, so a faulty expression leaves the target
  // unchanged.
  if (!evaluate.number(assignment.substr(equals + 1), value, error))
    return false;
  uint8_t bytes[8] = {};
  // Stores the low bytes of the value, most significant first, and drops the rest. In two bytes
  // 0x1234 gives 12 34; in one byte 300 (0x12C) gives 2C, and -1 gives FF.
  const auto fill = [&](int64_t size) {
    for (int64_t i = 0; i < size; ++i)
      bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * (size - 1 - i)));
  };
  if (object.starts_with('$')) {
    const HostRegister* r = FindRegister(object.substr(1));
    if (!r) {
      error = "no register '" + object + "'";
      return false;
    }
    fill(r->size);
    if (target.writeRegister(r->offset, bytes, r->size))
      return true;
    error = "cannot write " + object;
    return false;
  }
  uint64_t address = 0, size = 0;
  if (!evaluate.object(object, address, size, error))
    return false;
  // Must come before fill, which writes as many bytes as it is told into an array of eight. Arrays
  // and structures of more than 4 bytes are refused here.
  if (size < 1 || size > 4) {
    error = "cannot set '" + object + "' of " + std::to_string(size) + " bytes";
    return false;
  }
  fill(size);
  if (target.writeMemory(address, bytes, static_cast<int32_t>(size)))
    return true;
  error = "cannot write " + object;
  return false;
}
