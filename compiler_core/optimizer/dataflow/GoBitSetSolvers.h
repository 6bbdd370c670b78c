// The iterative bit-set solvers of the data flow: forward and backward, meeting by union or by
// intersection, over per-block sets of variable numbers indexed by block number. The boundary
// block (the first of the list going forward, the last going backward) keeps the boundary set
// whatever flows into it.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <vector>

class GoFlowGraph;

// One set per block number.
using GoBitSetArray = std::vector<SmallBitSet>;

// What a block does to the sets that flow through it, from two of its local sets A and B.
struct GoTransfer {
  enum class Shape : uint8_t {
    KillAGenB,      // (in minus A) united with B
    KillBGenA,      // (in minus B) united with A
    AddAThenKillB,  // (in united with A) minus B
  };
  Shape shape;
  const GoBitSetArray* a;
  const GoBitSetArray* b;

  // `out` becomes the transfer of `in` through `block`.
  void Apply(const SmallBitSet& in, int32_t block, SmallBitSet& out) const;
};

// Union solvers start every other block at `initial` of its number and reach the least
// solution above it.
GoBitSetArray GoSolveForwardUnion(const GoFlowGraph& graph, const SmallBitSet& boundary,
                                  const GoBitSetArray& initial, const GoTransfer& transfer);
GoBitSetArray GoSolveBackwardUnion(const GoFlowGraph& graph, const SmallBitSet& boundary,
                                   const GoBitSetArray& initial, const GoTransfer& transfer);
// Intersection solvers start every other block at 0..universe-1 and reach the greatest
// solution; a block the boundary does not reach keeps the full set.
GoBitSetArray GoSolveForwardIntersection(const GoFlowGraph& graph, const SmallBitSet& boundary, uint32_t universe,
                                         const GoTransfer& transfer);
GoBitSetArray GoSolveBackwardIntersection(const GoFlowGraph& graph, const SmallBitSet& boundary, uint32_t universe,
                                          const GoTransfer& transfer);
