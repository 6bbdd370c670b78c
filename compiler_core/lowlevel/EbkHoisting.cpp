// Hoisting: the instructions both successors of a conditional branch begin with are done
// once, in front of the branch. The handler decides which instructions are equal and whether
// one may move above the branch at all; a call-point or return-point sync node ends what may
// move, and so does a label that other branches reach.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkOptimizationHandler.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <vector>

namespace {

bool IsFlowChanging(const EbkCodeNode& node) {
  const EbkInstruction& instruction = *node.Instruction();
  if (node.EndsFlow()) return true;
  if (instruction.StopsFallThrough() || instruction.StopsFallThroughBefore() || instruction.StopsFallThroughAfter())
    return true;
  return instruction.IsCall() && !instruction.FallsThrough();
}

bool IsPoint(const EbkNode& node) {
  const EbkSyncNode* sync = node.AsSyncNode();
  return sync && (sync->MarksCall() || sync->MarksReturn());
}

// The node after `node` with sync nodes passed over; `point` tells whether a call or return
// point was among them.
EbkNode* NextPastSyncs(const EbkNode* node, bool& point) {
  EbkNode* next = node->Next();
  for (; next && next->AsSyncNode(); next = next->Next()) point = point || IsPoint(*next);
  return next;
}

// The run of equal code both successors begin with.
struct Run {
  EbkCodeNode* firstA = nullptr;
  EbkCodeNode* firstC = nullptr;
  EbkNode* stopA = nullptr;
  EbkNode* stopC = nullptr;
  uint32_t count = 0;
  bool flowChanging = false;
};

// Removes the code node with the sync and comment nodes in front of it; answers the next code
// node.
EbkNode* RemoveHead(EbkGraph& graph, EbkNode* node) {
  while (node && !node->AsCodeNode()) node = node->Next();
  if (!node) return nullptr;
  while (node->Previous() && (node->Previous()->AsSyncNode() || node->Previous()->AsCommentNode()))
    graph.RemoveNode(node->Previous());
  EbkNode* next = node->Next();
  graph.RemoveNode(node);
  return next;
}

}  // namespace

EbkNode* EbkCrossCallHandler::HoistingStart(EbkNode* node) {
  if (!node || !node->AsLabelNode()) return node;
  if (node->PredecessorCount() != 1) return nullptr;
  if (!node->PreviousObjectNode() && node->Graph()->Kind() == EbkGraph::kFunction) return nullptr;
  while (node && node->AsLabelNode()) {
    if (node->SuccessorCount() != 1) MsConsole::Instance().InternalError("EbkCrossCallhandler::Hoisting", "bad lab fc 1");
    node = node->Successor(0);
  }
  return node;
}

bool EbkCrossCallHandler::Hoisting(EbkGraph& graph) {
  if (!(graph.OptionFlags() & EbkOptimizationHandler::kHoisting) || graph.PassDone(EbkOptimizationHandler::kHoisting))
    return false;
  if (modulePassesRan_) FatalGeneralError("Trying to run hoisting after module optimizations");
  const bool noFlowChanges = (graph.OptionFlags() & EbkOptimizationHandler::kUnreachableCode) != 0;
  bool changed = ForceRemoveLabels(graph);
  bool flowChangingHoisted = false;
  for (EbkNode* node = graph.First(); node; node = node->Next()) {
    graph.BuildFlow(true);
    EbkCodeNode* branch = node->AsCodeNode();
    if (!branch || (branch->Flags() & EbkCodeNode::kLeavesGraph) || !branch->Instruction()->IsConditionalBranch() ||
        branch->SuccessorCount() != 2 || branch->Successor(0) == branch->Successor(1))
      continue;
    EbkNode* startA = HoistingStart(branch->Successor(0));
    EbkNode* startC = HoistingStart(branch->Successor(1));
    if (!startA || !startC || !startA->AsCodeNode()) continue;
    Run run;
    run.firstA = startA->AsCodeNode();
    run.firstC = startC->AsCodeNode();
    EbkNode* a = startA;
    EbkNode* c = startC;
    while (a && c && a->AsCodeNode() && c->AsCodeNode()) {
      EbkCodeNode& codeA = *a->AsCodeNode();
      EbkCodeNode& codeC = *c->AsCodeNode();
      if (!InstrEquals(&graph, &graph, &codeA, &codeC, *codeA.Instruction(), *codeC.Instruction()) ||
          !AttachedSetsEqual(codeA, codeC) || codeA.Instruction()->IsBranch() || VetoHoisting(branch, &codeA))
        break;
      if (IsFlowChanging(codeA)) {
        if (noFlowChanges) break;
        run.flowChanging = true;
      }
      ++run.count;
      bool point = false;
      EbkNode* nextA = NextPastSyncs(a, point);
      EbkNode* nextC = NextPastSyncs(c, point);
      if (point) {
        a = a->Next();
        c = c->Next();
        break;
      }
      a = nextA;
      c = nextC;
    }
    if (run.count == 0) continue;
    run.stopA = a;
    run.stopC = c;
    NotifyHoisted(run.firstA, run.stopA ? run.stopA->Previous() : graph.Last(), run.firstC,
                  run.stopC ? run.stopC->Previous() : graph.Last());
    graph.StartPatchingAt(branch, true);
    uint32_t copied = 0;
    for (EbkNode* at = run.firstA; copied < run.count; at = at->Next())
      if (at->AsCodeNode()) {
        graph.InsertNode(at->Clone());
        ++copied;
      }
    graph.StopPatching();
    EbkNode* headA = run.firstA;
    EbkNode* headC = run.firstC;
    for (uint32_t removed = 0; removed < run.count; ++removed) {
      headA = RemoveHead(graph, headA);
      headC = RemoveHead(graph, headC);
    }
    flowChangingHoisted = flowChangingHoisted || run.flowChanging;
    changed = true;
  }
  const uint32_t cleanUp = EbkOptimizationHandler::kUnreachableCode | EbkOptimizationHandler::kBranchCleanUp;
  if (flowChangingHoisted && (graph.OptionFlags() & cleanUp) && !graph.PassDone(EbkOptimizationHandler::kUnreachableCode))
    changed = RemoveUnreachableCode(graph, false) || changed;
  graph.SetPassDone(EbkOptimizationHandler::kHoisting);
  return changed;
}

bool EbkCrossCallHandler::TailJumpAt(EbkCodeNode* call, EbkCodeNode* ret) {
  EbkNode* before = call->Previous();
  while (before && (before->AsCommentNode() || before->AsOutlineCallPointSyncNode() ||
                    before->AsBacktraceReturnPointSyncNode()))
    before = before->Previous();
  EbkGraph* graph = call->Graph();
  graph->StartPatchingAt(before, false);
  const bool made = MakeTailJump(graph, call, ret);
  graph->StopPatching();
  return made;
}
