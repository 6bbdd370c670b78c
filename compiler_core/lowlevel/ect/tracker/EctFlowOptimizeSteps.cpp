// The transformations of one block, in the order flow optimisation tries them.
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkInstruction.h"
#include "compiler_core/lowlevel/ect/tracker/EctEbkInterface.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowOptimize.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

#include "compiler_core/diag/MsConsole.h"

namespace {

// A direct branch that a transformation may drop or retarget: no side effect and no case
// table behind it (the table's label is also read by the code before the jump).
bool IsPlainBranch(const EctFlowOptimize& optimize, const EctBlockNode* node) {
  const EbkInstruction* instruction = node ? node->Instruction() : nullptr;
  return instruction && (instruction->IsConditionalBranch() || instruction->IsUnconditionalJump()) &&
         !optimize.HasSideEffect(*node) && !EctEbkInterface::FollowingSwitch(*node->Code());
}

// The arcs of a block whose last instruction changed in place.
void RefreshArcs(EctFlowGraph& graph, EctBasicBlock& block) {
  const SmallBitSet now = graph.Successors(block);
  const SmallBitSet wanted = graph.CalculateFlow(*block.Last());
  graph.UpdateFlow(block, SmallBitSet::Difference(wanted, now), SmallBitSet::Difference(now, wanted));
}

}  // namespace

bool EctFlowOptimize::ProcessBlock(EctBasicBlock& block, uint32_t flags) {
  const bool fallsThrough = graph_.FallsThrough(block);
  const bool mayReturn = graph_.MayReturn(block);
  const uint32_t count = graph_.FlowCount(block);
  const bool labelRemoved = (flags & kLabels) && RemoveUnreferencedLabel(block);
  if (mayReturn && !fallsThrough && count == 0) return labelRemoved;
  if (analyzer_.IsUnreachable(block)) {
    if (!(flags & kDeleteUnreachable)) return labelRemoved;
    deleted_.Insert(block.Number());
    return !graph_.DeleteBlock(block) || labelRemoved;
  }
  if ((flags & kLabels) && ForwardLabel(block)) return true;
  EctBasicBlock* next = block.NextInLayout();
  const SmallBitSet& successors = graph_.Successors(block);
  if ((flags & kJumpToNext) && next && count > 0 && successors.Count() == 1 && successors.Contains(next->Number()) &&
      IsPlainBranch(*this, block.Last())) {
    block.Remove(block.Last());
    jumpOnly_.Erase(block.Number());
    return true;
  }
  if (labelRemoved) return true;
  if ((flags & kMerge) && MergeWithNext(block)) return true;
  if ((flags & kRemoveEmpty) && block.Empty() && &block != graph_.Entry() && &block != graph_.Exit() && next) {
    graph_.RemoveBlock(block);
    return true;
  }
  if ((flags & kThread) && count > 0 && Thread(block)) return true;
  if ((flags & kFoldToReturn) && count == 1 && FoldToReturn(block)) return true;
  if ((flags & kRedundantBranch) && fallsThrough && !mayReturn && count == 1 && RemoveRedundantBranch(block)) return true;
  if ((flags & kInvert) && fallsThrough && !mayReturn && count == 1 && Invert(block)) return true;
  return false;
}

bool EctFlowOptimize::Thread(EctBasicBlock& block) {
  EctBlockNode* last = block.Last();
  if (!IsPlainBranch(*this, last)) return false;
  for (uint32_t index = 0; index < graph_.FlowCount(block); ++index) {
    EctBasicBlock* jump = graph_.FlowTarget(block, index);
    if (!jump || jump == &block || !jumpOnly_.Contains(jump->Number())) continue;
    EbkLabel* through = rules_.GetFlow(*last->Code(), index);
    EbkLabel* target = targets_[jump->Number()];
    const int answer = ReplaceBranch(*last, through, target, false);
    if (answer == kImpossible) continue;
    if (answer == kInPlace) RefreshArcs(graph_, block);
    if (jumpOnly_.Contains(block.Number())) targets_[block.Number()] = target;
    return true;
  }
  return false;
}

bool EctFlowOptimize::FoldToReturn(EctBasicBlock& block) {
  EctBlockNode* last = block.Last();
  if (!IsPlainBranch(*this, last) || !last->Instruction()->IsUnconditionalJump()) return false;
  EctBasicBlock* target = graph_.FlowTarget(block, 0);
  if (target && jumpOnly_.Contains(target->Number())) target = graph_.LabelBlock(targets_[target->Number()]);
  if (!target || !target->First() || !target->First()->IsLabel()) return false;
  EctBlockNode* ret = target->First()->Next();
  if (!ret || !ret->IsInstruction() || (ret->Next() && ret->Next()->NodeKind() != EctBlockNode::kExit)) return false;
  if (!graph_.MayReturn(*target) || graph_.FallsThrough(*target)) return false;
  // Never a longer instruction in the place of the jump.
  if (ret->Instruction()->ByteSize() > last->Instruction()->ShortestSpan()) return false;
  const int answer = FoldBranchToReturn(*last, *ret);
  if (answer == kImpossible) return false;
  if (answer != kThroughBlock)
    MsConsole::Instance().InternalError("EctFlowOptimize::Impl::ProcessBlock", "Illegal response from FoldBranchToReturn");
  jumpOnly_.Erase(block.Number());
  targets_.erase(block.Number());
  return true;
}

bool EctFlowOptimize::RemoveRedundantBranch(EctBasicBlock& block) {
  EctBasicBlock* next = block.NextInLayout();
  EctBlockNode* last = block.Last();
  if (!next || next->NodeCount() != 1 || !IsPlainBranch(*this, last) || !last->Instruction()->IsConditionalBranch())
    return false;
  if (graph_.FallsThrough(*next) || graph_.MayReturn(*next) || graph_.FlowCount(*next) != 1) return false;
  if (!IsPlainBranch(*this, next->Last()) || graph_.Predecessors(*next).Count() != 1) return false;
  EctBasicBlock* target = graph_.FlowTarget(block, 0);
  if (!target || target != graph_.FlowTarget(*next, 0)) return false;
  block.Remove(last);
  return true;
}

bool EctFlowOptimize::Invert(EctBasicBlock& block) {
  EctBasicBlock* next = block.NextInLayout();
  EctBlockNode* last = block.Last();
  if (!next || !next->NextInLayout() || next->NodeCount() != 1 || !IsPlainBranch(*this, last)) return false;
  EctBasicBlock* target1 = graph_.FlowTarget(block, 0);
  if (target1 != next->NextInLayout()) return false;
  if (graph_.FallsThrough(*next) || graph_.MayReturn(*next) || graph_.FlowCount(*next) != 1) return false;
  if (!IsPlainBranch(*this, next->Last()) || graph_.Predecessors(*next).Count() != 1) return false;
  EctBasicBlock* target2 = graph_.FlowTarget(*next, 0);
  if (!target2 || !CanInvertBranch(*last)) return false;
  EbkLabel* label1 = rules_.GetFlow(*last->Code(), 0);
  EbkLabel* label2 = rules_.GetFlow(*next->Last()->Code(), 0);
  // The inverted branch is made before anything changes: if it cannot be made, nothing is.
  EbkInstruction* inverted = rules_.ReplaceBranch(*last->Code(), label1, label2, true);
  if (!inverted) return false;
  graph_.JumpInversion(block, *next, *target1, *target2);
  if (inverted == last->Instruction()) RefreshArcs(graph_, block);
  else block.ReplaceInstruction(last, inverted);
  return true;
}
