// A million traced instructions with calls and returns fed on one thread while the GUI
// thread reads snapshots and the call-stack log, switches profiling off and on and
// clears it, and the background updater refreshes; built with ThreadSanitizer as well.
// After the storm, the calls counted are the calls fed. The call-stack log names
// locations while another thread builds the table of functions, and may go at the
// module's end while a batch is being fed; the profiling window may close while the
// updater tells it of new figures.
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/logs/DbuCallStackLog.h"
#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "driver/ui/trace/DbuTraceFeed.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/profiling/ProfilingFixture.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/ui/trace/TraceTestFragment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr uint32_t kF = 0x600;
constexpr int kRowsPerFragment = 1000;
constexpr int kCallsPerFragment = kRowsPerFragment / 10;

// Rows at 0x1xx are calls, 0x2xx returns.
class Flows final : public TraceFlowSource {
public:
  int16_t GetRowFlowKind(int32_t, const DkLocation& location, int32_t& kind, bool&) override {
    const uint64_t page = location.GetAddress() >> 8;
    kind = page == 1 ? 0 : page == 2 ? 1 : 2;
    return 0;
  }
  bool IsInterruptEntry(const DkLocation&) override { return false; }
};

std::vector<ProfiledFunction> Program() {
  std::vector<ProfiledFunction> functions(2);
  functions[0].handle = 1;
  functions[0].keyName = "main";
  functions[0].hasLocation = true;
  functions[0].address = 0x500;
  functions[1].handle = 2;
  functions[1].keyName = "f";
  functions[1].hasLocation = true;
  functions[1].address = kF;
  return functions;
}

// Ten rows: main's code, a call of f, f's three rows with its return, main again.
std::vector<trace_test::Row> FragmentRows() {
  std::vector<trace_test::Row> rows;
  for (int unit = 0; unit < kRowsPerFragment / 10; ++unit)
    for (uint32_t address : {0x510u, 0x511u, 0x101u, kF, kF + 1, 0x201u, 0x512u, 0x513u, 0x514u, 0x515u})
      rows.push_back({address, 2});
  return rows;
}

class TraceFeature final : public DbuFeatureManager {
public:
  TraceFeature() : DbuFeatureManager("FULL_TRACE1", "Full trace") {}

protected:
  void OnActiveChanged(bool) override {}
};

struct ProfilingFloodTest : profiling_test::ProfilingSessionTest {
  void SetUp() override {
    ProfilingSessionTest::SetUp();
    SetProfiledFunctionLister(Program);
  }
  void TearDown() override {
    DbuCallStackLog::Instance().SetEnabled(false);
    DbuProfilingManager::Shutdown();
    ProfilingSessionTest::TearDown();
  }
  void Feed(int fragments, bool startOver) {
    const std::vector<trace_test::Row> rows = FragmentRows();
    for (int i = 0; i < fragments; ++i) {
      trace_test::TestFragment fragment(rows, startOver && i == 0 ? 0 : 1, 0);
      std::vector<CallEvent> events;
      FeedTraceFragment(fragment, events, flows);
    }
  }
  Flows flows;
  TraceFeature trace;
};

TEST_F(ProfilingFloodTest, TheGuiMayReadSwitchAndClearWhileTheTraceFeeds) {
  DbuProfilingManager& profiler = DbuProfilingManager::Instance();
  profiler.InitProfiling(0);
  profiler.RegisterSourceKind(2);
  profiler.SetDefaultSource(1);
  profiler.StartProfilingSession();
  ASSERT_TRUE(profiler.SetProfilingEnabled(true));
  DbuCallStackLog& log = DbuCallStackLog::Instance();
  ASSERT_TRUE(log.SetEnabled(true));
  SetCallAnalysisZone(trace_test::kZone);

  std::atomic<bool> fed = false;
  std::thread feeder([&] {
    Feed(1000, true);
    fed = true;
  });
  for (int round = 0; !fed; ++round) {
    std::vector<DbuProfiler*> snapshot;
    profiler.GetSnapshot(snapshot);
    for (DbuProfiler* clone : snapshot)
      delete clone;
    profiler.RequestRefresh();
    std::vector<std::vector<CallStackSpan>> levels;
    uint64_t last = 0;
    log.GetCallStacks(0, ~uint64_t(0), levels, last);
    if (round % 3 == 0) {
      profiler.SetProfilingEnabled(false);
      profiler.SetProfilingEnabled(true);
    } else {
      profiler.ClearProfiling();
    }
  }
  feeder.join();

  profiler.ClearProfiling();
  constexpr int kLastFragments = 10;
  std::thread([&] { Feed(kLastFragments, false); }).join();
  profiler.RefreshSnapshot();
  std::vector<DbuProfiler*> snapshot;
  profiler.GetSnapshot(snapshot);
  uint64_t calls = 0;
  for (DbuProfiler* clone : snapshot) {
    calls += clone->GetCallCount();
    delete clone;
  }
  EXPECT_EQ(uint64_t(kLastFragments * kCallsPerFragment), calls);
}

