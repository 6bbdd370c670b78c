// What a target may ask about a boolean store or test it is offered to split into branches:
// the largest shift count in the expression, where a shift is what a branch may save.
#pragma once

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"

class GoCvmAdapterBoolQuery final : public GoCvmAdapterQuery {
public:
  using GoCvmAdapterQuery::GoCvmAdapterQuery;
  // 999 as soon as a count is not a constant; 0 without a shift.
  int32_t LargestShiftCount(GoCvmAdapter expression) const override;
};
