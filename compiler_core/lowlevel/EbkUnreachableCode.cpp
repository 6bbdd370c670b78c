// The parts of the branch clean-up that only delete: code no flow reaches, branches to the
// label right after them, and subroutine pieces nobody can enter by name; and the per-graph
// clean-up loop that runs them with the branch rewriting.
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCleanUpQueries.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphEmission.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkOptimizationHandler.h"

#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using Flags = EbkOptimizationHandler;

bool IsSubroutine(const EbkGraph& graph) { return graph.Kind() == 2 || graph.Kind() == 3; }

// A subroutine piece is entered from its start only when the piece before it runs into it.
bool StartIsEntered(EbkGraph& graph) {
  if (!IsSubroutine(graph)) return true;
  EbkHandler* owner = graph.Owner();
  if (!owner || !owner->GraphOrder().FindGroup(&graph)) return false;
  EbkGraph* previous = owner->GraphOrder().PreviousGraphInGroup(&graph);
  return previous && GraphFallsThrough(*previous);
}

bool IsKept(const EbkNode& node) {
  const EbkLabelNode* label = node.AsLabelNode();
  return label && (label->Label()->Flags() & EbkLabel::kKept);
}

// Every object node a flow reaches from the roots; the set is asked, never walked.
std::unordered_set<const EbkNode*> Reached(EbkGraph& graph, EbkObjectNode* start) {
  std::unordered_set<const EbkNode*> reached;
  std::vector<EbkNode*> work;
  auto reach = [&](EbkNode* node) {
    if (reached.insert(node).second) work.push_back(node);
  };
  if (StartIsEntered(graph)) reach(start);
  for (EbkNode* node = start; node; node = node->NextObjectNode())
    if (IsKept(*node)) reach(node);
  while (!work.empty()) {
    EbkNode* node = work.back();
    work.pop_back();
    for (uint32_t index = 0; index < node->SuccessorCount(); ++index) reach(node->Successor(index));
  }
  return reached;
}

bool HoldsKeptLabel(const EbkGraph& graph) {
  for (EbkNode* node = graph.First(); node; node = node->Next())
    if (IsKept(*node)) return true;
  return false;
}

}  // namespace

bool EbkCrossCallHandler::RemoveUnreachableCode(EbkGraph& graph, bool forced) {
  if (!forced && !(graph.OptionFlags() & (Flags::kUnreachableCode | Flags::kBranchCleanUp))) return false;
  if (graph.PassDone(Flags::kUnreachableCode)) return false;
  graph.BuildFlow(true);
  MsConsole::Instance().CheckStopRequest();
  EbkObjectNode* start = graph.FirstObjectNode();
  if (!start) return false;
  const std::unordered_set<const EbkNode*> reached = Reached(graph, start);
  bool changed = false;
  for (EbkNode* node = start; node;) {
    EbkObjectNode* object = node->AsObjectNode();
    if (!object) {
      node = node->Next();
      continue;
    }
    if (!reached.count(object)) {
      EbkObjectNode* last = object;
      for (EbkObjectNode* next = last->NextObjectNode(); next && !reached.count(next); next = next->NextObjectNode())
        last = next;
      EbkNode* resume = last->NextObjectNode();
      for (EbkNode* at = object;;) {
        EbkNode* following = at->Next();
        const bool end = at == last;
        graph.RemoveNodeAndFlows(at);
        if (end) break;
        at = following;
      }
      changed = true;
      node = resume;
      continue;
    }
    EbkCodeNode* code = object->AsCodeNode();
    EbkLabelNode* next = code ? EbkBranchToNextLabel(*code) : nullptr;
    if (next && !next->Label()->EntryOf()) {
      graph.RemoveNode(code);
      changed = true;
      node = next;
      continue;
    }
    node = node->Next();
  }
  // Only a run that found nothing to do may spare the next one its work.
  if (!changed) graph.SetPassDone(Flags::kUnreachableCode);
  return changed;
}

bool EbkCrossCallHandler::RemoveJumpsToNext(EbkGraph& graph) {
  graph.BuildFlow(true);
  bool removed = false;
  for (EbkNode* node = graph.First(); node;) {
    EbkCodeNode* code = node->AsCodeNode();
    if (!code || !EbkBranchToNextLabel(*code)) {
      node = node->Next();
      continue;
    }
    node = code->Next();
    graph.RemoveNode(code);
    removed = true;
  }
  if (removed) ForceRemoveLabels(graph);
  return removed;
}

bool EbkCrossCallHandler::DropDeadGraphPieces(EbkGraphGroup& group) {
  EbkHandler* owner = Owner();
  if (!owner) return false;
  EbkGraphOrder& order = owner->GraphOrder();
  // Each dropped piece and the graph that followed it when it went.
  std::vector<std::pair<EbkGraph*, EbkGraph*>> dropped;
  const std::vector<EbkGraph*> layout = group.layout;
  for (EbkGraph* graph : layout) {
    // The module steps go on walking the group: its last graph stays.
    if (!IsSubroutine(*graph) || HoldsKeptLabel(*graph) || group.layout.size() == 1) continue;
    dropped.emplace_back(graph, order.NextGraphInGroup(graph));
    order.RemoveGraph(graph);
    owner->Retire(graph);
  }
  if (dropped.empty()) return false;
  // A piece that followed a dropped one may be gone too: links go on to what survives.
  std::map<const EbkGraph*, EbkGraph*> survivor;
  for (auto& [graph, next] : dropped) survivor[graph] = next;
  auto surviving = [&](EbkGraph* graph) {
    for (auto found = survivor.find(graph); graph && found != survivor.end(); found = survivor.find(graph))
      graph = found->second;
    return graph;
  };
  for (EbkGraph* graph : order.AllGraphs())
    for (auto& [gone, next] : dropped) graph->ReplaceGraphLink(gone, surviving(next));
  return true;
}

void EbkCrossCallHandler::DropDeadGraphPiecesInModule() {
  EbkHandler* owner = Owner();
  if (!owner) return;
  std::vector<EbkGraphGroup*> groups;
  for (const auto& group : owner->GraphOrder().GroupList()) groups.push_back(group.get());
  for (EbkGraphGroup* group : groups) DropDeadGraphPieces(*group);
}

bool EbkCrossCallHandler::ProcessGraph(EbkGraph& graph) {
  bool changed = false;
  for (;;) {
    changed = RemoveJumpsToNext(graph) || changed;
    if (!RemoveUnneededBranches(graph)) return changed;
    changed = true;
  }
}
