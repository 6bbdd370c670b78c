// What the register transfers and the constant loads share: a copy of the second operand into
// the first, read at the destination's width. Private to the pseudo instructions.
#pragma once

#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaPseudoBase.h"

class TaPseudoCopy : public TaPseudo::Base {
public:
  bool Apply(const TaInstr& instruction, EctInputContext& input, EctOutputContext& output) const override {
    const TaOp dst = instruction.Operand0();
    const uint32_t bits = dst.SizeInBits();
    const EctValueNumberRef value = instruction.Operand1().ApplyAsSrc(input, output, bits, instruction.IsVolatile());
    dst.ApplyAsDst(input, output, value, bits, instruction.IsVolatile());
    return true;
  }

protected:
  // The source's registers are read, the destination's written.
  static void UseDefOfCopy(const TaInstr& instruction, SmallBitSet& used, SmallBitSet& defined) {
    instruction.Operand1().UseDefAsSrc(used, defined);
    instruction.Operand0().UseDefAsDst(used, defined);
  }
};
