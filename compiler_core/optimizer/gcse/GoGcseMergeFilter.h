// What store placement's pair scan may know of two blocks without asking for their common
// dominator: how they stand in the dominator tree, and whether some two-way branch reaches
// both along the straight chains from its arms; and, over a group's blocks, an index of the
// pairs that knowledge cannot pass over. The filter is made once per run: the block graph
// stands while stores are placed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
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
  // The walk's entry and exit numbers of a block; -1 outside the dominator tree.
  int32_t Enter(const GoBasicBlock* block) const;
  int32_t Leave(const GoBasicBlock* block) const;
  // The branches whose arm chains reach the block, by block number.
  const std::vector<int32_t>& BranchesReaching(const GoBasicBlock* block) const;

private:
  // Entry and exit numbers of a walk over the dominator tree, by block number; -1 outside it.
  std::vector<int32_t> enter_;
  std::vector<int32_t> leave_;
  // The two-way branches whose arm chains reach each block, by block number.
  std::vector<std::vector<int32_t>> branches_;
};

// The pairs of a scan over the blocks of a group's stores that the filter cannot pass over,
// found row by row without trying every column: blocks in the row's subtree or above it, and
// those a branch reaching the row's block reaches too.
class GoGcsePairIndex {
public:
  GoGcsePairIndex(const GoGcseMergeFilter& filter, const std::vector<GoBasicBlock*>& blocks);
  // The columns, ascending and without `row` itself, that `filter` may not pass over.
  std::vector<size_t> Columns(size_t row) const;

private:
  const GoGcseMergeFilter& filter_;
  const std::vector<GoBasicBlock*>& blocks_;
  // The rows whose blocks lie in the tree, by entry number.
  std::vector<size_t> byEnter_;
  // Rows outside the tree, which every row must try.
  std::vector<size_t> outside_;
  // Rows by block number; the nearest block above each that holds rows, -1 for none.
  std::unordered_map<int32_t, std::vector<size_t>> atBlock_;
  std::unordered_map<int32_t, int32_t> above_;
  // Rows by the branches whose arm chains reach their blocks.
  std::unordered_map<int32_t, std::vector<size_t>> byBranch_;
};
