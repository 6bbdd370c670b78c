// The two block orders the trees are built over. The forward order is a reverse postorder of
// a depth-first walk over successors from the entry, trying first the successors that reach
// the exit; it holds the blocks reachable from the entry, the exit block last, linked through
// each block's forward link. The backward order is its twin over predecessors from the exit:
// it holds every block, the exit first and the entry last, linked through the backward link.
// A walk that finds a better successor order after a worse one starts again with what it
// learned (at most a fixed number of times).
#pragma once

#include <cstdint>

class GoBasicBlock;

class GoForwardOrder {
public:
  // `blockCount` bounds the block numbers; answers the first block of the order.
  static GoBasicBlock* Run(GoBasicBlock* entry, GoBasicBlock* exit, int32_t blockCount);
};

class GoBackwardOrder {
public:
  // `first` heads the function's block list; answers the first block of the order (the exit).
  static GoBasicBlock* Run(GoBasicBlock* first, GoBasicBlock* exit, int32_t blockCount);
};
