/*
 * Finds the one exit test and the back edge of a loop, then chooses how its body gets copied. The
 * steps run in a fixed order, because shape recognition, block collection and counting hand their
 * results on through members such as exitTest_, backEdge_ and blocks_. A constant trip count leads
 * to whole-body replication and a run-time count to rounds with a remainder. Recognition changes
 * no code: it only notes that the two closing jumps must be exchanged, so a loop declined before
 * Normalise keeps its jumps.
 */
#include "compiler_core/optimizer/looptransforms/GoLoopUnroller.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoUnrollController.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/looptransforms/GoLoopBlocks.h"
#include "compiler_core/optimizer/looptransforms/GoLoopPeelStep.h"
#include "compiler_core/optimizer/looptransforms/GoUnrollMessages.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <algorithm>
#include <set>

namespace {

// The conditional jump directly before the block's final jump, and that final jump.
std::pair<GoJumpCvm*, GoJumpCvm*> UnrollerClosingPair(GoBasicBlock* block) {
  // Both are null when the block does not end in a plain jump; the test alone is null when no
  // conditional jump stands directly before it.
  GoRootCvm* last = block ? block->LastRoot() : nullptr;
  GoJumpCvm* final = last ? last->AsJump(go_jump) : nullptr;
  GoRootCvm* before = final ? block->PrevRoot(final) : nullptr;
  GoJumpCvm* test = before ? before->AsJump(go_jump_if_true) : nullptr;
  return {test, final};
}

bool UnrollerCallJumpBefore(GoBasicBlock* block, const GoRootCvm* root) {
  const GoRootCvm* before = root ? block->PrevRoot(root) : nullptr;
  return before && before->Kind() == go_call_with_exit;
}

}  // namespace

GoLoopUnroller::GoLoopUnroller(GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfo& info)
    : state_(state), function_(state.Function()), loop_(loop), info_(info), pragma_(info.UnrollPragmaFactor() > 1) {}

GoLoopUnroller::~GoLoopUnroller() = default;

// Blocks of nested loops count as inside; a null block or one in no loop does not.
bool GoLoopUnroller::InLoop(const GoBasicBlock* block) const {
  return block && block->Loop() && GoTreeNode::IsAncestorOf(loop_, block->Loop());
}

GoBasicBlock* GoLoopUnroller::BackEdgeBlock() const { return backEdge_ ? backEdge_->Block() : nullptr; }

// Stores exitTest_, backEdge_ and normalise_ for the later steps. The answers differ in what Run
// does next: abandoned ends all work on the loop, while unrecognised and unentered still reach
// RemoveBackEdges.
GoLoopUnroller::Shape GoLoopUnroller::RecogniseShape(bool* topTested) {
  GoBasicBlock* header = loop_->Header();
  const GoRootCvm* headerLabel = header->Roots().First();
  size_t blockCount = 0;
  for (GoBasicBlock* block = header; block; block = block->LoopNext()) ++blockCount;
  const bool single = blockCount == 1 && !loop_->FirstChild();
  GoBasicBlock* exitBlock = nullptr;
  if (single) {
    exitBlock = header;
    *topTested = false;
  } else if (info_.BlockLeavesLoop(header) && info_.ExitBlock() == header) {
    exitBlock = header;
    *topTested = true;
  } else {
    exitBlock = info_.ExitBlock();
    *topTested = false;
  }
  auto [test, final] = UnrollerClosingPair(exitBlock);
  if (!test || !final) return Shape::abandoned;
  exitTest_ = test;
  if (single || *topTested) {
    // The conditional jump should be the one that leaves. "If c go to header; go to exit" is
    // accepted too, to be turned later into "if not c go to exit; go to header".
    if (!info_.JumpLeavesLoop(test)) {
      if (!info_.JumpLeavesLoop(final)) return Shape::abandoned;
      normalise_ = true;
    }
  } else {
    const GoBasicBlock* target = final->Target() ? final->Target()->Block() : nullptr;
    if (!InLoop(target)) {
      if (test->Target() != headerLabel) return Shape::abandoned;
      normalise_ = true;
    } else if (!info_.JumpLeavesLoop(test)) {
      return Shape::abandoned;
    }
  }
  // The exchange negates the test, which needs a compare.
  if (normalise_ && !test->Expr()->AsCmp(go_any_kind)) return Shape::abandoned;
  if (single || !*topTested) {
    // The final jump (after the exchange, if one is due) returns to the header.
    backEdge_ = final;
    // While an exchange is pending, the test still holds the target that the final jump will get,
    // so that is the one compared with the header.
    if (normalise_ ? test->Target() != headerLabel : final->Target() != headerLabel) return Shape::unrecognised;
    if (UnrollerCallJumpBefore(exitBlock, single ? static_cast<GoRootCvm*>(test) : final)) return Shape::abandoned;
  } else {
    GoBasicBlock* latch = nullptr;
    // A top-tested loop must have a single block that jumps back, since the copies are chained
    // behind one back edge. That block must close with a plain jump and no conditional jump before
    // it.
    for (auto it = GoPredecessorIterator::Begin(header); GoBasicBlock* predecessor = it.Current(); it.Next()) {
      if (!InLoop(predecessor)) continue;
      if (latch && latch != predecessor) return Shape::abandoned;
      latch = predecessor;
    }
    auto [latchTest, latchFinal] = UnrollerClosingPair(latch);
    if (!latchFinal || latchTest) return Shape::abandoned;
    if (latchFinal->Target() != headerLabel) return Shape::unrecognised;
    backEdge_ = latchFinal;
    if (UnrollerCallJumpBefore(latch, latchFinal)) return Shape::abandoned;
  }
  // A single-block loop runs its body before its test, so it needs no proof that it is entered.
  return single || info_.IsEntered() ? Shape::recognised : Shape::unentered;
}

