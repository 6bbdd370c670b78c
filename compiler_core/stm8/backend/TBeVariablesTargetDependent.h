// The STM8 part of data generation: the segment of each kind of variable and constant, named
// by the memory of its type. The directive texts are the generic ones ("DS8", "DC8", "DC16",
// "DC24", "DC32").
#pragma once

#include "compiler_core/codegen/data/BeVariablesTargetDependent.h"

class TBeVariablesTargetDependent final : public BeVariablesTargetDependent {
 public:
  const BeSegment* UninitializedSegment(PaVariableSymbol& variable) override;
  const BeSegment* ZeroedSegment(PaVariableSymbol& variable) override;
  const BeSegment* InitializedSegment(PaVariableSymbol& variable) override;
  const BeSegment* ConstantSegment(PaVariableSymbol& variable) override;
  const BeSegment* AbsoluteUninitializedSegment(PaVariableSymbol& variable) override;
};
