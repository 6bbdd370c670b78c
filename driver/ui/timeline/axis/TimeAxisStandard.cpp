// The cycle timeline's axis: the view geometry, mapping, zoom, scrolling, snapshots and the
// change check. A view covers the times origin <= t < origin + (width x step + 5) / 10, as a
// minor tick is 10 pixels wide; origins are kept aligned to the step by every zoom.
#include "driver/ui/timeline/axis/TimeAxisStandard.h"

#include "driver/framework/DbuCyclesAndTime.h"

#include <algorithm>

namespace {

// Maps cycle times to pixel columns and back through the active unit: In converts incoming cycles
// to nanoseconds or leaves them as they are, and Out converts results back. IsUnitSeconds selects
// the table, step and origin on each call, so the view's end is derived afresh and not stored.
// Zooming, scrolling, thumb moves, snapshots and ShowTimes work by rewriting the active origin,
// and HasViewChanged compares the resulting bounds with those it last stored.
template <bool Seconds>
class SnapshotStandard : public DbuTimeAxis::Snapshot {
public:
  SnapshotStandard(uint64_t start, uint64_t end) : start(start), end(end) {}
  bool IsSame(const Snapshot& other) const override {
    const auto* same = dynamic_cast<const SnapshotStandard*>(&other);
    return same && same->start == start && same->end == end;
  }
  uint64_t start;
  uint64_t end;
};

using SnapshotStandard_cycles = SnapshotStandard<false>;
using SnapshotStandard_seconds = SnapshotStandard<true>;

}  // namespace

// Asked afresh on each use, so a clock of 0 forces cycles without losing the choice held in
// unitSeconds_.
bool TimeAxisStandard::IsUnitSeconds() { return unitSeconds_ && DbuCyclesAndTime::DbuCpuClock() != 0; }

ZoomTable TimeAxisStandard::Table() { return IsUnitSeconds() ? SecondZoomTable() : CyclesTable(); }

int32_t TimeAxisStandard::GetZoomLevel() {
  const auto last = static_cast<int32_t>(Table().size()) - 1;
  // zoom_ may lie outside the active table, as the constructor stores it unchecked; the clamp
  // needs a table of at least one row.
  return std::clamp(zoom_, 0, last);
}

uint64_t TimeAxisStandard::Step() { return Table()[static_cast<size_t>(GetZoomLevel())].step; }

// Returned by reference so that callers can write it; a reference held across a unit change would
// still name the old unit's field.
uint64_t& TimeAxisStandard::Origin() { return IsUnitSeconds() ? originNs_ : originCycles_; }

uint64_t TimeAxisStandard::ViewEnd() {
  // Both edge columns count: left 0, right 99 and step 50 give 100 columns and (100 x 50 + 5) / 10
  // = 500 units. Reversed edges give an empty view.
  const auto width = static_cast<uint64_t>(std::max<int64_t>(int64_t{right} - left + 1, 0));
  return Origin() + (width * Step() + 5) / 10;
}

uint64_t TimeAxisStandard::Align(uint64_t time) { return time / Step() * Step(); }

uint64_t TimeAxisStandard::In(uint64_t cycles) {
  return IsUnitSeconds() ? static_cast<uint64_t>(DbuCyclesAndTime::DbuCyclesToNanoSec(cycles)) : cycles;
}

TimePoint TimeAxisStandard::Out(uint64_t time) {
  if (!IsUnitSeconds()) return {0, time};
  // Held to the signed range first, as the cast would turn a larger time negative.
  const auto ns = static_cast<int64_t>(std::min<uint64_t>(time, INT64_MAX));
  return {0, static_cast<uint64_t>(NanosecondsToCycles(ns))};
}

TimePoint TimeAxisStandard::GetStartTime() { return Out(Origin()); }

TimePoint TimeAxisStandard::GetEndTime() {
  TimePoint end = Out(ViewEnd());
  ++end.time;
  return end;
}

bool TimeAxisStandard::IsTimeVisible(TimePoint time) {
  const uint64_t t = In(time.time);
  return Origin() <= t && t < ViewEnd();
}

void TimeAxisStandard::SetLevelAligned(int32_t level) {
  zoom_ = level;
  // Reading the level back clamps it. Aligning must come last because Align uses the new step:
  // origin 1230 at step 100 becomes 1200.
  zoom_ = GetZoomLevel();
  Origin() = Align(Origin());
}

void TimeAxisStandard::SetZoomLevel(int32_t level) { SetLevelAligned(level); }

bool TimeAxisStandard::ZoomIn(int32_t levels) {
  const int32_t level = GetZoomLevel();
  if (level == 0) return false;
  SetLevelAligned(std::max(level - levels, 0));
  return true;
}

