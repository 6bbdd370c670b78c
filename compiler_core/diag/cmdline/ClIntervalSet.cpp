// Interval insertion merges neighbours; erasure splits the intervals it cuts.
#include "compiler_core/diag/cmdline/ClIntervalSet.h"

#include <vector>

// Maps the first number of each interval to its last, and keeps the intervals disjoint with a gap
// between neighbours. Equal sets therefore have equal maps, which the comparison operator relies
// on. Lookups take the first interval starting beyond a number and step back one, the only
// interval that can hold it.
bool ClIntervalSet::Contains(uint32_t n) const {
  auto after = intervals_.upper_bound(n);
  if (after == intervals_.begin()) return false;
  return std::prev(after)->second >= n;
}

void ClIntervalSet::Insert(uint32_t first, uint32_t last) {
  if (last < first) return;
  auto it = intervals_.upper_bound(first);
  if (it != intervals_.begin()) {
    auto before = std::prev(it);
    // Overlapping or adjacent on the left.
    if (before->second >= first || before->second + 1 == first) {
      first = before->first;
      if (before->second > last) last = before->second;
      it = intervals_.erase(before);
    }
  }
  // UINT32_MAX is tested first because last + 1 would wrap to 0. Inserting 4 into 1-3 and 5-6
  // joins both sides and gives 1-6.
  while (it != intervals_.end() && (last == UINT32_MAX || it->first <= last + 1)) {
    if (it->second > last) last = it->second;
    it = intervals_.erase(it);
  }
  intervals_[first] = last;
}

void ClIntervalSet::Erase(uint32_t first, uint32_t last) {
  if (last < first) return;
  auto it = intervals_.upper_bound(first);
  if (it != intervals_.begin()) --it;
  std::vector<std::pair<uint32_t, uint32_t>> kept;
  while (it != intervals_.end() && it->first <= last) {
    if (it->second < first) {
      ++it;
      continue;
    }
    // Neither bound can wrap: first is above it->first here, and last is below it->second in the
    // next test. Erasing 4-6 from 1-9 keeps 1-3 and 7-9.
    if (it->first < first) kept.emplace_back(it->first, first - 1);
    if (it->second > last) kept.emplace_back(last + 1, it->second);
    it = intervals_.erase(it);
  }
  for (const auto& [from, to] : kept) intervals_[from] = to;
}

void ClIntervalSet::Complement(uint32_t first, uint32_t last) {
  if (last < first) return;
  // The gaps are worked out before Erase removes the old members they depend on. With 2-4 stored,
  // complementing 1-6 leaves 1 and 5-6.
  ClIntervalSet missing;
  missing.Insert(first, last);
  for (const auto& [from, to] : intervals_) {
    if (to < first || from > last) continue;
    missing.Erase(from, to);
  }
  Erase(first, last);
  for (const auto& [from, to] : missing.intervals_) Insert(from, to);
}
