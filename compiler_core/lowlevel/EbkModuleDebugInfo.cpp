// The module's debug-information step.
#include "compiler_core/lowlevel/EbkModuleDebugInfo.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphEmission.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkReachabilityExport.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// A call the debugger steps over: a plain call of this graph or a call into shared code.
bool EndsCallPointScan(const EbkNode& node) {
  const EbkCodeNode* code = node.AsCodeNode();
  if (!code || !code->Instruction()->IsCall()) return false;
  const uint32_t cross = EbkCodeNode::kLeavesGraph | EbkCodeNode::kCrossCall;
  const uint32_t flags = code->Flags() & cross;
  return flags == 0 || (flags == cross && !code->Instruction()->IsUnconditionalJump());
}

EbkNode* MatchingReturnPoint(const EbkCallPointSyncNode& call) {
  for (EbkNode* node = call.Next(); node; node = node->Next()) {
    if (EndsCallPointScan(*node)) return nullptr;
    const EbkReturnPointSyncNode* back = node->AsReturnPointSyncNode();
    if (back && back->Outline() == call.Outline()) return node;
  }
  return nullptr;
}

}  // namespace

size_t RemoveEmptyCallPointPairs(EbkGraph& graph) {
  size_t removed = 0;
  for (EbkNode* node = graph.First(); node;) {
    EbkNode* next = node->Next();
    const EbkCallPointSyncNode* call = node->AsCallPointSyncNode();
    if (EbkNode* back = call ? MatchingReturnPoint(*call) : nullptr) {
      if (next == back) next = back->Next();
      graph.RemoveNode(back);
      graph.RemoveNode(node);
      ++removed;
    }
    node = next;
  }
  return removed;
}

bool SharesCode(EbkGraph& graph) {
  if (graph.Kind() != EbkGraph::kFunction || graph.FallsIntoNext()) return true;
  for (EbkNode* node = graph.First(); node; node = node->Next()) {
    if (node->AsOutlinePointSyncNode()) return true;
    const EbkCodeNode* code = node->AsCodeNode();
    if (code && (code->Flags() & EbkCodeNode::kLeavesGraph)) return true;
  }
  return graph.FirstObjectNode() && GraphFallsThrough(graph);
}

void ModuleDebugInfo(EbkGraphOrder& order) {
  const std::vector<EbkGraph*>& graphs = order.DistinctGraphs();
  // Without shared code every outline is its own graph's: the outline update, the return
  // labels and the outline records have nothing to do, and each graph would leave their
  // worklists after its first solve.
  for (EbkGraph* graph : graphs)
    if (SharesCode(*graph)) FatalGeneralError("EbkUpdateOutlineInformationExporter: not built yet");
  for (EbkGraph* graph : graphs) RemoveEmptyCallPointPairs(*graph);
  for (EbkGraph* graph : graphs) DiscardUnreachedSyncNodes(*graph);
}
