// The addressing modes of STM8 operands, which decide the size of an instruction and whether
// it exists at all.
#pragma once

#include <cstdint>

enum class TaAddressingMode : int32_t {
  k8 = 0,        // 8-bit immediate
  k16 = 1,       // wider immediate
  d8 = 2,        // short address, and every virtual register
  d16 = 3,       // long address
  d24 = 4,       // extended address
  d0x = 5,       // (X) or (Y)
  d8x = 6,       // short offset from X or Y
  d16x = 7,      // long offset
  d24x = 8,      // extended offset
  sp8 = 9,       // short offset from SP
  i8p16 = 10,    // 16-bit pointer at a short address
  i16p16 = 11,   // 16-bit pointer at a long address, or a 24-bit one at a short address
  i16p24 = 12,   // 24-bit pointer at a long address
  i8p16x = 13,   // the pointer forms indexed by X or Y
  i16p16x = 14,
  i16p24x = 15,
  RegisterMode = 16,
};

const char* TaAddressingModeName(TaAddressingMode mode);