// The call-stack log may name a location, outside the feed, while another thread builds
// the table of functions its names come from.
TEST_F(ProfilingFloodTest, TheLogNamesLocationsWhileTheTableIsBuilt) {
  SetCallAnalysisZone(trace_test::kZone);
  DbuCallStackLog& log = DbuCallStackLog::Instance();
  std::thread builder(BuildFunctionTable);
  // Nothing orders these lookups after the building but what the table itself does.
  constexpr uint32_t kLookups = 1000;
  std::lock_guard guard(log.Lock());
  for (uint32_t i = 0; i < kLookups; ++i)
    log.OnCall(i, kF + i, 1);
  builder.join();
  log.OnCall(kLookups, kF + kLookups, 1);
  bool named = false;
  EXPECT_EQ(0u, log.GetFunctionName(log.Records().back().function, named).rfind("[f + ", 0));
  log.Clear();
}

// The module's end may come while the trace worker feeds a batch: the log goes only once
// no fragment holds it, and the worker never makes one (a log it made would come back
// switched on by the stored setting and be fed).
TEST_F(ProfilingFloodTest, TheLogMayGoWhileTheTraceFeeds) {
  IfPersistentStorage::SetAvailable(true);
  IfPersistentStorage& storage = *IfPersistentStorage::Open("Debug");
  storage.WriteNumber("CallStackLog", "Enabled", 1);
  // The trace's set-up makes the log on the GUI thread.
  SetCallAnalysisZone(trace_test::kZone);
  std::atomic<bool> fed = false;
  std::thread feeder([&] {
    Feed(300, true);
    fed = true;
  });
  while (!fed) {
    DbuCallStackLog::Shutdown();
    DbuCallStackLog::Instance();
  }
  feeder.join();

  DbuCallStackLog::Shutdown();
  std::thread([&] { Feed(1, true); }).join();
  EXPECT_TRUE(DbuCallStackLog::Instance().IsEmpty());
  std::thread([&] { Feed(1, true); }).join();
  EXPECT_FALSE(DbuCallStackLog::Instance().IsEmpty());
  storage.DeleteSection("CallStackLog");
}

// The updater tells the open profiling window of new figures from its thread, while the
// GUI thread opens and closes windows: no window is told after it went.
TEST_F(ProfilingFloodTest, TheWindowMayCloseWhileTheUpdaterTellsIt) {
  struct Window final : DbuProfilingWindowListener {
    void ProfilingChanged(bool) override {
      if (!open)
        ++toldAfterClosing;
      ++told;
    }
    std::atomic<bool> open = true;
    std::atomic<int> told = 0;
    std::atomic<int> toldAfterClosing = 0;
  };
  DbuProfilingManager& manager = DbuProfilingManager::Instance();
  std::atomic<bool> done = false;
  std::thread updater([&] {
    while (!done)
      manager.RefreshProfilingWindow();
  });
  int told = 0;
  for (int i = 0; i < 2000; ++i) {
    auto window = std::make_unique<Window>();
    SetProfilingWindowListener(window.get());
    // Open until told once, or for a millisecond at most.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
    while (window->told == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::yield();
    SetProfilingWindowListener(nullptr);
    // Closed once unregistered: a call that slips past the unregister counts.
    window->open = false;
    EXPECT_EQ(0, window->toldAfterClosing);
    told += window->told;
  }
  done = true;
  updater.join();
  EXPECT_GT(told, 0);
}

}  // namespace
