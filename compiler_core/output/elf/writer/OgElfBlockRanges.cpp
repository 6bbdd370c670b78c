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
