// Points of an inline assembler statement's operands.
#include "compiler_core/codegen/phases/CgInlineAsmLiverangePhase.h"

#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/phases/CgLiverangePhase.h"

CgInlineAsmLiverangePhase::CgInlineAsmLiverangePhase(CgLiverangePhase& phase, const std::vector<BeLocation*>& locations)
    : phase_(phase), locations_(locations) {}

CgVariableLocation* CgInlineAsmLiverangePhase::Variable(int32_t operand) const {
  if (operand < 0 || size_t(operand) >= locations_.size() || !locations_[size_t(operand)]) return nullptr;
  auto* location = static_cast<CgLocation*>(locations_[size_t(operand)])->AsVariableLocation();
  return location && !location->IsStatic() ? location : nullptr;
}

void CgInlineAsmLiverangePhase::EarlyClobberOutput(int32_t operand) {
  if (CgVariableLocation* v = Variable(operand)) phase_.MakeLive(*v, phase_.NewPoint());
}

// Already live, this only reaches back to point 0.
void CgInlineAsmLiverangePhase::InputOutput(int32_t operand) {
  if (CgVariableLocation* v = Variable(operand)) phase_.MakeLive(*v, 0);
}

void CgInlineAsmLiverangePhase::Input(int32_t operand) {
  if (CgVariableLocation* v = Variable(operand)) phase_.Kill(*v);
}

void CgInlineAsmLiverangePhase::Output(int32_t operand) {
  if (CgVariableLocation* v = Variable(operand)) phase_.MakeLive(*v, phase_.NewPoint());
}
