// The graph a tail shared by several functions moves into, entered by a jump from each place
// the tail was, and the module pass that makes such graphs group by group.
#include "compiler_core/lowlevel/BtBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkCrossJumpGroup.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkInstructionHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkOptimizationHandler.h"
#include "compiler_core/lowlevel/EbkSequenceMatcher.h"
#include "compiler_core/lowlevel/EbkTailCallBacktrace.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <vector>

namespace {

// Shared code entered by jumps: the call-frame analysis follows each jumping function's
// thread into it.
constexpr int32_t kTailGraphKind = 3;

std::vector<EbkNode*> Range(EbkNode* first, EbkNode* last) {
  std::vector<EbkNode*> nodes;
  for (EbkNode* node = first; node; node = node == last ? nullptr : node->Next()) nodes.push_back(node);
  return nodes;
}

// A jump to `entry` in front of the tail that starts at `first`.
void JumpInstead(EbkHandler& owner, EbkNode* first, EbkGraph& tail, EbkLabel* entry) {
  EbkGraph& graph = *first->Graph();
  graph.StartPatchingAt(first, true);
  EbkCodeNode* jump = graph.EmitInstruction(owner.Instructions()->MakeUncondJump(&graph, &tail, entry));
  jump->AddFlags(EbkCodeNode::kLeavesGraph);
  graph.StopPatching();
}

// The copy's code nodes are merged into the moved ones, in order, and the copy goes (its
// labels are entered from inside it alone).
void MergeInto(const std::vector<EbkNode*>& copy, EbkNode* moved) {
  for (EbkNode* node : copy) {
    EbkCodeNode* code = node->AsCodeNode();
    if (!code) continue;
    while (moved && !moved->AsCodeNode()) moved = moved->Next();
    if (!moved) break;
    moved->AsCodeNode()->MergeFrom(*code);
    moved = moved->Next();
  }
  for (EbkNode* node : copy) node->Graph()->RemoveNode(node);
}

// The entry runs under the records the replaced copy ran under, and for the threads of the
// graph it was in.
void Enter(EbkHandler& owner, EbkLabelNode& entry, EbkNode& copyStart) {
  const EbkReturnPointSet records = EbkCollectReturnPointsBefore(copyStart);
  entry.Rows().insert(records.begin(), records.end());
  owner.Backtrace().ShareCode(*entry.Label(), *copyStart.Graph());
}

void Rebuild(EbkGraph& graph) {
  graph.ClearCaches();
  graph.BuildFlow(true);
}

}  // namespace

EbkGraph* EbkCrossJumpGroup::CreateTailGraph(const Candidate& candidate) {
  handler_.NoteTailGraphCreated(candidate.startA, candidate.endA, candidate.startB, candidate.endB);
  EbkHandler& owner = *handler_.Owner();
  EbkGraph& graphA = *candidate.startA->Graph();
  EbkGraph& graphB = *candidate.startB->Graph();
  auto* tail = new EbkGraph(graphA, kTailGraphKind, nullptr);
  tail->SetDone(true);
  auto* label = new EbkLabel(0);
  label->EnsureSymbol(tail->Name(), owner.Output());
  EbkLabelNode* entry = tail->EmitLabel(label);
  label->AddFlags(EbkLabel::kKept);
  Enter(owner, *entry, *candidate.startA);
  Enter(owner, *entry, *candidate.startB);
  const std::vector<EbkNode*> copyB = Range(candidate.startB, candidate.endB);
  JumpInstead(owner, candidate.startA, *tail, label);
  for (EbkNode* node : Range(candidate.startA, candidate.endA)) node->ClearFlows();
  tail->MoveNodes(graphA, candidate.startA, candidate.endA->Next(), nullptr);
  JumpInstead(owner, candidate.startB, *tail, label);
  MergeInto(copyB, entry->Next());
  Rebuild(graphA);
  Rebuild(graphB);
  Rebuild(*tail);
  if (graphA.KeepCallMark() || graphB.KeepCallMark()) tail->SetKeepCallMark(true);
  return tail;
}

bool EbkCrossJumpGroup::RedirectTail(EbkGraph& tail, EbkCodeNode* end) {
  EbkObjectNode* last = tail.LastObjectNode();
  EbkObjectNode* first = tail.FirstObjectNode();
  EbkLabelNode* entry = first ? first->AsLabelNode() : nullptr;
  if (!entry || !last || !last->AsCodeNode()) return false;
  InterSequenceMatcher matcher(end, last, handler_);
  if (!matcher.Found()) return false;
  Candidate match{matcher.ByteSize(), matcher.Count(), end, last->AsCodeNode(), matcher.StartA(), matcher.EndA(),
                  matcher.StartB(), matcher.EndB()};
  // Only a copy of the whole moved tail jumps in: the shared code is entered at its start.
  if (!TrimToMovable(match) || match.startB != entry->NextObjectNode() || match.endB != last) return false;
  handler_.NoteTailRedirected(match.startB, match.endB, match.startA, match.endA);
  const std::vector<EbkNode*> copy = Range(match.startA, match.endA);
  EbkGraph& graph = *end->Graph();
  Enter(*handler_.Owner(), *entry, *match.startA);
  JumpInstead(*handler_.Owner(), match.startA, tail, entry->Label());
  MergeInto(copy, entry->Next());
  Rebuild(graph);
  Rebuild(tail);
  if (graph.KeepCallMark()) tail.SetKeepCallMark(true);
  return true;
}

bool EbkCrossCallHandler::ModuleCrossJump(EbkInterproceduralCrossJumpHelper& plugin) {
  using Flags = EbkOptimizationHandler;
  GePhaseTimer timer("Module Lowlevel Crossjump");
  if (!Flags::TestFlags(Flags::kCrossJump)) return false;
  SetModulePassesRan();
  const uint32_t saved = Flags::Flags();
  Flags::MaskFlags(EbkCrossJumpGroup::kOptionMask);
  SetCrossJumpRan();
  EbkHandler& owner = *Owner();
  owner.Backtrace().RefreshModule(owner.GraphOrder());
  bool changed = false;
  // Graphs made by a group join the module order behind the list walked.
  std::vector<std::vector<EbkGraph*>> groups;
  for (const auto& group : owner.GraphOrder().GroupList()) groups.push_back(group->layout);
  for (const std::vector<EbkGraph*>& layout : groups) {
    bool groupChanged = false;
    {
      EbkCrossJumpGroup group(*this, EbkCrossJumpGroup::kOptionMask);
      for (EbkGraph* graph : layout)
        if ((graph->OptionFlags() & EbkGraph::kCrossJumpFlag) &&
            (graph->Kind() != EbkGraph::kFunction || graph->FunctionClass() != 3))
          group.AddGraph(*graph);
      groupChanged = group.Run(plugin);
    }
    changed = changed || groupChanged;
    if (groupChanged) owner.Backtrace().RefreshModule(owner.GraphOrder());
  }
  for (const auto& group : owner.GraphOrder().GroupList())
    for (EbkGraph* graph : group->layout) {
      graph->ClearCaches();
      RemoveBranchesFully(*graph);
    }
  if (!Flags::TestFlags(Flags::kModulePasses) || !Flags::TestFlags(Flags::kNoJoinFallThrough)) JoinAllFallThrough();
  Flags::SetFlags(saved);
  return changed;
}
