// Block ranges from statement records. Block chains are walked in loops, so nesting as deep
// as the front end accepts costs no stack.
#include "compiler_core/output/elf/writer/OgElfBlockRanges.h"

#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"

#include <algorithm>
#include <set>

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

std::vector<OgElfBlockKey> OgElfBlockRanges::Chain(const OgElfBlockKey& key) const {
  std::vector<OgElfBlockKey> chain{key};
  while (std::optional<OgElfBlockKey> enclosing = enclosing_(chain.back())) chain.push_back(*enclosing);
  return chain;
}

void OgElfBlockRanges::Add(const OgElfStatementList& list) {
  std::vector<OgElfStatementRecord> records = list.records;
  std::stable_sort(records.begin(), records.end(),
                   [](const OgElfStatementRecord& a, const OgElfStatementRecord& b) { return a.offset < b.offset; });
  std::map<OgElfBlockKey, uint32_t, OgElfBlockKeyLess> opened;
  std::vector<OgElfBlockKey> previous;
  const auto close = [&](const OgElfBlockKey& key, uint32_t at) {
    const uint32_t start = opened.at(key);
    opened.erase(key);
    if (start < at) ranges_[key].push_back({list.segment, start, at});
  };
  for (const OgElfStatementRecord& record : records) {
    std::vector<OgElfBlockKey> chain = Chain(record.block);
    const std::set<OgElfBlockKey, OgElfBlockKeyLess> inChain(chain.begin(), chain.end());
    for (const OgElfBlockKey& key : previous)
      if (!inChain.count(key)) close(key, record.offset);
    for (auto key = chain.rbegin(); key != chain.rend(); ++key) opened.emplace(*key, record.offset);
    previous = std::move(chain);
  }
  for (const OgElfBlockKey& key : previous) close(key, list.partSize);
}

const std::vector<OgElfCodeRange>* OgElfBlockRanges::RangesOf(const OgElfBlockKey& key) const {
  auto found = ranges_.find(key);
  return found == ranges_.end() ? nullptr : &found->second;
}
