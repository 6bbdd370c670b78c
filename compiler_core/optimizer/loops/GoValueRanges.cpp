// Value ranges of loop starts and limits: sound over-approximations computed in a stated
// type. A range that cannot be bounded, or whose computation overflows, is the full range
// of that type, never a wrapped one.
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoLoopAnalysis.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"
#include "compiler_core/optimizer/loops/GoRootStore.h"
#include "compiler_core/optimizer/loops/GoTargetValues.h"
#include "compiler_core/optimizer/loops/GoTypeCompare.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"

namespace {

void SetFull(SsValue& minimum, SsValue& maximum, PaType* type) {
  minimum = GoTypeLimit(type, false);
  maximum = GoTypeLimit(type, true);
}

bool Crosses(const SsValue& low, const SsValue& high) { return low.IsNegative() && high.IsNonNegative(); }

// The smallest mask of low bits outside which the two ends agree, and its bit count.
SsValue AgreeingMask(const SsValue& low, const SsValue& high, int& bits) {
  SsValue mask = SsValue::Zero(*low.Type());
  const SsValue one = SsValue::FromInt(*low.Type(), 1);
  for (bits = 0;; ++bits) {
    SsValue outside = mask.Complement();
    if (low.And(outside) == high.And(outside)) return mask;
    SsValue next = mask.Shl(one);
    next.OrAssign(one);
    if (next == mask) return mask;
    mask = next;
  }
}

}  // namespace

bool GoAndRange(const SsValue& a1, const SsValue& b1, const SsValue& a2, const SsValue& b2, SsValue& low,
                SsValue& high) {
  const bool cross1 = Crosses(a1, b1);
  const bool cross2 = Crosses(a2, b2);
  if (!cross1 && !cross2) {
    int k1 = 0, k2 = 0;
    const SsValue m1 = AgreeingMask(a1, b1, k1);
    const SsValue m2 = AgreeingMask(a2, b2, k2);
    low = a1.And(a2).And(m1.Or(m2).Complement());
    const SsValue both = b1.And(b2);
    if (k1 == k2) {
      high = both.Or(m1);
    } else if (k1 < k2) {
      high = both.And(m2.Complement()).Or(b1.And(m1.Complement()).And(m2)).Or(m1);
    } else {
      high = both.And(m1.Complement()).Or(b2.And(m2.Complement()).And(m1)).Or(m2);
    }
    return true;
  }
  if (cross2 && !cross1 && a1.IsNonNegative()) {
    low = SsValue::Zero(*a1.Type());
    high = b1;
    return true;
  }
  if (cross1 && !cross2 && a2.IsNonNegative()) {
    low = SsValue::Zero(*a1.Type());
    high = b2;
    return true;
  }
  return false;
}

namespace {

// Whether every value of [low, high] in `from` keeps its value in `to`.
bool Representable(const SsValue& low, const SsValue& high, PaType* from, PaType* to) {
  const SsValue toMax = GoTypeLimit(to, true);
  const SsValue toMin = GoTypeLimit(to, false);
  if (GoGreaterInCommonType(high, toMax, from, to)) return false;
  if (GoLessInCommonType(low, toMin, from, to)) return false;
  // Across signedness large unsigned values fail the lower test in the signed type.
  if (!from->IsSigned() && to->IsSigned()) {
    const SsValue asSigned = SsValue::Convert(low, GoValueTypeOf(from->SignedType()));
    if (asSigned.IsNegative()) return false;
  }
  return true;
}

// Whether the block, which writes `written`, leaves the expression's value alone: every
// access in it names a variable the block does not write.
bool UnchangedIn(const GoExprCvm* expression, const SmallBitSet& written) {
  for (const GoExprCvm* node = expression->FirstLeaf(); node; node = node == expression ? nullptr : node->PostOrderNext()) {
    const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    if (!access) continue;
    if (!access->HasVariable() || access->VariableNumber() < 0) return false;
    if (written.Contains(static_cast<uint32_t>(access->VariableNumber()))) return false;
  }
  return true;
}

}  // namespace

