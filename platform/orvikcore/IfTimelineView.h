// A timeline view as a host without a screen drives it: its clock, zoom and scrolling, what
// its stripes show and the tooltip under a point. The view lives in a driver the host loads,
// so the host reaches it through this interface only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One entry of a context menu: ">" and a title open a submenu, "<" closes it, an empty text
// is a separator.
struct TimelineMenuItem {
  std::string text;
  int32_t id = 0;
  bool enabled = true;
  bool checked = false;
};

class IfTimelineView {
public:
  virtual ~IfTimelineView();

  // The milliseconds the view times its paints and refreshes by; a fixed clock makes two
  // runs of a script paint alike.
  virtual void UseClock(std::function<int32_t()> milliseconds) = 0;
  // Levels > 0 zoom in, < 0 out; false when the view did not change.
  virtual bool ZoomBy(int32_t levels) = 0;
  virtual void ZoomTo(int32_t level) = 0;
  virtual int32_t ZoomLevel() = 0;
  // Moves the view's start by the cycles (never before 0); false when it did not move.
  virtual bool ScrollBy(int64_t cycles) = 0;
  // One line per stripe: its kind, its title and its rows' names, separated by tabs.
  virtual std::vector<std::string> DescribeStripes() = 0;
  // The tooltip the stripe under the client point gives, empty when none.
  virtual std::string TipAt(int32_t x, int32_t y) = 0;
  // The context menu the view would show for a right click at the client point.
  virtual std::vector<TimelineMenuItem> MenuAt(int32_t x, int32_t y) = 0;
  // The measurement text at the client point's time.
  virtual std::string MeasureAt(int32_t x, int32_t y) = 0;
};
