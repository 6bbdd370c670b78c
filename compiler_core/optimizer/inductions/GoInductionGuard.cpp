// The entry guard of a loop whose first test may already leave: the test is made once in
// front of the loop, so that the loop proper is reached only when its body runs. The loop is
// then known to be entered, which lets the later steps start a down counter from a run-time
// trip count and move code out of the body. And a latch block of its own for a loop whose
// back jump leaves an inner loop, so that its increments run once per iteration.
#include "compiler_core/optimizer/inductions/GoInductionElimination.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoEffects.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/loops/GoRootStore.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <memory>

namespace {

// The heaviest condition worth evaluating twice on the way into a loop.
constexpr int32_t kGuardWeightLimit = 14;

// Integer and pointer compares only: a negated floating compare is not the plain opposite.
bool GuardComparesScalars(const GoExprCvm* compare) {
  for (const GoExprCvm* side : {compare->Op1(), compare->Op2()}) {
    PaType* type = side ? side->Type() : nullptr;
    if (!type || !(type->AsInteger() || type->AsPointer())) return false;
  }
  return true;
}

// v = w + c: a step that may run once more in front of the loop.
bool GuardStepShape(const GoRootCvm* statement) {
  const GoIndExprCvm* store = GoStoreOfRoot(statement);
  const GoExprCvm* value = store ? store->Op2() : nullptr;
  if (!value || value->Kind() != go_add || !store->IsWholeVariable()) return false;
  const GoExprCvm* constant = value->Op2();
  return constant && constant->AsConst() && !GoHasEffects(*value, true);
}

GoRootCvm* NextStatement(const GoBasicBlock* block, const GoRootCvm* statement) {
  GoRootCvm* next = block->NextRoot(statement);
  while (next && next->Kind() == go_sync) next = block->NextRoot(next);
  return next;
}

GoBasicBlock* GuardTargetBlock(const GoJumpCvm* jump) {
  GoRootCvm* target = jump->Target();
  return target ? target->Block() : nullptr;
}

}  // namespace

GoJumpCvm* GoInductionElimination::GuardedExitTest() const {
  GoBasicBlock* header = loop_->Header();
  GoRootCvm* last = header->LastRoot();
  GoJumpCvm* closing = last ? last->AsJump(go_jump) : nullptr;
  GoRootCvm* before = closing ? header->PrevRoot(closing) : nullptr;
  GoJumpCvm* test = before ? before->AsJump(go_jump_if_true) : nullptr;
  if (!test) return nullptr;
  GoRootCvm* leading = GoLeadingStatement(header);
  if (leading != test && (NextStatement(header, leading) != test || !GuardMovableStep(leading))) return nullptr;
  // Exactly one of the two jumps leaves: the other goes on into the body.
  if (info_.JumpLeavesLoop(test) == info_.JumpLeavesLoop(closing)) return nullptr;
  GoExprCvm* condition = test->Expr();
  GoCmpCvm* compare = condition ? condition->AsCmp(go_any_kind) : nullptr;
  if (!compare || compare->Weight() > kGuardWeightLimit || GoHasEffects(*compare, true)) return nullptr;
  if (!GuardComparesScalars(compare)) return nullptr;
  // A counter against an invariant limit: the compare the trip count was taken from.
  const GoExprCvm* first = compare->Op1();
  const GoExprCvm* second = compare->Op2();
  const bool counterFirst = info_.IsInvariant(second) && info_.IsCounterExpr(first);
  const bool counterSecond = info_.IsInvariant(first) && info_.IsCounterExpr(second);
  if (!counterFirst && !counterSecond) return nullptr;
  return test;
}

bool GoInductionElimination::GuardMovableStep(const GoRootCvm* statement) const {
  // The step goes behind the latch statement (of this loop's own block: the blocks were
  // collected), which must end its block with the back jump alone; that also keeps out a
  // step that is the latch statement itself, the test following it.
  if (!GuardStepShape(statement) || !latchStatement_) return false;
  GoBasicBlock* latch = latchStatement_->Block();
  GoRootCvm* after = latch->NextRoot(latchStatement_);
  return after && after->Kind() == go_jump && after == latch->LastRoot();
}

bool GoInductionElimination::GuardStartsAtConstant() const {
  GoLoopCounter* counter = info_.TripCounter();
  const GoIndExprCvm* store = counter ? GoStoreOfRoot(counter->Definition()) : nullptr;
  return store && store->IsWholeVariable() && store->Op2() && store->Op2()->AsConst();
}

