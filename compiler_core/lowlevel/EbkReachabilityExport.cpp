// The exporter that removes the sync nodes no outline reaches.
#include "compiler_core/lowlevel/EbkReachabilityExport.h"

#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

// Queues sync nodes whose state lists no outline while the solved graph is walked, then removes
// them. Removal waits because Export still calls Next() on a node after showing it, so unlinking
// one earlier could break the walk.
void EbkDiscardingExporter::ExportEmpty(EbkNode& node) {
  if (node.AsSyncNode() && !node.AsBacktraceReturnPointSyncNode()) queue_.push_back(&node);
}

size_t EbkDiscardingExporter::RemoveQueued() {
  size_t removed = queue_.size();
  for (auto node = queue_.rbegin(); node != queue_.rend(); ++node) (*node)->Graph()->RemoveNode(*node);
  queue_.clear();
  return removed;
}

size_t DiscardUnreachedSyncNodes(EbkGraph& graph) {
  EbkSyncReachabilityAnalyzer analyzer(graph);
  analyzer.Solve();
  EbkDiscardingExporter exporter;
  Export(analyzer, exporter);
  return exporter.RemoveQueued();
}
