// A set of unsigned 32-bit numbers kept as disjoint closed intervals, so that ranges such as
// "every number up to 4000000000" cost one entry instead of one per number.
#pragma once

#include <cstdint>
#include <map>

class ClIntervalSet {
 public:
  bool Contains(uint32_t n) const;
  void Insert(uint32_t first, uint32_t last);
  void Erase(uint32_t first, uint32_t last);
  void EraseFrom(uint32_t first) { Erase(first, UINT32_MAX); }
  // Replaces the members in [first, last] by the numbers of that range that were not members.
  void Complement(uint32_t first, uint32_t last);
  void Clear() { intervals_.clear(); }
  bool IsEmpty() const { return intervals_.empty(); }
  bool operator==(const ClIntervalSet& other) const { return intervals_ == other.intervals_; }

 private:
  std::map<uint32_t, uint32_t> intervals_;  // first -> last
};
