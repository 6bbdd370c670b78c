// The delayed progress report: hidden through its delay, then a bar that moves at most
// every half second, held to its range, and nothing at all outside GUI mode.
#include "driver/ui/timeline/DelayedProgress.h"

#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/CallJournal.h"
#include "tests/driver/framework/util/ManualClock.h"

#include <gmock/gmock.h>

#include <thread>

using platform::orvikcore::UsingMode;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Runs the report on a clock moved by hand and reads what it did to its dialog from the platform's
// journal. A report takes a caption, a first and last position, a delay in seconds and a count of
// updates; positions then go through the static Update, which finds the thread's current report by
// itself. JournalTake empties the journal as it reads, so a check sees just what happened since
// the one before. Clock source and run mode outlive a test, so TearDown resets both.
class DelayedProgressTest : public testing::Test {
protected:
  void SetUp() override {
    GeSetTimeSource(&clock);
    platform::orvikcore::SetUsingMode(UsingMode::Gui);
    platform::JournalTake();
  }
  void TearDown() override {
    // The clock is a member and dies with the fixture, so the global source must let go of it
    // here.
    GeSetTimeSource(nullptr);
    platform::orvikcore::SetUsingMode(UsingMode::Batch);
  }
  // Moves the clock to `at` ms after the start and updates to `position`.
  void UpdateAt(uint64_t at, uint64_t position) {
    // 1000 is the clock's first reading, so `at` counts from the start only for a report built
    // before the clock moves.
    clock.now = 1000 + at;
    EXPECT_FALSE(DelayedProgress::Update(position));
  }
  ManualClock clock{1000};
};

TEST_F(DelayedProgressTest, HiddenThroughTheDelayThenMovesAtMostEveryHalfSecond) {
  {
    DelayedProgress progress("Fetching", 200, 1200, 3, 1);
    UpdateAt(0, 210);
    UpdateAt(2999, 300);
    EXPECT_THAT(platform::JournalTake(), IsEmpty());
    // 700 is halfway through 200..1200 and the bar runs from 0 to 1000, hence 500.
    UpdateAt(3000, 700);
    EXPECT_THAT(platform::JournalTake(),
                ElementsAre("dialog 5132: shown", "dialog 5132: caption \"Fetching\"",
                            "dialog 5132: control 11608 PBM_SETPOS 500"));
    UpdateAt(3500, 800);
    EXPECT_THAT(platform::JournalTake(), IsEmpty()) << "half a second is not more than half a second";
    // 501 ms after the last move, so it counts; 5000 is cut to 1200, the full bar. The next one,
    // 599 ms on, lies below 200 and gives 0.
    UpdateAt(3501, 5000);
    UpdateAt(4100, 0);
    EXPECT_THAT(platform::JournalTake(), ElementsAre("dialog 5132: control 11608 PBM_SETPOS 1000",
                                                     "dialog 5132: control 11608 PBM_SETPOS 0"));
  }
  EXPECT_THAT(platform::JournalTake(), ElementsAre("dialog 5132: destroyed"));
  UpdateAt(9000, 1);
  EXPECT_THAT(platform::JournalTake(), IsEmpty()) << "no current report after it went";
}

TEST_F(DelayedProgressTest, OnlyEveryNthUpdateCountsAndAnEmptyRangeIsFull) {
  DelayedProgress progress("Empty", 5, 5, 1, 3);
  UpdateAt(1000, 5);
  // The delay of one second has passed, but with a count of 3 the first two updates do nothing.
  UpdateAt(2000, 5);
  EXPECT_THAT(platform::JournalTake(), IsEmpty());
  UpdateAt(2000, 5);
  EXPECT_THAT(platform::JournalTake(), ElementsAre("dialog 5132: shown", "dialog 5132: caption \"Empty\"",
                                                   "dialog 5132: control 11608 PBM_SETPOS 1000"));
}

TEST_F(DelayedProgressTest, AQuickOperationAndOneOutsideGuiModeShowNothing) {
  {
    DelayedProgress quick("Quick", 1, 10, 3, 1);
    for (uint64_t step = 1; step <= 10; ++step) UpdateAt(step * 100, step);
  }
  platform::orvikcore::SetUsingMode(UsingMode::Interactive);
  {
    // No delay and updates ten seconds apart: only the run mode can keep this one hidden.
    DelayedProgress batch("Batch", 1, 10, 0, 1);
    for (uint64_t step = 1; step <= 10; ++step) UpdateAt(step * 10000, step);
  }
  EXPECT_THAT(platform::JournalTake(), IsEmpty());
}

TEST_F(DelayedProgressTest, EachThreadUpdatesItsOwnReportAndAnInnerOneHandsBack) {
  // With a delay of 0 outer would show at the first update to reach it, so an empty journal proves
  // the other thread's call did not.
  DelayedProgress outer("Outer", 0, 10, 0, 1);
  std::thread other([] {
    // This thread has no report of its own: the outer one is not touched.
    DelayedProgress::Update(5);
  });
  other.join();
  EXPECT_THAT(platform::JournalTake(), IsEmpty());
  {
    DelayedProgress inner("Inner", 0, 10, 100, 1);
    UpdateAt(1000, 5);
  }
  EXPECT_THAT(platform::JournalTake(), IsEmpty()) << "the inner report was still in its delay";
  UpdateAt(2000, 5);
  EXPECT_THAT(platform::JournalTake(), ElementsAre("dialog 5132: shown", "dialog 5132: caption \"Outer\"",
                                                   "dialog 5132: control 11608 PBM_SETPOS 500"));
}

}  // namespace