// Negating the compare and swapping the two targets together leaves the control flow as it was.
// Clearing the flag first makes a second call do nothing; without that it would swap the jumps
// back.
void GoLoopUnroller::Normalise() {
  if (!normalise_) return;
  normalise_ = false;
  GoJumpCvm* final = static_cast<GoJumpCvm*>(exitTest_->Block()->LastRoot());
  if (GoCmpCvm* compare = exitTest_->Expr()->AsCmp(go_any_kind)) GoNegateCompare(*compare);
  GoRootCvm* stay = exitTest_->Target();
  exitTest_->SetTarget(final->Target());
  final->SetTarget(stay);
}

// Fills the lists the copier works from. On false they may be only partly filled, and the callers
// give the loop up.
bool GoLoopUnroller::CollectBlocks() {
  blocks_.clear();
  exitLabels_.clear();
  backEdges_.clear();
  std::set<int32_t> collected;
  for (GoBasicBlock* block : GoLoopBlocks(loop_)) collected.insert(block->Number());
  // In the function's chain order, which is how the copies are laid out. Most loops lie behind
  // their header: the walk from it finds them without going over the whole function.
  GoBasicBlock* header = loop_->Header();
  std::vector<GoBasicBlock*> ordered;
  for (GoBasicBlock* block = header; block && ordered.size() < collected.size(); block = block->NextBlock())
    if (collected.count(block->Number())) ordered.push_back(block);
  if (ordered.size() < collected.size()) {
    ordered.clear();
    for (GoBasicBlock* block = function_.Blocks().First(); block; block = block->NextBlock())
      if (collected.count(block->Number())) ordered.push_back(block);
  }
  // The header first: a copy that stops at the exit test is the header's alone.
  ordered.erase(std::find(ordered.begin(), ordered.end(), header));
  ordered.insert(ordered.begin(), header);
  for (GoBasicBlock* block : ordered) {
    // A block or successor without a dominator node stops the collection and is signalled to the
    // state.
    if (!GoDominatorNode(block)) {
      state_.SignalEvent2();
      return false;
    }
    blocks_.push_back(block);
    for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* successor = it.Current(); it.Next()) {
      if (!GoDominatorNode(successor)) {
        state_.SignalEvent2();
        return false;
      }
      if (!InLoop(successor)) {
        GoRootCvm* label = successor->Roots().First();
        if (std::find(exitLabels_.begin(), exitLabels_.end(), label) == exitLabels_.end()) exitLabels_.push_back(label);
      } else if (successor == header) {
        // The final jump is preferred when it goes to the header, else the conditional one before
        // it. Blocks that each jump back add an entry of their own, and the unrolling paths accept
        // exactly one.
        auto [test, final] = UnrollerClosingPair(block);
        GoJumpCvm* back = final && final->Target() == header->Roots().First() ? final : test;
        if (!back) back = block->LastRoot()->AsJump(go_any_kind);
        if (back && std::find(backEdges_.begin(), backEdges_.end(), back) == backEdges_.end()) backEdges_.push_back(back);
      }
    }
  }
  return true;
}

// Sums over blocks_, so CollectBlocks must have run.
int32_t GoLoopUnroller::BodyWeight() const {
  int32_t weight = 0;
  for (GoBasicBlock* block : blocks_) weight += GoBlockWeight(block);
  return weight;
}