void GoLoopInfoImpl::Range(const GoExprCvm* expression, SsValue& minimum, SsValue& maximum, PaType* type,
                           bool refine) const {
  SetFull(minimum, maximum, type);
  switch (expression->Kind()) {
  case go_add: case go_sub: case go_and: {
    SsValue a1 = minimum, b1 = maximum, a2 = minimum, b2 = maximum;
    Range(expression->Op1(), a1, b1, type, refine);
    Range(expression->Op2(), a2, b2, type, refine);
    a1.ClearFlags(); b1.ClearFlags(); a2.ClearFlags(); b2.ClearFlags();
    if (expression->Kind() == go_add) {
      minimum = a1.Add(a2);
      maximum = b1.Add(b2);
    } else if (expression->Kind() == go_sub) {
      minimum = a1;
      minimum.SubAssign(b2);
      maximum = b1;
      maximum.SubAssign(a2);
    } else if (!GoAndRange(a1, b1, a2, b2, minimum, maximum)) {
      SetFull(minimum, maximum, type);
    }
    break;
  }
  case go_convert: {
    PaType* from = expression->Op1()->Type()->AsInteger();
    PaType* to = expression->Type()->AsInteger();
    if (!from || !to) break;
    SsValue low = GoTypeLimit(from, false), high = GoTypeLimit(from, true);
    Range(expression->Op1(), low, high, from, refine);
    if ((low.Flags() | high.Flags()) & kGoValueFailed) break;
    if (Representable(low, high, from, to)) {
      minimum = GoValueIn(low, type);
      maximum = GoValueIn(high, type);
    }
    break;
  }
  case go_const:
    if (expression->Type()->AsInteger()) minimum = maximum = GoValueIn(expression->AsConst()->ValueStorage(), type);
    break;
  case go_load: {
    GoLinearForm form;
    GoLoop* owner = analysis_ ? analysis_->CounterForm(expression, form, nullptr, true, false, nullptr) : nullptr;
    if (owner && loop_ && analysis_->Encloses(owner, loop_) && form.IsLinear()) {
      SsValue low = minimum, high = maximum;
      if (outer_) {
        outer_->CounterRangeAtBlock(form, expression->Block(), low, high);
        minimum = GoValueIn(low, type);
        maximum = GoValueIn(high, type);
      }
      refine = false;
      break;
    }
    const GoCvm* source = InvariantLoadSource(expression);
    const GoIndExprCvm* store = GoStoreOfRoot(source ? const_cast<GoCvm*>(source)->AsRoot(go_any_kind) : nullptr);
    const GoIndExprCvm* load = expression->AsIndExpr(go_load);
    if (store && load->HasVariable() && store->Variable() == load->Variable() && store->IsWholeVariable()) {
      Range(store->Op2(), minimum, maximum, type, false);
      refine = false;
    }
    break;
  }
  default:
    break;
  }
  if ((minimum.Flags() | maximum.Flags()) & kGoValueFailed) SetFull(minimum, maximum, type);
  minimum.ClearFlags();
  maximum.ClearFlags();
  if (const GoIndExprCvm* load = expression->AsIndExpr(go_load)) {
    GoVar* variable = load->HasVariable() ? load->Variable() : nullptr;
    PaType* held = variable ? variable->Type()->AsInteger() : nullptr;
    if (held && load->IsWholeVariable() && held->Size() < expression->Type()->Size()) {
      minimum = GoValueIn(GoTypeLimit(held, false), type);
      maximum = GoValueIn(GoTypeLimit(held, true), type);
      minimum.ClearFlags();
      maximum.ClearFlags();
    }
  }
  if (refine) RefineByDominatingTest(expression, minimum, maximum, type);
}

