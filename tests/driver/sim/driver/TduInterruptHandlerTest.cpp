// Interrupt simulation: the activation grid, the random draws, timers and holds, priority
// arbitration, nesting, forced interrupts, removal and reset. Sources are stand-ins whose
// requests and acceptance each test sets.
#include "driver/sim/driver/TduInterruptHandler.h"

#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/core/TdStandaloneCore.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"

#include <gtest/gtest.h>

namespace {

struct LoggedEvent {
  int32_t id;
  std::string name;
  TduInterruptLogFeeder::Event event;
  uint64_t time;
  bool operator==(const LoggedEvent&) const = default;
};

// Events are kept in the order of the calls, so back() is the latest one. Reset is merely counted
// and leaves the recorded events in place.
struct RecordingFeeder : TduInterruptLogFeeder {
  void LogEvent(int32_t id, const std::string& name, Event event, uint64_t time) override {
    events.push_back({id, name, event, time});
  }
  void Reset() override { ++resets; }
  std::vector<LoggedEvent> events;
  int resets = 0;
};

// With the defaults, Timing(10) is a single activation at cycle 10 that needs no random draw:
// interval 0 means no repeat, probability 100 is certain and variance 0 adds no offset.
TduInterruptTiming Timing(uint64_t first, uint64_t interval = 0, uint64_t hold = 0, uint32_t probability = 100,
                          uint32_t variance = 0) {
  TduInterruptTiming t;
  t.firstActivation = first;
  t.repeatInterval = interval;
  t.holdTime = hold;
  t.probability = probability;
  t.variance = variance;
  return t;
}

TEST(TduInterruptEntryTest, NextActivationOnTheRepeatGrid) {
  struct Case {
    uint64_t first, interval;
    int64_t offset;
    uint64_t now, next;
  };
  // The next activation is the first grid point after now, with the offset added. At 2000 the
  // point 2000 itself is over, so 2500 follows. For offset -450 at 2100, 2500 - 450 = 2050 is
  // already past, and one more interval gives 2550.
  const Case cases[] = {
      {2000, 500, 0, 2000, 2500}, {2000, 500, 0, 2100, 2500}, {2000, 500, 0, 1000, 2000},
      {2000, 500, -400, 2100, 2100 + 500 - 400 + 400},  // lands on 2100 = now: one more interval
      {2000, 500, -450, 2100, 2550},  {2000, 500, 30, 2100, 2530},
      {2000, 0, 999, 5000, 2000},  // a single activation keeps its time and ignores the offset
  };
  for (const Case& c : cases) {
    TduInterruptEntry e(0, nullptr, TduInterruptEntryKind::Setup, TduInterruptEntryStatus::Defined,
                        Timing(c.first, c.interval, 7));
    EXPECT_EQ(c.next, e.ComputeNext(c.offset, c.now)) << c.now << " " << c.offset;
    // ComputeNext stores the time it returns and sets the end of the hold from it, here 7 cycles
    // later.
    EXPECT_EQ(c.next, e.nextActivation);
    EXPECT_EQ(c.next + 7, e.holdEnd);
  }
}

TEST(TduInterruptEntryTest, HoldsClampsAndText) {
  TduInterruptEntry e(0, nullptr, TduInterruptEntryKind::Setup, TduInterruptEntryStatus::Defined,
                      Timing(2000, 500, 10, 250, 150));
  // The constructor limits both percentages to 100; the values passed in were 250 and 150.
  EXPECT_EQ(100u, e.timing.probability);
  EXPECT_EQ(100u, e.timing.variance);
  EXPECT_EQ("2000 + n*500", e.TimingText());
  e.ComputeNext(0, 0);
  // The activation is 2000 and the hold 10, so the hold ends at 2010. That cycle still belongs to
  // it, and 2011 is the first one past it.
  EXPECT_FALSE(e.HoldExpired(2010));
  EXPECT_TRUE(e.HoldExpired(2011));
  e.timing.infiniteHold = true;
  // The hold end is worked out in ComputeNext, so the changed flag takes effect there. An infinite
  // hold gets the largest value and does not expire even at that cycle.
  e.ComputeNext(0, 0);
  EXPECT_EQ(~0ull, e.holdEnd);
  EXPECT_FALSE(e.HoldExpired(~0ull));
  TduInterruptEntry forced(65536, nullptr, TduInterruptEntryKind::Forced, TduInterruptEntryStatus::Pending, Timing(5));
  // A forced entry ignores its hold time: this one has hold 0 from cycle 5 and is still not
  // expired at 1000.
  EXPECT_FALSE(forced.HoldExpired(1000));
  EXPECT_EQ("5", forced.TimingText());
}

class TduInterruptHandlerTest : public ::testing::Test {
protected:
  TduInterruptHandlerTest() {
    handler.Init(&driver, &factory, &core.ReadWrite());
    handler.SetLogFeeder(&feeder);
    // A fixed seed makes the draws repeatable, so tests can expect exact outcomes.
    handler.SetRandomSeed(1);
  }
  std::shared_ptr<FakeSource> Source(const std::string& name, uint32_t priority = 1) {
    return std::make_shared<FakeSource>(name, priority);
  }
  // Runs a check from `previous` to `now`; whether one was entered.
  bool Check(uint64_t previous, uint64_t now) {
    // The driver's clock is set to the same time as the check. CheckInterrupts may advance now,
    // but that reaches just this function's copy; a test that needs the advanced time calls the
    // handler itself.
    driver.cycles = now;
    return handler.CheckInterrupts(previous, now);
  }
  // Rows start with the executing stack, innermost interrupt first, and entries that still wait
  // come after it.
  std::vector<TduInterruptStatusRow> Status() {
    std::vector<TduInterruptStatusRow> rows;
    handler.GetStatus(rows);
    return rows;
  }

