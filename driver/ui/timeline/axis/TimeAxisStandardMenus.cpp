// The cycle timeline axis's entries of the context menu (zoom and unit), the switch between
// seconds and cycles, and its saved view. A unit switch aligns the origin to the step the
// other table has at the current level, then picks the level whose step comes closest.
#include "driver/ui/timeline/axis/TimeAxisStandard.h"

#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/framework/DbuResources.h"

#include "platform/orvikcore/IfContentStorage.h"

#include <algorithm>

namespace {

constexpr unsigned kZoomInText = 25788;
constexpr unsigned kZoomOutText = 25789;
constexpr unsigned kSecondsText = 25871;
constexpr unsigned kCyclesText = 25872;

const std::wstring& Text(unsigned id) {
  static std::wstring zoomIn = LoadResourceStringW(kZoomInText);
  static std::wstring zoomOut = LoadResourceStringW(kZoomOutText);
  static std::wstring seconds = LoadResourceStringW(kSecondsText);
  static std::wstring cycles = LoadResourceStringW(kCyclesText);
  switch (id) {
    case kZoomInText: return zoomIn;
    case kZoomOutText: return zoomOut;
    case kSecondsText: return seconds;
    default: return cycles;
  }
}

}  // namespace


void TimeAxisStandard::FillZoomMenu(std::vector<MenuEntry>& entries) {
  const ZoomTable table = Table();
  const int32_t level = GetZoomLevel();
  entries.push_back({Text(kZoomInText), 3, level != 0, false});
  entries.push_back({Text(kZoomOutText), 4, level + 1 != static_cast<int32_t>(table.size()), false});
  entries.push_back({L"", 0, true, false});
  for (size_t i = 0; i < table.size(); i += 3)
    entries.push_back({table[i].label, 5 + static_cast<int32_t>(i / 3), true, static_cast<int32_t>(i) == level});
}

void TimeAxisStandard::FillUnitMenu(std::vector<MenuEntry>& entries) {
  const bool seconds = IsUnitSeconds();
  // Without a clock there is no time in seconds to switch to.
  entries.push_back({Text(kSecondsText), 1, DbuCyclesAndTime::DbuCpuClock() != 0, seconds});
  entries.push_back({Text(kCyclesText), 2, true, !seconds});
}

void TimeAxisStandard::OnMenuCommand(int32_t, int32_t, int32_t id) {
  if (id >= 5) {
    const int64_t level = 3 * int64_t{id} - 15;
    if (level < static_cast<int64_t>(Table().size())) SetLevelAligned(static_cast<int32_t>(level));
    return;
  }
  switch (id) {
    case 1: SwitchToSeconds(); return;
    case 2: SwitchToCycles(); return;
    case 3: ZoomIn(1); return;
    case 4: ZoomOut(1); return;
    default: return;
  }
}

void TimeAxisStandard::SwitchToSeconds() {
  if (IsUnitSeconds()) return;
  // Only an axis that can show seconds switches: not the wall-clock one, nor one without a clock.
  unitSeconds_ = true;
  const bool canShowSeconds = IsUnitSeconds();
  unitSeconds_ = false;
  if (!canShowSeconds) return;
  const uint64_t cycleStep = Step();
  unitJustSwitched_ = true;
  unitSeconds_ = true;
  const ZoomTable seconds = SecondZoomTable();
  const uint64_t secondStep = seconds[static_cast<size_t>(std::min<int32_t>(zoom_ < 0 ? 0 : zoom_, 36))].step;
  originNs_ = static_cast<uint64_t>(DbuCyclesAndTime::DbuCyclesToNanoSec(originCycles_)) / secondStep * secondStep;
  const auto oldStepNs = static_cast<uint64_t>(DbuCyclesAndTime::DbuCyclesToNanoSec(cycleStep));
  const auto row = std::find_if(seconds.begin(), seconds.end(), [&](const ZoomLevel& z) { return z.step >= oldStepNs; });
  zoom_ = row == seconds.end() ? 36 : row->index;
}

void TimeAxisStandard::SwitchToCycles() {
  if (!IsUnitSeconds()) return;
  const uint64_t secondStep = Step();
  unitJustSwitched_ = true;
  unitSeconds_ = false;
  const ZoomTable cycles = CyclesTable();
  const int32_t level = GetZoomLevel();
  const uint64_t cycleStep = cycles[static_cast<size_t>(level)].step;
  const auto ns = static_cast<int64_t>(std::min<uint64_t>(originNs_, INT64_MAX));
  originCycles_ = static_cast<uint64_t>(NanosecondsToCycles(ns)) / cycleStep * cycleStep;
  const auto oldStepCycles = static_cast<uint64_t>(NanosecondsToCycles(static_cast<int64_t>(secondStep)));
  const auto row = std::find_if(cycles.begin(), cycles.end(), [&](const ZoomLevel& z) { return z.step > oldStepCycles; });
  zoom_ = row == cycles.end() ? static_cast<int32_t>(cycles.size()) - 1 : std::max(row->index - 1, 0);
}

bool TimeAxisStandard::SaveSettings(IfContentStorage& storage) {
  storage.Save(2, "TimelineUnitSeconds", IsUnitSeconds() ? 1 : 0);
  storage.Save(2, "TimelineZoom", GetZoomLevel());
  storage.Save(1, "TimelineHScroll", static_cast<int64_t>(Origin()));
  return true;
}

bool TimeAxisStandard::RestoreSettings(IfContentStorage& storage) {
  unitSeconds_ = storage.Restore("TimelineUnitSeconds", 1) != 0;
  const int64_t zoom = storage.Restore("TimelineZoom", 9);
  zoom_ = static_cast<int32_t>(std::clamp<int64_t>(zoom, INT32_MIN, INT32_MAX));
  const auto origin = static_cast<uint64_t>(storage.Restore("TimelineHScroll", 0));
  (unitSeconds_ ? originNs_ : originCycles_) = origin;
  return true;
}
