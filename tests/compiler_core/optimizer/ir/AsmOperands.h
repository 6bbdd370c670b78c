// Inline-assembler operands for tests that care only about their direction and memory.
#pragma once

#include "compiler_core/optimizer/ir/GoExprNodes.h"

inline GoAsmOperand AsmOperand(bool input, bool output, bool inMemory) {
  GoAsmOperand operand;
  operand.input = input;
  operand.output = output;
  operand.inMemory = inMemory;
  return operand;
}
