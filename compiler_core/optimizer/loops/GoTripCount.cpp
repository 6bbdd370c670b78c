// The trip count of a loop from its analysed exit test: whether the first test lets the loop
// go on, the number of times it does (a constant or an expression of an unsigned type), its
// bound, the limit after compensation and the counter's final value. Every computation is in
// a stated target type; a result that would wrap is not produced.
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/canonical/GoCanonicalize.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/loops/GoRootStore.h"
#include "compiler_core/optimizer/loops/GoTargetValues.h"
#include "compiler_core/optimizer/loops/GoTripWork.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

// Works out how often a loop runs from its exit test, and what that says about the counter's
// values. FindTripCount gathers start, limit and step in a TripWork and passes it through
// RangeTest, SymbolicCount and ConstantCount in that order; a later step may replace the count an
// earlier one left. TripFromValues does the arithmetic for RangeTest and ConstantCount. Counts and
// entry tests are expressions held by the loop information, so they are exchanged through the two
// Replace methods, which hand the old expression to GoDeferDelete.
void GoLoopInfoImpl::ReplaceTripCount(GoExprCvm* count) {
  GoDeferDelete(tripCount_);
  tripCount_ = count;
}

// Passing null just drops the current test, as CheckConstantVsConstant does.
void GoLoopInfoImpl::ReplaceEntryTest(GoExprCvm* test) {
  GoDeferDelete(entryTest_);
  entryTest_ = test;
}

