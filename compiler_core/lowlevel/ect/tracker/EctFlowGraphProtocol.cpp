// The node-change protocol: what removing or replacing a block node does to the blocks, the
// arcs and the label map, and the events the listeners get for it.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphCallback.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

void EctFlowGraph::MakeSeparateExit() {
  if (separateExit_) return;
  EctBasicBlock* old = exit_;
  EbkNode* first = NewHook(nullptr, false);
  EbkNode* last = NewHook(nullptr, false);
  EctBasicBlock& created = *NewBlock(nullptr, first, last);
  LinkAfter(created, layoutLast_);
  if (old && old->Last() && old->Last()->NodeKind() == EctBlockNode::kExit) {
    EctBlockNode* node = old->Last();
    old->Unlink(node);
    created.Link(node, nullptr);
  }
  created.Insert(created.First(), nullptr, EctBlockNode::kLabel, false);
  if (old) AddArcRaw(*old, created);
  ordersValid_ = false;
  exit_ = &created;
  separateExit_ = true;
  if (old) Tell(false, [&](EctFlowGraphCallback& listener) { listener.BlockSplit(*old, created); });
}

void EctFlowGraph::DiscardingNode(EctBlockNode& node) {
  EctBasicBlock& block = *node.Block();
  if (node.EndsBlock() && !suppress_) {
    if (&block == exit_ && !separateExit_ && node.Code() && rules_.MayExitFunction(*node.Code())) MakeSeparateExit();
    SmallBitSet add;
    SmallBitSet remove = Successors(block);
    if (EctBasicBlock* next = block.NextInLayout()) {
      remove.Erase(next->Number());
      if (!Successors(block).Contains(next->Number())) add.Insert(next->Number());
    } else {
      MsConsole::Instance().InternalError("EctFlowGraph::DiscardingNode", "Creating flow to void!");
    }
    UpdateFlow(block, add, remove);
  }
  Tell(false, [&](EctFlowGraphCallback& listener) { listener.DiscardingNode(node); });
  if (node.IsLabel())
    if (EbkLabel* label = node.Label()) labels_.erase(label);
}

void EctFlowGraph::NodeRemoved(EctBlockNode& node) {
  Tell(true, [&](EctFlowGraphCallback& listener) { listener.NodeRemoved(node); });
}

void EctFlowGraph::ChangesDone() {
  Tell(true, [](EctFlowGraphCallback& listener) { listener.ChangesDone(); });
}

void EctFlowGraph::NodeInserted(EctBlockNode& node) {
  Tell(false, [&](EctFlowGraphCallback& listener) { listener.NodeInserted(node); });
}

void EctFlowGraph::InstructionInserted(EctBlockNode& node) {
  Tell(false, [&](EctFlowGraphCallback& listener) { listener.InstructionInserted(node); });
}

void EctFlowGraph::NodeReplaced(EctBlockNode& old, EctBlockNode& replacement) {
  Tell(false, [&](EctFlowGraphCallback& listener) { listener.NodeReplaced(old, replacement); });
}

void EctFlowGraph::NodeChanged(EctBlockNode& node) {
  Tell(false, [&](EctFlowGraphCallback& listener) { listener.NodeChanged(node); });
}

void EctFlowGraph::MapLabel(EctBlockNode& node) {
  EctBasicBlock* block = node.Block();
  if (block->First() == &node)
    if (EbkLabel* label = node.Label()) {
      auto [at, added] = labels_.emplace(label, block);
      if (!added && at->second != block)
        MsConsole::Instance().InternalError("EctFlowGraphImpl::MapLabel", "Trying to remap a label");
    }
  Tell(false, [&](EctFlowGraphCallback& listener) { listener.LabelMapped(node); });
}

bool EctFlowGraph::ReplacingInstruction(EctBasicBlock& block, EctBlockNode& old, EbkCodeNode& code) {
  const bool mayReturn = rules_.MayExitFunction(code);
  const bool fallsThrough = rules_.FallsThrough(code);
  const uint32_t count = rules_.FlowCount(code);
  if (!mayReturn && !fallsThrough && count == 0)
    MsConsole::Instance().InternalError("EctFlowGraphImpl::NewBlockNode", "Instruction does not have any flow out of it");
  const bool endsBlock = mayReturn || !fallsThrough || count > 0;
  const bool oldReturns = old.Code() && rules_.MayExitFunction(*old.Code());
  if (!separateExit_ && ((mayReturn && !oldReturns) || (oldReturns && !mayReturn && &block == exit_)))
    MakeSeparateExit();
  if (mayReturn && oldReturns) return endsBlock;
  // A flow-of-control instruction in the middle of a block: the code after it starts a block
  // of its own.
  if (endsBlock && &old != block.Last()) SplitBlock(block, *old.Next());
  if (!endsBlock && !old.EndsBlock()) return false;
  const SmallBitSet now = Successors(block);
  const SmallBitSet wanted = endsBlock ? CalculateFlowOf(code, block) : SmallBitSet();
  SmallBitSet add = SmallBitSet::Difference(wanted, now);
  SmallBitSet remove = SmallBitSet::Difference(now, wanted);
  if (!endsBlock && block.NextInLayout()) {
    // An ordinary instruction in the place of a branch: the block falls through.
    remove.Erase(block.NextInLayout()->Number());
    if (!now.Contains(block.NextInLayout()->Number())) add.Insert(block.NextInLayout()->Number());
  }
  UpdateFlow(block, add, remove);
  return endsBlock;
}