bool TimeAxisStandard::ZoomOut(int32_t levels) {
  const int32_t level = GetZoomLevel();
  const auto count = static_cast<int32_t>(Table().size());
  if (level + 1 == count) return false;
  // Added in 64 bits so that a large number of levels cannot overflow before the cap.
  SetLevelAligned(static_cast<int32_t>(std::min<int64_t>(int64_t{level} + levels, count - 1)));
  return true;
}

TimePixel TimeAxisStandard::Map(TimePoint time, bool clip) {
  const auto step = static_cast<int64_t>(Step());
  // For a time before the origin the unsigned difference wraps, and the cast makes it negative.
  const auto d = static_cast<int64_t>(In(time.time) - Origin());
  // 10 x d is formed in 128 bits: a time far from the view must not wrap onto it.
  const __int128 columns = (static_cast<__int128>(d) * 10 + step / 2) / step;
  const __int128 x = columns + left;
  if (x < left) return {TimePixel::kBeforeView, clip ? left : static_cast<int32_t>(std::max<__int128>(x, INT32_MIN))};
  if (x > right) return {TimePixel::kAfterView, clip ? right : static_cast<int32_t>(std::min<__int128>(x, INT32_MAX))};
  return {TimePixel::kInside, static_cast<int32_t>(x)};
}

TimePixel TimeAxisStandard::TimeToPixel(TimePoint time) { return Map(time, true); }

TimePixel TimeAxisStandard::TimeToPixelUnclipped(TimePoint time) { return Map(time, false); }

TimePoint TimeAxisStandard::PixelToTime(int32_t x) {
  x = std::max(std::min(x, right), left);
  // The time is rounded: at step 20 Map puts an offset of 7 in column 4, and column 4 comes back
  // as (80 + 5) / 10 = 8.
  return Out(Origin() + (static_cast<uint64_t>(int64_t{x} - left) * Step() + 5) / 10);
}

bool TimeAxisStandard::ScrollForward(int32_t kind) {
  const uint64_t page = static_cast<uint64_t>(std::max((right - left) / 10, 0)) * Step();
  if (kind == 0) Origin() += Step();
  if (kind == 1) Origin() += page;
  return true;
}

bool TimeAxisStandard::ScrollBack(int32_t kind) {
  uint64_t& origin = Origin();
  if (origin == 0) return false;
  const uint64_t page = static_cast<uint64_t>(std::max((right - left) / 10, 0)) * Step();
  // Compared before subtracting, since an unsigned origin would wrap below 0.
  if (kind == 0) origin = origin <= Step() ? 0 : origin - Step();
  if (kind == 1) origin = origin > page ? origin - page : 0;
  return true;
}

void TimeAxisStandard::GetScrollInfo(TimePoint first, TimePoint last, int32_t& maximum, int32_t& page,
                                     int32_t& position) {
  uint64_t span = ViewEnd() - Origin();
  const uint64_t data = In(last.time - first.time);
  const uint64_t base = In(first.time);
  // The range runs three quarters of a view past the data, so at its far end the last data sits a
  // quarter into the view.
  uint64_t total = (span >> 2) + (span >> 1) + data;
  uint64_t at = Origin() > base ? Origin() - base : 0;
  // Halving all three together keeps their proportions. Span 8000, data 50000 and offset 20000
  // give a total of 56000, and two halvings leave 14000, 2000 and 5000.
  while (total > 16383 || span > 16383 || at > 16383) {
    total >>= 1;
    span >>= 1;
    at >>= 1;
  }
  maximum = static_cast<int32_t>(std::max<uint64_t>(total, 1));
  page = static_cast<int32_t>(std::max<uint64_t>(span, 1));
  position = static_cast<int32_t>(at);
}

bool TimeAxisStandard::ScrollToThumb(int32_t thumb, int32_t range, TimePoint first, TimePoint last) {
  if (range == 0) return false;
  const uint64_t span = ViewEnd() - Origin();
  const uint64_t data = In(last.time - first.time);
  const uint64_t base = In(first.time);
  const uint64_t reach = data + (span >> 2) + (span >> 1);
  // The origin can travel the reach less one view: data 50000 and span 8000 give 56000 - 8000 =
  // 48000, so thumb 50 of range 100 lands 24000 past the first data.
  const uint64_t scrollable = reach > span ? reach - span : 0;
  const auto offset = (static_cast<unsigned __int128>(static_cast<uint32_t>(thumb)) * scrollable +
                       static_cast<uint32_t>(range) / 2) /
                      static_cast<uint32_t>(range);
  const uint64_t origin = Align(base + static_cast<uint64_t>(offset));
  if (origin == Origin()) return false;
  Origin() = origin;
  return true;
}

DbuTimeAxis::Snapshot* TimeAxisStandard::TakeSnapshot() {
  // The unit is part of the snapshot's type, so snapshots of different units never compare as
  // same.
  if (IsUnitSeconds()) return new SnapshotStandard_seconds(originNs_, ViewEnd());
  return new SnapshotStandard_cycles(originCycles_, ViewEnd());
}