// The test's form must have a counter, which is used here unchecked. `entry` decides at the end
// whether a proven first pass is recorded in entered_.
void GoLoopInfoImpl::FindTripCount(GoExitTest& test, bool entry) {
  TripWork work;
  GoLinearForm& form = test.form;
  work.counter = form.Counter();
  tripCounter_ = work.counter;
  work.variableType = work.counter->Variable()->Type();
  work.definition = work.counter->Definition();
  work.limit = test.limit;
  // Set before any counting, because FinalFromLimitRange and NarrowCounterRange read it to decide
  // whether the final value may bound the counter.
  finalBoundsCounter_ = TestOpensLoop(test);
  if (const GoIndExprCvm* store = GoStoreOfRoot(work.definition)) {
    if (store->IsWholeVariable() && store->Op2()->Type()->AsScalar()) work.initial = store->Op2();
  } else if (!work.definition) {
    // With no definition the counter starts from whatever the variable holds, so a temporary load
    // stands in as the start expression.
    GoVar* variable = work.counter->Variable();
    if (!variable->AsSub()) {
      // Addressed in the variable's own memory, which the unqualified type has lost.
      PaType* type = work.variableType->Unqualified();
      work.freshLoad = Maker().MakeLoad(type, Maker().MakeVarAddr(variable, work.variableType->PointerTo()), nullptr);
      work.initial = work.freshLoad;
    }
  }
  if (work.initial) {
    // Pointer loops over one object compare the offsets.
    if (work.limit->Kind() == go_addr_add && !form.HasFactor()) {
      const GoExprCvm* limitBase = work.limit->Op1()->StripNoOps();
      const GoExprCvm* start = work.initial->StripNoOps();
      if (start->Kind() == go_addr_add && limitBase->AsVarAddr() &&
          start->Op1()->StripNoOps()->Compare(limitBase) == 0) {
        // The shared base cancels out: for a pointer from &a + 4 tested against &a + 40, the start
        // becomes 4 and the limit 40.
        work.initial = start->Op2();
        work.limit = work.limit->Op2();
        work.variableType = work.initial->Type();
      } else if (limitBase->AsVarAddr() && start->Compare(limitBase) == 0) {
        // The pointer starts at the base itself, so its offset is zero. The null start is read as
        // the constant zero further down, when the limit is a constant too.
        work.initial = nullptr;
        work.variableType = work.variableType->PointerIndexType();
        work.limit = work.limit->Op2();
      }
    }
    work.stopType = work.limit->Type() ? work.limit->Type()->AsInteger() : nullptr;
    if (work.stopType) {
      tripCountType_ = work.stopType->UnsignedType();
      SsValue step = form.StepValue();
      // The step is that of the tested value: a counter moving by 2 and tested as a multiple by 4
      // moves the test by 8.
      if (form.HasFactor()) step.MulAssign(SsValue::Convert(*form.Factor(), *step.Type()));
      // Read as signed, a downward step in an unsigned compare shows its direction: all bits set
      // becomes -1.
      work.step = GoValueIn(step, work.stopType->SignedType());
      work.stepIsOne = GoIsValueOne(*work.step);
      work.stepIsMinusOne = GoIsValueMinusOne(*work.step);
      if (const GoConstCvm* limit = work.limit->AsConst()) {
        work.limitConst = limit->ValueStorage();
        const GoConstCvm* start = work.initial ? work.initial->AsConst() : nullptr;
        if (work.variableType && work.variableType->AsInteger() && form.IsLinear() && (!work.initial || start)) {
          const SsValue u = start ? start->ValueStorage() : SsValue::Zero(*work.counter->ValueType());
          if (start) work.startValue = u;
          // startValue is the counter's own start, initConst the value the test sees. For a test
          // of i + 3 with i starting at 5 they are 5 and 8.
          work.initConst = SsValue::Convert(form.Apply(u), *work.limitConst->Type());
        }
      }
    }
    if (work.initial || work.initConst) {
      if (work.stopType) RangeTest(test, work);
      if (work.stopType) SymbolicCount(test, work);
    }
  }
  const bool entered = work.entered;
  entered_ = false;
  work.entered = entered;
  // With a second exit the loop may leave earlier, so the constants alone do not fix the count.
  if (work.initConst && work.limitConst && exitCount_ == 1) ConstantCount(test, work);
  if (!hasTripBound_ && tripCount_ && tripCount_->AsConst()) NoteTripBound(static_cast<uint32_t>(ConstantTripCount()));
  if (tripCount_ && !work.stopType) FatalGeneralErrorF("stopType can't be zero");
  if (work.stopType) tripCountType_ = work.stopType->UnsignedType();
  if (test.kind == go_ne && work.stopType) WrapMark(test, work);
  // Written last, since CheckConstantVsConstant uses entered_ to pass its own answer back to
  // ConstantCount.
  entered_ = work.entered && entry;
  constantStart_ = work.initial && work.initial->AsConst();
  // work.initial may be this very load, so it is given up only after the last use of the start.
  GoDeferDelete(work.freshLoad);
}

void GoLoopInfoImpl::RangeTest(GoExitTest& test, TripWork& work) {
  const GoLinearForm& form = test.form;
  PaType* arithmetic = work.stopType;
  SsValue imin = GoTypeLimit(arithmetic, false), imax = GoTypeLimit(arithmetic, true);
  if (work.initConst) {
    imin = imax = GoValueIn(*work.initConst, arithmetic);
  } else if (form.HasFactor() || !form.IsLinear() || form.NonZeroOffset() || form.IsConverted()) {
    const GoConstCvm* start = work.initial ? work.initial->AsConst() : nullptr;
    if (!form.HasFactor() && form.IsLinear() && !form.IsConverted() && start) {
      SsValue value = GoValueIn(start->ValueStorage(), arithmetic);
      if (const SsValue* offset = form.NonZeroOffset()) value.AddAssign(GoValueIn(*offset, arithmetic));
      // If adding the offset overflowed, the full range of the type stays in place and proves
      // nothing.
      if (!(value.Flags() & kGoValueFailed)) imin = imax = value;
    }
  } else if (work.initial) {
    Range(work.initial, imin, imax, arithmetic, true);
  }
  SsValue lmin = GoTypeLimit(arithmetic, false), lmax = GoTypeLimit(arithmetic, true);
  Range(work.limit, lmin, lmax, arithmetic, true);
  const bool counterFirst = test.side == 0;
  switch (test.kind) {
  case go_lt: work.entered = counterFirst ? imax < lmin : lmax < imin; break;
  case go_ge: work.entered = counterFirst ? imin >= lmax : lmin >= imax; break;
  case go_eq: work.entered = imin == imax && imax == lmin && lmin == lmax; break;
  case go_ne: work.entered = imax < lmin || lmax < imin; break;
  default: GoInternalError("GoLoopInfoImpl::FindTripCount", "bad operator");
  }
  if (!work.entered || work.step->IsZero()) return;
  if (work.initConst && work.limitConst && (work.stepIsOne || work.stepIsMinusOne)) return;
  uint64_t first = 0, second = 0;
  // The opposite corners of the two ranges give the longest and the shortest run. For i < 10 by 4,
  // starts 0..1 give 3 and 3, hence a constant count; starts 0..2 give 3 and 2, hence only the
  // bound 3.
  if (!TripFromValues(test, work, imin, lmax, first) || !TripFromValues(test, work, imax, lmin, second)) return;
  if (first == second) {
    ReplaceTripCount(Maker().MakeConst(static_cast<int64_t>(first), tripCountType_));
  } else {
    NoteTripBound(static_cast<uint32_t>(std::max(first, second)));
  }
}

