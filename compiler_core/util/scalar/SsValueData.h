// The 32 bytes of a scalar value that its type's operations read and change: 28 bytes of value
// words laid out by the type class, and the flag word.
#pragma once

#include <array>
#include <cstdint>

struct SsValueData {
  // Integral and pointer values use words 0-4 (word 4 is the extension word); floating values
  // keep their significand words, exponent and sign here. Unused bytes stay zero.
  std::array<uint32_t, 7> words{};
  uint32_t flags = 0;

  void Clear() { *this = SsValueData(); }
};

static_assert(sizeof(SsValueData) == 32);
