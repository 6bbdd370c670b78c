// 64-bit integers as the compiler's messages, listings and failure reports write them:
// hexadecimal with "0x", decimal in groups of three digits, decimal with an explicit sign.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

struct GeHex64Request {
  static constexpr uint8_t kSigned = 0x01;     // negative values print as -0x…
  static constexpr uint8_t kZeroPadded = 0x02;  // digits padded with 0 after the prefix
  static constexpr uint8_t kUpperCase = 0x04;

  uint64_t value = 0;
  uint8_t flags = 0;
  // The value's size in bytes, which sets the field width; 0 for none.
  uint32_t size = 0;
};

struct GeGrouped64Request {
  uint64_t value = 0;
  bool isSigned = false;
};

// Both write their text as one piece, so a field width set on the stream pads it whole;
// the stream's format flags are left as they were.
void GePrintHex64(std::ostream& stream, const GeHex64Request& request);
void GePrintGrouped64(std::ostream& stream, const GeGrouped64Request& request);
// "+" before values that are not negative: +0, +17, -3.
void GePrintSigned64(std::ostream& stream, int64_t value);

std::string GeToStringGrouped64(uint64_t value);
std::string GeToStringGroupedSigned64(int64_t value);
std::string GeToStringHex64(uint64_t value);