// Both callers have already shown that the first test passes and the step is not zero. False means
// that no count could be proven, not that the loop runs zero times.
bool GoLoopInfoImpl::TripFromValues(const GoExitTest& test, const TripWork& work, SsValue start, SsValue limit,
                                    uint64_t& count) const {
  // Any step other than zero breaks the equality, so the second test fails.
  if (test.kind == go_eq) {
    count = 1;
    return true;
  }
  PaType* stop = work.stopType;
  PaType* unsignedStop = stop->UnsignedType();
  start = GoValueIn(start, stop);
  limit = GoValueIn(limit, stop);
  const SsValue step = GoValueIn(*work.step, stop);
  const bool counterFirst = test.side == 0;
  const SsValue one = SsValue::FromInt(*limit.Type(), 1);
  SsValue magnitude = step;
  SsValue d = limit, r = limit;
  if (work.step->IsNonNegative()) {
    const bool towards = (test.kind == go_lt && counterFirst) || (test.kind == go_ge && !counterFirst) ||
                         (test.kind == go_ne && start < limit);
    if (!towards) return false;
    // Turns the limit into the last value that can pass: 9 for i < 10, while an inclusive test
    // keeps its limit.
    if (test.kind != go_ge) limit.SubAssign(one);
    // Taken as unsigned, because the distance between two signed values can exceed the signed
    // maximum.
    d = GoValueIn(limit.PointerDifference(start), unsignedStop);
    if (magnitude.IsZero()) return false;
    r = d.Rem(GoValueIn(magnitude, unsignedStop));
    SsValue last = limit;
    last.SubAssign(GoValueIn(r, stop));
    SsValue ceiling = GoValueIn(test.form.Apply(work.counter->TypeMax()), stop);
    ceiling.SubAssign(step);
    // `last` is the last value that passes, and the counter must still be able to take one more
    // step from it. An unsigned byte counter going from 0 by 10 while below 255 has last 250 and
    // ceiling 245, so it would wrap and gets no count.
    if (last > ceiling) return false;
  } else {
    const bool towards = (test.kind == go_ge && counterFirst) || (test.kind == go_lt && !counterFirst) ||
                         (test.kind == go_ne && start > limit);
    if (!towards) return false;
    // Mirror of the upward case: from 10 by -3 while above 0, the limit becomes 1, the distance 9
    // and the count 9 / 3 + 1 = 4, for the values 10, 7, 4 and 1.
    if (test.kind != go_ge) limit.AddAssign(one);
    d = GoValueIn(start.PointerDifference(limit), unsignedStop);
    magnitude = step.Negate();
    if (magnitude.IsZero()) return false;
    r = d.Rem(GoValueIn(magnitude, unsignedStop));
    SsValue last = limit;
    last.AddAssign(GoValueIn(r, stop));
    SsValue floor = GoValueIn(test.form.Apply(work.counter->TypeMin()), stop);
    floor.AddAssign(magnitude);
    if (last < floor) return false;
  }
  const SsValue unsignedMagnitude = GoValueIn(magnitude, unsignedStop);
  if (test.kind == go_ne) {
    SsValue next = r;
    next.AddAssign(SsValue::FromInt(*r.Type(), 1));
    // An inequality test ends only if the counter hits the limit exactly. From 0 by 3, limit 9
    // leaves remainder 2, and 2 + 1 equals the step; limit 10 leaves 0 and is refused.
    if (next != unsignedMagnitude) return false;
  }
  count = GoLow64(d.Div(unsignedMagnitude)) + 1;
  return true;
}

