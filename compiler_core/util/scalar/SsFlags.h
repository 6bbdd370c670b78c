// Status bits that scalar operations record in a value's flag word instead of failing.
#pragma once

#include <cstdint>

enum SsFlag : uint32_t {
  kSsOverflow = 0x01,
  kSsUnderflow = 0x02,
  kSsDivisionByZero = 0x04,
  kSsInvalid = 0x08,
  kSsInexact = 0x10,
};

// Flags only accumulate, and only in the low byte of the word.
inline void SsAddFlags(uint32_t& flags, uint32_t bits) { flags = (flags & 0xFFu) | bits; }
