// Times as the timeline passes them between its window, its axis and its stripes, and the
// mapping between times and pixel columns that a stripe asks of the window. A time is in the
// timeline's base unit: CPU cycles on the cycle timeline, microseconds on the wall-clock one.
#pragma once

#include <cstdint>
#include <optional>

struct TimePoint {
  int32_t kind = 0;
  uint64_t time = 0;
  friend bool operator==(const TimePoint&, const TimePoint&) = default;
};

// Where a time fell when it was mapped to a column of the view.
struct TimePixel {
  enum Placement : int32_t { kInside = 0, kBeforeView = 1, kAfterView = 2 };
  int32_t placement = kInside;
  int32_t x = 0;
  friend bool operator==(const TimePixel&, const TimePixel&) = default;
};

class TimeInfoI {
public:
  virtual TimePoint GetStartTime() = 0;
  // One past the last time of the view.
  virtual TimePoint GetEndTime() = 0;
  virtual bool IsTimeVisible(TimePoint time) = 0;
  virtual bool ZoomIn(int32_t levels) = 0;
  virtual bool ZoomOut(int32_t levels) = 0;
  virtual int32_t GetZoomLevel() = 0;
  virtual void SetZoomLevel(int32_t level) = 0;
  // x held inside the view.
  virtual TimePixel TimeToPixel(TimePoint time) = 0;
  virtual TimePixel TimeToPixelUnclipped(TimePoint time) = 0;
  // Brings the times into the view (either may be absent); true when the view changed.
  virtual bool ShowTimes(std::optional<TimePoint> first, std::optional<TimePoint> second, bool fitZoom,
                         bool recentre) = 0;
  virtual TimePoint PixelToTime(int32_t x) = 0;

protected:
  // Never deleted through this interface.
  ~TimeInfoI() = default;
};
