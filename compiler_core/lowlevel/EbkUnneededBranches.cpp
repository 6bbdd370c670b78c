// The branch rewriting of the clean-up: one scan over the graph that drops dead labels and
// redundant branches, threads jumps through jumps (switch entries too), turns a conditional
// branch over a jump into the inverted branch, copies short flow ends over the jumps to them,
// makes tail jumps of calls followed by returns, and drops a flow end repeated after a label.
// The scan starts again after each change that may have removed or re-aimed what lies ahead.
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/BtBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkCleanUpQueries.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelInformation.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkOptimizationHandler.h"
#include "compiler_core/lowlevel/EbkSwitchTable.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

#include <vector>

namespace {

using Flags = EbkOptimizationHandler;

// What a check asks the scan to do next.
struct Step {
  enum Kind { kGoOn, kContinueWith, kRescan, kRestartAt };
  Kind kind = kGoOn;
  EbkNode* node = nullptr;
};

Step GoOn() { return {}; }
Step ContinueWith(EbkNode* node) { return {Step::kContinueWith, node}; }
Step Rescan() { return {Step::kRescan, nullptr}; }
Step RestartAt(EbkNode* node) { return {Step::kRestartAt, node}; }

EbkCodeNode* NextCode(const EbkNode& node) {
  EbkObjectNode* next = node.NextObjectNode();
  return next ? next->AsCodeNode() : nullptr;
}

// What a chain of labels from the node leads to; null when it runs off the graph's end.
EbkNode* PastLabels(EbkCrossCallHandler& handler, EbkNode* node) {
  for (EbkNode* at = node; at && at->AsLabelNode(); at = at->NextObjectNode())
    if (!at->NextObjectNode()) return nullptr;
  return handler.SkipLabels(node);
}

class BranchScan {
public:
  BranchScan(EbkCrossCallHandler& handler, EbkGraph& graph, bool& changed)
      : handler_(handler), graph_(graph), changed_(changed) {}

  using Check = Step (BranchScan::*)(EbkNode*);

  void Run() {
    // In the order they are tried on each node.
    static constexpr Check kChecks[] = {&BranchScan::DeadLabel,     &BranchScan::RedundantConditional,
                                        &BranchScan::BranchToNext,  &BranchScan::Threading,
                                        &BranchScan::SwitchEntries, &BranchScan::ForwardingLabel,
                                        &BranchScan::BranchOverJump,
                                        &BranchScan::CopiedFlowEnd, &BranchScan::TailCall,
                                        &BranchScan::RepeatedFlowEnd};
    EbkNode* node = Start();
    while (node) {
      if (!node->AsObjectNode()) {
        node = node->Next();
        continue;
      }
      bool moved = false;
      for (Check check : kChecks) {
        const Step step = (this->*check)(node);
        if (step.kind == Step::kGoOn) continue;
        if (step.kind == Step::kContinueWith) {
          node = step.node;
          if (!node) break;
          continue;
        }
        node = step.kind == Step::kRescan ? Start() : step.node;
        moved = true;
        break;
      }
      if (!moved && node) node = node->Next();
    }
  }

private:
  EbkNode* Start() {
    graph_.BuildFlow(true);
    return graph_.First();
  }

  // The unreachable-code removal runs with the flows as the pass found them.
  bool RemoveUnreachable() {
    graph_.ReleaseFlows();
    const bool removed = handler_.RemoveUnreachableCode(graph_, false);
    graph_.KeepFlows();
    changed_ = removed || changed_;
    return removed;
  }

  void Remove(EbkNode* node) {
    graph_.RemoveNode(node);
    changed_ = true;
  }

  Step DeadLabel(EbkNode* node) {
    EbkLabelNode* label = node->AsLabelNode();
    if (!label || label->PredecessorCount() != 0 || label == graph_.FirstObjectNode() ||
        (label->Label()->Flags() & EbkLabel::kKept))
      return GoOn();
    // A removal that finds nothing to remove would bring the scan back here for ever.
    return RemoveUnreachable() ? Rescan() : GoOn();
  }

  Step RedundantConditional(EbkNode* node) {
    EbkCodeNode* code = node->AsCodeNode();
    if (!code || !code->IsPlainConditionalBranch()) return GoOn();
    EbkCodeNode* next = NextCode(*code);
    if (!next || !next->IsPlainBranch() || !code->BranchAlike(*next) ||
        code->Instruction()->Destination() != next->Instruction()->Destination())
      return GoOn();
    EbkNode* following = code->Next();
    Remove(code);
    return ContinueWith(following);
  }

  Step BranchToNext(EbkNode* node) {
    EbkCodeNode* code = node->AsCodeNode();
    EbkLabelNode* next = code ? EbkBranchToNextLabel(*code) : nullptr;
    if (!next || next->Label()->EntryOf()) return GoOn();
    Remove(code);
    return ContinueWith(next);
  }

