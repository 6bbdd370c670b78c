// The loop tree: the natural loops of the dominator tree. An edge to a block that dominates
// its source is a back edge; the loop of its target (the header) holds every block that
// reaches the edge without passing the header. Loops sharing a header are one loop; an
// irreducible cycle forms none. The root loop, headed by the entry, stands for the function.
// Each block records its innermost loop, and each loop's body list (through the blocks' loop
// links, starting at the header) holds the blocks whose innermost loop it is.
#pragma once

class GoBasicBlock;
class GoLoop;

// The dominator tree and the forward order must be computed. Answers the root loop.
GoLoop* GoBuildLoopTree(GoBasicBlock* entry);
