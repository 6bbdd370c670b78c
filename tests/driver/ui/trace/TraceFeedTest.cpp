// The trace feed over made-up fragments: "Trace (calls)" profiling from the events
// (calls, jumps into a function's start, interrupt handlers, calls into no known
// function), instruction counting, and the call-stack log.
#include "driver/ui/trace/DbuTraceFeed.h"

#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/logs/DbuCallStackLog.h"
#include "driver/ui/profiling/DbuCallsProfiling.h"
#include "driver/ui/profiling/DbuInstructionCounts.h"
#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "tests/driver/ui/trace/TraceTestFragment.h"

#include <gmock/gmock.h>

#include <memory>

using testing::ElementsAre;
using trace_test::Row;
using trace_test::TestFragment;

namespace {

// Rows at 0x1xx are calls, 0x2xx returns, 0x9xx interrupt entries.
class FeedFlows final : public TraceFlowSource {
public:
  // The page is the address without its low byte: 0x101 gives kind 0, 0x203 gives kind 1 and 0x600
  // gives kind 2. Page 9 gets kind 2 as well, so IsInterruptEntry alone tells an interrupt entry.
  int16_t GetRowFlowKind(int32_t, const DkLocation& location, int32_t& kind, bool&) override {
    const uint64_t page = location.GetAddress() >> 8;
    kind = page == 1 ? 0 : page == 2 ? 1 : 2;
    return 0;
  }
  bool IsInterruptEntry(const DkLocation& location) override { return location.GetAddress() >> 8 == 9; }
};

// Function starts stay off pages 1 and 2, or their first rows would count as calls or returns;
// kHandler has to lie on page 9 to be taken for an interrupt entry.
constexpr uint32_t kFeedMain = 0x500;
constexpr uint32_t kFeedF = 0x600;
constexpr uint32_t kFeedG = 0x700;
constexpr uint32_t kHandler = 0x900;

// Figures() is compared in the order of this list, so a function added here also adds an entry to
// the expected figures.
std::vector<ProfiledFunction> FeedProgram() {
  std::vector<ProfiledFunction> functions;
  int32_t handle = 0;
  for (const auto& [name, address] : {std::pair{"main", kFeedMain}, {"f", kFeedF}, {"g", kFeedG}, {"handler", kHandler}}) {
    ProfiledFunction function;
    function.handle = ++handle;
    function.keyName = function.name = name;
    function.hasLocation = true;
    function.address = address;
    functions.push_back(function);
  }
  return functions;
}

class FeedTraceFeature final : public DbuFeatureManager {
public:
  FeedTraceFeature() : DbuFeatureManager("FULL_TRACE1", "Full trace") {}

protected:
  void OnActiveChanged(bool) override {}
};

struct TraceFeedTest : testing::Test {
  // The function table, the calls switch and the profiling total are shared by the whole process.
  // The total goes back to 0 here so that a test can compare absolute figures.
  void SetUp() override {
    ForgetFunctionTableForTest();
    SetProfiledFunctionLister(FeedProgram);
    SetCallAnalysisZone(trace_test::kZone);
    SwitchTraceCallsSource(true);
    ResetProfilingTotal();
  }
  void TearDown() override {
    SwitchTraceCallsSource(false);
    ForgetFunctionTableForTest();
    DbuCallStackLog::Instance().SetEnabled(false);
    DbuProfilingManager::Shutdown();
  }
  // With `continues` at 0 the fragment starts over and open activations are closed; with the
  // default 1 it carries on from the fragment fed before. The profilers change as a side effect.
  std::vector<CallEvent> Feed(const std::vector<Row>& rows, int32_t continues = 1) {
    TestFragment fragment(rows, continues, 0);
    std::vector<CallEvent> events;
    FeedTraceFragment(fragment, events, flows);
    return events;
  }
  // The look-up is dereferenced without a check: pass the start of a function in FeedProgram.
  static DbuFullProfiler& Profiler(uint32_t address) { return *FindFunctionAtAddress(address)->profiler; }
  // Each profiler's snapshot: "name calls flat acc".
  static std::vector<std::string> Figures() {
    std::vector<DbuProfiler*> snapshot;
    SnapshotProfilers(snapshot);
    std::vector<std::string> out;
    for (DbuProfiler* profiler : snapshot) {
      out.push_back(profiler->GetName() + " " + std::to_string(profiler->GetCallCount()) + " " +
                    std::to_string(profiler->GetFlatTime()) + " " + std::to_string(profiler->GetAccTime()));
      // The snapshot's profilers belong to the caller, so each is deleted once its line is
      // written.
      delete profiler;
    }
    return out;
  }
  FeedFlows flows;
};

// main is reached at 1, f at 3, the return comes at 5 and the last row at 6. main's flat time is 2
// + 1 = 3, f's is 5 - 3 = 2, and the 1 before main goes to <Other>, which adds up to the total of
// 6. main's accumulated time ends at the return: 5 - 1 = 4.
TEST_F(TraceFeedTest, ACallAndItsReturnMeasureTheCallee) {
  // Rows run at times 1, 2, ...: main, a call, f's two rows and its return, main.
  Feed({{kFeedMain}, {0x101}, {kFeedF}, {kFeedF + 1}, {0x201}, {kFeedMain + 2}}, 0);
  // main runs on after the return: its snapshot counts that time as flat only.
  EXPECT_THAT(Figures(), ElementsAre("main 1 3 4", "f 1 2 2", "g 0 0 0", "handler 0 0 0", "<Other> 0 1 1"));
  EXPECT_EQ(6u, GetProfilingTotal());
  const DbuFullProfiler::CalleeStats* f = Profiler(kFeedMain).Callee(&Profiler(kFeedF).Function());
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(1u, f->calls);
  EXPECT_EQ(2u, f->total);
}

TEST_F(TraceFeedTest, AnInterruptHandlerIsEnteredLikeACalledFunction) {
  const std::vector<CallEvent> events = Feed({{kFeedMain}, {kFeedMain + 1}, {kHandler}, {0x202}, {kFeedMain + 2}}, 0);
  std::vector<int16_t> kinds;
  for (const CallEvent& event : events)
    kinds.push_back(event.kind);
  // The handler is reached at 3 and returns at 4, hence its flat time of 1 below, while main stays
  // open beneath it and is resumed.
  EXPECT_THAT(kinds, ElementsAre(CallEvent::FunctionReached, CallEvent::InterruptEntry, CallEvent::FunctionReached,
                                 CallEvent::Return, CallEvent::Resumption));
  EXPECT_EQ(1u, Profiler(kHandler).GetCallCount());
  EXPECT_EQ(1u, Profiler(kHandler).GetFlatTime());
  EXPECT_EQ(0, Profiler(kHandler).Activations());
  EXPECT_EQ(1, Profiler(kFeedMain).Activations());
}

TEST_F(TraceFeedTest, AJumpIntoAFunctionsStartMakesItACalleeOfTheFunctionOnTop) {
  // main calls f, f jumps into g (no call), and g returns to main.
  Feed({{kFeedMain}, {0x101}, {kFeedF}, {kFeedG}, {kFeedG + 1}, {0x203}, {kFeedMain + 4}}, 0);
  EXPECT_EQ(1u, Profiler(kFeedG).GetCallCount());
  EXPECT_EQ(0, Profiler(kFeedG).Activations());
  ASSERT_NE(nullptr, Profiler(kFeedF).Callee(&Profiler(kFeedG).Function()));
  // g is reached at 4 and returns at 6, so f is charged 2 for it although no call row led there.
  EXPECT_EQ(2u, Profiler(kFeedF).Callee(&Profiler(kFeedG).Function())->total);
  // f stays open one level up and is closed by the return that closes main.
  EXPECT_EQ(1, Profiler(kFeedF).Activations());
  Feed({{kFeedMain + 5}, {0x204}});
  EXPECT_EQ(0, Profiler(kFeedF).Activations());
}

TEST_F(TraceFeedTest, ACallIntoNoKnownFunctionChangesNoFigure) {
  // 0x540 is no function's start, so nothing is opened: main's flat time runs on from 1 to 6,
  // giving 5, and its accumulated time stays 0.
  Feed({{kFeedMain}, {0x101}, {kFeedMain + 0x40}, {kFeedMain + 0x41}, {0x205}, {kFeedMain + 2}}, 0);
  EXPECT_THAT(Figures(), ElementsAre("main 1 5 0", "f 0 0 0", "g 0 0 0", "handler 0 0 0", "<Other> 0 1 1"));
  EXPECT_EQ(0, Profiler(kFeedMain).GetCalleeCount());
}

TEST_F(TraceFeedTest, AFragmentThatStartsOverClosesEveryActivation) {
  Feed({{kFeedMain}, {0x101}, {kFeedF}, {kFeedF + 1}}, 0);
  // main and f are still open here. This fragment starts over, so both are closed without a return
  // row, and g alone is active at the end.
  Feed({{kFeedG}, {kFeedG + 1}}, 0);
  EXPECT_EQ(0, Profiler(kFeedF).Activations());
  EXPECT_EQ(0, Profiler(kFeedMain).Activations());
  EXPECT_EQ(1, Profiler(kFeedG).Activations());
  EXPECT_EQ(1u, Profiler(kFeedG).GetCallCount());
}

TEST_F(TraceFeedTest, TheCallStackLogGetsTheEventsWithTheirFunctions) {
  // A manager of the same name would replace the one the trace's set-up made.
  std::unique_ptr<FeedTraceFeature> trace;
  if (!FindFeatureManager("FULL_TRACE1"))
    trace = std::make_unique<FeedTraceFeature>();
  DbuCallStackLog& log = DbuCallStackLog::Instance();
  ASSERT_TRUE(log.SetEnabled(true));
  Feed({{kFeedMain}, {0x101}, {kFeedF}, {kFeedF + 1}, {0x201}, {kFeedMain + 2}}, 0);
  const std::vector<CallStackRecord> records = log.Records();
  // Six rows leave two records, f's entry at time 3 and its return; main, reached without a call,
  // leaves none.
  ASSERT_EQ(2u, records.size());
  bool named = false;
  EXPECT_EQ("f", log.GetFunctionName(records[0].function, named));
  EXPECT_TRUE(named);
  EXPECT_EQ(3u, records[0].time);
  EXPECT_EQ(CallStackRecord::Return, records[1].kind);
  // A fragment that starts over empties the log first.
  Feed({{kFeedMain}}, 0);
  // main's row adds no record of its own, so an empty log shows that the two older records went.
  EXPECT_TRUE(log.IsEmpty());
  // Switched off here because a manager made by this test dies with the test body, before TearDown
  // runs.
  log.SetEnabled(false);
}

TEST(TraceCounting, OnlyRowsWithALocationAreCounted) {
  CallTracker tracker;
  FeedFlows flows;
  InstructionCountStore counts;
  // The row at 0x11 has no location and must leave its counter at 0, while the two rows at 0x10
  // add up to 2.
  TestFragment fragment({{0x10}, {0x10}, {0x11, 5, false}, {0x12}}, 0, 0);
  std::vector<CallEvent> events;
  tracker.Feed(fragment, events, flows, &counts);
  uint32_t out[3] = {};
  counts.Read(0x10, 3, out);
  EXPECT_THAT(out, ElementsAre(2u, 0u, 1u));
}

}  // namespace
