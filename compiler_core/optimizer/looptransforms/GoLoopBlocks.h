// The blocks of a loop as the per-loop transformations walk them: the loop's own blocks in
// chain order, then those of each inner loop, depth first.
#pragma once

#include <vector>

class GoBasicBlock;
class GoLoop;

std::vector<GoBasicBlock*> GoLoopBlocks(GoLoop* loop);
