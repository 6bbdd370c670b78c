// The wall-clock axis: its single unit entry, its own saved view and labels that use the
// largest of s, ms and us in which the time is a whole number.
#include "driver/ui/timeline/axis/WallTimeAxisStandard.h"

#include "driver/framework/DbuResources.h"

#include "platform/orvikcore/IfContentStorage.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

void WallTimeAxisStandard::GetZoomMenu(std::vector<MenuEntry>& entries) { TimeAxisStandard::FillZoomMenu(entries); }

void WallTimeAxisStandard::FillUnitMenu(std::vector<MenuEntry>& entries) {
  static const std::wstring seconds = LoadResourceStringW(25871);
  entries.push_back({seconds, 2, true, true});
}

bool WallTimeAxisStandard::SaveSettings(IfContentStorage& storage) {
  storage.Save(2, "SampledTimelineZoom", GetZoomLevel());
  storage.Save(1, "SampledTimelineHScroll", static_cast<int64_t>(originCycles_));
  return true;
}

bool WallTimeAxisStandard::RestoreSettings(IfContentStorage& storage) {
  zoom_ = static_cast<int32_t>(std::clamp<int64_t>(storage.Restore("SampledTimelineZoom", 15), INT32_MIN, INT32_MAX));
  originCycles_ = static_cast<uint64_t>(storage.Restore("SampledTimelineHScroll", 0));
  return true;
}

std::string WallTimeAxisStandard::FormatCyclesLabel(int32_t tick) {
  const uint64_t us = originCycles_ + static_cast<uint64_t>(tick) * CyclesTable()[static_cast<size_t>(GetZoomLevel())].step;
  char text[32];
  if (us >= 1000000 && us % 1000000 == 0)
    std::snprintf(text, sizeof text, "%" PRIu64 "s", us / 1000000);
  else if (us >= 1000 && us % 1000 == 0)
    std::snprintf(text, sizeof text, "%" PRIu64 "ms", us / 1000);
  else
    std::snprintf(text, sizeof text, "%" PRIu64 "us", us);
  return text;
}
