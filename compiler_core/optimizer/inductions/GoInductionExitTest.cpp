// The exit test of a loop whose counter serves nothing else any more: a compare of a down
// counter with 0 takes its place, so the counter itself can go.
#include "compiler_core/optimizer/inductions/GoInductionElimination.h"
#include "compiler_core/optimizer/inductions/GoWidenCount.h"

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/loops/GoTargetValues.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <memory>
#include <set>
#include <utility>

namespace {

// A call with an exit counts as well, so statements placed by BeforeClosingJumps come before it
// too.
bool ExitIsJump(const GoRootCvm* root) {
  const int32_t kind = root->Kind();
  return kind == go_jump || kind == go_jump_if_true || kind == go_call_with_exit;
}

uint64_t ExitTypeMax(PaType* type) { return GoLow64(GoTypeLimit(type, true)); }

// A block counts as dominating itself; MakeDownCounter relies on this when update and test share a
// block.
bool ExitDominates(const GoBasicBlock* a, const GoBasicBlock* b) {
  return a == b || GoTreeNode::IsAncestorOf(a->DominatorNode(), b->DominatorNode());
}

}  // namespace

// Null when the block is empty or holds nothing but closing jumps; callers must check for it.
GoRootCvm* GoInductionElimination::BeforeClosingJumps(GoBasicBlock* block) const {
  GoRootCvm* root = block->LastRoot();
  while (root && ExitIsJump(root)) root = block->PrevRoot(root);
  return root;
}

// Owns `tripCount` from the `count` line on, so each early return frees it. `counter` and
// `exitValue` are set only on success. For a count of 10 with the update not dominating the test,
// the variable starts at 10 and the tests see 10, 9, down to 0. With the update dominating, it
// starts at 11 and the first test already sees 10. Either way the eleventh test finds 0.
bool GoInductionElimination::MakeDownCounter(GoBasicBlock* update, GoJumpCvm* jump, GoExprCvm* tripCount,
                                             GoRootCvm* before, GoExprCvm*& counter, GoExprCvm*& exitValue) {
  GoTargetControlAdvanced* target = function_.TargetControl();
  const bool once = ExitDominates(update, jump->Block());
  std::unique_ptr<GoExprCvm> count(tripCount);
  if (!count->Type()->Unqualified()->AsInteger()) return false;
  count.reset(GoWidenCount(count.release(), maker_, *target));
  PaType* type = count->Type()->Unqualified();
  if (const GoConstCvm* constant = count->AsConst()) {
    // The test runs once more than the latch when the decrement comes before it: the +1 must
    // hold in the narrowed type.
    const uint64_t value = GoLow64(constant->ValueStorage()) + (once ? 1 : 0);
    if (value > ExitTypeMax(type)) return false;
    // Takes the smallest type that holds the start and that the target accepts: 300 fits 16 bits
    // but not an unsigned 8-bit type, whose maximum is 255, so the narrowing ends at 16.
    while (PaType* smaller = type->NextLesserInteger()) {
      if (smaller->BitWidth() < 2 || value > ExitTypeMax(smaller) ||
          !target->MayNarrowTo(GoCvmAdapter(count.get()), smaller))
        break;
      type = smaller;
    }
    count.reset(maker_.MakeConst(static_cast<int64_t>(value), type));
  } else if (once) {
    // A run-time count of the type's maximum would wrap to 0 at the +1.
    if (!info_.HasTripBound() || info_.TripBound() >= ExitTypeMax(type)) return false;
    count.reset(Canonical(maker_.MakeBinaryTyped(go_add, type, count.release(), maker_.MakeConst(1, type))));
  }
  // addresses_ takes the original node for deletion at the end; each load and store below gets its
  // own clone, since a node sits in one place of the tree.
  GoVarAddrCvm* down = maker_.MakeTemporaryAddress(type, 0, 0);
  addresses_.push_back(down);
  // In a block that also holds the test, the decrement lands ahead of the closing jumps, so the
  // test reads the lowered value. This agrees with `once`, which is true for a shared block.
  // Nothing has been inserted yet if this fails.
  GoRootCvm* after = BeforeClosingJumps(update);
  if (!after) return false;
  GoExprCvm* decremented = maker_.MakeBinaryTyped(go_add, type, maker_.MakeLoad(type, down->Clone(maker_), nullptr),
                                                  maker_.MakeConst(-1, type));
  InsertAfter(maker_.MakeRootExpr(maker_.MakeStore(type, down->Clone(maker_), decremented, nullptr)), after);
  InsertBefore(maker_.MakeRootExpr(maker_.MakeStore(type, down->Clone(maker_), count.release(), nullptr)), before);
  counter = maker_.MakeLoad(type, down->Clone(maker_), nullptr);
  exitValue = maker_.MakeConst(0, type);
  return true;
}

