// The questions the optimizer, the code generator and the assembler ask of an inline-assembler
// operand, and its text form in dumps: " 0: [name] In Out EarlyClobber "constraint" (same as 1)".
#pragma once

#include "compiler_core/optimizer/ir/GoExprNodes.h"

#include <ostream>

inline bool AsmArgIsClobber(const GoAsmOperand& operand) { return operand.clobber; }
inline bool AsmArgIsOutput(const GoAsmOperand& operand) { return !operand.clobber && operand.output; }
// False when the operand is tied to none; else true with the index of the operand it is tied to.
inline bool AsmArgTiedOperand(const GoAsmOperand& operand, int32_t* index) {
  if (operand.tied < 0) return false;
  *index = operand.tied;
  return true;
}
void AsmArgText(std::ostream& stream, const GoAsmOperand& operand);
