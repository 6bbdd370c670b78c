// The STM8 answers to the constraints of assembler statement operands. After the modifiers
// "=", "+" and "&": "a" the accumulator, "x" and "y" the index registers, "r" any register of
// the operand's width (A or a virtual byte, X, Y or a virtual word, ?eN, ?lN); "m" an operand in
// memory (an input where its static or automatic lives, an output in a virtual register) and
// "i" or "n" an immediate input, written as the text of their value. A clobber naming a
// register (A, XL, XH, X, Y, YL, YH, ?bN, ?wN, ?eN, ?lN; either case, the "?" optional) takes
// that register for the statement; "memory", "cc" and the rest take none.
#pragma once

#include "compiler_core/codegen/CgInterface.h"

#include <cstdint>
#include <string>

class TaInlineAsmControl final : public CgInlineAsmControl {
 public:
  InlineAsmRegisterOperand* OperandForRegister(int32_t reg, CgInlineAsmArgInfo& operand) override;
  int32_t RegisterClassForOperand(const std::string& constraint, PaType* type) override;
  int32_t RegisterClassForConstraint(const std::string& constraint) override;
  int32_t ConstraintKind(const std::string& constraint) override;
  int32_t RegisterClassOf(const std::string& constraint) override;
  int32_t OutputConstraintKind(const std::string& constraint) override;
  std::string& Name(std::string& name) override { return name = "STM8"; }

  // Whether the front end accepts a value operand: a known letter whose width fits the operand's
  // size (`bytes`, 0 when unknown).
  static bool Accepts(const std::string& constraint, uint64_t bytes);
};
