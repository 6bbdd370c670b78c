// Cycle counts as times: no wrap for large counts, 0 for a clock of 0, the clock
// asked once until it is said to have changed, and the time texts of the logs.
#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/framework/DbuDriverLink.h"
#include "tests/driver/framework/QuietDriverLink.h"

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

struct TimeTextCase {
  uint64_t cycles;
  const char* plain;
  const char* aligned;
};

TEST(CyclesAndTimeTest, CyclesAsTimeTexts) {
  SetClockSource([] { return uint64_t{1000000}; });
  const TimeTextCase cases[] = {
      {0, "0.000us", "0.000us"},
      {2500, "2500.000us", "2500.000us"},
      {3000001, "3s 1.000us", "3s      1.000us"},
      {59999900, "59s 999900.000us", "59s 999900.000us"},
      {60000000, "1m 0.000us", "1m          0.000us"},
      {125500000, "2m 5s 500000.000us", "2m  5s 500000.000us"},
      {~uint64_t{0}, "-", "-"},
  };
  for (const TimeTextCase& c : cases) {
    EXPECT_EQ(c.plain, FormatCyclesAsTime(c.cycles, false)) << c.cycles;
    EXPECT_EQ(c.aligned, FormatCyclesAsTime(c.cycles, true)) << c.cycles;
  }
  // A remainder that rounds up to a whole second is longer than twelve characters.
  SetClockSource([] { return uint64_t{10000000000}; });
  EXPECT_EQ("1s  1000000.000us", FormatCyclesAsTime(uint64_t{20000000000} - 1, true));
  SetClockSource(nullptr);
}

TEST(CyclesAndTimeTest, ConversionsRoundToTheNearest) {
  SetClockSource([] { return uint64_t{3}; });
  EXPECT_EQ(333333333, DbuCyclesToNanoSec(1));
  EXPECT_EQ(666666667, DbuCyclesToNanoSec(2));
  EXPECT_EQ(3, NanosecondsToCycles(1000000000));
  EXPECT_EQ(-3, NanosecondsToCycles(-1000000000));
  // -0.6 cycles: the floor of -0.1.
  EXPECT_EQ(-1, NanosecondsToCycles(-200000000));
  EXPECT_EQ(0, NanosecondsToCycles(-166666666));
  SetClockSource(nullptr);
}

TEST(CyclesAndTimeTest, WithoutAClockTimesAreUnknown) {
  SetClockSource([] { return uint64_t{0}; });
  EXPECT_EQ("-", FormatCyclesAsTime(2500, false));
  EXPECT_EQ(0, NanosecondsToCycles(1000));
  SetClockSource(nullptr);
}

// Without a source of its own the clock is the linked driver's, asked once until told.
TEST(CyclesAndTimeTest, TheLinkedDriversClockIsCached) {
  struct Driver final : QuietDriverLink {
    uint64_t hz = 2000000;
    int asked = 0;
    uint64_t GetClockFrequency() override {
      ++asked;
      return hz;
    }
  } driver;
  SetClockSource(nullptr);
  LinkDriver(&driver);
  EXPECT_EQ("1.500us", FormatCyclesAsTime(3, false));
  driver.hz = 1000000;
  EXPECT_EQ("1.500us", FormatCyclesAsTime(3, false));
  EXPECT_EQ(1, driver.asked);
  CacheCpuClock();
  EXPECT_EQ("3.000us", FormatCyclesAsTime(3, false));
  EXPECT_EQ(2, driver.asked);
  // The driver that leaves takes its clock with it.
  UnlinkDriver(&driver);
  EXPECT_EQ("-", FormatCyclesAsTime(3, false));
  ClockChanged();
}

}  // namespace
