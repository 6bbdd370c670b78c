// What the flow passes ask of a single block: its successor count, whether it is the one arm
// of a two-way branch, post-dominance between two blocks, the walk over its roots, and the
// removal of the blocks the forward order did not reach.
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"

// Answers questions about single blocks, partly from their roots and partly from fields the flow
// passes stored. The successor, predecessor and conditional-arm tests read the roots at the time
// of the call, while post-dominance and the removal of unreached blocks need trees and a forward
// order that are still current. The ancestor walk climbs from `b` and stops once a number exceeds
// that of `a`, since no higher node can then be `a`: from 3 with parent 7, looking for 5, it stops
// at 7 and answers false.
bool GoTreeNode::IsAncestorOf(const GoTreeNode* a, const GoTreeNode* b) {
  if (!b) return false;
  while (b != a && b->Number() <= (a ? a->Number() : b->Number()) && b->Parent()) b = b->Parent();
  return b == a;
}

bool GoBasicBlock::IsAncestorOf(const GoBasicBlock* a, const GoBasicBlock* b) {
  if (!a->PostDominatorNode() || !b->PostDominatorNode()) return false;
  return GoTreeNode::IsAncestorOf(a->PostDominatorNode(), b->PostDominatorNode());
}

void GoBasicBlock::ClearFlowFields() {
  dominatorNode_ = postDominatorNode_ = nullptr;
  forwardNext_ = backwardNext_ = loopNext_ = nullptr;
  loop_ = nullptr;
}

GoRootCvm* GoBasicBlock::NextRoot(const GoRootCvm* root) const { return root->NextOrNull(roots_.First()); }

GoRootCvm* GoBasicBlock::PrevRoot(const GoRootCvm* root) const {
  // The list is circular, so without this test the first root would be given the last one as its
  // predecessor.
  return root == roots_.First() ? nullptr : root->Prev();
}

GoRootCvm* GoBasicBlock::LastRoot() const { return roots_.First() ? roots_.First()->Prev() : nullptr; }

uint64_t GoBasicBlock::Successors(const GoBasicBlock* block) {
  const GoRootCvm* first = block->Roots().First();
  const GoRootCvm* closing = first ? first->Prev() : nullptr;
  // An empty block gets -1, which matches no case and ends in the internal error like any other
  // closing kind not listed.
  switch (closing ? closing->Kind() : -1) {
  // Transfers are counted, not distinct blocks: two jumps to one target still give 2, as a switch
  // with three cases gives 4.
  case go_jump: return closing != first && closing->Prev()->AsJump(go_any_kind) ? 2 : 1;
  case go_switch: return closing->AsSwitch()->Table()->CaseCount() + 1;
  case go_leave: return closing->AsLeave(go_any_leave)->ExitCount();
  case go_exception_switch: {
    const GoExceptionSwitchCvm* dispatch = closing->AsExceptionSwitch();
    return dispatch->Handlers().size() + (dispatch->HasFallThrough() ? 1 : 0);
  }
  default: GoInternalError("GoBasicBlock::Successors", "Illegal CVM");
  }
}

GoBasicBlock* GoBasicBlock::OnlyPredecessor(const GoBasicBlock* block) {
  // Uses are counted, so a single block that jumps to the label twice also gives null.
  if (GoCountUses(block, 2) != 1) return nullptr;
  return GoPredecessorIterator::Begin(block).Current();
}

namespace {

GoBasicBlock* OnlySuccessor(const GoBasicBlock* block) {
  if (GoBasicBlock::Successors(block) != 1) return nullptr;
  GoSuccessorIterator successors;
  successors.Start(block, false);
  return successors.Current();
}

}  // namespace

bool GoBasicBlock::IsConditionalArm(const GoBasicBlock* block) {
  GoBasicBlock* branch = OnlyPredecessor(block);
  GoBasicBlock* join = OnlySuccessor(block);
  if (!branch || !join || Successors(branch) != 2 || GoCountUses(join, 2) <= 1) return false;
  GoSuccessorIterator successors;
  GoBasicBlock* other = nullptr;
  for (successors.Start(branch, false); GoBasicBlock* successor = successors.Current(); successors.Next())
    if (successor != block) other = successor;
  // Either the branch goes straight to the join on its other side, or, below, the other side is a
  // single block that only the branch reaches and that leads only to the same join.
  if (other == join) return true;
  return other && OnlyPredecessor(other) && OnlySuccessor(other) == join;
}

bool GoBasicBlock::RemoveUnreachableCode(GoBasicBlock* first, GoBasicBlock* exit, GoFunction& function) {
  // Without a computed forward order, every block but the exit would look unreached and be
  // deleted.
  if (!first->ForwardNext()) GoInternalError("GoBasicBlock::RemoveUnreachableCode", "Illegal block");
  bool removed = false;
  GoBasicBlock* kept = first;
  for (GoBasicBlock* block = first->NextBlock(); block;) {
    // The successor must be read now, because Remove deletes the block.
    GoBasicBlock* next = block->NextBlock();
    // The exit is last in the forward order and has no next there, so it needs its own test.
    if (block->ForwardNext() || block == exit) {
      kept->SetNextBlock(block);
      kept = block;
    } else {
      function.Blocks().Remove(block);
      removed = true;
    }
    block = next;
  }
  // If the last blocks of the chain were removed, the last kept one would still point to a deleted
  // block.
  kept->SetNextBlock(nullptr);
  return removed;
}
