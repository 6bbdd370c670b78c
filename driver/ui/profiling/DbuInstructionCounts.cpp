// Counting executed addresses and reading the counters back.
#include "driver/ui/profiling/DbuInstructionCounts.h"

#include <algorithm>

InstructionCountStore::InstructionCountStore() {
  // The first page covers [0, 4096) under key 4096, so current_ is set from the start; map nodes
  // never move, which keeps the pointer valid as pages are added.
  current_ = &pages_.emplace(kPageSize, Page{0, kPageSize, std::vector<uint32_t>(kPageSize)}).first->second;
}

void InstructionCountStore::Count(uint64_t address) {
  if (!current_ || address < current_->start || address >= current_->end) {
    // Keys are exclusive ends, so the first key above the address names the only page that can
    // hold it; a start beyond the address means a gap. Address 5000 gets the page [4096, 8192) and
    // counter 904.
    auto page = pages_.upper_bound(address);
    if (page == pages_.end() || page->second.start > address) {
      const uint64_t start = address - address % kPageSize;
      page = pages_.emplace_hint(page, start + kPageSize, Page{start, start + kPageSize, std::vector<uint32_t>(kPageSize)});
    }
    current_ = &page->second;
  }
  const uint32_t counted = ++current_->counters[address - current_->start];
  maxCount_ = std::max(maxCount_, counted);
}

void InstructionCountStore::Clear() {
  // Pages are zeroed rather than erased, so current_ stays valid and Pages() still lists them.
  for (auto& [end, page] : pages_)
    std::fill(page.counters.begin(), page.counters.end(), 0u);
  maxCount_ = 0;
}

template <class Out, class Convert>
void InstructionCountStore::Walk(uint64_t from, int32_t count, Out* out, Convert convert) const {
  // A negative count reads nothing.
  uint64_t left = count > 0 ? uint64_t(count) : 0;
  while (left > 0) {
    auto page = pages_.upper_bound(from);
    if (page == pages_.end()) {
      std::fill(out, out + left, Out(0));
      return;
    }
    uint64_t done = 0;
    // A gap yields zeros up to the next page or the end of the request. With pages at 0 and 8192,
    // reading 5000 from 4000 gives 96 counters, 4096 zeros and 808 counters.
    if (from < page->second.start) {
      done = std::min(page->second.start - from, left);
      std::fill(out, out + done, Out(0));
    } else {
      done = std::min(page->second.end - from, left);
      const uint32_t* counters = page->second.counters.data() + (from - page->second.start);
      std::transform(counters, counters + done, out, convert);
    }
    from += done;
    out += done;
    left -= done;
  }
}

void InstructionCountStore::Read(uint64_t from, int32_t count, uint32_t* out) const {
  // The count is ignored here; out needs room for one value.
  if (from == kMaximumQuery) {
    out[0] = maxCount_;
    return;
  }
  Walk(from, count, out, [](uint32_t counter) { return counter; });
}

void InstructionCountStore::ReadExecuted(uint64_t from, int32_t count, uint8_t* out) const {
  Walk(from, count, out, [](uint32_t counter) { return uint8_t(counter != 0); });
}

std::vector<std::pair<uint64_t, uint64_t>> InstructionCountStore::Pages() const {
  std::vector<std::pair<uint64_t, uint64_t>> out;
  for (const auto& [end, page] : pages_)
    out.emplace_back(page.start, page.end);
  return out;
}
