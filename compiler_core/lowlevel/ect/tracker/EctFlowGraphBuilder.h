// Builds the flow graph of one function's code graph: cuts the node chain into partitions at
// labels and after flow-of-control instructions, marks each with two hooks, joins labels that
// stand together, decides whether the returns need a separate exit block, and connects the
// blocks by the instructions' flows.
#pragma once

#include <memory>

class EbkGraph;
class EctFlowGraph;
class EctFlowRules;

namespace EctFlowGraphBuilder {

std::unique_ptr<EctFlowGraph> Build(EbkGraph& graph, EctFlowRules& rules);

}  // namespace EctFlowGraphBuilder
