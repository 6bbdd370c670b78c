// The log keepers' one binary search, over positions rather than iterators: their
// records sit in rings and fragment holders that only answer by position.
#pragma once

#include <cstdint>

// The number of leading positions of [0, count) at which `below` holds, for a `below`
// that holds on a prefix of them and nowhere after it.
template <class Below>
uint64_t PartitionPoint(uint64_t count, Below below) {
  uint64_t low = 0;
  uint64_t high = count;
  while (low < high) {
    const uint64_t middle = low + (high - low) / 2;
    if (below(middle))
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}