  Step Threading(EbkNode* node) {
    EbkCodeNode* code = node->AsCodeNode();
    if (!code || !code->IsPlainBranch()) return GoOn();
    EbkLabelNode* destination = EbkDestinationNode(*code);
    if (!destination || destination->Graph() != &graph_) return GoOn();
    EbkNode* target = PastLabels(handler_, destination);
    EbkCodeNode* next = target ? target->AsCodeNode() : nullptr;
    if (!next || next == code || !next->IsPlainBranch()) return GoOn();
    EbkLabelNode* further = EbkDestinationNode(*next);
    if (!further || further == destination || further->Graph() != &graph_) return GoOn();
    if (!next->IsUnconditionalJump() && !code->BranchAlike(*next) &&
        !code->Instruction()->IsSameKindOfBranch(*next->Instruction()))
      return GoOn();
    if (EbkJumpChainReturns(*destination)) return GoOn();
    if (!handler_.IgnoreThreadingSizes()) {
      if (!graph_.PositionsValid()) graph_.BuildFlow(true);
      if (code->JumpSize(*further) > code->JumpSize(*destination)) return GoOn();
    }
    code->RemoveFlow(destination);
    code->AddFlow(further);
    code->Retarget(further->Label());
    changed_ = true;
    if (destination->PredecessorCount() == 0) RemoveUnreachable();
    return Rescan();
  }

  Step SwitchEntries(EbkNode* node) {
    EbkSwitchNode* switchNode = node->AsSwitchNode();
    EbkSwitchTable* table = switchNode ? switchNode->Table() : nullptr;
    if (!table) return GoOn();
    bool died = false;
    for (uint32_t index = 0; index < table->EntryCount(); ++index) {
      EbkLabel* entry = table->Entry(index);
      EbkLabelNode* entryNode = entry->Node();
      if (!entryNode || entryNode->Graph() != &graph_) continue;
      EbkNode* target = PastLabels(handler_, entryNode);
      EbkCodeNode* jump = target ? target->AsCodeNode() : nullptr;
      if (!jump || !jump->IsPlainLocalJump()) continue;
      EbkLabelNode* further = EbkDestinationNode(*jump);
      if (!further || further == entryNode || further->Graph() != &graph_ || EbkJumpChainReturns(*entryNode))
        continue;
      switchNode->RemoveFlow(entryNode);
      switchNode->AddFlow(further);
      table->ReplaceTarget(entry, further->Label());
      graph_.SetPassDone(~0u, false);
      changed_ = true;
      died = died || entryNode->PredecessorCount() == 0;
    }
    if (!died) return GoOn();
    RemoveUnreachable();
    return Rescan();
  }

  // A kept label whose code only jumps to another graph: whoever enters it goes there directly.
  Step ForwardingLabel(EbkNode* node) {
    EbkLabelNode* label = node->AsLabelNode();
    EbkHandler* owner = handler_.Owner();
    if (!label || !owner || !(label->Label()->Flags() & EbkLabel::kKept)) return GoOn();
    EbkCodeNode* jump = NextCode(*label);
    if (!jump || !jump->IsPlainOutsideJump() || EbkIsTargetOfPieceJump(*label, owner->GraphOrder())) return GoOn();
    EbkMoveLabelInformation(*label, *jump, owner->GraphOrder(), GroupGraphs());
    const bool unentered = label->PredecessorCount() == 0;
    if (!unentered && !(label->PredecessorCount() == 1 && label->Predecessor(0) == label->PreviousObjectNode()))
      return GoOn();
    if (unentered) {
      for (EbkNode* at = label; at != jump;) {
        EbkNode* next = at->Next();
        Remove(at);
        at = next;
      }
      Remove(jump);
    } else {
      Remove(label);
    }
    return Rescan();
  }

  Step BranchOverJump(EbkNode* node) {
    EbkCodeNode* code = node->AsCodeNode();
    if (!code || !code->IsConditionalBranch()) return GoOn();
    EbkCodeNode* jump = NextCode(*code);
    if (!jump || !jump->IsPlainLocalJump()) return GoOn();
    EbkObjectNode* after = jump->NextObjectNode();
    EbkLabelNode* label = after ? after->AsLabelNode() : nullptr;
    if (!label || label->Label() != code->Instruction()->Destination() || !code->HasSuccessor(label)) return GoOn();
    EbkInstruction* inverted = code->Instruction()->InvertCondition();
    if (!inverted) return GoOn();
    EbkLabel* target = jump->Instruction()->Destination();
    code->SetInstruction(inverted);
    code->Retarget(target);
    if (jump->SuccessorCount() != 1)
      MsConsole::Instance().InternalError("CrossCallHandler()->RemoveUnneededBranches()", "bad count uncond jump");
    EbkNode* successor = jump->Successor(0);
    Remove(jump);
    if (successor != label) code->AddFlow(successor);
    return GoOn();
  }

