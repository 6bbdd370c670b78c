// llscript's printout of the tracker's def-use chains over a T8 function: the phis of each
// block with the definitions they join, what each instruction reads and where it was defined;
// and the level-3 schedule (dead code and flow optimisation until nothing changes) with the
// instructions dead code removed; then at level 4 the value of every chain (and which
// instructions have a memory node) and the redundant-code schedule with what it removed.
#pragma once

#include <iosfwd>

class EctTracker;

void LlPrintChains(EctTracker& tracker, std::ostream& out);
// Answers the rounds run.
int LlRunDeadCode(EctTracker& tracker, int rounds, std::ostream& out);
// At level 4.
void LlPrintValues(EctTracker& tracker, std::ostream& out);
int LlRunRedundantCode(EctTracker& tracker, int rounds, std::ostream& out);
