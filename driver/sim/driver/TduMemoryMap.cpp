// The memory map's sources and the active list: device ranges, debug-file segments with
// their merging, manual ranges, and the overlap rules of Apply.
#include "driver/sim/driver/TduMemoryMap.h"

#include "driver/sim/driver/TduDriverServices.h"

void TduMemoryMap::Load(uint32_t modelLevel) {
  deviceRanges_.clear();
  LoadDeviceRanges(modelLevel);
  deviceCheckList_.Clear();
  for (const TduMemoryRange& range : deviceRanges_)
    if (!deviceCheckList_.Insert(range)) {
      deviceCheckList_.Clear();
      break;
    }
  AfterLoad();
}

bool TduMemoryMap::IsOutsideDeviceRanges(const TdLocation& location) const {
  if (deviceCheckList_.Empty())
    return false;
  const TduMemoryRange* range = deviceCheckList_.Find(location.zone, location.address);
  return !(range && range->Contains(location.zone, location.address));
}

void TduMemoryMap::LoadDeviceRanges(uint32_t modelLevel) {
  if (!driver_.IsDeviceFileLoaded())
    return;
  TduDeviceMemoryEntry entry;
  for (uint32_t i = 0; driver_.ReadMemoryEntry(i, entry); ++i) {
    uint32_t zone = 0;
    if (!driver_.FindZoneByName(entry.zoneName, zone))
      continue;
    if (entry.format != modelLevel) {
      driver_.ReportWarning("Wrong memory definition format used in the selected device description file: " +
                            driver_.DeviceFileName() + " \nThe settings will be ignored.");
      return;
    }
    TduMemoryRange range;
    range.zone = zone;
    range.start = entry.start;
    range.end = entry.end;
    range.accessType = entry.accessType;
    if (entry.format >= 1) {
      range.sequentialReadCost = range.nonSequentialReadCost = entry.readCost;
      range.sequentialWriteCost = range.nonSequentialWriteCost = entry.writeCost;
    }
    if (entry.format == 2) {
      range.nonSequentialReadCost = entry.nonSequentialReadCost;
      range.nonSequentialWriteCost = entry.nonSequentialWriteCost;
      range.busWidth = entry.busWidth;
    }
    deviceRanges_.push_back(range);
  }
}

void TduMemoryMapSim::InsertSegment(const TduMemoryRange& range) {
  auto at = segmentRanges_.end();
  auto lastOfZone = segmentRanges_.end();
  for (auto it = segmentRanges_.begin(); it != segmentRanges_.end(); ++it) {
    if (it->zone != range.zone)
      continue;
    if (it->start >= range.start) {
      at = it;
      break;
    }
    lastOfZone = it;
  }
  if (at == segmentRanges_.end() && lastOfZone != segmentRanges_.end())
    at = lastOfZone + 1;
  segmentRanges_.insert(at, range);
}

void TduMemoryMapSim::MergeSegments() {
  for (size_t i = 0; i < segmentRanges_.size(); ++i) {
    TduMemoryRange& range = segmentRanges_[i];
    while (i + 1 < segmentRanges_.size()) {
      const TduMemoryRange& next = segmentRanges_[i + 1];
      if (next.zone != range.zone || next.accessType != range.accessType || next.start > range.end + 1)
        break;
      range.end = std::max(range.end, next.end);
      segmentRanges_.erase(segmentRanges_.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
  }
}

TduMemoryRange TduMemoryMapSim::SegmentRange(uint32_t zone, uint64_t start, uint64_t end, uint32_t attribute) const {
  TduMemoryRange range;
  range.zone = zone;
  range.start = start;
  range.end = end;
  const bool writable = attribute == 3 || attribute == 6 || attribute == 9 || attribute > 11;
  range.accessType = writable ? TduReadWrite : TduReadOnly;
  if (modelLevel_ == 0)
    return range;
  // Costs and bus width of the last device range of the zone that holds the start.
  for (const TduMemoryRange& device : deviceRanges_)
    if (device.Contains(zone, start)) {
      range.sequentialReadCost = device.sequentialReadCost;
      range.sequentialWriteCost = device.sequentialWriteCost;
      range.nonSequentialReadCost = device.nonSequentialReadCost;
      range.nonSequentialWriteCost = device.nonSequentialWriteCost;
      range.busWidth = device.busWidth;
    }
  return range;
}

void TduMemoryMapSim::LoadSegments(const std::vector<TduMemoryRange>& given) {
  segmentRanges_.clear();
  for (const TduMemoryRange& range : given)
    InsertSegment(range);
  std::vector<TduSegmentGroup> groups;
  if (!driver_.CollectDebugSegments(groups))
    return;
  for (const TduSegmentGroup& group : groups)
    for (const TduSegmentGroup::Range& r : group.ranges) {
      TduMemoryRange range = SegmentRange(r.zone, r.start, r.end - 1, group.attribute);
      if (AcceptSegment(range))
        InsertSegment(range);
    }
  MergeSegments();
  segmentsLoaded_ = 1;
}

int TduMemoryMapSim::GetManualRanges(std::vector<TduMemoryRange>& out) const {
  out = manualRanges_;
  return 0;
}

int TduMemoryMapSim::GetDeviceRanges(std::vector<TduMemoryRange>& out) const {
  out = deviceRanges_;
  return 0;
}

int TduMemoryMapSim::GetSegmentRanges(std::vector<TduMemoryRange>& out) const {
  if (!segmentsLoaded_)
    return -1;
  out = segmentRanges_;
  return 0;
}

int TduMemoryMapSim::SetManualRanges(const std::vector<TduMemoryRange>& ranges) {
  manualRanges_ = ranges;
  return 0;
}

bool TduMemoryMapSim::InsertAutomaticRanges() {
  for (const TduMemoryRange& range : autoSource_ == 0 ? deviceRanges_ : segmentRanges_)
    if (!active_.Insert(range))
      return false;
  return true;
}

int TduMemoryMapSim::Apply() {
  active_.Clear();
  int result = 0;
  if (useAutoRanges_ && !InsertAutomaticRanges()) {
    useAutoRanges_ = 0;
    active_.Clear();
    const std::string what = autoSource_ == 0
                                 ? "Overlapping memory definitions found in the selected device description file: " +
                                       driver_.DeviceFileName()
                                 : std::string("Overlapping memory segments found in the debug file information.");
    driver_.ReportWarning(what + "\nThe automatic ranges will be disabled.");
    result = -1;
  }
  if (!useManualRanges_)
    return result;
  for (const TduMemoryRange& range : manualRanges_) {
    if (active_.Insert(range))
      continue;
    useManualRanges_ = 0;
    const std::string what =
        useAutoRanges_ ? "The defined manual range " + TduAddressText(range.start) + " - " + TduAddressText(range.end) +
                             ", is in conflict with the chosen automatic ranges."
                       : std::string("The defined manual ranges are overlapping each other.");
    driver_.ReportWarning(what + "\nThe manual ranges will be disabled.");
    result = -1;
    // The manual ranges that fitted stay unless automatic ranges are in use.
    if (useAutoRanges_) {
      active_.Clear();
      InsertAutomaticRanges();
    }
    break;
  }
  return result;
}
