// Branch sizing inside one graph: every branch starts at its shortest span and grows until it
// reaches its destination. Spans only grow, so the iteration ends; a backward branch sees the
// growth of the branches between its destination and itself in the same iteration, a forward
// branch in the next one.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"

#include <map>

namespace {

const char* const kCalcRealJumps = "EbkCrossCallHandler::CalcRealJumps";

// The node a branch of the graph goes to, which must be in the graph.
const EbkNode& DestinationNode(const EbkCodeNode& branch, const EbkGraph& graph) {
  const EbkLabel* label = branch.Instruction()->Destination();
  const EbkLabelNode* node = label ? label->Node() : nullptr;
  if (!node || node->Container() != &graph)
    MsConsole::Instance().InternalError(kCalcRealJumps, "branch to a label outside its graph");
  return *node;
}

// One walk over the graph's branches; whether any grew.
bool GrowOutOfRange(EbkGraph& graph) {
  // Position before this walk -> growth in this walk.
  std::map<int32_t, int16_t> growth;
  bool changed = false;
  for (EbkNode* node = graph.First(); node; node = node->Next()) {
    EbkCodeNode* branch = node->AsCodeNode();
    if (!branch || !branch->IsBranchNode()) continue;
    const EbkNode& destination = DestinationNode(*branch, graph);
    const EbkDistance distance = branch->DistanceTo(destination);
    int32_t reach = distance.distance;
    if (distance.backward)
      for (auto at = growth.lower_bound(destination.Position().address); at != growth.end(); ++at) reach -= at->second;
    const uint32_t span = branch->Size();
    if (!branch->Instruction()->IsOutOfRange(reach, span)) continue;
    const uint32_t next = branch->Instruction()->NextSpan(span);
    if (next == span) MsConsole::Instance().InternalError(kCalcRealJumps, "Jump size optimization will not terminate!");
    branch->SetSpan(next);
    growth[branch->NodePosition()] = static_cast<int16_t>(next - span);
    changed = true;
  }
  return changed;
}

}  // namespace

void EbkCrossCallHandler::CalcRealJumps(EbkGraph& graph) {
  for (EbkNode* node = graph.First(); node; node = node->Next()) {
    EbkCodeNode* branch = node->AsCodeNode();
    if (!branch || !branch->IsBranchNode()) continue;
    branch->SetSpan(branch->Instruction()->ShortestSpan());
    graph.ClearCaches();
  }
  graph.BuildFlow(true);
  while (GrowOutOfRange(graph)) {
    graph.ClearCaches();
    graph.ComputePositions(0);
  }
}

EbkNode* EbkCrossCallHandler::SkipLabels(EbkNode* node) {
  while (node && node->AsLabelNode()) {
    if (node->SuccessorCount() != 1) MsConsole::Instance().InternalError("CrossCallHandler()->SkipLabels()", "bad lab fc 1");
    node = node->Successor(0);
  }
  return node;
}
