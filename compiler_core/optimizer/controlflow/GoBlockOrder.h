// The order in which the linearisation lays the blocks out: a chain over block numbers that
// starts as the block list and, when asked, is improved. Each loop is rotated so that the block
// jumping back to its header comes right before the header; then runs of blocks that fall
// through into one another are moved behind their predecessors, so that as many jumps as
// possible become fall-throughs. The first block never moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class GoBasicBlock;
class GoLoop;

class GoBlockOrder {
public:
  // `blockCount` bounds the block numbers.
  GoBlockOrder(GoBasicBlock* first, int32_t blockCount);

  // Whether `a` can precede `b` without a jump.
  static bool FallsInto(const GoBasicBlock* a, const GoBasicBlock* b);
  // Loop rotation for every loop of the tree, then fall-through chaining; with
  // `avoidSwitches`, no run that a switch feeds is moved.
  void Layout(GoLoop* loopTree, bool avoidSwitches);

  GoBasicBlock* Head() const { return head_; }
  GoBasicBlock* Next(const GoBasicBlock* block) const { return next_[Index(block)]; }
  GoBasicBlock* Previous(const GoBasicBlock* block) const { return previous_[Index(block)]; }

private:
  // A loop's depth and its place in a preorder walk of the loop tree (first and past its last
  // inner loop), so that depth and enclosure are answered without climbing the tree.
  struct LoopPlace {
    int32_t depth = 0;
    int32_t first = 0;
    int32_t end = 0;
  };

  static size_t Index(const GoBasicBlock* block);
  std::vector<GoLoop*> PlaceLoops(GoLoop* root);
  int32_t Depth(const GoBasicBlock* block) const;
  bool Encloses(const GoLoop* outer, const GoLoop* inner) const;
  void Rotate(GoBasicBlock* header, bool avoidSwitches);
  GoBasicBlock* RunStart(GoBasicBlock* header, GoBasicBlock* latch, bool avoidSwitches) const;
  void ChainFallThroughs();
  // Moves the run from `start` to `end` (following the chain) behind `after`.
  void MoveAfter(GoBasicBlock* start, GoBasicBlock* end, GoBasicBlock* after);

  GoBasicBlock* head_;
  std::vector<GoBasicBlock*> previous_;
  std::vector<GoBasicBlock*> next_;
  // By loop number; filled by Layout.
  std::vector<LoopPlace> loops_;
};