GoInductionElimination::GuardShape GoInductionElimination::UncountedGuardShape(const GoCmpCvm& compare,
                                                                              int32_t kind, int& counterSide) {
  for (int side = 0; side < 2; ++side) {
    const GoExprCvm* counter = side == 0 ? compare.Op1() : compare.Op2();
    const GoExprCvm* limit = side == 0 ? compare.Op2() : compare.Op1();
    GoLinearForm form;
    if (!info_.CounterForm(counter, form, true, GoInductionEliminationRunning != 0, nullptr) || !form.Counter())
      continue;
    if (form.HasFactor() || !form.IsLinear() || form.NonZeroOffset()) continue;
    counterSide = side;
    // Only in the counter's own type does a step of one meet every value up to the limit;
    // a wider compare of a narrower counter may never be met (the counter wraps first).
    PaType* own = form.Counter()->Variable()->Type()->Unqualified();
    const bool ownType = own->AsInteger() && !form.IsConverted() && !form.IsNarrowed() &&
                         counter->Type()->IsSame(own) && limit->Type()->IsSame(own);
    const SsValue step = form.StepValue();
    const bool up = GoIsValueOne(step);
    const bool down = GoIsValueMinusOne(step);
    // Continuing while below the limit going up (above it going down) ends at the limit
    // itself; so does an inequality, which a step of one cannot jump.
    const bool below = kind == (side == 0 ? go_lt : go_gt);
    const bool above = kind == (side == 0 ? go_gt : go_lt);
    if (ownType && up && (below || kind == go_ne)) return GuardShape::upward;
    if (ownType && down && (above || kind == go_ne)) return GuardShape::downward;
    // Against a constant the inequality holds on entry exactly when the loop runs, whatever
    // the step; its count is not known.
    if (kind == go_ne && limit->AsConst() && counter->Type()->AsInteger() && !step.IsZero())
      return GuardShape::exact;
    return GuardShape::none;
  }
  return GuardShape::none;
}

GoExprCvm* GoInductionElimination::UncountedTrips(const GoExprCvm& compare, int counterSide, bool upward) {
  GoExprCvm* counter = (counterSide == 0 ? compare.Op1() : compare.Op2())->Clone(maker_);
  GoExprCvm* limit = (counterSide == 0 ? compare.Op2() : compare.Op1())->Clone(maker_);
  PaType* type = counter->Type();
  GoExprCvm* trips = upward ? maker_.MakeBinaryTyped(go_sub, type, limit, counter)
                            : maker_.MakeBinaryTyped(go_sub, type, counter, limit);
  PaType* count = type->UnsignedType();
  return count->IsSame(type) ? trips : maker_.MakeUnary(trips, count, 0);
}

