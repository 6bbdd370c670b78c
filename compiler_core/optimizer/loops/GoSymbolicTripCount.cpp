// The trip count as an expression when the start or the limit is not a constant: limit minus
// start (plus one for an inclusive test, divided by the step), the compare that decides entry
// when the ranges do not, and the counter's final value from the limit's range.
#include "compiler_core/optimizer/canonical/GoCanonicalize.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"
#include "compiler_core/optimizer/loops/GoRootStore.h"
#include "compiler_core/optimizer/loops/GoTargetValues.h"
#include "compiler_core/optimizer/loops/GoTripWork.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"

namespace {

// t + step keeps t's sign: the limit plus one step does not wrap.
bool KeepsSign(const SsValue& t, const SsValue& step) {
  SsValue sum = t;
  sum.ClearFlags();
  sum.AddAssign(step);
  return !(sum.Flags() & kGoValueFailed) && sum.IsNegative() == t.IsNegative();
}

bool Grows(const SsValue& step) {
  SsValue doubled = step;
  doubled.ClearFlags();
  doubled.AddAssign(step);
  return !(doubled.Flags() & kGoValueFailed) && doubled > step;
}

bool Shrinks(const SsValue& step) {
  SsValue doubled = step;
  doubled.ClearFlags();
  doubled.AddAssign(step);
  return !(doubled.Flags() & kGoValueFailed) && doubled < step;
}

// The count is allowed as an expression when the counter cannot step past the limit's end.
bool SymbolicAllowed(const GoExitTest& test, bool stepIsOne, bool stepIsMinusOne, const SsValue* limit,
                     const SsValue& step) {
  switch (test.kind) {
    case go_lt: {
      if (stepIsOne || stepIsMinusOne) return true;
      if (!limit) return false;
      SsValue t = SsValue::Convert(*limit, *step.Type());
      const SsValue one = SsValue::FromInt(*step.Type(), 1);
      step.IsNonNegative() ? t.SubAssign(one) : t.AddAssign(one);
      if (!KeepsSign(t, step)) return false;
      return test.side == 0 ? Grows(step) : Shrinks(step);
    }
    case go_ge: {
      if (!limit) return false;
      const SsValue t = SsValue::Convert(*limit, *step.Type());
      if (!KeepsSign(t, step)) return false;
      return test.side == 0 ? Shrinks(step) : Grows(step);
    }
    case go_eq: return true;
    case go_ne: return stepIsOne || stepIsMinusOne;
    default: return false;
  }
}

// Whether the counter, moving by `step` within its own type, passes every limit of the range
// before it wraps. A counter narrower than the compare is read through a widening: a byte
// counter compared as an int never passes 300 and never exceeds 255, so the loop may not end.
bool ReachesEveryLimit(const GoExitTest& test, const SsValue& step, PaType* arithmetic, const SsValue& imin,
                       const SsValue& imax, const SsValue& lmin, const SsValue& lmax) {
  const GoLoopCounter* counter = test.form.Counter();
  // A counter that takes as many values as the compare's type wraps where the compare does,
  // which the compares' own tests judge.
  PaType* wide = arithmetic->UnsignedType();
  SsValue span = GoValueIn(counter->TypeMax(), wide);
  span.SubAssign(GoValueIn(counter->TypeMin(), wide));
  span.ClearFlags();
  if (span == GoTypeLimit(wide, true)) return true;
  // A narrower one reaches only its own type's values, in order, and only with no offset
  // (one added before the widening would wrap with the counter).
  const SsValue low = GoValueIn(counter->TypeMin(), arithmetic);
  const SsValue high = GoValueIn(counter->TypeMax(), arithmetic);
  if (test.form.NonZeroOffset() || low > high) return false;
  // The first value that fails the test, one step past the last that passes (the far end
  // of the limits moved by `shift`), must be one the counter takes.
  const auto reached = [&](const SsValue& end, int32_t shift) {
    SsValue value = end;
    value.ClearFlags();
    value.AddAssign(SsValue::FromInt(*value.Type(), shift));
    value.AddAssign(GoValueIn(step, arithmetic));
    return !(value.Flags() & kGoValueFailed) && low <= value && value <= high;
  };
  const bool up = step.IsNonNegative();
  switch (test.kind) {
    case go_lt:
      if (test.side == 0 && up) return reached(lmax, -1);
      if (test.side == 1 && !up) return reached(lmin, 1);
      return true;
    case go_ge:
      if (test.side == 1 && up) return reached(lmax, 0);
      if (test.side == 0 && !up) return reached(lmin, 0);
      return true;
    case go_ne: return low <= lmin && lmax <= high && low <= imin && imax <= high;
    default: return true;
  }
}

}  // namespace

