// The changes of whole blocks: removal, deletion of unreachable ones, splitting, merging and
// the removal of a jump-only block behind an inverted branch.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctEbkInterface.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphCallback.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

void EctFlowGraph::RemoveCodeBetweenHooks(EctBasicBlock& block) {
  for (EbkNode* node = block.firstHook_->Next(); node && node != block.lastHook_;) {
    if (node->AsCommentNode()) {
      node = node->Next();
      continue;
    }
    EbkNode* previous = node->Previous();
    EctEbkInterface::RemoveNode(graph_, node, false, true);
    node = previous->Next();
  }
  RemoveHook(block.firstHook_);
  RemoveHook(block.lastHook_);
}

void EctFlowGraph::RemoveBlock(EctBasicBlock& block) {
  EctBasicBlock* previous = block.PrevInLayout();
  EctBasicBlock* next = block.NextInLayout();
  const SmallBitSet& predecessors = Predecessors(block);
  if (!predecessors.Empty() && (!previous || predecessors.Count() != 1 || !predecessors.Contains(previous->Number())))
    MsConsole::Instance().InternalError("EctFlowGraphImpl::RemoveBlock", "Removing block with broken flow equations");
  // Only a block that falls into the removed one falls into the next.
  if (previous && next && FallsThrough(*previous)) AddArc(*previous, *next);
  const SmallBitSet successors = Successors(block);
  EctForEachMember(successors, [&](uint32_t member) { RemoveArc(block, *blocks_[member]); });
  if (previous) RemoveArc(*previous, block);
  Tell(true, [&](EctFlowGraphCallback& listener) { listener.RemovingBasicBlock(block); });
  // Only a block's leading label maps to it; the label goes with its node.
  if (const EctBlockNode* first = block.First())
    if (const EbkLabel* label = first->Label(); label && LabelBlock(label) == &block) labels_.erase(label);
  RemoveCodeBetweenHooks(block);
  if (&block == exit_) {
    const std::vector<EctBasicBlock*>& backward = BackwardOrder();
    auto at = std::find(backward.begin(), backward.end(), &block);
    exit_ = at != backward.end() && at + 1 != backward.end() ? *(at + 1) : nullptr;
  }
  if (&block == entry_) entry_ = next;
  UnlinkLayout(block);
  ordersValid_ = false;
  const uint32_t number = block.Number();
  flows_[number] = Flow();
  blocks_[number].reset();
}

bool EctFlowGraph::DeleteBlock(EctBasicBlock& block) {
  const SmallBitSet successors = Successors(block);
  EctForEachMember(successors, [&](uint32_t member) { RemoveArc(block, *blocks_[member]); });
  const SmallBitSet predecessors = Predecessors(block);
  EctForEachMember(predecessors, [&](uint32_t member) { RemoveArc(*blocks_[member], block); });
  bool exit = block.Last() && block.Last()->NodeKind() == EctBlockNode::kExit;
  if (block.Last() && block.Last()->EndsBlock()) {
    suppress_ = true;
    block.Remove(block.Last());
    suppress_ = false;
  }
  exit = exit || &block == exit_;
  for (EctBlockNode* node = block.Last(); node;) {
    EctBlockNode* previous = node->Prev();
    if (!(exit && node->NodeKind() == EctBlockNode::kUnreachable)) block.Remove(node);
    node = previous;
  }
  if (exit) return true;
  RemoveBlock(block);
  return false;
}

EctBasicBlock& EctFlowGraph::SplitBlock(EctBasicBlock& block, EctBlockNode& node) {
  if (node.IsLabel()) FatalGeneralErrorF("Illegal split point");
  EbkNode* point = node.NodeKind() == EctBlockNode::kExit || !node.Code() ? block.lastHook_ : node.Code();
  while (point->Previous() && point->Previous() != block.firstHook_) {
    const EbkNode& before = *point->Previous();
    const bool comment = before.AsCommentNode() && !IsHook(&before);
    if (!comment && !(before.AsSyncNode() && !EctEbkInterface::IsSyncMarkingReturn(before))) break;
    point = point->Previous();
  }
  EbkNode* newLast = NewHook(point, true);
  EbkNode* newFirst = NewHook(point, true);
  EctBasicBlock& created = *NewBlock(nullptr, newFirst, block.lastHook_);
  LinkAfter(created, &block);
  ordersValid_ = false;
  if (&block == exit_) exit_ = &created;
  block.MoveNodesTo(&node, created, newLast, newFirst);
  const SmallBitSet successors = Successors(block);
  EctForEachMember(successors, [&](uint32_t member) {
    RemoveArcRaw(block, *blocks_[member]);
    AddArcRaw(created, *blocks_[member]);
  });
  AddArcRaw(block, created);
  Tell(false, [&](EctFlowGraphCallback& listener) { listener.BlockSplit(block, created); });
  return created;
}

void EctFlowGraph::MergeBlocks(EctBasicBlock& first, EctBasicBlock& second) {
  const SmallBitSet& after = Successors(first);
  const SmallBitSet& before = Predecessors(second);
  if (after.Count() != 1 || !after.Contains(second.Number()) || before.Count() != 1 ||
      !before.Contains(first.Number()))
    MsConsole::Instance().InternalError("EctFlowGraphImpl::MergeBlocks", "Blocks cannot be merged");
  Tell(false, [&](EctFlowGraphCallback& listener) { listener.MergingBlocks(first, second); });
  first.TakeNodes(second);
  RemoveArcRaw(first, second);
  const SmallBitSet successors = Successors(second);
  EctForEachMember(successors, [&](uint32_t member) {
    RemoveArcRaw(second, *blocks_[member]);
    AddArcRaw(first, *blocks_[member]);
  });
  if (&second == exit_) exit_ = &first;
  RemoveBlock(second);
}

void EctFlowGraph::JumpInversion(EctBasicBlock& block1, EctBasicBlock& block2, EctBasicBlock& target1,
                                 EctBasicBlock& target2) {
  const SmallBitSet& out1 = Successors(block1);
  if (out1.Count() != 2 || !out1.Contains(block2.Number()) || !out1.Contains(target1.Number()))
    MsConsole::Instance().InternalError("EctFlowGraphImpl::JumpInversion", "Malformed flow equations for block 1");
  const SmallBitSet& in2 = Predecessors(block2);
  const SmallBitSet& out2 = Successors(block2);
  if (in2.Count() != 1 || !in2.Contains(block1.Number()) || out2.Count() != 1 || !out2.Contains(target2.Number()))
    MsConsole::Instance().InternalError("EctFlowGraphImpl::JumpInversion", "Malformed flow equations for block 2");
  AddArc(block1, target2);
  RemoveArc(block2, target2);
  RemoveArc(block1, block2);
  suppress_ = true;
  while (block2.Last()) block2.Remove(block2.Last());
  suppress_ = false;
  RemoveBlock(block2);
}

void EctFlowGraph::RestoreArcs(EctBasicBlock& block) {
  const EctBlockNode* last = block.Last();
  SmallBitSet arcs;
  if (last && last->IsInstruction()) arcs = CalculateFlow(*last);
  else if (&block != exit_ && block.NextInLayout()) arcs.Insert(block.NextInLayout()->Number());
  EctForEachMember(arcs, [&](uint32_t member) { AddArcRaw(block, *blocks_[member]); });
}