void GoLoopInfoImpl::ConstantCount(GoExitTest& test, TripWork& work) {
  CheckConstantVsConstant(test, *work.initConst, *work.limitConst, *work.step, work.stopType);
  work.entered = entered_;
  // A loop that is not entered already has the count zero from the check, so it keeps its exit and
  // final values.
  bool counted = tripCount_ != nullptr;
  if (work.entered && !work.step->IsZero()) {
    uint64_t count = 0;
    if (TripFromValues(test, work, *work.initConst, *work.limitConst, count)) {
      ReplaceTripCount(Maker().MakeConst(static_cast<int64_t>(count), tripCountType_));
      counted = true;
      NarrowCounterRange(work);
    }
  }
  if (!counted) {
    // Without a count nothing shows that the counter ever arrives at these values.
    exitValue_.reset();
    finalValue_.reset();
  }
}

void GoLoopInfoImpl::CheckConstantVsConstant(GoExitTest& test, const SsValue& initial, const SsValue& limit,
                                             const SsValue& step, PaType* stopType) {
  // Two constants settle the matter, so the count and entry test from the range and symbolic steps
  // are dropped first.
  ReplaceTripCount(nullptr);
  ReplaceEntryTest(nullptr);
  const GoBasicBlock* header = loop_->Header();
  // In a loop of more than one block, a test in the header runs ahead of the rest of the body. The
  // value is then moved one back from an exclusive limit: i < 10 gives 9 here and 10 otherwise.
  const bool atTop = test.jump->Block() == header && (header->LoopNext() || loop_->FirstChild());
  const int32_t top = atTop ? 1 : 0;
  const SsValue init = GoValueIn(initial, stopType);
  const SsValue stop = GoValueIn(limit, stopType);
  const bool counterFirst = test.side == 0;
  bool entered = false;
  switch (test.kind) {
  case go_lt:
    entered = counterFirst ? init < stop : stop < init;
    FindFinalCounterValue(stop, test.form, counterFirst ? -top : top);
    break;
  case go_ge:
    entered = counterFirst ? init >= stop : stop >= init;
    FindFinalCounterValue(stop, test.form, 0);
    break;
  case go_eq:
    entered = init == stop;
    break;
  case go_ne:
    entered = init != stop;
    // An inequality does not tell the direction, so the sign of the step chooses the side.
    FindFinalCounterValue(stop, test.form, step.IsNonNegative() ? -top : top);
    break;
  default:
    GoInternalError("GoLoopInfoImpl::CheckConstantVsConstant", "bad operator");
  }
  entered_ = entered;
  if (!entered) {
    tripCountType_ = stopType->UnsignedType();
    ReplaceTripCount(Maker().MakeConst(0, tripCountType_));
    // Clears a bound left by the range steps; FindTripCount then notes a new one from the constant
    // zero.
    hasTripBound_ = false;
  }
}

