// An axis 800 pixels wide (80 minor ticks) right of a 100-pixel name column, on a 16 MHz
// clock, and a window whose data range the test sets.
#pragma once

#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/ui/timeline/axis/TimeAxisStandard.h"

#include <gtest/gtest.h>

class AxisWindow : public DbuTimeAxisOwner {
public:
  CWnd* MeasuringWindow() override { return nullptr; }
  bool GetDataRange(TimePoint& first, TimePoint& last) override {
    if (!data) return false;
    first = data->first;
    last = data->second;
    return true;
  }
  std::optional<std::pair<TimePoint, TimePoint>> data;
};

class TimeAxisFixture : public testing::Test {
protected:
  void SetUp() override { UseClock(16'000'000); }
  void TearDown() override { DbuCyclesAndTime::SetClockSource(nullptr); }
  static void UseClock(uint64_t hz) {
    DbuCyclesAndTime::SetClockSource([hz] { return hz; });
  }
  static void Place(DbuTimeAxis& axis) {
    axis.left = 100;
    axis.right = 899;
  }
  // An axis in the cycle unit at a level, origin 0.
  TimeAxisStandard& InCycles(TimeAxisStandard& axis, int32_t level) {
    Place(axis);
    axis.OnMenuCommand(0, 0, 2);
    axis.SetZoomLevel(level);
    axis.HasViewChanged();
    return axis;
  }
  AxisWindow window;
};
