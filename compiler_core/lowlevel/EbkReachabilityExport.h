// Walking a solved graph once more, run by run with the solved states, to act on what each
// node is reached by: the exporter interfaces, the walk, and the exporter that removes the
// sync nodes no outline reaches.
#pragma once

#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkReachability.h"

#include <vector>

template <class State>
class EbkDataflowExporter {
public:
  virtual ~EbkDataflowExporter() = default;
  // Null state: the node lies in a run the solver never reached.
  virtual void ExportNode(const State* state, EbkNode& node) = 0;
};

template <class S>
class EbkPerOutlineDataflowExporter : public EbkDataflowExporter<EbkPerOutlineDataflowState<S>> {
public:
  void ExportNode(const EbkPerOutlineDataflowState<S>* state, EbkNode& node) final {
    if (!state) return;
    if (state->outlines.empty()) {
      ExportEmpty(node);
      return;
    }
    for (const auto& [outline, outlineState] : state->outlines) ExportOutline(outline, outlineState, node);
  }
  virtual void ExportOutline(EbkOutline* outline, const S& state, EbkNode& node) = 0;
  virtual void ExportEmpty(EbkNode&) {}
};

// The run ends are tested after the exporter has seen a node, so nodes it inserts directly
// after the current one are walked too.
template <class State>
void Export(const EbkDataflowForward<State>& analyzer, EbkDataflowExporter<State>& exporter) {
  for (EbkNode* node = analyzer.Graph().First(); node; node = node->Next()) {
    const State* in = analyzer.InState(node);
    std::unique_ptr<State> state = in ? analyzer.Copy(*in) : nullptr;
    for (;;) {
      exporter.ExportNode(state.get(), *node);
      if (state) analyzer.Transfer(*state, *node);
      if (EbkNode::EndsBlock(*node)) break;
      node = node->Next();
    }
  }
}

// Queues the sync nodes at which no outline is live, and removes them afterwards.
class EbkDiscardingExporter final : public EbkPerOutlineDataflowExporter<EbkSyncReachabilityOutlineState> {
public:
  void ExportOutline(EbkOutline*, const EbkSyncReachabilityOutlineState&, EbkNode&) override {}
  void ExportEmpty(EbkNode& node) override;
  // Removes the queued nodes, the last queued first; answers how many.
  size_t RemoveQueued();

private:
  std::vector<EbkNode*> queue_;
};

// Solves the sync reachability of the graph and removes every sync node no outline reaches,
// also in code nothing reaches; backtrace return points stay. Answers how many went.
size_t DiscardUnreachedSyncNodes(EbkGraph& graph);
