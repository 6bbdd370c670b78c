// Loops that never go round: their trip bound says the exit test lets them go on at most
// once (the test first in the header) or never, so a back edge is either dead or leads to a
// test that leaves. The back edges go to the exit, which ends the loop for later passes.
#include "compiler_core/optimizer/looptransforms/GoLoopUnroller.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"

#include <algorithm>

namespace {

bool Dominates(const GoBasicBlock* a, const GoBasicBlock* b) {
  return GoTreeNode::IsAncestorOf(GoDominatorNode(a), GoDominatorNode(b));
}


}  // namespace

int32_t GoLoopUnroller::ClassifyExit() {
  GoBasicBlock* header = loop_->Header();
  GoBasicBlock* exitBlock = nullptr;
  int32_t exitClass = 2;
  if (info_.BlockLeavesLoop(header)) {
    exitBlock = header;
  } else {
    for (GoBasicBlock* block : blocks_)
      if (info_.BlockLeavesLoop(block)) exitBlock = block;
    if (!exitBlock) return -1;
    for (GoBasicBlock* block : blocks_) {
      const BlockTree* node = GoDominatorNode(block);
      if (block != header && node && node->Parent() && !Dominates(exitBlock, block)) exitClass = 0;
    }
  }
  // The bound counts the runs through the test the loop information analysed.
  if (exitBlock != info_.ExitBlock()) return -1;
  GoRootCvm* last = exitBlock->LastRoot();
  GoJumpCvm* final = last ? last->AsJump(go_jump) : nullptr;
  GoRootCvm* before = final ? exitBlock->PrevRoot(final) : nullptr;
  exitTest_ = before ? before->AsJump(go_jump_if_true) : nullptr;
  if (!exitTest_ || !GoIsSideEffectFree(exitTest_)) return -1;
  exitJump_ = info_.JumpLeavesLoop(final) ? final : exitTest_;
  if (!info_.JumpLeavesLoop(exitJump_)) return -1;
  // Dead back edges only when the test is met on every way round.
  for (const GoJumpCvm* back : backEdges_)
    if (!Dominates(exitBlock, back->Block())) return -1;
  if (exitBlock != header) return exitClass;
  if (blocks_.size() == 1 && GoCountUses(header, 3) == 2) return 2;
  return GoLeadingStatement(header) == exitTest_ ? 1 : 0;
}

bool GoLoopUnroller::BackEdgesComplete() const {
  const GoRootCvm* headerLabel = loop_->Header()->Roots().First();
  for (GoBasicBlock* block : blocks_) {
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      if (root->Kind() == go_switch || root->Kind() == go_exception_switch) return false;
      const GoJumpCvm* jump = root->AsJump(go_any_kind);
      if (jump && jump->Target() == headerLabel &&
          std::find(backEdges_.begin(), backEdges_.end(), jump) == backEdges_.end())
        return false;
    }
  }
  return !backEdges_.empty();
}

void GoLoopUnroller::RemoveBackEdge(bool keep, GoJumpCvm* jump) {
  // Kept, the test still decides whether the one run happens: only a loop known to be
  // entered has a constant for it.
  GoExprCvm* condition = exitTest_->Expr();
  if (!condition->AsConst() && (!keep || info_.IsEntered())) {
    const bool leaves = exitTest_ == exitJump_;
    const int64_t value = keep ? !leaves : leaves;
    GoDeferDelete(condition->ReplaceWith(function_.SimpleMaker().MakeConst(value, condition->Type())));
  }
  jump->SetTarget(exitJump_->Target());
}

void GoLoopUnroller::RemoveBackEdges() {
  if (!info_.HasTripBound() || info_.TripBound() > 1 || info_.ExitCount() != 1 || !CollectBlocks()) return;
  const int32_t exitClass = ClassifyExit();
  if (exitClass < 0 || info_.TripBound() != (exitClass == 1 ? 1u : 0u) || !BackEdgesComplete()) return;
  for (GoJumpCvm* jump : backEdges_) RemoveBackEdge(exitClass == 1, jump);
  state_.MarkChanged();
}