// Looks for the largest factor, from the clamped request down, that divides the body runs n or n -
// 1; in the second case split asks for one iteration in front. With factor 4 and a top-tested
// count of 10, 4 divides neither 10 nor 9, but 3 divides 9: one body in front, then three rounds
// of 3.
int32_t GoLoopUnroller::PragmaCopies(uint32_t factor, uint64_t trips, bool topTested, bool* split) {
  const uint64_t n = trips + (topTested ? 0 : 1);
  // A factor above the trip count or the copies the budget allows is searched from there.
  const uint64_t budget = 16 * uint64_t(std::max(controller_->Budget(), 1));
  // With a budget of 10 and a body weight of 50, 160 / 50 allows 3 copies. The lower bounds of 1
  // prevent a division by zero and leave one copy to a body heavier than the whole budget.
  const uint64_t budgetCopies = std::max<uint64_t>(1, budget / std::max(BodyWeight(), 1));
  uint64_t f = std::min<uint64_t>({factor, std::max<uint64_t>(n, 1), budgetCopies});
  for (; f > 1; --f) {
    if (n % f == 0) {
      *split = false;
      break;
    }
    if ((n - 1) % f == 0) {
      *split = true;
      break;
    }
  }
  if (f <= 1) *split = false;
  if (f != factor) GoReportUnrollTruncated(info_.UnrollPragmaPosition(), factor, static_cast<uint32_t>(f), false);
  return static_cast<int32_t>(f);
}

// True means that the loop is settled, not that it was copied; false lets Run go on to
// RemoveBackEdges.
bool GoLoopUnroller::UnrollCounted(bool topTested) {
  std::unique_ptr<GoExprCvm> count(info_.TripCount());
  if (!count) return false;
  const GoConstCvm* constant = count->AsConst();
  const int64_t trips = constant ? constant->Value64() : 0;
  if (trips < 0) return false;
  GoTargetControlAdvanced* control = function_.TargetControl();
  if (!control) return false;
  // A run-time count is passed on as 0 and a huge constant is capped at INT32_MAX, but Replicate
  // gets the full 64-bit count.
  controller_.reset(control->CreateUnrollController(static_cast<int32_t>(std::min<int64_t>(trips, INT32_MAX)),
                                                    function_, topTested));
  if (!controller_) return false;
  if (function_.Settings().IsEnabled(go_flag_no_size_constraints)) controller_->ScaleBudget(4);
  if (!AcceptBody()) return false;
  if (!constant) return UnrollRuntime(count.get(), topTested);
  const int32_t extra = controller_->UnrollFactor();
  const bool fully = controller_->WholeFactorFits();
  // Loads read ahead need the counted rounds of the run-time form, constant count or not. A
  // #pragma unroll names the factor, which the constant count's search meets exactly: the
  // rounds of 2 or 4 bodies would report a truncation to a limit no constant count has.
  if (!fully && !pragma_ && UnrollRuntime(count.get(), topTested, true)) return true;
  // When optimizing for size, only a loop that fits whole with at most one further body goes on;
  // others are left as they are.
  if (function_.Settings().Goal() == go_goal_size && !(extra <= 1 && fully)) return true;
  bool split = controller_->BudgetTrimmed();
  // The controller's factor counts the bodies added, so 3 makes 4 copies with the loop's own.
  int32_t copies = extra + 1;
  if (pragma_) copies = PragmaCopies(info_.UnrollPragmaFactor(), static_cast<uint64_t>(trips), topTested, &split);
  // A single copy is worth the call only when the whole count fits, as the exit test may then go.
  return (copies > 1 || fully) && Replicate(loop_->Header(), copies, topTested, static_cast<uint64_t>(trips), split);
}

void GoLoopUnroller::Run() {
  if ((info_.IsInnermost() || pragma_) && (info_.BlockLeavesLoop(loop_->Header()) || pragma_)) {
    bool topTested = false;
    const Shape shape = RecogniseShape(&topTested);
    if (shape == Shape::abandoned || !CollectBlocks()) return;
    if (shape == Shape::recognised && UnrollCounted(topTested)) return;
  }
  RemoveBackEdges();
}

void GoUnrollLoop(GoLoop* loop, GoLoopInfo& info, GoLoopOptimizerState& state) {
  const GoRootCvm* label = loop->Header()->Roots().First();
  if (label && label->AsLabel() && label->AsLabel()->LabelFlag()) return;
  // UnrollWithRemainder records the header labels of its main and remainder loops here, which
  // keeps them from being unrolled again.
  if (label && state.Data().remainderLoops.count(label->CreationNumber())) return;
  {
    GoLoopUnroller unroller(state, loop, info);
    unroller.Run();
  }
  if (!state.InUnrollRepeat() && info.UnrollPragmaFactor() > 1) GoReportCouldNotUnroll(info.UnrollPragmaPosition());
}
