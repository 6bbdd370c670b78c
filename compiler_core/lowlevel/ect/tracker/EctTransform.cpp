// The instruction-rewriting walk over the tracker's blocks.
#include "compiler_core/lowlevel/ect/tracker/EctTransform.h"

#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctContextPair.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"

#include <vector>

EctTransform::EctTransform(EctTracker& tracker, uint8_t flags)
    : tracker_(tracker), flowGraph_(tracker.FlowGraph()), instrRules_(tracker.InstrRules()), flags_(flags) {}

bool EctTransform::RunForward() { return Run(true); }

bool EctTransform::RunBackward() { return Run(false); }

bool EctTransform::Run(bool forward) {
  bool changed = false;
  // A step may change the orders; the walk keeps the blocks it started with.
  const std::vector<EctBasicBlock*> blocks(forward ? flowGraph_.ForwardOrder() : flowGraph_.BackwardOrder());
  for (EctBasicBlock* block : blocks) {
    if (tracker_.IsUnreachable(*block)) continue;
    for (EctBlockNode* at = forward ? block->First() : block->Last(); at;)
      changed = BracketedStep(at, forward) || changed;
  }
  return changed;
}

bool EctTransform::BracketedStep(EctBlockNode*& at, bool forward) {
  if (flags_ & kNoUpdateBracket) return Step(at, forward);
  tracker_.BeginUpdate();
  const bool changed = Step(at, forward);
  tracker_.EndUpdate();
  return changed;
}

bool EctTransform::Step(EctBlockNode*& at, bool forward) {
  EctBlockNode& node = *at;
  EctDataFlowAnalyzer* dataFlow = tracker_.DataFlow();
  EctDataFlowNode* data = node.DataFlow();
  if (!node.IsInstruction() || !dataFlow || !data) {
    at = forward ? node.Next() : node.Prev();
    return false;
  }
  EbkInstruction* result = nullptr;
  {
    // The pair's chain caches go before the node they look at can.
    EctContextPair pair(*dataFlow, *data);
    result = Transform(node, pair);
  }
  if (result == node.Instruction()) {
    at = forward ? node.Next() : node.Prev();
    return false;
  }
  EctBasicBlock& block = *node.Block();
  if (!result) {
    EctBlockNode* following = block.Remove(&node);
    at = forward ? following : (following ? following->Prev() : block.Last());
    return true;
  }
  EctBlockNode* replacement = block.ReplaceInstruction(&node, result);
  // Forwards the new instruction is offered in turn.
  at = forward ? replacement : replacement->Prev();
  return true;
}
