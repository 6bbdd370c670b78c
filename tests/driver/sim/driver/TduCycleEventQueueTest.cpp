// The cycle event queue: ordering of equal due times, cancelling inside a callback, periodic
// and overdue events, and how elapsed cycles are taken off the events behind a delivery.
#include "driver/sim/driver/TduCycleEventQueue.h"
#include "driver/sim/psp/unit/DpPspUnit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::ElementsAre;

namespace {

// Notes "data@cycle" for every event and runs an optional reaction inside the callback.
class EventUnit : public DpPspUnit {
public:
  std::string GetName() const override { return "events"; }
  std::string GetDisplayName() const override { return "events"; }
  void ResetAtCycle(uint64_t) override {}
  void HandleCycleEvent(uint64_t cycle, uint32_t data) override {
    fired.push_back(std::to_string(data) + "@" + std::to_string(cycle));
    if (react)
      react(cycle, data);
  }
  std::vector<std::string> fired;
  std::function<void(uint64_t, uint32_t)> react;
};

// Runs the queue as the run loop does: each instruction adds its cycles, events due within
// them are served, and the cycles not consumed by a delivery are taken off the front.
void RunInstructions(TduCycleEventQueue& queue, uint64_t& counter, uint64_t instructions, uint64_t cyclesEach) {
  for (uint64_t i = 0; i < instructions; ++i) {
    counter += cyclesEach;
    uint64_t elapsed = cyclesEach;
    queue.Process(counter, elapsed);
    queue.Advance(elapsed);
  }
}

TEST(TduCycleEventQueue, DeliversInDueOrderAndLaterOfEqualDueTimesFirst) {
  TduCycleEventQueue queue;
  EventUnit unit;
  queue.Schedule(0, &unit, 1, 0, 30);
  queue.Schedule(0, &unit, 2, 0, 10);
  queue.Schedule(0, &unit, 3, 0, 30);
  queue.Schedule(0, &unit, 4, 0, 20);
  uint64_t counter = 0;
  RunInstructions(queue, counter, 30, 1);
  EXPECT_THAT(unit.fired, ElementsAre("2@10", "4@20", "3@30", "1@30"));
  EXPECT_EQ(queue.Size(), 0u);
}

TEST(TduCycleEventQueue, AnEventDueNowIsDeliveredWithNoCyclesElapsed) {
  TduCycleEventQueue queue;
  EventUnit unit;
  queue.Schedule(500, &unit, 9, 0, 500);
  EXPECT_EQ(queue.FrontRemaining(), 0);
  uint64_t counter = 500;
  uint64_t elapsed = 0;
  queue.Process(counter, elapsed);
  EXPECT_THAT(unit.fired, ElementsAre("9@500"));
}

TEST(TduCycleEventQueue, PeriodicEventsFireOncePerProcessAndKeepTheirPeriod) {
  TduCycleEventQueue queue;
  EventUnit unit;
  queue.Schedule(0, &unit, 1, 1, 1);
  uint64_t counter = 0;
  RunInstructions(queue, counter, 3, 4);
  EXPECT_THAT(unit.fired, ElementsAre("1@4", "1@8", "1@12"));

  TduCycleEventQueue every100;
  EventUnit ticks;
  every100.Schedule(0, &ticks, 7, 100, 100);
  counter = 0;
  RunInstructions(every100, counter, 1000, 1);
  ASSERT_EQ(ticks.fired.size(), 10u);
  EXPECT_EQ(ticks.fired.back(), "7@1000");
}

TEST(TduCycleEventQueue, AClientThatCancelsOrMovesItsEventInTheCallbackIsObeyed) {
  TduCycleEventQueue queue;
  EventUnit unit;
  EventUnit other;
  unit.react = [&](uint64_t, uint32_t data) { queue.Cancel(&unit, data); };
  queue.Schedule(0, &unit, 1, 5, 5);
  queue.Schedule(0, &other, 2, 0, 7);
  uint64_t counter = 0;
  RunInstructions(queue, counter, 20, 1);
  EXPECT_THAT(unit.fired, ElementsAre("1@5"));
  EXPECT_THAT(other.fired, ElementsAre("2@7"));

  // Rescheduled with the very same fields: the new event is the client's and must survive.
  TduCycleEventQueue again;
  EventUnit repeat;
  repeat.react = [&](uint64_t cycle, uint32_t data) {
    if (repeat.fired.size() < 3) {
      again.Cancel(&repeat, data);
      again.Schedule(cycle, &repeat, data, 0, cycle);
    }
  };
  again.Schedule(0, &repeat, 4, 0, 0);
  counter = 0;
  uint64_t elapsed = 0;
  again.Process(counter, elapsed);
  EXPECT_THAT(repeat.fired, ElementsAre("4@0", "4@0", "4@0"));
  EXPECT_EQ(again.Size(), 0u);
}

TEST(TduCycleEventQueue, CancelKeepsLaterDueTimesAndIgnoresUnknownEvents) {
  TduCycleEventQueue queue;
  EventUnit unit;
  EventUnit stranger;
  queue.Schedule(0, &unit, 1, 0, 10);
  queue.Cancel(&stranger, 1);
  queue.Cancel(&unit, 2);
  EXPECT_EQ(queue.Size(), 1u);
  EXPECT_EQ(queue.FrontRemaining(), 10);
  queue.Schedule(0, &unit, 2, 0, 25);
  queue.Cancel(&unit, 1);
  EXPECT_EQ(queue.FrontRemaining(), 25);
  uint64_t counter = 0;
  RunInstructions(queue, counter, 25, 1);
  EXPECT_THAT(unit.fired, ElementsAre("2@25"));
}

TEST(TduCycleEventQueue, CyclesAfterADueTimeWithinAnInstructionAreNotTakenOffLaterEvents) {
  TduCycleEventQueue queue;
  EventUnit unit;
  queue.Schedule(0, &unit, 1, 0, 3);
  queue.Schedule(0, &unit, 2, 0, 10);
  uint64_t counter = 0;
  // The first event falls due 2 cycles before the end of a 5-cycle instruction; those 2
  // cycles still lie ahead of the second event, which moves from 10 to 12 and is served at
  // the end of the instruction that passes 12.
  RunInstructions(queue, counter, 3, 5);
  EXPECT_THAT(unit.fired, ElementsAre("1@5", "2@15"));
}

TEST(TduCycleEventQueue, ADueTimeInThePastIsDeliveredAsOverdueWhenItReachesTheFront) {
  TduCycleEventQueue queue;
  EventUnit unit;
  queue.Schedule(100, &unit, 1, 0, 150);
  queue.Schedule(100, &unit, 2, 0, 90);
  EXPECT_EQ(queue.Size(), 2u);
  uint64_t counter = 100;
  RunInstructions(queue, counter, 51, 1);
  EXPECT_THAT(unit.fired, ElementsAre("1@150", "2@151"));
  // An event overdue by 10 with 2 cycles elapsed takes 12 off the event behind it.
  TduCycleEventQueue overdue;
  overdue.Schedule(0, &unit, 3, 0, 5);
  overdue.Schedule(0, &unit, 4, 0, 40);
  overdue.Advance(15);
  counter = 17;
  uint64_t elapsed = 2;
  overdue.Process(counter, elapsed);
  EXPECT_EQ(elapsed, 0u);
  EXPECT_EQ(overdue.FrontRemaining(), 40 - 5 - 12);
}

} // namespace
