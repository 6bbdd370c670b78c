// One worklist loop serves the four solvers: blocks wait in list order (or its reverse), the
// first waiting one meets the transfers of its neighbours at once, and a block that changed
// puts the blocks that read it back on the list. Only what changed is visited again, so a nest
// of loops costs what its changes cost, not a pass over every block per nesting level.
#include "compiler_core/optimizer/dataflow/GoBitSetSolvers.h"

#include "compiler_core/optimizer/dataflow/GoFlowGraph.h"

#include <functional>
#include <queue>
#include <span>

void GoTransfer::Apply(const SmallBitSet& in, int32_t block, SmallBitSet& out) const {
  const SmallBitSet& setA = (*a)[block];
  const SmallBitSet& setB = (*b)[block];
  out.CopyFrom(in);
  switch (shape) {
  case Shape::KillAGenB:
    out.Subtract(setA);
    out.UnionWith(setB);
    break;
  case Shape::KillBGenA:
    out.Subtract(setB);
    out.UnionWith(setA);
    break;
  case Shape::AddAThenKillB:
    out.UnionWith(setA);
    out.Subtract(setB);
    break;
  }
}

namespace {

enum class Meet : uint8_t { Union, Intersection };

struct Problem {
  const GoFlowGraph& graph;
  bool forward;
  Meet meet;
  const GoTransfer& transfer;
};

// `sets` holds the boundary and the starting values; the worklist brings it to the solution.
void Iterate(const Problem& problem, GoBitSetArray& sets) {
  const std::vector<int32_t>& order = problem.graph.Order();
  const size_t count = order.size();
  // Position of each block number in the walk; the boundary block sits at 0 and is never
  // recomputed, blocks outside the walk at `count`.
  std::vector<size_t> position(static_cast<size_t>(problem.graph.NumberCount()), count);
  for (size_t step = 0; step < count; ++step) position[order[problem.forward ? step : count - 1 - step]] = step;
  std::vector<bool> waiting(count, true);
  std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>> worklist;
  for (size_t step = 1; step < count; ++step) worklist.push(step);
  SmallBitSet flowed;
  while (!worklist.empty()) {
    const size_t step = worklist.top();
    worklist.pop();
    waiting[step] = false;
    const int32_t block = order[problem.forward ? step : count - 1 - step];
    SmallBitSet& target = sets[block];
    const std::span<const int32_t> neighbours =
        problem.forward ? problem.graph.Predecessors(block) : problem.graph.Successors(block);
    bool changed = false;
    for (int32_t neighbour : neighbours) {
      problem.transfer.Apply(sets[neighbour], neighbour, flowed);
      changed |= problem.meet == Meet::Union ? target.UnionWithChanged(flowed) : target.IntersectWithChanged(flowed);
    }
    if (!changed) continue;
    const std::span<const int32_t> readers =
        problem.forward ? problem.graph.Successors(block) : problem.graph.Predecessors(block);
    for (int32_t reader : readers) {
      const size_t at = position[reader];
      if (at == 0 || at >= count || waiting[at]) continue;
      waiting[at] = true;
      worklist.push(at);
    }
  }
}

// Every block starts at `initial` of its number, or at 0..universe-1 without it; then the
// boundary block takes the boundary set.
GoBitSetArray Solve(const Problem& problem, const SmallBitSet& boundary, const GoBitSetArray* initial,
                    uint32_t universe) {
  GoBitSetArray sets(problem.graph.NumberCount());
  if (problem.graph.Order().empty()) return sets;
  for (int32_t block : problem.graph.Order()) {
    if (initial)
      sets[block].CopyFrom((*initial)[block]);
    else
      sets[block].Fill(universe);
  }
  sets[problem.forward ? problem.graph.First() : problem.graph.Last()].CopyFrom(boundary);
  Iterate(problem, sets);
  return sets;
}

}  // namespace

GoBitSetArray GoSolveForwardUnion(const GoFlowGraph& graph, const SmallBitSet& boundary,
                                  const GoBitSetArray& initial, const GoTransfer& transfer) {
  return Solve({graph, true, Meet::Union, transfer}, boundary, &initial, 0);
}

GoBitSetArray GoSolveBackwardUnion(const GoFlowGraph& graph, const SmallBitSet& boundary,
                                   const GoBitSetArray& initial, const GoTransfer& transfer) {
  return Solve({graph, false, Meet::Union, transfer}, boundary, &initial, 0);
}

GoBitSetArray GoSolveForwardIntersection(const GoFlowGraph& graph, const SmallBitSet& boundary, uint32_t universe,
                                         const GoTransfer& transfer) {
  return Solve({graph, true, Meet::Intersection, transfer}, boundary, nullptr, universe);
}

GoBitSetArray GoSolveBackwardIntersection(const GoFlowGraph& graph, const SmallBitSet& boundary, uint32_t universe,
                                          const GoTransfer& transfer) {
  return Solve({graph, false, Meet::Intersection, transfer}, boundary, nullptr, universe);
}
