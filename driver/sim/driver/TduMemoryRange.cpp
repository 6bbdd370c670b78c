// The ordered, overlap-free range list of the memory map.
#include "driver/sim/driver/TduMemoryRange.h"

#include <algorithm>
#include <cstdio>

namespace {

// A range lies before (zone, start) when it belongs to a lower zone or ends, and starts,
// below the start in the same zone.
bool LiesBefore(const TduMemoryRange& range, uint32_t zone, uint64_t start) {
  return range.zone < zone || (range.zone == zone && range.start < start && range.end < start);
}

}  // namespace

std::string TduAddressText(uint64_t address) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<uint32_t>(address));
  return text;
}

std::vector<TduMemoryRange>::const_iterator TduRangeList::Place(uint32_t zone, uint64_t start) const {
  return std::partition_point(ranges_.begin(), ranges_.end(),
                              [&](const TduMemoryRange& r) { return LiesBefore(r, zone, start); });
}

bool TduRangeList::Insert(const TduMemoryRange& range) {
  auto at = Place(range.zone, range.start);
  if (at != ranges_.end() && at->zone == range.zone && range.end >= at->start)
    return false;
  ranges_.insert(at, range);
  return true;
}

const TduMemoryRange* TduRangeList::Find(uint32_t zone, uint64_t address) const {
  auto at = Place(zone, address);
  return at == ranges_.end() ? nullptr : &*at;
}
