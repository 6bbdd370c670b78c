// The one-instruction operations on a 16-bit register that the constant generators combine:
// what each makes of a value, what it costs and the instruction that does it.
#pragma once

#include "compiler_core/stm8/model/TaInstr.h"

#include <cstdint>
#include <vector>

struct TaOperation16 {
  const char* name;
  uint16_t (*apply)(uint16_t value);
  int32_t cost;
  // The instruction's maker; null for the operation that does nothing.
  TaInstr* (*maker)(const TaOp& reg);

  void Emit(const TaOp& reg) const {
    if (maker) maker(reg);
  }
};

// Nop, Inc, Dec, Inv, Neg, ShiftLeft, ShiftRightUnsigned, ShiftRightSigned, SwapBytes.
const std::vector<TaOperation16>& TaOperations16();
