// The definer cache: indexing the nodes of a pass and answering for one cell.
#include "compiler_core/lowlevel/ect/tracker/EctMemoryDefinerCache.h"

#include "compiler_core/lowlevel/ect/tracker/EctMemoryMapper.h"

namespace {

// The newest position of the list, or `best` when that is newer (-1: none).
int64_t Newest(const std::vector<uint32_t>& positions, int64_t best) {
  return positions.empty() ? best : std::max<int64_t>(best, positions.back());
}

}  // namespace

bool EctMemoryDefinerCache::Extend(const EctMemoryNode& end) {
  for (; next_ != &end; next_ = next_->Next()) {
    if (!next_) return false;
    // A block evaluated precisely holds real nodes only.
    auto& node = static_cast<EctMemoryNode::Real&>(*next_);
    const uint32_t position = uint32_t(nodes_.size());
    nodes_.push_back(&node);
    const EctMemorySummary& summary = node.Summary();
    if (summary.flags & EctMemorySummary::kFlush) flushers_.push_back(position);
    if (summary.flags & EctMemorySummary::kAliasedWrite) aliasedWriters_.push_back(position);
    if (summary.flags & EctMemorySummary::kImpreciseWrite) impreciseWriters_.push_back(position);
    if (!summary.defs.Disjoint(mapper_.AliasedCells())) aliasedDefiners_.push_back(position);
    for (uint32_t cell : summary.defs) byCell_[cell].push_back(position);
  }
  return true;
}

EctMemoryNode::Real* EctMemoryDefinerCache::Writer(uint32_t cell) const {
  int64_t best = -1;
  if (const auto found = byCell_.find(cell); found != byCell_.end()) best = Newest(found->second, best);
  best = Newest(flushers_, best);
  if (mapper_.AliasedCells().Contains(cell)) best = Newest(aliasedWriters_, best);
  // What an access of unknown address sees changes with every write to an aliased cell.
  if (mapper_.ImpreciseCells().Contains(cell)) best = Newest(aliasedDefiners_, best);
  // The extent of a write through an unknown address grows with the cells mapped since.
  for (auto at = impreciseWriters_.rbegin(); at != impreciseWriters_.rend() && int64_t(*at) > best; ++at)
    if (mapper_.ExpandAliases(nodes_[*at]->Summary().defs).Contains(cell)) best = *at;
  return best < 0 ? nullptr : nodes_[size_t(best)];
}
