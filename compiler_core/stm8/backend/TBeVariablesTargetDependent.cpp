// Each kind of STM8 data in the segment of its memory: ".near.bss", ".tiny.rodata", ...
// A located constant keeps the generic answer, the constant segment of its memory.
#include "compiler_core/stm8/backend/TBeVariablesTargetDependent.h"

#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/backend/TaSegments.h"

namespace {

const BeSegment* SegmentOf(PaVariableSymbol& variable, int32_t type) {
  return &TaSegments::Get(variable.Type()->MemoryAttribute(), type, 0);
}

}  // namespace

const BeSegment* TBeVariablesTargetDependent::UninitializedSegment(PaVariableSymbol& variable) {
  return SegmentOf(variable, TaSegments::kNoInit);
}

const BeSegment* TBeVariablesTargetDependent::ZeroedSegment(PaVariableSymbol& variable) {
  return SegmentOf(variable, TaSegments::kZeroInitialized);
}

const BeSegment* TBeVariablesTargetDependent::InitializedSegment(PaVariableSymbol& variable) {
  return SegmentOf(variable, TaSegments::kInitialized);
}

const BeSegment* TBeVariablesTargetDependent::ConstantSegment(PaVariableSymbol& variable) {
  return SegmentOf(variable, TaSegments::kConstant);
}

const BeSegment* TBeVariablesTargetDependent::AbsoluteUninitializedSegment(PaVariableSymbol& variable) {
  return SegmentOf(variable, TaSegments::kAbsoluteNoInit);
}
