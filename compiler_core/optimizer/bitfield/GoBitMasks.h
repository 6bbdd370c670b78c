// Bit masks of the bit-field pass: values of integer types up to 64 bits wide are kept in
// 64-bit words, limited to the type's width.
#pragma once

#include <cstdint>

class PaType;

// The type's width in bits; 0 for a type the pass keeps no records of (not an integer, or
// wider than 64 bits).
int32_t GoBitWidthOf(PaType* type);
// The number of trailing zero bits; 64 for 0.
int32_t GoTrailingZeros(uint64_t value);
// w when the value is 2^w - 1 (w from 1 to 64), else 0.
int32_t GoLowMaskWidth(uint64_t value);