// Finds a root compared in an exit test, checks that its counter can be given up, drops the
// candidates that served only the test and the updates, and then swaps the compare. Returning
// before the swap leaves the old test in place, though updates_ may already be emptied and
// candidates dropped.
void GoInductionElimination::ReplaceExitTest(GoRootCvm* before) {
  GoInductionCandidate* tested = nullptr;
  GoJumpCvm* jump = nullptr;
  for (GoInductionCandidate* root : roots_) {
    // The root must be a direct operand of the compare, and the compare must be the jump's whole
    // condition; a test buried in a larger expression is passed over.
    const GoCvm* parent = root->subject->Parent();
    const GoExprCvm* compare = parent ? parent->AsExpr(go_any_kind) : nullptr;
    GoCvm* holder = compare ? compare->Parent() : nullptr;
    GoJumpCvm* candidateJump = holder ? holder->AsJump(go_jump_if_true) : nullptr;
    if (!candidateJump || candidateJump->Expr() != compare) continue;
    // The exit may be the conditional jump itself or the jump after it, when the condition is the
    // one for staying in the loop.
    GoRootCvm* following = candidateJump->Block()->NextRoot(candidateJump);
    if (!info_.JumpLeavesLoop(candidateJump) && !(following && info_.JumpLeavesLoop(following))) continue;
    tested = root;
    jump = candidateJump;
    break;
  }
  // The trip count belongs to the analysed exit test; another exit's test would miscount.
  if (!tested || jump->Block() != info_.ExitBlock()) return;
  GoLoopCounter* counter = tested->form.Counter();
  GoVar* variable = counter ? counter->Variable() : nullptr;
  if (!variable) return;
  const int32_t limit = function_.TargetControl()->ExitTestLimit();
  // A counter still read after the loop is accepted only if the target's limit exceeds the nest
  // value. The flagged exits below allow no such exception.
  if (!info_.IsDeadAtExits(*variable) && limit <= info_.NestValue()) return;
  if (info_.FlaggedExitCount() > 0 && !info_.IsDeadAtFlaggedExits(*variable)) return;

  std::set<GoBasicBlock*> updateBlocks;
  GoBasicBlock* update = nullptr;
  // Emptied before the loop because DropCandidate refuses candidates found in updates_; the walk
  // uses the moved-out copy.
  const auto updates = std::exchange(updates_, {});
  for (const auto& [candidate, root] : updates) {
    if (candidate->form.Counter() != counter) continue;
    DropCandidate(candidate);
    update = root->Block();
    updateBlocks.insert(update);
  }
  // The decrement needs exactly one block to go in. Updates in two blocks, or none for this
  // counter, end the attempt.
  if (updateBlocks.size() != 1) return;
  // Collected first because DropCandidate erases from roots_, which would invalidate the iterator
  // of a loop over that set.
  std::vector<GoInductionCandidate*> others;
  for (GoInductionCandidate* root : roots_)
    if (root->form.Counter() != counter) others.push_back(root);
  for (GoInductionCandidate* root : others) DropCandidate(root);
  DropCandidate(tested);
  if (!candidates_.empty() && limit <= info_.NestValue()) return;

  GoExprCvm* tripCount = info_.TripCount();
  if (!tripCount) return;
  // A run-time count holds only once the loop is known to be entered, which GuardLoop establishes
  // with its test in front. The count is owned here and must be freed on this path.
  if (!tripCount->AsConst() && !info_.IsEntered()) {
    GoDeferDelete(tripCount);
    return;
  }
  GoExprCvm* value = nullptr;
  GoExprCvm* exitValue = nullptr;
  // The replacement is taken only for a constant count with exit compares on; if there is none,
  // `value` stays null and the down counter is tried.
  if (tripCount->AsConst() && function_.Settings().IsEnabled(go_flag_exit_compare) &&
      (value = info_.TakeExitReplacementExpr())) {
    // The exit value reads the variable's start: it is kept in a variable of its own set in
    // front of the loop.
    GoExprCvm* atExit = info_.TakeExitReplacementValue();
    PaType* type = atExit->Type()->Unqualified();
    GoVarAddrCvm* kept = maker_.MakeTemporaryAddress(type, 0, 0);
    addresses_.push_back(kept);
    InsertBefore(maker_.MakeRootExpr(maker_.MakeStore(type, kept->Clone(maker_), atExit, nullptr)), before);
    exitValue = maker_.MakeLoad(type, kept->Clone(maker_), nullptr);
    // The compare with the exit value needs no count, so it is freed here; on the other path
    // MakeDownCounter consumes it.
    GoDeferDelete(tripCount);
    // Pointers compare as their unsigned index: the exit value may lie one past the object.
    if (value->Type()->AsPointer()) {
      PaType* index = value->Type()->PointerIndexType()->UnsignedType();
      value = Canonical(maker_.MakeUnary(value, index, 0));
      exitValue = Canonical(maker_.MakeUnary(exitValue, index, 0));
    }
  } else if (!MakeDownCounter(update, jump, tripCount, before, value, exitValue)) {
    return;
  }
  // A target outside the loop means the jump is taken to leave, so it must fire on equality.
  // Otherwise it is taken to go on, and fires on inequality. With a down counter, both shapes
  // leave at 0.
  GoRootCvm* target = jump->Target();
  const bool leavesOnTrue = target && target->Block() && !GoTreeNode::IsAncestorOf(loop_, target->Block()->Loop());
  GoExprCvm* old = jump->Expr();
  // The new compare keeps the old one's result type, so the jump sees the same kind of condition.
  GoDeferDelete(old->ReplaceWith(maker_.MakeCompareTyped(leavesOnTrue ? go_eq : go_ne, old->Type(), value, exitValue)));
  // The only report of the change made here, as GoEliminateInductions returns false either way.
  state_.MarkChanged();
}
