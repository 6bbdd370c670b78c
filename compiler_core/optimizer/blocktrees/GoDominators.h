// The dominator tree over the forward order and the post-dominator tree over the backward
// order, both by the iterative algorithm: each block's parent is the common ancestor of the
// neighbours already placed, repeated until nothing changes. A block that reaches no exit is
// post-dominated by the exit block and marked as having no exit path; neighbours that reach no
// exit take no part in a block's post-dominator.
#pragma once

class BlockTree;
class GoBasicBlock;

// The orders must be computed; the trees' nodes are stored in the blocks. Answers the root.
BlockTree* GoBuildDominatorTree(GoBasicBlock* entry);
BlockTree* GoBuildPostDominatorTree(GoBasicBlock* exit);
