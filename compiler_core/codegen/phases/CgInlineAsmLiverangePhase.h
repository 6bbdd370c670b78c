// The live-range phase's visit of an inline assembler statement: an early-clobber output
// becomes live before the inputs die, so it meets them; a plain output only after they died; an
// operand that is input and output is live from the function's start.
#pragma once

#include "compiler_core/codegen/CgInlineAsmArgVisitor.h"

#include <vector>

class BeLocation;
class CgLiverangePhase;
class CgVariableLocation;

class CgInlineAsmLiverangePhase final : public CgInlineAsm::ArgVisitor {
 public:
  // `locations`: the location bound to each operand, by operand number (null for none).
  CgInlineAsmLiverangePhase(CgLiverangePhase& phase, const std::vector<BeLocation*>& locations);

  void EarlyClobberOutput(int32_t operand) override;
  void InputOutput(int32_t operand) override;
  void Input(int32_t operand) override;
  void Output(int32_t operand) override;

 private:
  // The operand's variable; null for none and for static or constant ones.
  CgVariableLocation* Variable(int32_t operand) const;

  CgLiverangePhase& phase_;
  const std::vector<BeLocation*>& locations_;
};
