// The profiling manager: choosing sources, the instruction-count clients across a
// switch, the settings, the throttled background refresh, the end-of-session events
// and the profiling log.
#include "driver/ui/profiling/DbuProfilingManager.h"

#include "driver/framework/DkNotify.h"
#include "driver/framework/util/GeClock.h"
#include "driver/ui/profiling/DbuCallsProfiling.h"
#include "driver/ui/profiling/DbuFlatProfiling.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/profiling/DbuInstructionCounts.h"
#include "driver/ui/profiling/DbuPcSampling.h"
#include "driver/ui/profiling/DbuProfiling.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/profiling/ProfilingFixture.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

using testing::ElementsAre;

namespace {

// The full trace's manager (or another's), noting each change of its state.
class TraceFeature final : public DbuFeatureManager {
public:
  // The default name is that of the trace the tests watch.
  // CountingTakesTheTraceWhenSamplesAreOfferedToo passes another name to get a second recorder
  // beside it.
  explicit TraceFeature(const std::string& name = "FULL_TRACE1") : DbuFeatureManager(name, "Full trace") {}
  // The changes in the order they came. The tests compare the whole list, so a needless "off",
  // "on" pair shows even when the final state is right.
  std::vector<std::string> changes;

protected:
  void OnActiveChanged(bool active) override { changes.push_back(active ? "on" : "off"); }
};

// Sleeps pass at once and are noted; the clock moves by what was slept.
class FastTime final : public GeTimeSource {
public:
  // The lock is needed because the manager's updater sleeps on its own thread while the test reads
  // the figures.
  uint64_t MilliSec() override {
    std::lock_guard guard(lock);
    return now;
  }
  void Sleep(unsigned int milliseconds) override {
    {
      std::lock_guard guard(lock);
      now += milliseconds;
      slept.push_back(milliseconds);
    }
    // A short real pause keeps a loop that polls through this clock from spinning. It comes after
    // the guarded block, so Slept() is not held up meanwhile.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Returns a copy made under the lock, so the caller can walk it while further sleeps are being
  // noted.
  std::vector<unsigned> Slept() {
    std::lock_guard guard(lock);
    return slept;
  }
  std::mutex lock;
  uint64_t now = 0;
  std::vector<unsigned> slept;
};

struct ProfilingManagerTest : profiling_test::ProfilingSessionTest {
  void SetUp() override {
    ProfilingSessionTest::SetUp();
    // Installed before a test makes its manager, so the sleeps of its updater are noted from the
    // first one on.
    GeSetTimeSource(&time);
    IfPersistentStorage::SetAvailable(false);
    IfPersistentStorage::SetAvailable(true);
  }
  void TearDown() override {
    // The manager goes first, while the time source and the trace feature it uses are still there.
    manager.reset();
    ShutdownPcSampling();
    GeSetTimeSource(nullptr);
    ProfilingSessionTest::TearDown();
  }
  // A manager as the simulator makes it: zone 0, trace, calls by default.
  DbuProfilingManager& Simulator(bool start = true) {
    // The new manager is constructed before the assignment destroys the old one, so in a loop such
    // as that of StoredModes the two exist together for a moment.
    manager = std::make_unique<DbuProfilingManager>();
    // Kinds and sources are numbered apart: kind 2 offers source 1 (calls) and source 2 (flat),
    // and the last argument is the default source.
    PrepareSession(*manager, {2}, 1);
    // With start false a test can still register kinds or change the default source before the
    // session picks its source.
    if (start)
      manager->StartProfilingSession();
    return *manager;
  }
  IfPersistentStorage& Storage() { return *IfPersistentStorage::Open("Debug"); }
  // Runs the call on another thread; false when it has not returned in 10 s.
  template <class Call>
  static bool EndsInTime(Call call) {
    // The launch policy is given because a deferred call would not run until it was waited for
    // without a limit, and wait_for would then never report it ready.
    auto done = std::async(std::launch::async, call);
    return done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  }

