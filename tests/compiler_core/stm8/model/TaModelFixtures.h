// Short makers of STM8 operands for the model's tests.
#pragma once

#include "compiler_core/stm8/model/TaOp.h"

inline TaOp Reg(uint32_t number) { return TaOp::MakeRealRegister(number); }
// Memory at the operand's address, of the instruction's width.
inline TaOp Ind(const TaOp& base) { return TaOp::MakeInd(0, base, false); }
// A direct address of `bits`; `size` is the width of what it holds when that matters (a
// pointer kept there).
inline TaOp Direct(uint32_t bits, int64_t address, uint32_t size = 0) {
  return TaOp::MakeInd(size, TaOp::MakeImm(bits, address), false);
}
// An offset of `bits` from an index register.
inline TaOp Indexed(uint32_t bits, int64_t offset, const TaOp& index) {
  return TaOp::MakePlus(16, 24, TaOp::MakeImm(bits, offset), index);
}
