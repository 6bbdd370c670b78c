// Nearest common ancestors in one block tree in logarithmic time: each node asked about gets
// its depth and its ancestors 1, 2, 4, ... levels up on first need, so a deep tree asked
// about many pairs costs no walk along its whole height per pair.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class BlockTree;

class GoTreeAncestors {
public:
  // The nearest common ancestor; null when the two nodes share none.
  BlockTree* Common(BlockTree* a, BlockTree* b);

private:
  struct Entry {
    int32_t depth = 0;
    // up[k] is the ancestor 2^k levels up.
    std::vector<BlockTree*> up;
  };
  const Entry& EntryOf(BlockTree* node);

  // Looked up by node, never walked.
  std::unordered_map<const BlockTree*, Entry> entries_;
};
