// Cycle counts as times: no wrap for large counts, 0 for a clock of 0, and the
// clock asked once until it is said to have changed.
#include "driver/framework/DbuCyclesAndTime.h"

#include <gtest/gtest.h>

namespace {

using namespace DbuCyclesAndTime;

TEST(CyclesAndTimeTest, LargeCountsDoNotWrap) {
  SetClockSource([] { return uint64_t{16000000}; });
  // 2^60 cycles times 10^6 overflows 64 bits by far.
  const uint64_t cycles = uint64_t{1} << 60;
  EXPECT_DOUBLE_EQ(DbuCyclesToMicroSec(cycles), static_cast<double>(cycles) / 16.0);
  EXPECT_DOUBLE_EQ(DbuCyclesToMilliSec(cycles), static_cast<double>(cycles) / 16000.0);
  EXPECT_DOUBLE_EQ(DbuCyclesToMicroSec(24), 1.5);
  EXPECT_EQ(DbuCyclesToNanoSec(24), 1500);
  EXPECT_EQ(DbuCyclesToNanoSec(1), 63);  // 62.5 rounds up
}

TEST(CyclesAndTimeTest, ClockOfZeroGivesZero) {
  SetClockSource([] { return uint64_t{0}; });
  EXPECT_EQ(DbuCyclesToNanoSec(1000), 0);
  EXPECT_EQ(DbuCyclesToMicroSec(1000), 0.0);
  SetClockSource(nullptr);
  EXPECT_EQ(DbuCyclesToMilliSec(1000), 0.0);
}

TEST(CyclesAndTimeTest, ClockIsKeptUntilItChanges) {
  int asked = 0;
  uint64_t clock = 1000;
  SetClockSource([&] {
    ++asked;
    return clock;
  });
  EXPECT_EQ(DbuCyclesToNanoSec(1), 1000000);
  clock = 2000;
  EXPECT_EQ(DbuCyclesToNanoSec(1), 1000000);
  ClockChanged();
  EXPECT_EQ(DbuCyclesToNanoSec(1), 500000);
  EXPECT_EQ(asked, 2);
  SetClockSource(nullptr);
}

}  // namespace
