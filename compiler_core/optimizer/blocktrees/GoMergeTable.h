// The merge definitions of a function: per block, the variables whose definitions meet there
// (the merge sets, from the dominator tree and what each block may write), and for each of them
// a phi statement at the head of the block. The data flow owns the table and rebuilds it with
// itself.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <vector>

class BlockTree;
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

  // The merge definitions of every block of the function's control flow, in increasing
  // variable number; address constants get none.
  void Build(GoFunction& function, const std::vector<SmallBitSet>& mayWrite);
  // The merge definitions of a block number; empty for a number outside the table.
  const std::vector<GoPhiCvm*>& At(int32_t blockNumber) const;

private:
  void Release();

  std::vector<std::vector<GoPhiCvm*>> entries_;
};
