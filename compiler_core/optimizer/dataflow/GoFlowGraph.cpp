// Taking the edges of the block list: successors in the order the closing jumps give them,
// predecessors in the order their blocks stand in the list.
#include "compiler_core/optimizer/dataflow/GoFlowGraph.h"

#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"

#include <utility>

GoFlowGraph::GoFlowGraph(std::vector<int32_t> order, int32_t numberCount)
    : order_(std::move(order)), successors_(numberCount), predecessors_(numberCount) {}

void GoFlowGraph::AddEdge(int32_t from, int32_t to) {
  successors_[from].push_back(to);
  predecessors_[to].push_back(from);
}

GoFlowGraph GoFlowGraph::OfBlocks(const GoBasicBlock* first, int32_t numberCount) {
  std::vector<int32_t> order;
  for (const GoBasicBlock* block = first; block; block = block->NextBlock()) order.push_back(block->Number());
  GoFlowGraph graph(std::move(order), numberCount);
  for (const GoBasicBlock* block = first; block; block = block->NextBlock())
    for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* next = it.Current(); it.Next())
      graph.AddEdge(block->Number(), next->Number());
  return graph;
}