  Step CopiedFlowEnd(EbkNode* node) {
    EbkCodeNode* code = node->AsCodeNode();
    if (!code || !code->IsPlainLocalJump() || code->SuccessorCount() != 1) return GoOn();
    EbkLabelNode* label = code->Successor(0)->AsLabelNode();
    EbkCodeNode* end = label ? NextCode(*label) : nullptr;
    // A copy of a branch inside the graph would be taken for one that leaves it.
    if (!end || end == code || end->IsBranchNode() || !end->EndsBlock() || end->Size() > code->Size() ||
        end->IsJumpOutOfGraph() ||
        !handler_.SizeNotSmaller(*code, *end))
      return GoOn();
    graph_.StartPatchingAt(code, true);
    EbkNode* copy = end->Clone();
    graph_.InsertNode(copy);
    EbkCodeNode* made = copy->AsCodeNode();
    if (made->Instruction()->IsBranch()) {
      made->AddFlags(EbkCodeNode::kLeavesGraph);
      made->RefreshSpan();
    }
    graph_.StopPatching();
    Remove(code);
    if (label->PredecessorCount() != 0) return ContinueWith(made);
    RemoveUnreachable();
    return Rescan();
  }

  Step TailCall(EbkNode* node) {
    EbkCodeNode* code = node->AsCodeNode();
    if (!code) return GoOn();
    const uint32_t cross = EbkCodeNode::kLeavesGraph | EbkCodeNode::kCrossCall;
    const bool crossCall = (code->Flags() & cross) == cross && !code->Instruction()->IsUnconditionalJump();
    if (!code->Instruction()->IsCall() && !crossCall) return GoOn();
    EbkLabelNode* destination = EbkDestinationNode(*code);
    if (crossCall && destination && destination->Graph()->KeepCallMark()) return GoOn();
    EbkCodeNode* ret = NextCode(*code);
    if (!ret || !ret->Instruction()->EndsFlowHere(ret, false)) return GoOn();
    if (!handler_.TailJumpAt(code, ret)) return GoOn();
    code->AddFlags(EbkCodeNode::kEndsFlow);
    code->RefreshSpan();
    if (ret->Flags() & EbkCodeNode::kLocalReturn) code->AddFlags(EbkCodeNode::kLocalReturn);
    handler_.MoveOutlineSyncNodesForTailCall(*code, *ret, GroupGraphs());
    handler_.MergeTailCallBacktrace(*ret, *code, GroupGraphs());
    handler_.MoveOutlinePointsForTailCall(*code, *ret);
    Remove(ret);
    return GoOn();
  }

  // The graphs of this graph's group, in module order.
  std::vector<EbkGraph*> GroupGraphs() const {
    const EbkGraphGroup* group = handler_.Owner() ? handler_.Owner()->GraphOrder().FindGroup(&graph_) : nullptr;
    return group ? group->layout : std::vector<EbkGraph*>{&graph_};
  }

  Step RepeatedFlowEnd(EbkNode* node) {
    EbkCodeNode* code = node->AsCodeNode();
    // The flow into the label needs a slot of the code node's two.
    if (!code || code->Instruction()->IsCall() || !(code->EndsBlock() || code->Instruction()->IsSpecialFlow()) ||
        code->SuccessorCount() >= 2)
      return GoOn();
    EbkObjectNode* next = code->NextObjectNode();
    EbkNode* target = next ? PastLabels(handler_, next) : nullptr;
    EbkCodeNode* same = target ? target->AsCodeNode() : nullptr;
    if (!same || same == code || !same->EndsBlock() ||
        !handler_.InstrEquals(&graph_, &graph_, code, same, *code->Instruction(), *same->Instruction()))
      return GoOn();
    RemoveRepeatedReturnPoints(*code, *same);
    EbkNode* before = code->Previous();
    code->AddFlow(next);
    Remove(code);
    return RestartAt(before ? before->Next() : graph_.First());
  }

  // The outline return points before the dropped flow end that the kept one has too.
  void RemoveRepeatedReturnPoints(EbkCodeNode& dropped, EbkCodeNode& kept) {
    std::vector<EbkOutlineReturnPointSyncNode*> keptPoints;
    for (EbkNode* at = kept.Previous(); at && !at->AsObjectNode(); at = at->Previous())
      if (EbkOutlineReturnPointSyncNode* point = at->AsOutlineReturnPointSyncNode()) keptPoints.push_back(point);
    for (EbkNode* at = dropped.Previous(); at && !at->AsObjectNode();) {
      EbkNode* previous = at->Previous();
      if (EbkOutlineReturnPointSyncNode* point = at->AsOutlineReturnPointSyncNode())
        for (EbkOutlineReturnPointSyncNode* other : keptPoints)
          if (point->SameOutlinePoint(*other)) {
            graph_.RemoveNode(point);
            break;
          }
      at = previous;
    }
  }

  EbkCrossCallHandler& handler_;
  EbkGraph& graph_;
  bool& changed_;
};

}  // namespace

bool EbkCrossCallHandler::RemoveUnneededBranches(EbkGraph& graph) {
  if (!(graph.OptionFlags() & Flags::kBranchCleanUp) || graph.PassDone(Flags::kBranchCleanUp)) return false;
  bool changed = ForceRemoveLabels(graph);
  changed = RemoveUnreachableCode(graph, false) || changed;
  graph.KeepFlows();
  BranchScan(*this, graph, changed).Run();
  graph.ReleaseFlows();
  // Only a run that found nothing to do may spare the next one its work.
  if (!changed) graph.SetPassDone(Flags::kBranchCleanUp);
  return changed;
}
