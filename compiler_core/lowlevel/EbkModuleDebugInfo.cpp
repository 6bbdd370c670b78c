// The module's debug-information step.
#include "compiler_core/lowlevel/EbkModuleDebugInfo.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkReachabilityExport.h"
#include "compiler_core/lowlevel/EbkReturnLabels.h"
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

namespace {

// Each graph is solved and exported again while its exporter says its outline information may
// still move. A pass that adds nothing to the module record leaves the next one the same work,
// so the list also ends when a pass changed nothing.
template <class Exporter>
size_t RunWorklist(EbkModuleOutlineRecord& record, const std::vector<EbkGraph*>& graphs) {
  std::vector<EbkGraph*> worklist = graphs;
  size_t solves = 0;
  while (!worklist.empty()) {
    record.changed = false;
    std::vector<EbkGraph*> again;
    for (EbkGraph* graph : worklist) {
      EbkStatementsReachabilityAnalyzer analyzer(*graph);
      analyzer.Solve();
      ++solves;
      Exporter exporter(record, *graph);
      Export(analyzer, exporter);
      if (exporter.Changed()) again.push_back(graph);
    }
    if (!record.changed) break;
    worklist = std::move(again);
  }
  return solves;
}

}  // namespace

size_t ModuleDebugInfo(EbkGraphOrder& order) {
  const std::vector<EbkGraph*> graphs = order.DistinctGraphs();
  EbkModuleOutlineRecord record(order);
  const size_t solves = RunWorklist<EbkUpdateOutlineInformationExporter>(record, graphs);
  for (EbkGraph* graph : graphs) RemoveEmptyCallPointPairs(*graph);
  for (EbkGraph* graph : graphs) DiscardUnreachedSyncNodes(*graph);
  for (EbkGraph* graph : graphs) EbkCollectReturnLabels(record, *graph);
  RunWorklist<EbkReturnLabelHandler>(record, graphs);
  for (EbkGraph* graph : graphs) EbkWriteOutlineRecords(record, *graph);
  return solves;
}
