// The insertion half of the node-change protocol: where a new label or instruction may stand
// (a flow-of-control instruction ends its block, a label starts one), the blocks made or split
// for it, and the arcs it gives its block.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

struct ControlFlow {
  bool mayReturn;
  bool fallsThrough;
  uint32_t count;
  bool EndsBlock() const { return mayReturn || !fallsThrough || count > 0; }
};

}  // namespace

EctBasicBlock& EctFlowGraph::InsertBlock(EbkLabel* label, EctBasicBlock* before) {
  EbkNode* first = before ? NewHook(before->firstHook_, true) : NewHook(nullptr, false);
  EbkNode* last = before ? NewHook(before->firstHook_, true) : NewHook(nullptr, false);
  EctBasicBlock& created = *NewBlock(label, first, last);
  EctBasicBlock* previous = before ? before->prev_ : layoutLast_;
  LinkAfter(created, previous);
  ordersValid_ = false;
  const bool fallsIn = previous && FallsThrough(*previous);
  if (fallsIn) AddArc(*previous, created);
  if (before) {
    AddArc(created, *before);
    if (fallsIn) RemoveArc(*previous, *before);
  }
  return created;
}

void EctFlowGraph::AdjustInsertionPoint(EctBasicBlock*& block, EctBlockNode*& position, EbkNode& code, uint8_t kind) {
  for (;;) {
    const bool head = position && position == block->First();
    const bool end = !position;
    const bool endsWithControl = block->Last() && block->Last()->EndsBlock();
    if (kind == EctBlockNode::kLabel || kind == EctBlockNode::kPhiHolder) {
      if (head && position->IsLabel()) {
        block = &InsertBlock(nullptr, block);
        position = nullptr;
      } else if (end && !block->Empty()) {
        if (!block->NextInLayout()) return;
        block = block->NextInLayout();
        position = block->First();
        continue;
      } else if (!head && !end) {
        block = &SplitBlock(*block, *position);
        position = block->First();
      }
      return;
    }
    if (kind != EctBlockNode::kInstruction) return;
    const ControlFlow flow{rules_.MayExitFunction(code), rules_.FallsThrough(code), rules_.FlowCount(code)};
    if (!flow.mayReturn && !flow.fallsThrough && flow.count == 0)
      MsConsole::Instance().InternalError("EctFlowGraphImpl::AdjustInsertionPoint",
                                          "Instruction does not have any flow out of it");
    if (flow.EndsBlock()) {
      if (head) {
        block = &InsertBlock(nullptr, block);
        position = nullptr;
      } else if (!end) {
        SplitBlock(*block, *position);
        position = nullptr;
      } else if (endsWithControl) {
        block = &InsertBlock(nullptr, block->NextInLayout());
        position = nullptr;
      }
      return;
    }
    if (head && block != entry_) {
      // Before a block's first node is the end of the block before it.
      EctBasicBlock* previous = block->PrevInLayout();
      if (previous && !(previous->Last() && previous->Last()->EndsBlock())) {
        block = previous;
      } else {
        block = &InsertBlock(nullptr, block);
      }
      position = nullptr;
    } else if (end && endsWithControl && block->NextInLayout()) {
      block = block->NextInLayout();
      position = block->First();
      continue;
    }
    return;
  }
}

bool EctFlowGraph::NewBlockNode(EctBasicBlock& block, EctBlockNode* position, EbkNode& code, uint8_t kind) {
  if (kind == EctBlockNode::kLabel || (kind >= EctBlockNode::kEntry && kind <= EctBlockNode::kExit)) return false;
  if (kind != EctBlockNode::kInstruction)
    MsConsole::Instance().InternalError("EctFlowGraphImpl::NewBlockNode", "Unhandled node type!");
  const ControlFlow flow{rules_.MayExitFunction(code), rules_.FallsThrough(code), rules_.FlowCount(code)};
  if (!flow.mayReturn && !flow.fallsThrough && flow.count == 0)
    MsConsole::Instance().InternalError("EctFlowGraphImpl::NewBlockNode", "Instruction does not have any flow out of it");
  if (position && position->IsLabel()) FatalGeneralErrorF("Inserting before label");
  const bool endsWithControl = block.Last() && block.Last()->EndsBlock();
  if (!flow.EndsBlock()) {
    if (!position && endsWithControl)
      MsConsole::Instance().InternalError("EctFlowGraphImpl::NewBlockNode", "Should not get here!");
    return false;
  }
  if (position) FatalGeneralErrorF("Inserting FOC in block");
  if (endsWithControl) FatalGeneralErrorF("Insert after FOC");
  if (flow.mayReturn && !separateExit_) MakeSeparateExit();
  const SmallBitSet now = Successors(block);
  const SmallBitSet wanted = CalculateFlowOf(code, block);
  UpdateFlow(block, SmallBitSet::Difference(wanted, now), SmallBitSet::Difference(now, wanted));
  return true;
}