  FakeDriver driver;
  TdStandaloneCore core;
  // The factory takes its services from core, so core has to be declared first.
  TdBasicInterruptFactory factory{core.Services()};
  RecordingFeeder feeder;
  TduInterruptHandler handler;
};

TEST_F(TduInterruptHandlerTest, DrawsComeFromTheSeed) {
  std::vector<uint32_t> draws;
  for (int i = 0; i < 6; ++i)
    draws.push_back(handler.Draw());
  EXPECT_EQ((std::vector<uint32_t>{51, 17, 30, 53, 94, 17}), draws);

  handler.SetRandomSeed(1);
  // This and the next call must not use up a draw; if they did, the expectations below would meet
  // the wrong numbers of the sequence.
  EXPECT_TRUE(handler.ProbabilityHit(100));  // no draw
  EXPECT_EQ(0, handler.VarianceOffset(1000, 0));  // no draw
  // A hit needs a draw below the percentage: 51 is not below 51, while 17 is below 18.
  EXPECT_FALSE(handler.ProbabilityHit(51));  // draw 51
  EXPECT_TRUE(handler.ProbabilityHit(18));   // draw 17
  // Variance: draw 30 gives 30 * 50 * 1000 / 10000 = 150; draw 53 > 50 makes it positive.
  EXPECT_EQ(150, handler.VarianceOffset(1000, 50));
  // Draw 94 gives 470; draw 17 makes it negative.
  EXPECT_EQ(-470, handler.VarianceOffset(1000, 50));
  for (uint32_t seed = 0; seed < 200; ++seed) {
    handler.SetRandomSeed(seed * 7919);
    // The largest draw is 99, which bounds the offset at 99 * 50 * 1000 / 10000 = 495 in either
    // direction.
    EXPECT_LE(std::abs(handler.VarianceOffset(1000, 50)), 495);
  }
}

TEST_F(TduInterruptHandlerTest, ProbabilityZeroNeverRaises) {
  auto never = Source("never");
  handler.AddInterrupt(never, Timing(100, 100, 0, 0), true);
  // Twenty windows, from 0 to 100 up to 1900 to 2000, hold one activation apiece, so the entry is
  // passed over and scheduled again in all of them.
  for (uint64_t t = 0; t < 2000; t += 100)
    EXPECT_FALSE(Check(t, t + 100));
  EXPECT_TRUE(feeder.events.empty());
  EXPECT_EQ(1u, Status().size());  // still waiting on the timer queue
}

TEST_F(TduInterruptHandlerTest, DueTimersRunInQueueOrderAndTheWindowIsHalfOpen) {
  auto a = Source("a"), b = Source("b");
  for (auto& s : {a, b})
    s->accept = false;
  handler.AddInterrupt(a, Timing(300, 0, 1000), true);
  handler.AddInterrupt(b, Timing(200, 0, 1000), true);
  // Neither timer is raised here, although a is due at 300: b stands before it in the queue and is
  // not due. The log proves it, as its first event is b from the next check.
  EXPECT_FALSE(Check(200, 300));  // b's activation 200 equals the previous check: not due
  EXPECT_FALSE(Check(100, 300));
  ASSERT_EQ(2u, feeder.events.size());
  // The event carries the time of the check, 300, and not b's own activation time of 200.
  EXPECT_EQ((LoggedEvent{1, "b", TduInterruptLogFeeder::Raised, 300}), feeder.events[0]);
  EXPECT_EQ("a", feeder.events[1].name);
  EXPECT_EQ(1, a->offers);
}

TEST_F(TduInterruptHandlerTest, PriorityOrderAndRefusalInOneCheck) {
  auto low = Source("low", 1), first = Source("first", 5), second = Source("second", 5);
  first->accept = false;
  // Among equal activation times the entry scheduled last stands first in the queue, so
  // "first" arrives first.
  handler.AddInterrupt(low, Timing(10), true);
  handler.AddInterrupt(second, Timing(10), true);
  handler.AddInterrupt(first, Timing(10), true);
  // The refusal of "first" does not end the check: "second", of the same priority, is offered
  // next. Its acceptance does, so "low" gets no offer.
  EXPECT_TRUE(Check(0, 10));
  EXPECT_EQ(1, first->offers);
  EXPECT_EQ(1, second->offers);
  EXPECT_EQ(0, low->offers);
  auto rows = Status();
  ASSERT_EQ(3u, rows.size());
  EXPECT_EQ("second", rows[0].name);
  EXPECT_EQ(TduInterruptEntryStatus::Executing, rows[0].status);
  EXPECT_EQ("first", rows[1].name);  // pending requests after the executing stack
  EXPECT_EQ("low", rows[2].name);
  // The entry is logged at the time before acceptance advanced it.
  EXPECT_EQ((LoggedEvent{1, "second", TduInterruptLogFeeder::Entered, 10}), feeder.events.back());
}

TEST_F(TduInterruptHandlerTest, NestingSuspendsAndReturnResumes) {
  auto outer = Source("outer", 1), inner = Source("inner", 2);
  handler.AddInterrupt(outer, Timing(10), true);
  handler.AddInterrupt(inner, Timing(20), true);
  ASSERT_TRUE(Check(0, 10));
  // The higher priority of inner lets it in while outer is still executing; outer stays on the
  // stack as suspended.
  ASSERT_TRUE(Check(10, 20));
  EXPECT_EQ(2u, handler.GetExecutingPriority());
  auto rows = Status();
  EXPECT_EQ(TduInterruptEntryStatus::Executing, rows[0].status);
  EXPECT_EQ(TduInterruptEntryStatus::Suspended, rows[1].status);
  // The return takes the top of the stack off and sets the entry below it back to executing. As
  // inner has no repeat interval, no row of it remains.
  handler.ReturnFromInterrupt(30, true);
  rows = Status();
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ("outer", rows[0].name);
  EXPECT_EQ(TduInterruptEntryStatus::Executing, rows[0].status);
  EXPECT_EQ((LoggedEvent{1, "inner", TduInterruptLogFeeder::Returned, 30}), feeder.events.back());
}

TEST_F(TduInterruptHandlerTest, HoldWithdrawsAnUnservedRequestAndReschedules) {
  auto s = Source("held");
  // Without the refusal the request would be entered at 100 and there would be none left to
  // withdraw.
  s->accept = false;
  handler.AddInterrupt(s, Timing(100, 1000, 50), true);
  EXPECT_FALSE(Check(0, 100));
  EXPECT_TRUE(s->requested);
  EXPECT_FALSE(Check(100, 150));  // hold end 150: still standing
  EXPECT_FALSE(Check(150, 151));
  EXPECT_FALSE(s->requested);
  // A dropped request is logged with all bits of the time set instead of a cycle. The next
  // activation is then one interval after the first, 100 + 1000.
  EXPECT_EQ((LoggedEvent{0, "held", TduInterruptLogFeeder::Dropped, ~0ull}), feeder.events.back());
  auto rows = Status();
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ(TduInterruptEntryStatus::Idle, rows[0].status);
  EXPECT_EQ(1100u, rows[0].nextActivation);
}

// A run may leave the checks out until QuietUntil: at once while a request waits or a
// repeating interrupt's hold is watched, else at the next timer, else never.
TEST_F(TduInterruptHandlerTest, QuietUntilTheNextCheckThatCanDoSomething) {
  constexpr uint64_t kNever = UINT64_MAX;
  EXPECT_EQ(kNever, handler.QuietUntil(0, 0));
  auto tick = Source("tick");
  handler.AddInterrupt(tick, Timing(300, 1000), true);
  EXPECT_EQ(300u, handler.QuietUntil(0, 10));
  // The window of a check leaves out its start, so a timer at 300 can't fall into one that begins
  // at 300.
  EXPECT_EQ(kNever, handler.QuietUntil(300, 310)) << "a timer the last check passed never fires";
  ASSERT_TRUE(Check(0, 300));
  // An answer equal to now means that the next check may not be skipped. The hold is 0 and ended
  // at 300, so the check at 309 reschedules the entry for 1300 while the interrupt still executes.
  EXPECT_EQ(309u, handler.QuietUntil(300, 309)) << "the entered interrupt's hold is watched";
  EXPECT_FALSE(Check(300, 309));
  EXPECT_EQ(1300u, handler.QuietUntil(309, 320)) << "rescheduled: the hold is watched no more";
  handler.ReturnFromInterrupt(400, true);
  auto refused = Source("refused");
  refused->accept = false;
  handler.ForceInterrupt(refused);
  EXPECT_EQ(500u, handler.QuietUntil(400, 500)) << "a forced request waits";
  handler.Disable();
  EXPECT_EQ(500u, handler.QuietUntil(400, 500)) << "pending requests are offered even so";
}

TEST_F(TduInterruptHandlerTest, ForcedIdsAndReturnsReleaseOnlyTheirOwnSource) {
  auto defined = Source("tick");
  handler.AddInterrupt(defined, Timing(10), true);
  ASSERT_TRUE(Check(0, 10));
  // The forced source has the same name as the executing one but is another object, so a return
  // that matched names would release the wrong one.
  auto forcedSource = Source("tick");
  // The weak pointer shows whether the handler still holds the source, because the move below
  // gives away the test's own reference.
  std::weak_ptr<FakeSource> watch = forcedSource;
  driver.cycles = 20;
  // Forced ids start at 65536, well apart from defined interrupts, which are numbered from 0.
  EXPECT_EQ(65536, handler.ForceInterrupt(std::move(forcedSource)));
  EXPECT_EQ(std::vector<std::string>{"NotifyInterruptStateChanged()"}, driver.calls);
  EXPECT_EQ((LoggedEvent{65536, "tick", TduInterruptLogFeeder::Forced, ~0ull}), feeder.events.back());
  uint64_t now = 20;
  // Called directly because now is changed by the call: entering the interrupt adds 9 cycles, from
  // 20 to 29.
  ASSERT_TRUE(handler.CheckInterrupts(10, now));
  EXPECT_EQ(29u, now);
  handler.ReturnFromInterrupt(30, false);
  EXPECT_TRUE(watch.expired());
  ASSERT_EQ(1u, Status().size());  // the defined instance still executes
  // A rejected forced request gives an id all the same and releases its source.
  auto refused = Source("refused");
  refused->refuseRequest = true;
  watch = refused;
  EXPECT_EQ(65537, handler.ForceInterrupt(std::move(refused)));
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(TduInterruptLogFeeder::Rejected, feeder.events.back().event);
}

TEST_F(TduInterruptHandlerTest, ForcedIdsWrapPastMinusOne) {
  EXPECT_EQ(65537, TduInterruptHandler::FollowingForcedId(65536));
  // The counter runs past INT32_MAX into the negative numbers and up to -2, then starts again at
  // 65536. It thus skips -1, the id logged for named entries, and the range where defined ids
  // begin.
  EXPECT_EQ(65536, TduInterruptHandler::FollowingForcedId(-2));
  EXPECT_EQ(INT32_MIN, TduInterruptHandler::FollowingForcedId(INT32_MAX));
}

TEST_F(TduInterruptHandlerTest, ReturnFromADefinedInterruptEndsItsOtherInstances) {
  auto s = Source("twice");
  s->rearm = true;  // scheduled again at entry, so a second instance can nest
  handler.AddInterrupt(s, Timing(10, 10), true);
  auto other = Source("other");
  handler.AddInterrupt(other, Timing(15), true);
  ASSERT_TRUE(Check(0, 10));
  ASSERT_TRUE(Check(10, 15));
  // The stack is now twice, other, twice: the entry at 10 scheduled the next activation for 20,
  // and the entry at 20 scheduled another, which waits on the timer queue.
  ASSERT_TRUE(Check(15, 20));
  ASSERT_EQ(3u + 1u, Status().size());  // three executing, one on the timer queue
  // Besides the top instance, the return removes the one below "other", which therefore becomes
  // the executing entry. The waiting timer is untouched.
  handler.ReturnFromInterrupt(25, true);
  auto rows = Status();
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("other", rows[0].name);
  EXPECT_EQ(TduInterruptEntryStatus::Executing, rows[0].status);
  EXPECT_EQ(TduInterruptEntryStatus::Idle, rows[1].status);
}

TEST_F(TduInterruptHandlerTest, RemovingAnExecutingInterruptKeepsItUntilItReturns) {
  auto s = Source("gone");
  std::weak_ptr<FakeSource> watch = s;
  const int32_t id = handler.AddInterrupt(std::move(s), Timing(10), true);
  ASSERT_TRUE(Check(0, 10));
  // Removal succeeds at once, but the executing entry is only flagged as deleted and keeps its
  // source alive until the return.
  EXPECT_EQ(0, handler.RemoveInterrupt(id));
  auto rows = Status();
  ASSERT_EQ(1u, rows.size());
  EXPECT_TRUE(rows[0].deleted);
  EXPECT_FALSE(watch.expired());
  handler.ReturnFromInterrupt(20, true);
  EXPECT_TRUE(watch.expired());
  // The id is no longer known, so a second removal fails with -1.
  EXPECT_EQ(-1, handler.RemoveInterrupt(id));
  std::vector<TduInterruptEntry> setup;
  handler.GetSetup(setup);
  EXPECT_TRUE(setup.empty());
}

TEST_F(TduInterruptHandlerTest, ResetSchedulesEveryEnabledDefinitionFromNow) {
  handler.AddInterrupt(Source("a"), Timing(10, 100), false);
  TduInterruptTiming off = Timing(10, 100);
  off.enabled = false;
  handler.AddInterrupt(Source("b"), off, false);
  TduInterruptTiming held = Timing(10);
  held.infiniteHold = true;
  handler.AddInterrupt(Source("c"), held, true);
  handler.AddInterrupt(Source("d"), Timing(10), false);  // its single activation is over
  ASSERT_TRUE(Check(0, 10));
  driver.cycles = 250;
  // At cycle 250 the grid 10 + n*100 of "a" gives 310 next. The disabled "b" and the finished "d"
  // get no row, and the executing instance of "c" is gone from the stack.
  handler.Reset();
  EXPECT_EQ(1, feeder.resets);
  auto rows = Status();
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("c", rows[0].name);  // a held single activation in the past waits again
  EXPECT_EQ(10u, rows[0].nextActivation);
  EXPECT_EQ("a", rows[1].name);
  EXPECT_EQ(310u, rows[1].nextActivation);
}

TEST_F(TduInterruptHandlerTest, ThousandNestedInterruptsWarnOnce) {
  auto s = Source("deep");
  // The entry is handed straight to EnterInterrupt, so no timer, priority or acceptance limits the
  // depth.
  TduInterruptEntry entry(0, s, TduInterruptEntryKind::Setup, TduInterruptEntryStatus::Pending, Timing(0));
  for (int i = 0; i < 1001; ++i)
    handler.EnterInterrupt(entry, i);
  ASSERT_EQ(1u, driver.warnings.size());
  EXPECT_EQ("Warning: Many (1000) interrupts executing simultaneously.\nYou may want to check your interrupt setup.",
            driver.warnings[0]);
  // The warning discards no entry: all 1001 are on the stack, and the one after the thousandth
  // gave no second warning.
  EXPECT_EQ(1001u, Status().size());
}

TEST_F(TduInterruptHandlerTest, DisabledHandlerHidesTimersAndCatchesUpOnEnable) {
  auto s = Source("late");
  s->accept = false;
  // The hold lasts until 1050, so the request is still valid when the handler is enabled at 100.
  handler.AddInterrupt(s, Timing(50, 0, 1000), true);
  handler.Disable();
  EXPECT_TRUE(Status().empty());
  driver.cycles = 100;
  // Enabling raises the activation at 50 that passed in the meantime. The source refuses it, so it
  // shows as pending and not as executing.
  handler.Enable();
  auto rows = Status();
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ(TduInterruptEntryStatus::Pending, rows[0].status);
  EXPECT_EQ(2, driver.refreshes);
}

TEST_F(TduInterruptHandlerTest, UndefinedAndNamedEntries) {
  // A named entry has no definition behind it: it is logged with id -1 and with all bits of the
  // time set.
  handler.EnterNamedInterrupt("EXTI0");
  EXPECT_EQ((LoggedEvent{-1, "EXTI0", TduInterruptLogFeeder::Entered, ~0ull}), feeder.events.back());
  handler.EnterUndefinedInterrupt();
  EXPECT_EQ(1u, feeder.events.size());  // undefined entries are not logged
  auto rows = Status();
  EXPECT_EQ("<unknown>", rows[0].name);
  EXPECT_EQ(1023, rows[0].id);
  // This ends the undefined entry on top, again without a log event, and the named entry below it
  // goes back to executing.
  handler.ReturnFromInterrupt(5, true);
  EXPECT_EQ(1u, feeder.events.size());
  EXPECT_EQ(TduInterruptEntryStatus::Executing, Status()[0].status);
}

}  // namespace
