// The zoom levels of the time axes: the time per minor tick, in seconds for the cycle
// timeline's seconds unit (nanosecond steps), in cycles for its cycle unit, and in
// microseconds for the wall-clock timeline. Constant and shared by every axis.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct ZoomLevel {
  int32_t index;
  const wchar_t* label;
  uint64_t step;
  // Decimal digits of the step in nanoseconds (seconds table only).
  int32_t digits;
};

using ZoomTable = std::span<const ZoomLevel>;

ZoomTable CycleZoomTable();
ZoomTable SecondZoomTable();
ZoomTable WallZoomTable();
