// llscript's run of the context tracker over a function's graph: its blocks with their arcs,
// immediate dominators, frontiers and loops, the complexity-1 schedule (unreachable blocks
// and flow optimisation until nothing changes) and the blocks it leaves.
#pragma once

#include <iosfwd>

class EbkGraph;

void LlRunTracker(EbkGraph& graph, std::ostream& out);
