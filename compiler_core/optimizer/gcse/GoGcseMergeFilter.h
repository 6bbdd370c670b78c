// What store placement's pair scan may know of two blocks without asking for their common
// dominator: how they stand in the dominator tree, and whether some two-way branch reaches
// both along the straight chains from its arms. Made once per run: the block graph stands
// while stores are placed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class GoBasicBlock;
class GoFunction;

// A block's successors in the order of its jumps.
std::vector<GoBasicBlock*> GoGcseSuccessors(const GoBasicBlock* block);

// The block an arm's straight chain ends at: the walk goes on through blocks of one use and
// one successor and stops at `stop` or `other` (either may be null) or after `limit` steps;
// `visited`, when given, takes every block the walk stands on.
GoBasicBlock* GoGcseArmEnd(GoBasicBlock* arm, const GoBasicBlock* stop, const GoBasicBlock* other, size_t limit,
                           std::vector<const GoBasicBlock*>* visited);

class GoGcseMergeFilter {
public:
  explicit GoGcseMergeFilter(GoFunction& function);

  // Neither of two different blocks dominates the other; false when either lies outside the
  // dominator tree.
  bool Apart(const GoBasicBlock* a, const GoBasicBlock* b) const;
  // Whether one two-way branch reaches both blocks along the straight chains of its arms.
  bool MayEndArmsOfOneBranch(const GoBasicBlock* a, const GoBasicBlock* b) const;

private:
  // Entry and exit numbers of a walk over the dominator tree, by block number; -1 outside it.
  std::vector<int32_t> enter_;
  std::vector<int32_t> leave_;
  // The two-way branches whose arm chains reach each block, by block number.
  std::vector<std::vector<int32_t>> branches_;
};
