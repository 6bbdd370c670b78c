// What a target may ask about a conditional it is offered (condition, true value, false value):
// whether it is a truth value of its condition, a minimum or maximum, an absolute value or an
// absolute difference. Nodes compare by the value numbers numbering left on them, else by
// their structure.
#pragma once

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"

class GoCmpCvm;
class GoExprCvm;

class GoCvmAdapterQMarkQuery final : public GoCvmAdapterQuery {
public:
  using GoCvmAdapterQuery::GoCvmAdapterQuery;
  bool IsBooleanSelect(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse,
                       uint8_t* invert) const override;
  bool IsMinimum(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse) const override;
  bool IsMaximum(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse) const override;
  // which: 1 when the true value is the one kept where the compared value is not negative, 2
  // when the false value is.
  bool IsAbsolute(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse, int32_t* which) const override;
  bool IsAbsoluteDifference(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse,
                            uint8_t* negated) const override;
};

// 1 for the minimum of the compared values, 2 for the maximum, 0 for neither.
int32_t GoClassifyMinMax(const GoCmpCvm& condition, const GoExprCvm& onTrue, const GoExprCvm& onFalse);
// Whether both nodes carry one non-zero value number, or else have one structure.
bool GoSameValue(const GoExprCvm* a, const GoExprCvm* b);
// Whether a and b, below conversions paired on both sides, are x - y and y - x.
bool GoIsOppositeDifference(const GoExprCvm* a, const GoExprCvm* b);
