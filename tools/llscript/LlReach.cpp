// The printed reachability of sync points: for every node of a graph, after it, the sync nodes
// of each live outline that were passed last (by node number), or that no flow reaches it.
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkOutline.h"
#include "compiler_core/lowlevel/EbkReachability.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "tools/llscript/LlScript.h"

#include <memory>
#include <ostream>
#include <unordered_map>

namespace {

template <class Analyzer>
void PrintStates(EbkGraph& graph, std::ostream& out) {
  graph.BuildFlow(true);
  Analyzer analyzer(graph);
  analyzer.Solve();
  std::unordered_map<const EbkNode*, int> numbers;
  int number = 0;
  for (EbkNode* node = graph.First(); node; node = node->Next()) numbers[node] = ++number;
  out << "reach " << graph.Name() << " passes " << analyzer.Passes() << "\n";
  std::unique_ptr<typename Analyzer::State> state;
  bool runStart = true;
  for (EbkNode* node = graph.First(); node; node = node->Next()) {
    if (runStart) state.reset();
    if (const auto* in = analyzer.InState(node)) state = analyzer.Copy(*in);
    out << "  " << numbers[node];
    if (!state) {
      out << " unreached\n";
    } else {
      analyzer.Transfer(*state, *node);
      if (state->outlines.empty()) out << " none";
      for (const auto& [outline, live] : state->outlines) {
        out << " outline " << outline->Number() << ":";
        for (const EbkSyncWithOutlineNode* sync : live.Nodes()) out << " " << numbers[sync];
      }
      out << "\n";
    }
    runStart = EbkNode::EndsBlock(*node);
  }
}

}  // namespace

void LlPrintReachability(EbkGraph& graph, bool statementsOnly, std::ostream& out) {
  if (statementsOnly)
    PrintStates<EbkStatementsReachabilityAnalyzer>(graph, out);
  else
    PrintStates<EbkSyncReachabilityAnalyzer>(graph, out);
}