void GoInductionElimination::GuardLoop(GoJumpCvm* entryJump) {
  if (function_.Settings().Goal() == go_goal_size) return;
  if (entryJump->Kind() != go_jump && entryJump->Kind() != go_jump_if_true) return;
  // One exit arc: the header's test is the loop's only exit decision.
  if (info_.ExitCount() != 1 || info_.FlaggedExitCount() != 0 || info_.IsEntered()) return;
  // A constant count knows whether the loop is entered.
  std::unique_ptr<GoExprCvm> count(info_.TripCount());
  if (count && count->AsConst()) return;
  GoJumpCvm* test = GuardedExitTest();
  if (!test) return;
  // Without a count the guard repeats the loop's own continue test, and only of a shape whose
  // count it can then tell, or that of a counter against a constant it must meet exactly.
  GoExprCvm* uncountedGuard = nullptr;
  GuardShape shape = GuardShape::none;
  int counterSide = 0;
  if (!count) {
    uncountedGuard = test->Expr()->Clone(maker_);
    if (info_.JumpLeavesLoop(test)) GoNegateCompare(*uncountedGuard->AsCmp(go_any_kind));
    // The loop information knows the forms of the test's own loads, not of their copies.
    shape = UncountedGuardShape(*test->Expr()->AsCmp(go_any_kind), uncountedGuard->Kind(), counterSide);
    if (shape == GuardShape::none) {
      GoDeferDelete(uncountedGuard);
      return;
    }
  }
  GoBasicBlock* header = loop_->Header();
  GoLabelCvm* headerLabel = header->Roots().First() ? header->Roots().First()->AsLabel() : nullptr;
  GoJumpCvm* closing = header->LastRoot()->AsJump(go_jump);
  const bool testLeaves = info_.JumpLeavesLoop(test);
  GoRootCvm* exitTarget = (testLeaves ? test : closing)->Target();
  GoBasicBlock* entryBlock = entryJump->Block();
  GoBasicBlock* exitBlock = GuardTargetBlock(testLeaves ? test : closing);
  // The guard's blocks belong to the loop around this one; both their targets must too, so
  // that no loop gains an exit or a latch the information of this run does not know.
  GoLoop* around = entryBlock ? entryBlock->Loop() : nullptr;
  if (!headerLabel || !exitTarget || !around || around != loop_->Parent() || !exitBlock ||
      exitBlock->Loop() != around || around->Header() == exitBlock) {
    if (uncountedGuard) GoDeferDelete(uncountedGuard);
    return;
  }

  GoMakerBase& maker = maker_;
  // A step in front of the test runs in the guard first and then at the end of each round.
  GoRootCvm* step = GoLeadingStatement(header) != test ? GoLeadingStatement(header) : nullptr;
  // From a constant start the entry test reads the limit alone, in the form the loop
  // information of the next run gives it again and so recognises; otherwise the loop's own
  // continue test, evaluated where the header would first evaluate it. Once the step has
  // moved, the counter no longer starts at the constant, and only the own test is known again.
  GoExprCvm* condition = uncountedGuard;
  if (!condition && !step && GuardStartsAtConstant()) {
    condition = info_.EntryTest();
    if (condition && (!condition->AsCmp(go_any_kind) || GoHasEffects(*condition, true))) {
      GoDeferDelete(condition);
      condition = nullptr;
    }
  }
  if (!condition) {
    condition = test->Expr()->Clone(maker);
    if (testLeaves) GoNegateCompare(*condition->AsCmp(go_any_kind));
  }
  GoLabelCvm* guardLabel = maker.MakeLabel(0);
  GoLabelCvm* enterLabel = maker.MakeLabel(0);
  GoCvmList guard;
  guard.Splice(guardLabel);
  if (step) guard.Splice(maker.MakeRootExpr(step->AsRootExpr(go_root_expr)->Expr()->Clone(maker)));
  guard.Splice(maker.MakeJumpOfKind(go_jump_if_true, enterLabel, condition));
  guard.Splice(maker.MakeJump(exitTarget));
  GoCvmList enter;
  enter.Splice(enterLabel);
  enter.Splice(maker.MakeJump(headerLabel));
  GoCtrlFlow& flow = *function_.ControlFlow();
  GoBasicBlock* guardBlock = flow.NewBlock(guard, entryBlock);
  GoBasicBlock* enterBlock = flow.NewBlock(enter, guardBlock);
  enterBlock->SetMark(0, true);
  for (GoBasicBlock* block : {guardBlock, enterBlock}) block->SetLoop(around);
  enterBlock->SetLoopNext(entryBlock->LoopNext());
  guardBlock->SetLoopNext(enterBlock);
  entryBlock->SetLoopNext(guardBlock);
  entryJump->SetTarget(guardLabel);
  if (step) {
    step->Unlink();
    step->InsertAfter(latchStatement_);
  }
  // The count as the header's first test sees the counter: the step copy has run by then.
  if (shape == GuardShape::upward || shape == GuardShape::downward)
    info_.SetTripCount(UncountedTrips(*uncountedGuard, counterSide, shape == GuardShape::upward));
  info_.MarkEntered();
  state_.MarkChanged();
}

void GoInductionElimination::SeparateLatch() {
  GoBasicBlock* header = loop_->Header();
  GoLabelCvm* headerLabel = header->Roots().First() ? header->Roots().First()->AsLabel() : nullptr;
  if (!headerLabel) return;
  GoBasicBlock* latch = nullptr;
  for (auto it = GoPredecessorIterator::Begin(header); GoBasicBlock* predecessor = it.Current(); it.Next()) {
    if (!predecessor->Loop() || !GoTreeNode::IsAncestorOf(loop_, predecessor->Loop())) continue;
    if (latch) return;
    latch = predecessor;
  }
  if (!latch || latch->Loop() == loop_) return;
  GoRootCvm* last = latch->LastRoot();
  GoJumpCvm* back = last ? last->AsJump(go_jump) : nullptr;
  if (back && back->Target() != headerLabel) {
    GoRootCvm* before = latch->PrevRoot(last);
    back = before ? before->AsJump(go_jump_if_true) : nullptr;
  }
  if (!back || back->Target() != headerLabel) return;
  GoLabelCvm* label = maker_.MakeLabel(0);
  GoCvmList roots;
  roots.Splice(label);
  roots.Splice(maker_.MakeJump(headerLabel));
  GoBasicBlock* own = function_.ControlFlow()->NewBlock(roots, latch);
  own->SetMark(0, true);
  own->SetLoop(loop_);
  GoBasicBlock* end = header;
  while (end->LoopNext()) end = end->LoopNext();
  end->SetLoopNext(own);
  back->SetTarget(label);
  state_.MarkChanged();
}
