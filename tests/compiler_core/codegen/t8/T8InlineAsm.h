// The test target's inline-assembler control. Operand constraints (after "=", "+" and "&"):
// "r" any byte register and "a" the accumulator live in their variable's register (kind 17),
// "m" is an operand in memory (class 32), others are nothing. A clobber that names a register
// with a class of its own ("A", "X", "Y", "?b0", "?w0") takes a register of that class
// (kind 16); "memory" and the rest take none. Register texts are the assembler names; under
// the modifier "w" a page-zero byte is written as the word it belongs to.
#pragma once

#include "compiler_core/codegen/CgInterface.h"

class T8InlineAsmControl final : public CgInlineAsmControl {
 public:
  InlineAsmRegisterOperand* OperandForRegister(int32_t reg, CgInlineAsmArgInfo& operand) override;
  int32_t RegisterClassForConstraint(const std::string& constraint) override;
  int32_t ConstraintKind(const std::string& constraint) override;
  int32_t RegisterClassOf(const std::string& constraint) override;
  int32_t OutputConstraintKind(const std::string& constraint) override;
};
