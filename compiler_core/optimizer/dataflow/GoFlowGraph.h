// The edges of a function's blocks by block number, taken once per data-flow computation so
// that the solvers' passes walk plain arrays instead of the jumps that close each block.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class GoBasicBlock;

class GoFlowGraph {
public:
  GoFlowGraph() = default;
  // The blocks chained from `first` in list order with their successors; `numberCount` is one
  // above the largest block number (every per-block array of the data flow has that size).
  static GoFlowGraph OfBlocks(const GoBasicBlock* first, int32_t numberCount);

  // A graph of `numberCount` numbers whose blocks, in list order, are `order`; edges follow.
  GoFlowGraph(std::vector<int32_t> order, int32_t numberCount);
  // Adds the edge from `from` to `to`; the edges of one block keep the order they came in.
  void AddEdge(int32_t from, int32_t to);

  // The block numbers in list order.
  const std::vector<int32_t>& Order() const { return order_; }
  int32_t NumberCount() const { return static_cast<int32_t>(successors_.size()); }
  int32_t First() const { return order_.empty() ? 0 : order_.front(); }
  int32_t Last() const { return order_.empty() ? 0 : order_.back(); }
  std::span<const int32_t> Successors(int32_t block) const { return successors_[block]; }
  std::span<const int32_t> Predecessors(int32_t block) const { return predecessors_[block]; }

private:
  std::vector<int32_t> order_;
  std::vector<std::vector<int32_t>> successors_;
  std::vector<std::vector<int32_t>> predecessors_;
};
