#include "compiler_core/optimizer/blocktrees/GoTreeAncestors.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"

const GoTreeAncestors::Entry& GoTreeAncestors::EntryOf(BlockTree* node) {
  if (auto known = entries_.find(node); known != entries_.end()) return known->second;
  // The nodes without an entry from `node` upwards, filled from the top so that every
  // ancestor's table is complete when a descendant's is built.
  std::vector<BlockTree*> chain;
  for (BlockTree* current = node; current && !entries_.count(current); current = current->Parent())
    chain.push_back(current);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    BlockTree* current = *it;
    Entry entry;
    if (BlockTree* parent = current->Parent()) {
      const Entry& above = entries_.at(parent);
      entry.depth = above.depth + 1;
      entry.up.push_back(parent);
      for (size_t k = 0; k < entry.up.size(); ++k) {
        const Entry& step = entries_.at(entry.up[k]);
        if (k >= step.up.size()) break;
        entry.up.push_back(step.up[k]);
      }
    }
    entries_.emplace(current, std::move(entry));
  }
  return entries_.at(node);
}

BlockTree* GoTreeAncestors::Common(BlockTree* a, BlockTree* b) {
  if (!a || !b) return nullptr;
  // Entries stay where they are while others are added, so each is looked up once per node
  // reached: store placement asks for every pair of a group's stores.
  const Entry* x = &EntryOf(a);
  const Entry* y = &EntryOf(b);
  if (x->depth < y->depth) {
    std::swap(a, b);
    std::swap(x, y);
  }
  for (int32_t rise = x->depth - y->depth, k = 0; rise; rise >>= 1, ++k)
    if (rise & 1) {
      a = x->up[static_cast<size_t>(k)];
      x = &EntryOf(a);
    }
  if (a == b) return a;
  // Same depth: jump both as far as they stay apart; their parents then meet.
  for (size_t k = x->up.size(); k-- > 0;)
    if (k < x->up.size() && x->up[k] != y->up[k]) {
      a = x->up[k];
      b = y->up[k];
      x = &EntryOf(a);
      y = &EntryOf(b);
    }
  BlockTree* parent = a->Parent();
  return parent && parent == b->Parent() ? parent : nullptr;
}
