// Block ranges from statement records. Block chains are walked in loops, so nesting as deep
// as the front end accepts costs no stack.
#include "compiler_core/output/elf/writer/OgElfBlockRanges.h"

#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"

#include <algorithm>

bool OgElfBlockKeyLess::operator()(const OgElfBlockKey& a, const OgElfBlockKey& b) const {
  const uint32_t aNumber = a.block ? a.block->Number() : 0, bNumber = b.block ? b.block->Number() : 0;
  if (aNumber != bNumber) return aNumber < bNumber;
  return a.instance < b.instance;
}

std::optional<OgElfBlockKey> OgElfBlockRanges::ParentInInstance(const OgElfBlockKey& key) {
  const DiInnerBlock* inner = key.block ? key.block->AsInnerBlock() : nullptr;
  if (!inner) return std::nullopt;
  return OgElfBlockKey{inner->Parent(), key.instance};
}

// The open blocks form one chain from the outermost down. A statement keeps open what of it
// encloses the statement and opens the blocks below that, so each statement costs only the
// blocks it opens and closes, however deep the nesting.
void OgElfBlockRanges::Add(const OgElfStatementList& list) {
  std::vector<OgElfStatementRecord> records = list.records;
  std::stable_sort(records.begin(), records.end(),
                   [](const OgElfStatementRecord& a, const OgElfStatementRecord& b) { return a.offset < b.offset; });
  struct Open {
    OgElfBlockKey key;
    uint32_t start;
  };
  std::vector<Open> open;  // outermost first
  std::map<OgElfBlockKey, size_t, OgElfBlockKeyLess> depth;
  const auto closeBelow = [&](size_t keep, uint32_t at) {
    for (; open.size() > keep; open.pop_back()) {
      const Open& block = open.back();
      depth.erase(block.key);
      if (block.start < at) ranges_[block.key].push_back({list.segment, block.start, at});
    }
  };
  for (const OgElfStatementRecord& record : records) {
    std::vector<OgElfBlockKey> opening;  // innermost first
    size_t keep = 0;
    for (std::optional<OgElfBlockKey> at = record.block; at; at = enclosing_(*at)) {
      if (const auto known = depth.find(*at); known != depth.end()) {
        keep = known->second + 1;
        break;
      }
      opening.push_back(*at);
    }
    closeBelow(keep, record.offset);
    for (auto key = opening.rbegin(); key != opening.rend(); ++key) {
      depth.emplace(*key, open.size());
      open.push_back({*key, record.offset});
    }
  }
  closeBelow(0, list.partSize);
}

const std::vector<OgElfCodeRange>* OgElfBlockRanges::RangesOf(const OgElfBlockKey& key) const {
  auto found = ranges_.find(key);
  return found == ranges_.end() ? nullptr : &found->second;
}

OgElfBlockKey OgElfBlockRanges::Outermost(OgElfBlockKey key) const {
  while (const std::optional<OgElfBlockKey> up = enclosing_(key)) key = *up;
  return key;
}

namespace {

using Stretches = std::vector<OgElfCodeRange>;

bool CodeOrder(const OgElfCodeRange& a, const OgElfCodeRange& b) {
  return a.segment != b.segment ? a.segment < b.segment : a.start < b.start;
}

// In code order, overlapping and touching stretches joined.
Stretches Union(Stretches stretches) {
  std::sort(stretches.begin(), stretches.end(), CodeOrder);
  Stretches joined;
  for (const OgElfCodeRange& range : stretches)
    if (!joined.empty() && joined.back().segment == range.segment && range.start <= joined.back().end)
      joined.back().end = std::max(joined.back().end, range.end);
    else
      joined.push_back(range);
  return joined;
}

// What of `stretches` lies outside every stretch of `removed` (both in code order, joined).
Stretches Without(const Stretches& stretches, const Stretches& removed) {
  Stretches left;
  auto cut = removed.begin();
  for (OgElfCodeRange range : stretches) {
    while (cut != removed.end() && CodeOrder(*cut, range) && (cut->segment < range.segment || cut->end <= range.start))
      ++cut;
    for (auto at = cut; at != removed.end() && at->segment == range.segment && at->start < range.end; ++at) {
      if (at->start > range.start) left.push_back({range.segment, range.start, at->start});
      range.start = std::max(range.start, at->end);
    }
    if (range.start < range.end) left.push_back(range);
  }
  return left;
}

}  // namespace

void OgElfBlockRanges::ExcludeShared() {
  std::map<OgElfBlockKey, Stretches, OgElfBlockKeyLess> byFunction;
  for (const auto& [key, stretches] : ranges_) {
    Stretches& code = byFunction[Outermost(key)];
    code.insert(code.end(), stretches.begin(), stretches.end());
  }
  // A stretch two functions hold: where the joined code of one meets that of another.
  Stretches all, shared;
  for (auto& [function, code] : byFunction) {
    code = Union(std::move(code));
    all.insert(all.end(), code.begin(), code.end());
  }
  std::sort(all.begin(), all.end(), CodeOrder);
  for (size_t at = 1; at < all.size(); ++at)
    for (size_t before = at; before-- > 0 && all[before].segment == all[at].segment;) {
      if (all[before].end <= all[at].start) continue;
      shared.push_back({all[at].segment, all[at].start, std::min(all[before].end, all[at].end)});
    }
  if (shared.empty()) return;
  shared = Union(std::move(shared));
  for (auto entry = ranges_.begin(); entry != ranges_.end();) {
    const bool function = !enclosing_(entry->first);
    entry->second = Without(Union(std::move(entry->second)), shared);
    if (entry->second.empty() && !function)
      entry = ranges_.erase(entry);
    else
      ++entry;
  }
}
