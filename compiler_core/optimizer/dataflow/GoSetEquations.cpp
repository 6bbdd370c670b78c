// The set problems as solver calls: each chooses its direction, meet, boundary and transfer.
#include "compiler_core/optimizer/dataflow/GoSetEquations.h"

#include "compiler_core/optimizer/dataflow/GoFlowGraph.h"

GoBitSetArray GoIndirectReach(const GoFlowGraph& graph, const GoBitSetArray& taken, const GoBitSetArray& written,
                              const GoBitSetArray& writtenOnward, const SmallBitSet& observable) {
  if (graph.Order().empty()) return GoBitSetArray(graph.NumberCount());
  using Shape = GoTransfer::Shape;
  const GoBitSetArray backward =
      GoSolveBackwardUnion(graph, SmallBitSet::Union(taken[graph.Last()], observable), taken,
                           {Shape::AddAThenKillB, &taken, &written});
  GoBitSetArray reach = GoSolveForwardUnion(graph, SmallBitSet::Union(taken[graph.First()], observable), taken,
                                            {Shape::AddAThenKillB, &taken, &writtenOnward});
  for (int32_t block : graph.Order()) reach[block].UnionWith(backward[block]);
  return reach;
}

GoBitSetArray GoDeadAtExit(const GoFlowGraph& graph, const SmallBitSet& liveAtReturn, const GoBitSetArray& mayRead,
                           const GoBitSetArray& definedFirst, uint32_t universe) {
  SmallBitSet notLive;
  notLive.AssignComplement(liveAtReturn, universe);
  return GoSolveBackwardIntersection(graph, notLive, universe,
                                     {GoTransfer::Shape::KillAGenB, &mayRead, &definedFirst});
}

GoBitSetArray GoAccessCertainty(const GoFlowGraph& graph, const GoAccessCertaintyLocals& locals, uint32_t universe) {
  using Shape = GoTransfer::Shape;
  const SmallBitSet none(universe);
  GoBitSetArray accessed =
      GoSolveForwardIntersection(graph, none, universe, {Shape::KillAGenB, &locals.clobbered, &locals.groups});
  for (int32_t block : graph.Order()) accessed[block].UnionWith(locals.uncovered[block]);
  return GoSolveBackwardIntersection(graph, none, universe, {Shape::KillAGenB, &locals.stored, &accessed});
}
