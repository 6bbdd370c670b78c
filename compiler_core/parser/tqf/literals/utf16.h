/* UTF-16 code units of a character value: one for the basic plane, a surrogate pair above
   it; none for a surrogate or a value beyond U+10FFFF. */
#pragma once

#include <cstdint>

inline int utf16_units(uint32_t value, uint16_t units[2]) {
  if (value >= 0xD800 && value <= 0xDFFF) return 0;
  if (value < 0x10000) {
    units[0] = uint16_t(value);
    return 1;
  }
  if (value > 0x10FFFF) return 0;
  value -= 0x10000;
  units[0] = uint16_t(0xD800 + (value >> 10));
  units[1] = uint16_t(0xDC00 + (value & 0x3FF));
  return 2;
}