void GoLoopInfoImpl::FindFinalCounterValue(const SsValue& value, const GoLinearForm& form, int32_t compensation) {
  // A test of a multiple of the counter gives no final value; one left by another test must not
  // narrow this counter.
  if (form.HasFactor()) {
    finalValue_.reset();
    return;
  }
  SsValue exit = value;
  const SsValue one = SsValue::FromInt(*exit.Type(), 1);
  switch (compensation) {
  case -1: exit.SubAssign(one); break;
  case 0: break;
  case 1: exit.AddAssign(one); break;
  default: GoInternalError("GoLoopInfoImpl::FindFinalCounterValue", "bad compensation");
  }
  exitValue_ = exit;
  SsValue w = exit;
  // exitValue_ is what the test sees, finalValue_ what the counter holds: for i + 3 with an exit
  // value of 9, the final value is 6.
  if (const SsValue* offset = form.NonZeroOffset()) w.SubAssign(SsValue::Convert(*offset, *w.Type()));
  GoLoopCounter* counter = form.Counter();
  const SsAbstractType& arithmetic = *counter->ValueType();
  if (form.IsConverted()) {
    SsValue there = SsValue::Convert(w, arithmetic);
    SsValue back = SsValue::Convert(there, *w.Type());
    there.ClearFlags();
    // The value must survive the trip through the counter's type. 300 becomes 44 in an unsigned
    // byte and comes back as 44, so there is no final value.
    if (back != w) {
      finalValue_.reset();
    } else {
      finalValue_ = there;
    }
  } else {
    finalValue_ = w;
  }
}

// Only a counted loop runs from its start to its final value without passing its type's end:
// a byte counter going 250 up through 255 to 10 takes every value, so the range stays whole.
void GoLoopInfoImpl::NarrowCounterRange(const TripWork& work) {
  const bool up = work.step->IsNonNegative();
  GoLoopCounter* counter = work.counter;
  // Going up, the start is the lowest value and the final value the highest; going down they
  // change places.
  if (work.startValue) up ? counter->SetMinValue(*work.startValue) : counter->SetMaxValue(*work.startValue);
  if (finalValue_ && finalBoundsCounter_) up ? counter->SetMaxValue(*finalValue_) : counter->SetMinValue(*finalValue_);
}

bool GoLoopInfoImpl::TestOpensLoop(const GoExitTest& test) const {
  const GoBasicBlock* header = loop_->Header();
  if (test.jump->Block() != header || (!header->LoopNext() && !loop_->FirstChild())) return false;
  // Being in the header is not enough. A statement ahead of the jump would also see the value one
  // step past the last that passed, so the final value could not bound the counter.
  return GoLeadingStatement(header) == test.jump;
}

// Called for inequality tests only. The counter is marked unless it is shown to move by one onto
// the limit without passing the end of its type.
void GoLoopInfoImpl::WrapMark(GoExitTest&, TripWork& work) {
  const bool towardsByOne = work.initConst && work.limitConst &&
                            ((work.stepIsOne && *work.initConst < *work.limitConst) ||
                             (work.stepIsMinusOne && *work.limitConst < *work.initConst));
  if (towardsByOne) return;
  const bool unsignedStop = !work.stopType->IsSigned();
  if (work.stepIsOne && unsignedStop) {
    // Counting up by one from zero meets every unsigned value, and the type's maximum is met from
    // any start, so neither case can wrap before the limit.
    if (work.initConst && work.initConst->IsZero()) return;
    if (work.limitConst && *work.limitConst == GoTypeLimit(work.stopType, true)) return;
  }
  if (!work.stepIsMinusOne || !unsignedStop) {
    work.counter->SetMark();
    return;
  }
  // Counting down, zero is met from any start.
  if (work.limitConst && work.limitConst->IsZero()) return;
  if (work.initConst) {
    SsValue next = *work.initConst;
    next.AddAssign(SsValue::FromInt(*next.Type(), 1));
    // Adding one gives zero only for the type's maximum, and counting down from there meets every
    // value.
    if (next.IsZero()) return;
  }
  work.counter->SetMark();
}