void GoLoopInfoImpl::CounterRangeAtBlock(const GoLinearForm& form, const GoBasicBlock* block, SsValue& minimum,
                                         SsValue& maximum) const {
  const SsAbstractType& lowType = *minimum.Type();
  const SsAbstractType& highType = *maximum.Type();
  const auto full = [&] {
    minimum = SsValue::Zero(lowType);
    minimum.SetMin();
    maximum = SsValue::Zero(highType);
    maximum.SetMax();
  };
  const GoLoopInfoImpl* owner = this;
  while (owner && owner->loop_ != form.Loop()) owner = owner->outer_;
  // No owner on the chain: nothing bounds the counter here.
  if (!owner || !owner->hasTripBound_ || !form.IsLinear()) return full();
  GoLoopCounter* counter = form.Counter();
  PaType* arithmetic = counter->IndexType();
  SsValue low = GoTypeLimit(arithmetic, false), high = GoTypeLimit(arithmetic, true);
  const GoIndExprCvm* store = GoStoreOfRoot(counter->Definition());
  if (store) {
    owner->Range(store->Op2(), low, high, arithmetic, true);
  } else {
    low = counter->TypeMin();
    high = counter->TypeMax();
  }
  SsValue trips = SsValue::Zero(GoValueTypeOf(arithmetic));
  trips.AssignU64(owner->tripBound_);
  if (owner->exitBlock_ && block && GoTreeNode::IsAncestorOf(owner->exitBlock_->DominatorNode(), block->DominatorNode()))
    trips.SubAssign(SsValue::FromInt(*trips.Type(), 1));
  trips.MulAssign(SsValue::Convert(counter->Step(), *trips.Type()));
  counter->Step().IsNonNegative() ? high.AddAssign(trips) : low.AddAssign(trips);
  SsValue a = SsValue::Convert(low, lowType);
  SsValue b = SsValue::Convert(high, highType);
  uint32_t failed = trips.Flags() | low.Flags() | high.Flags() | a.Flags() | b.Flags();
  if (const SsValue* factor = form.Factor(); factor && form.HasFactor()) {
    a.MulAssign(SsValue::Convert(*factor, lowType));
    b.MulAssign(SsValue::Convert(*factor, highType));
    failed |= a.Flags() | b.Flags();
    if (factor->IsNegative()) {
      SsValue swapped = SsValue::Convert(b, lowType);
      b = SsValue::Convert(a, highType);
      a = swapped;
    }
  }
  if (const SsValue* offset = form.NonZeroOffset()) {
    a.AddAssign(SsValue::Convert(*offset, lowType));
    b.AddAssign(SsValue::Convert(*offset, highType));
    failed |= a.Flags() | b.Flags();
  }
  if (failed & kGoValueFailed) return full();
  a.ClearFlags();
  b.ClearFlags();
  minimum = a;
  maximum = b;
}

void GoLoopInfoImpl::RefineByDominatingTest(const GoExprCvm* expression, SsValue& minimum, SsValue& maximum,
                                            PaType* type) const {
  if (!loop_) return;
  const GoBasicBlock* header = loop_->Header();
  GoBasicBlock* predecessor = nullptr;
  for (auto it = GoPredecessorIterator::Begin(header); GoBasicBlock* block = it.Current(); it.Next()) {
    if (Inside(loop_, block)) continue;
    if (predecessor) return;
    predecessor = block;
  }
  if (!predecessor) return;
  const GoRootCvm* target = header->Roots().First();
  GoCtrlFlow* flow = function_.ControlFlow();
  if (GoBasicBlock::Successors(predecessor) == 1 && flow && predecessor != flow->FirstBlock() && dataFlow_) {
    const bool unchanged = UnchangedIn(expression, dataFlow_->MayWrite()[static_cast<size_t>(predecessor->Number())]);
    const GoRootCvm* label = predecessor->Roots().First();
    int32_t uses = 0;
    if (label && label->AsLabel())
      for (const GoLink* link = label->AsLabel()->Uses().Next(); link != &label->AsLabel()->Uses(); link = link->Next())
        ++uses;
    auto first = GoPredecessorIterator::Begin(predecessor);
    if (unchanged && uses == 1 && first.Current()) {
      target = label;
      predecessor = first.Current();
    }
  }
  const GoRootCvm* last = predecessor->LastRoot();
  if (!last || last->Kind() != go_jump) return;
  const GoRootCvm* before = predecessor->PrevRoot(last);
  const GoJumpCvm* test = before ? before->AsJump(go_jump_if_true) : nullptr;
  const GoExprCvm* condition = test ? test->Expr() : nullptr;
  if (!condition || !condition->Op1() || !condition->Op2() || condition->Op1()->Compare(expression) != 0) return;
  const GoConstCvm* constant = condition->Op2()->AsConst();
  if (!constant) return;
  const SsValue c = GoValueIn(constant->ValueStorage(), type);
  const bool onTrue = test->Target() == target;
  const bool onFalse = last->AsJump(go_jump)->Target() == target;
  if (!onTrue && !onFalse) return;
  const SsValue one = SsValue::FromInt(*c.Type(), 1);
  const auto lowerMax = [&](SsValue value) {
    if (value < maximum) maximum = value;
  };
  const auto raiseMin = [&](SsValue value) {
    if (value > minimum) minimum = value;
  };
  const bool unsignedZero = c.IsZero() && expression->Type()->AsInteger() && !expression->Type()->IsSigned();
  const int32_t kind = condition->Kind();
  if (kind == go_lt || kind == go_ge) {
    if ((kind == go_lt) == onTrue) {
      SsValue below = c;
      below.SubAssign(one);
      if (!(below.Flags() & kGoValueFailed)) lowerMax(below);
    } else {
      raiseMin(c);
    }
  } else if (kind == go_eq || kind == go_ne) {
    if ((kind == go_eq) == onTrue) {
      minimum = maximum = c;
    } else if (unsignedZero) {
      raiseMin(one);
    }
  }
}