  // Members are destroyed in reverse order, so the manager, declared last, goes before the trace
  // and the clock even without TearDown.
  FastTime time;
  TraceFeature trace;
  std::unique_ptr<DbuProfilingManager> manager;
};

TEST_F(ProfilingManagerTest, TheCurrentOrAnUnsupportedSourceChangesNothing) {
  DbuProfilingManager& profiler = Simulator();
  ASSERT_TRUE(profiler.SetProfilingEnabled(true));
  ASSERT_TRUE(profiler.EnableCodeCoverageCounting(true));
  const std::vector<std::string> before = trace.changes;
  // Source 1 is the current one, and the others are not offered by a manager with kind 2 alone.
  for (int32_t source : {1, 0, 3, 4, -1}) {
    EXPECT_FALSE(profiler.SetSource(source)) << source;
    EXPECT_EQ(1, profiler.GetSource()) << source;
    EXPECT_TRUE(profiler.IsProfilingEnabled()) << source;
    EXPECT_TRUE(profiler.IsCodeCoverageClientActive()) << source;
  }
  // The flags alone would look the same if the clients were released and taken again, so the
  // trace's history is compared too.
  EXPECT_EQ(before, trace.changes) << "the counting clients stay on";
}

// A manager that goes with its source on leaves no profiler, no active source and no
// claim on the trace behind: a later manager or feed would count into what it owned.
TEST_F(ProfilingManagerTest, AManagerGoneWithItsSourceOnLeavesItOff) {
  for (int32_t source : {1, 2}) {
    DbuProfilingManager& profiler = Simulator();
    // Source 1 is already current after Simulator(), and SetSource returns false for the current
    // source.
    if (source != profiler.GetSource()) {
      ASSERT_TRUE(profiler.SetSource(source)) << source;
    }
    ASSERT_TRUE(profiler.SetProfilingEnabled(true)) << source;
    std::vector<DbuProfiler*> live;
    // Makes sure there are profilers to lose, since the count of 0 after the reset would otherwise
    // prove nothing.
    ASSERT_GT(CopyProfilerList(live), 0) << source;
    // Drops the changes made by switching on, so that the list holds just what the manager's
    // destruction does.
    trace.changes.clear();
    manager.reset();
    live.clear();
    EXPECT_EQ(0, CopyProfilerList(live)) << source;
    EXPECT_FALSE(IsTraceCallsSourceActive()) << source;
    EXPECT_FALSE(IsTraceFlatSourceActive()) << source;
    EXPECT_THAT(trace.changes, ElementsAre("off")) << source;
  }
}

TEST_F(ProfilingManagerTest, SwitchingSourceReleasesAndRetakesTheCountingClient) {
  // Source 0 is not supported here, so the session can start from it only by default.
  DbuProfilingManager& profiler = Simulator(false);
  profiler.SetDefaultSource(0);
  profiler.StartProfilingSession();
  ASSERT_EQ(0, profiler.GetSource());
  ASSERT_TRUE(profiler.EnableCodeCoverageCounting(true));
  EXPECT_TRUE(profiler.GetTraceCountStore() != nullptr);
  EXPECT_TRUE(profiler.SetSource(1));
  EXPECT_TRUE(profiler.IsProfilingEnabled());
  EXPECT_TRUE(profiler.IsCodeCoverageClientActive());
  // Coverage counting starts the trace; the switch lets it go, and the calls source
  // and then the counting take it again.
  EXPECT_THAT(trace.changes, ElementsAre("on", "off", "on"));
  std::vector<FeatureClientInfo> clients;
  trace.Describe(clients);
  std::vector<std::string> on;
  for (const FeatureClientInfo& client : clients)
    if (client.enabled)
      on.push_back(client.name);
  // The counter stands in the trace's list for the clients of its own feature.
  EXPECT_THAT(on, ElementsAre("IC_FOR_CC", "TRACE_FOR_PROF"));
  // The result is the state after the call and not a success flag: true once counting is on, false
  // once it is off.
  EXPECT_FALSE(profiler.EnableCodeCoverageCounting(false));
  EXPECT_EQ(nullptr, profiler.GetTraceCountStore()) << "the trace runs on for profiling, the counting stops";
}

// A driver with both sources counts from the trace; PC sampling is not woken.
TEST_F(ProfilingManagerTest, CountingTakesTheTraceWhenSamplesAreOfferedToo) {
  DbuProfilingManager& profiler = Simulator(false);
  // Registered before the session starts, so that the trace and the samples are both on offer when
  // counting chooses between them.
  profiler.RegisterSourceKind(3);
  TraceFeature sampling("PC_SAMPLING");
  profiler.StartProfilingSession();
  ASSERT_TRUE(profiler.EnableCodeCoverageCounting(true));
  EXPECT_THAT(trace.changes, ElementsAre("on"));
  EXPECT_TRUE(sampling.changes.empty());
  EXPECT_NE(nullptr, profiler.GetTraceCountStore());
  EXPECT_EQ(nullptr, profiler.GetSamplingCountStore());
  EXPECT_FALSE(profiler.EnableCodeCoverageCounting(false));
  // Profiling was never switched on here, so counting was the trace's one client and its end turns
  // the trace off.
  EXPECT_THAT(trace.changes, ElementsAre("on", "off"));
  EXPECT_EQ(nullptr, profiler.GetTraceCountStore());
}

TEST_F(ProfilingManagerTest, StoredModes) {
  // A stored mode that cannot be used is no error. Mode 3 without PC samples gives the default
  // source 1, and mode 7 gives source 0 when kind 1 is registered but source 1 when it is not.
  const struct {
    int64_t mode;
    bool breakpoints;
    int32_t source;
  } cases[] = {{7, true, 0}, {7, false, 1}, {1, false, 1}, {3, false, 1}, {0, true, 0}};
  for (const auto& c : cases) {
    Storage().WriteNumber("DriverProfiling", "Mode", c.mode);
    DbuProfilingManager& profiler = Simulator(false);
    if (c.breakpoints)
      profiler.RegisterSourceKind(1);
    profiler.StartProfilingSession();
    EXPECT_EQ(c.source, profiler.GetSource()) << c.mode << " " << c.breakpoints;
    // Just the mode was stored, and taking a source from it must not switch profiling on.
    EXPECT_FALSE(profiler.IsProfilingEnabled());
  }
}

TEST_F(ProfilingManagerTest, SettingsRoundTrip) {
  Storage().WriteNumber("DriverProfiling", "Enabled", 1);
  Storage().WriteNumber("DriverProfiling", "Graph", 1);
  DbuProfilingManager& profiler = Simulator();
  EXPECT_TRUE(profiler.IsProfilingEnabled());
  EXPECT_TRUE(profiler.IsGraphMode());
  std::vector<DbuProfiler*> live;
  CopyProfilerList(live);
  // An ASSERT, because the next lines index into the list. The entries at 1 and 2 are f and g, as
  // the saved text shows.
  ASSERT_EQ(5u, live.size());
  profiler.SetExcluded(live[1]->id, true);
  profiler.SetExcluded(live[2]->id, true);
  profiler.SaveProfilingSettings();
  IfPerIStream names;
  ASSERT_TRUE(Storage().ReadStream("DriverProfiling", "Exclusions", names));
  std::string text;
  names >> text;
  EXPECT_EQ("f;g", text);
  int64_t value = 0;
  ASSERT_TRUE(Storage().ReadNumber("DriverProfiling", "Mode", value));
  EXPECT_EQ(1, value);
  // Off, there are no live profilers to exclude.
  profiler.SetProfilingEnabled(false);
  profiler.SaveProfilingSettings();
  ASSERT_TRUE(Storage().ReadStream("DriverProfiling", "Exclusions", names));
  names >> text;
  EXPECT_EQ("", text);
  ASSERT_TRUE(Storage().ReadNumber("DriverProfiling", "Enabled", value));
  EXPECT_EQ(0, value);
}

TEST_F(ProfilingManagerTest, TwoRequestsCloseTogetherGiveOneRefresh) {
  DbuProfilingManager& profiler = Simulator();
  ASSERT_TRUE(profiler.SetProfilingEnabled(true));
  profiler.RequestRefresh();
  profiler.RequestRefresh();
  // A refresh is recognised by its sleep of exactly 500 ms, so this figure has to follow the
  // updater's.
  const auto refreshes = [this] {
    // Slept() returns a new vector at each call, so it is kept once to let begin and end belong to
    // the same one.
    std::vector<unsigned> slept = time.Slept();
    return std::count(slept.begin(), slept.end(), 500u);
  };
  // Waits for at most 5000 polls of 1 ms or more, so an updater that never refreshes fails the
  // ASSERT below instead of hanging the test.
  for (int i = 0; i < 5000 && refreshes() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(1, refreshes());
  // Another 20 periods pass without a second refresh.
  const size_t seen = time.Slept().size();
  for (int i = 0; i < 5000 && time.Slept().size() < seen + 20; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(1, refreshes());
  std::vector<DbuProfiler*> snapshot;
  // The snapshot holds clones that belong to the caller, hence the deletes below.
  EXPECT_EQ(5, profiler.GetSnapshot(snapshot));
  for (DbuProfiler* clone : snapshot)
    delete clone;
}

TEST_F(ProfilingManagerTest, TheSessionsEndEventsStopTheUpdaterInEitherOrder) {
  for (const std::vector<uint8_t>& order : {std::vector<uint8_t>{11, 20}, std::vector<uint8_t>{20, 11}}) {
    Simulator();
    // Run on another thread with a time limit, as an event that waits for the updater might not
    // return.
    EXPECT_TRUE(EndsInTime([&] {
      for (uint8_t code : order)
        DispatchKernelNotification(code);
    })) << int(order[0]);
    // A request that comes after the session's end must not keep the manager's destruction
    // waiting.
    manager->RequestRefresh();
    EXPECT_TRUE(EndsInTime([&] { manager.reset(); }));
  }
}

// Reads in binary, so line ends are compared as written. A file that cannot be opened gives an
// empty text, which fails the comparisons with the titles.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(ProfilingManagerTest, TheRequestedLogIsWrittenAtTheSessionsEnd) {
  const std::string path = testing::TempDir() + "/manager-prof.log";
  // Removes a log left by an earlier run, which could otherwise pass for this one's.
  std::remove(path.c_str());
  DbuProfilingManager& profiler = Simulator();
  profiler.SetProfilingLogFile(path);
  // Profiling was not switched on by the test: with a log file set, this event does it.
  DispatchKernelNotification(7);
  EXPECT_TRUE(profiler.IsProfilingEnabled());
  DispatchKernelNotification(20);
  DispatchKernelNotification(11);
  const std::string text = ReadFile(path);
  // Only the start is compared. "<Other>" is the first row because '<' comes before the letters in
  // byte order.
  EXPECT_EQ(0u, text.find("Function\tCalls\tFlat Time\tFlat Time (%)\tAcc. Time\tAcc. Time (%)\n\n\n<Other>\t0\t"))
      << text;
  // The settings stay as they were when a log was asked for.
  manager.reset();
  // Looked up after the manager is gone, so that settings saved by its destruction would show as
  // well.
  EXPECT_FALSE(Storage().HasKey("DriverProfiling", "Mode"));
}

TEST_F(ProfilingManagerTest, ALogWithoutASupportedSourceHasTitlesOnly) {
  const std::string path = testing::TempDir() + "/manager-empty.log";
  // Made without Simulator(), so no source kind is registered and the default source cannot be
  // enabled.
  manager = std::make_unique<DbuProfilingManager>();
  manager->InitProfiling(0);
  manager->SetProfilingLogFile(path);
  DispatchKernelNotification(7);
  EXPECT_FALSE(manager->IsProfilingEnabled());
  DispatchKernelNotification(11);
  EXPECT_EQ("Function\tCalls\tFlat Time\tFlat Time (%)\tAcc. Time\tAcc. Time (%)\n\n\n", ReadFile(path));
  EXPECT_THAT(log, testing::Contains("debug log warning: Cannot enable function profiling for the default source."));
  // The event writes the log each time it comes, so a second one tries the new path.
  manager->SetProfilingLogFile(testing::TempDir() + "/no-such-folder/x.log");
  DispatchKernelNotification(11);
  EXPECT_THAT(log, testing::Contains("debug log warning: Cannot open the function profiling log file: " +
                                     testing::TempDir() + "/no-such-folder/x.log"));
}

TEST_F(ProfilingManagerTest, InstructionCountsThroughTheManager) {
  DbuProfilingManager& profiler = Simulator();
  uint32_t counts[3] = {9, 9, 9};
  EXPECT_EQ(-1, profiler.ReadInstructionCounts(5, 0, 2, counts));
  EXPECT_EQ(nullptr, profiler.GetTraceCountStore()) << "nobody asked for counts";
  ASSERT_TRUE(profiler.EnableInstrProfilingCounting(true));
  ASSERT_NE(nullptr, profiler.GetTraceCountStore());
  // The addresses lie on both sides of multiples of 4096, so the reads below, from 4095 and from
  // 12287, each cross such a boundary.
  for (uint64_t address : {4095u, 4095u, 3u * 4096})
    profiler.GetTraceCountStore()->Count(address);
  ASSERT_EQ(0, profiler.ReadInstructionCounts(0, ~uint64_t(0), 1, counts));
  // Address 4095 was counted twice and 12288 once: this read gives the highest count, 2, and not
  // the sum, 3.
  EXPECT_EQ(2u, counts[0]);
  ASSERT_EQ(0, profiler.ReadInstructionCounts(0, 4095, 3, counts));
  EXPECT_THAT(counts, ElementsAre(2u, 0u, 0u));
  // Filled with 7, so that a flag left unwritten cannot pass for a 0 or a 1.
  uint8_t flags[2] = {7, 7};
  ASSERT_EQ(0, profiler.ReadExecutedFlags(0, 3 * 4096 - 1, 2, flags));
  // The flags are for 12287, which was not counted, and 12288, which was.
  EXPECT_THAT(flags, ElementsAre(0, 1));
  profiler.ClearInstructionCounts();
  ASSERT_EQ(0, profiler.ReadInstructionCounts(0, ~uint64_t(0), 1, counts));
  EXPECT_EQ(0u, counts[0]);
  // Clearing sets the counts to zero but leaves the counting client on.
  EXPECT_TRUE(profiler.IsInstrProfilingClientActive());
}

}  // namespace
