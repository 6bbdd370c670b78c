// llscript's run of the context tracker over a function's graph: its blocks with their arcs,
// immediate dominators, frontiers and loops, the complexity-1 schedule (unreachable blocks
// and flow optimisation until nothing changes) and the blocks it leaves; then the def-use
// chains and the dead-code schedule with what it removed.
#pragma once

#include <iosfwd>
#include <string>

class EbkGraph;
class EctBasicBlock;

// "B<number>", with the leading label's name in parentheses.
std::string LlBlockName(const EctBasicBlock& block);

// With `timing` the schedule's time goes to `times` (the printout stays reproducible).
void LlRunTracker(EbkGraph& graph, std::ostream& out, bool timing, std::ostream& times);
