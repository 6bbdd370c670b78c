// The merge definitions of a function: per block, the variables whose definitions meet there
// (the merge sets, from the dominator tree and what each block may write), and for each of them
// still live at the block a phi statement at the head of the block. The data flow owns the
// table and rebuilds it with itself.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <functional>
#include <vector>

class BlockTree;
class GoBasicBlock;
class GoFunction;
class GoPhiCvm;

// One set of variable numbers per block number (`blockCount` of them): the variables that some
// path into the block brings in with a definition the block's immediate dominator does not
// see, the definitions met at other blocks' merges included. `mayWrite` holds, by block
// number, what each block may write. The first block's set is empty.
std::vector<SmallBitSet> GoMergeSets(BlockTree* dominatorRoot, const std::vector<SmallBitSet>& mayWrite,
                                     int32_t blockCount);

class GoMergeTable {
public:
  GoMergeTable() = default;
  GoMergeTable(const GoMergeTable&) = delete;
  GoMergeTable& operator=(const GoMergeTable&) = delete;
  // Deletes its merge definitions.
  ~GoMergeTable();

  // Fills `out` with the variables dead at the block's entry.
  using DeadAtEntry = std::function<void(SmallBitSet& out, const GoBasicBlock& block)>;

  // The merge definitions of every block of the function's control flow, in increasing
  // variable number, for the variables still live at the block; address constants get none.
  // A merge of a dead variable could only feed a read after a new definition, and in a deep
  // nest such merges are most of them (every inner loop's variables at every outer header).
  void Build(GoFunction& function, const std::vector<SmallBitSet>& mayWrite, const DeadAtEntry& deadAtEntry);
  // The merge definitions of a block number; empty for a number outside the table.
  const std::vector<GoPhiCvm*>& At(int32_t blockNumber) const;
  // The variables merged at the block number that got no merge definition, being dead there.
  const SmallBitSet& DeadAt(int32_t blockNumber) const;

private:
  void Release();

  std::vector<std::vector<GoPhiCvm*>> entries_;
  std::vector<SmallBitSet> dead_;
};