bool TimeAxisStandard::RestoreSnapshot(const Snapshot& snapshot, int32_t dx) {
  const uint64_t* start = nullptr;
  if (const auto* seconds = dynamic_cast<const SnapshotStandard_seconds*>(&snapshot); seconds && IsUnitSeconds())
    start = &seconds->start;
  if (const auto* cycles = dynamic_cast<const SnapshotStandard_cycles*>(&snapshot); cycles && !IsUnitSeconds())
    start = &cycles->start;
  // A snapshot taken in the other unit is refused, as its start is in a different measure.
  if (!start) return false;
  // The shift is taken from the snapshot's start, not the current origin, so repeated calls in one
  // drag do not add up. Start 1000, dx 30 and step 20 give 1060; dx 7 gives 1014, which aligns
  // back to 1000.
  const __int128 delta = (static_cast<__int128>(dx) * static_cast<int64_t>(Step()) + 5) / 10;
  const __int128 moved = static_cast<__int128>(*start) + delta;
  const uint64_t origin = Align(moved > 0 ? static_cast<uint64_t>(moved) : 0);
  if (origin == Origin()) return false;
  Origin() = origin;
  return true;
}

bool TimeAxisStandard::HasViewChanged() {
  if (unitJustSwitched_) {
    unitJustSwitched_ = false;
    return true;
  }
  const bool seconds = IsUnitSeconds();
  uint64_t& lastStart = seconds ? lastStartNs_ : lastStartCycles_;
  uint64_t& lastEnd = seconds ? lastEndNs_ : lastEndCycles_;
  const uint64_t start = Origin();
  const uint64_t end = ViewEnd();
  // The stored bounds begin as start 1 and end 0, which no view has, so the first comparison in
  // each unit reports a change.
  if (start == lastStart && end == lastEnd) return false;
  lastStart = start;
  lastEnd = end;
  return true;
}

void TimeAxisStandard::Recentre(std::optional<TimePoint> first, std::optional<TimePoint> second) {
  // At least one time must be present; ShowTimes returns early when both are absent.
  const uint64_t centreCycles = first && second ? (first->time + second->time) / 2 : (first ? first : second)->time;
  const uint64_t centre = In(centreCycles);
  const uint64_t start = Origin();
  const uint64_t end = ViewEnd();
  if (start >= end) return;
  const uint64_t half = (end - start) / 2;
  // A view of 8000 centred on 10000 starts at 6000, before alignment.
  Origin() = Align(centre <= half ? 0 : centre - half);
  TimePoint dataFirst;
  TimePoint dataLast;
  if (!window_ || !window_->GetDataRange(dataFirst, dataLast)) return;
  // The last data never lies left of the view's first quarter.
  const uint64_t quarter = (end - start) / 4;
  const uint64_t last = In(dataLast.time);
  // With that view and last data at 7000, the limit is 7000 - 2000 = 5000, which overrides the
  // 6000.
  const uint64_t limit = Align(last <= quarter ? 0 : last - quarter);
  Origin() = std::min(Origin(), limit);
}

bool TimeAxisStandard::ShowTimes(std::optional<TimePoint> first, std::optional<TimePoint> second, bool fitZoom,
                                 bool recentre) {
  if (!first && !second) return false;
  const int32_t oldLevel = GetZoomLevel();
  const uint64_t oldOrigin = Origin();
  if (first && second) {
    const uint64_t a = In(first->time);
    const uint64_t b = In(second->time);
    const uint64_t lo = std::min(a, b);
    const uint64_t hi = std::max(a, b);
    const int32_t ticks = (right - left) / 10;
    if (hi > lo && ticks > 0) {
      const uint64_t perTick = (hi - lo) / static_cast<uint64_t>(ticks);
      const ZoomTable table = Table();
      // The step must be strictly larger because perTick is rounded down: 4079 units over 80 ticks
      // give 50, but step 50 would cover only 4000.
      const auto row = std::find_if(table.begin(), table.end(), [&](const ZoomLevel& z) { return z.step > perTick; });
      if (row != table.end()) {
        // The row's index becomes the level, so it must equal the row's position in the table. It
        // is set before Align, which then uses the new step.
        if (fitZoom) zoom_ = row->index;
        Origin() = Align(lo);
      }
    }
    if (recentre) Recentre(first, second);
  } else {
    const uint64_t t = In((first ? first : second)->time);
    // A single time already in view moves nothing unless recentring is asked for; one exactly on
    // the left edge counts as out of view.
    if (t <= Origin() || t >= ViewEnd() || recentre) Recentre(first, second);
  }
  return GetZoomLevel() != oldLevel || Origin() != oldOrigin;
}
