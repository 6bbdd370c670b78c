// What the backward search for the writers of cells would find among the nodes above the node
// under evaluation in a block, indexed once per pass: for each cell the nodes whose writes name
// it, and the nodes whose writes reach whole classes of cells (flushes, writes of every aliased
// cell, writes to aliased cells, writes of unknown extent), so that a cell's writer is the
// newest of a few candidates instead of the end of a walk.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctMemoryNode.h"

#include <cstdint>
#include <map>
#include <vector>

class EctMemoryMapper;

class EctMemoryDefinerCache {
public:
  EctMemoryDefinerCache(EctMemoryMapper& mapper, EctMemoryNode* first) : mapper_(mapper), next_(first) {}

  // Indexes the nodes not yet indexed down to, not including, `end`; false when `end` is not
  // below them (the cache is then of no use).
  bool Extend(const EctMemoryNode& end);
  // The newest indexed node that the search would take the cell from; null for none.
  EctMemoryNode::Real* Writer(uint32_t cell) const;

private:
  EctMemoryMapper& mapper_;
  // Indexed nodes from the block's first down; positions are indices into it.
  std::vector<EctMemoryNode::Real*> nodes_;
  std::map<uint32_t, std::vector<uint32_t>> byCell_;
  std::vector<uint32_t> flushers_;
  std::vector<uint32_t> aliasedWriters_;
  std::vector<uint32_t> aliasedDefiners_;
  std::vector<uint32_t> impreciseWriters_;
  EctMemoryNode* next_;
};
