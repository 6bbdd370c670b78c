// The high-resolution clock and its counter-to-nanosecond conversion.
#include "driver/framework/util/GeClock.h"
#include "driver/framework/util/GeThread.h"
#include "tests/driver/framework/util/ManualClock.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(GeClock, CounterToNanoSecondsKeepsItsRange) {
  const struct {
    uint64_t counter;
    uint64_t frequency;
    uint64_t nanoseconds;
  } cases[] = {
      {1, 1000000000, 1},
      {3, 10000000, 300},
      {20000000000, 10000000, 2000000000000},  // counter × 10^9 needs more than 64 bits
      {~uint64_t{0}, 1000000000, ~uint64_t{0}},
      {~uint64_t{0}, 1, std::numeric_limits<uint64_t>::max()},  // past 64 bits: the largest value
      {5, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GeCounterToNanoSec(c.counter, c.frequency), c.nanoseconds) << c.counter;
}

TEST(GeClock, UnitsAgreeAndTimeGoesOn) {
  EXPECT_NE(GeClockFrequency(), 0u);
  EXPECT_EQ(GeClockFrequency(), GeClockFrequency());
  const uint64_t nano = GeClockNanoSec();
  const uint64_t micro = GeClockMicroSec();
  const uint64_t milli = GeClockMilliSec();
  EXPECT_GE(micro, nano / 1000);
  EXPECT_GE(milli, nano / 1000000);
  EXPECT_LE(milli, micro / 1000 + 1000);
  EXPECT_GE(GeClockNanoSec(), nano);
}

TEST(GeClock, ATimeSourceStandsInForTheClockAndTheSleepUntilRemoved) {
  ManualClock fake(5);
  GeSetTimeSource(&fake);
  EXPECT_EQ(GeClockMilliSec(), 5u);
  const uint64_t before = GeClockNanoSec();
  GeSleep(60000);
  EXPECT_EQ(GeClockMilliSec(), 60005u);
  EXPECT_LT(GeClockNanoSec() - before, 1000000000u) << "a minute asleep passed at once";
  GeSetTimeSource(nullptr);
  EXPECT_EQ(GeCurrentTimeSource(), nullptr);
  EXPECT_GT(GeClockMilliSec(), 60005u) << "the real clock again";
}

}  // namespace