void GoLoopInfoImpl::SymbolicCount(GoExitTest& test, TripWork& work) {
  GoLinearForm& form = test.form;
  const SsValue* limitConst = work.limitConst ? &*work.limitConst : nullptr;
  if (!SymbolicAllowed(test, work.stepIsOne, work.stepIsMinusOne, limitConst, *work.step)) return;
  if (!work.initial || work.initial->AsCall(go_any_kind) || form.HasFactor() || !form.IsLinear()) return;
  const GoIndExprCvm* entryStore = GoStoreOfRoot(work.definition);
  if (form.NonZeroOffset()) {
    if (!work.initial->AsConst() || !entryStore || !entryStore->Op2()->Type()->AsInteger()) return;
  }
  GoMakerBase& maker = Maker();
  PaType* stop = work.stopType;
  PaType* arithmetic = work.limit->Type()->AsInteger() ? work.limit->Type() : stop;
  SsValue imin = GoTypeLimit(arithmetic, false), imax = GoTypeLimit(arithmetic, true);
  SsValue lmin = imin, lmax = imax;
  Range(work.initial, imin, imax, arithmetic, true);
  Range(work.limit, lmin, lmax, arithmetic, true);
  // The count starts from the tested value, the start plus the offset; a bound from the start
  // alone would be short by a negative offset.
  bool bounded = true;
  if (const SsValue* offset = form.NonZeroOffset()) {
    SsValue start = GoValueIn(work.initial->AsConst()->ValueStorage(), arithmetic);
    start.AddAssign(GoValueIn(*offset, arithmetic));
    bounded = !form.IsConverted() && !(start.Flags() & kGoValueFailed);
    imin = bounded ? start : GoTypeLimit(arithmetic, false);
    imax = bounded ? start : GoTypeLimit(arithmetic, true);
  }
  if (!ReachesEveryLimit(test, *work.step, arithmetic, imin, imax, lmin, lmax)) return;
  // Both sides in the stop type.
  const auto inStop = [&](GoExprCvm* node) {
    return node->Type()->IsSame(stop) ? node : maker.MakeUnary(node, stop, 0);
  };
  GoExprCvm* ie = inStop(form.Materialize(work.initial->Clone(maker), maker));
  GoExprCvm* le = inStop(work.limit->Clone(maker));
  const bool up = work.step->IsNonNegative();
  const auto difference = [&](GoExprCvm* a, GoExprCvm* b) { return maker.MakeBinaryTyped(go_sub, stop, a, b); };
  const auto plusOne = [&](GoExprCvm* high, GoExprCvm* low) -> GoExprCvm* {
    if (const GoConstCvm* c = high->AsConst()) {
      GoExprCvm* raised = c->MakeIncremented(maker);
      GoDeferDelete(high);
      return difference(raised, low);
    }
    if (const GoConstCvm* c = low->AsConst()) {
      GoExprCvm* lowered = c->MakeDecremented(maker);
      GoDeferDelete(low);
      return difference(high, lowered);
    }
    return maker.MakeBinaryTyped(go_add, stop, difference(high, low), maker.MakeConst(1, stop));
  };
  const auto span = [&](const SsValue& high, const SsValue& low, bool inclusive) -> std::optional<SsValue> {
    SsValue value = high;
    value.ClearFlags();
    value.SubAssign(low);
    if (inclusive) value.AddAssign(SsValue::FromInt(*value.Type(), 1));
    if (value.Flags() & kGoValueFailed || value.IsNegative()) return std::nullopt;
    return value;
  };
  GoExprCvm* count = nullptr;
  GoExprCvm* entryTest = nullptr;
  std::optional<SsValue> bound;
  bool ordered = false;
  switch (test.kind) {
    case go_lt:
      if (test.side == 0 && up) {
        count = difference(le->Clone(maker), ie->Clone(maker));
        if (lmin > imax)
          work.entered = true;
        else
          entryTest = maker.MakeCompareTyped(go_gt, stop, le->Clone(maker), ie->Clone(maker));
        FinalFromLimitRange(work.limit, form, true, -1, *work.step);
        bound = span(lmax, imin, false);
        ordered = true;
      } else if (test.side == 1 && !up) {
        count = difference(ie->Clone(maker), le->Clone(maker));
        if (imin > lmax)
          work.entered = true;
        else
          entryTest = maker.MakeCompareTyped(go_gt, stop, ie->Clone(maker), le->Clone(maker));
        FinalFromLimitRange(work.limit, form, false, 1, *work.step);
        bound = span(imax, lmin, false);
        ordered = true;
      }
      break;
    case go_ge:
      if (test.side == 1 && up && lmax != GoTypeLimit(arithmetic, true)) {
        count = plusOne(le->Clone(maker), ie->Clone(maker));
        if (lmin >= imax)
          work.entered = true;
        else
          entryTest = maker.MakeCompareTyped(go_ge, stop, le->Clone(maker), ie->Clone(maker));
        FinalFromLimitRange(work.limit, form, true, 0, *work.step);
        bound = span(lmax, imin, true);
        ordered = true;
      } else if (test.side == 0 && !up && lmin != GoTypeLimit(arithmetic, false)) {
        count = plusOne(ie->Clone(maker), le->Clone(maker));
        if (imin >= lmax) {
          work.entered = true;
        } else {
          GoExprCvm* left = ie->Clone(maker);
          const GoConstCvm* one = le->AsConst();
          if (entryStore && one && one->IsOne() && work.initial->Compare(entryStore->Op2()) == 0) {
            GoDeferDelete(left);
            left = maker.MakeLoad(ie->Type(), entryStore->Op1()->Clone(maker), nullptr);
          }
          entryTest = maker.MakeCompareTyped(go_ge, stop, left, le->Clone(maker));
        }
        FinalFromLimitRange(work.limit, form, false, 0, *work.step);
        bound = span(imax, lmin, true);
        ordered = true;
      }
      break;
    case go_ne:
      if (work.stepIsOne && !stop->IsSigned() && ie->AsConstValue(0)) {
        count = difference(le->Clone(maker), ie->Clone(maker));
        entryTest = maker.MakeCompareTyped(go_lt, stop, ie->Clone(maker), le->Clone(maker));
      } else if (work.stepIsMinusOne && !stop->IsSigned() && le->AsConstValue(0)) {
        count = difference(ie->Clone(maker), le->Clone(maker));
        entryTest = maker.MakeCompareTyped(go_lt, stop, le->Clone(maker), ie->Clone(maker));
      }
      break;
    case go_eq: break;
    default: GoInternalError("GoLoopInfoImpl::FindTripCount", "bad operator (2)");
  }
  GoDeferDelete(ie);
  GoDeferDelete(le);
  if (!bounded) bound.reset();
  if (ordered && count && !work.stepIsOne && !work.stepIsMinusOne) {
    SsValue magnitude = work.step->IsNegative() ? work.step->Negate() : *work.step;
    const int64_t m = static_cast<int64_t>(GoLow64(GoValueIn(magnitude, stop->UnsignedType())));
    count =
        maker.MakeBinaryTyped(go_div, stop, maker.MakeBinaryTyped(go_add, stop, count, maker.MakeConst(m - 1, stop)),
                              maker.MakeConst(m, stop));
  }
  if (count) {
    GoCanonicalize& canonical = *Canonicalizer();
    count = canonical.Expression(count);
    if (const GoConstCvm* constant = count->AsConst()) {
      bound = constant->ValueStorage();
    } else if (entryStore && count->Compare(entryStore->Op2()) == 0) {
      GoExprCvm* load = maker.MakeLoad(count->Type(), entryStore->Op1()->Clone(maker), nullptr);
      GoDeferDelete(count);
      count = load;
    }
    if (count->Type()->IsSigned())
      count = canonical.Expression(maker.MakeUnary(count, count->Type()->UnsignedType(), 0));
    ReplaceTripCount(count);
  }
  if (entryTest) ReplaceEntryTest(Canonicalizer()->Comparison(entryTest));
  if (ordered && count && bound) {
    tripBound_ = static_cast<uint32_t>(GoLow64(*bound));
    hasTripBound_ = true;
  }
}

void GoLoopInfoImpl::FinalFromLimitRange(const GoExprCvm* limit, const GoLinearForm& form, bool useMaximum,
                                         int32_t compensation, const SsValue& step) {
  PaType* type = limit->Type();
  if (!type->AsInteger()) return;
  SsValue minimum = GoTypeLimit(type, false), maximum = GoTypeLimit(type, true);
  Range(limit, minimum, maximum, type, true);
  FindFinalCounterValue(useMaximum ? maximum : minimum, form, compensation);
  // An ordered test stops the counter at the limit's far end before it could wrap; code before
  // the test also sees the start and the value one step past the last that passed.
  GoLoopCounter* counter = form.Counter();
  if (finalValue_ && finalBoundsCounter_)
    step.IsNonNegative() ? counter->SetMaxValue(*finalValue_) : counter->SetMinValue(*finalValue_);
}
