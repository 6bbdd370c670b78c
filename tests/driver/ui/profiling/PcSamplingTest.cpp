// The "Sampling" source through the manager of a driver that announces PC samples:
// batches pushed from a driver's thread are counted per range by the sampling worker,
// which runs only while the feature is on; the store keeps the last 1,000,000 samples;
// sample counting feeds the instruction counts; an interval of the kept samples is shown
// in place of the full result. Built with ThreadSanitizer as well.
#include "driver/ui/profiling/DbuPcSampling.h"

#include "driver/framework/DkNotify.h"
#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "driver/ui/profiling/DbuSamplingRanges.h"
#include "platform/orvikcore/IfListModel.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/framework/QuietDriverLink.h"
#include "tests/driver/ui/profiling/ProfilingFixture.h"
#include "tests/driver/ui/profiling/TestSamplingPartner.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <thread>

using testing::ElementsAre;

namespace {

// main [0x100, 0x140), f [0x140, 0x180).
ProgramRanges SampledProgram() {
  ProgramRanges program;
  program.code = {{0x100, 0x140, {{1, "main"}}}, {0x140, 0x180, {{2, "f"}}}};
  return program;
}

// A driver with PC samples: it notes each switch of its sampling.
class SamplingDriver final : public QuietDriverLink {
public:
  void EnablePcSampling(bool on) override { switches.push_back(on); }
  std::vector<bool> switches;
};

std::vector<PcSample> SamplesAt(std::initializer_list<uint32_t> pcs) {
  std::vector<PcSample> samples;
  uint64_t time = 0;
  for (uint32_t pc : pcs)
    samples.push_back({time += 4, pc});
  return samples;
}

struct PcSamplingTest : profiling_test::ProfilingSessionTest {
  void SetUp() override {
    ProfilingSessionTest::SetUp();
    IfPersistentStorage::SetAvailable(true);
    SetProgramRangeLister(SampledProgram);
    LinkDriver(&driver);
    manager = std::make_unique<DbuProfilingManager>();
    PrepareSession(*manager, {3}, 3).StartProfilingSession();
  }
  void TearDown() override {
    manager->SetProfilingEnabled(false);
    manager.reset();
    ShutdownPcSampling();
    UnlinkDriver(&driver);
    ProfilingSessionTest::TearDown();
  }
  // Pushed from a thread of the driver's; answers once every sample is counted.
  void Deliver(std::vector<std::vector<PcSample>> batches) {
    std::thread([&] {
      for (std::vector<PcSample>& batch : batches)
        PushPcSamples(std::move(batch));
    }).join();
    WaitForSamplesAndClearInTime();
  }
  void WaitForSamplesAndClearInTime() {
    auto done = std::async(std::launch::async, WaitForSamplesAndClear);
    ASSERT_EQ(std::future_status::ready, done.wait_for(std::chrono::seconds(10))) << "the wait hangs";
  }
  // A figure of each profiler of a fresh snapshot, by name.
  std::map<std::string, uint64_t> Figures(const std::function<uint64_t(const DbuProfiler*)>& figure) {
    manager->RefreshSnapshot();
    std::vector<DbuProfiler*> snapshot;
    manager->GetSnapshot(snapshot);
    std::map<std::string, uint64_t> figures;
    for (DbuProfiler* profiler : snapshot) {
      figures[profiler->GetName()] = figure(profiler);
      delete profiler;
    }
    return figures;
  }
  std::map<std::string, uint64_t> Counts() {
    return Figures([](const DbuProfiler* profiler) { return profiler->GetFlatTime(); });
  }
  // Counted, and kept: the wait of kernel event 2 would drop them.
  static void WaitUntilCounted(uint64_t samples) {
    for (int wait = 0; wait < 1000 && Total() < samples; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(samples, KeptSampleCount());
  }
  static uint64_t Total() {
    std::lock_guard guard(ProfilingLock());
    return GetProfilingTotal();
  }
  int32_t IdOf(const std::string& name) {
    std::lock_guard guard(ProfilingLock());
    std::vector<DbuProfiler*> live;
    CopyProfilerList(live);
    for (const DbuProfiler* profiler : live)
      if (profiler->GetName() == name)
        return profiler->id;
    return -1;
  }

  SamplingDriver driver;
  std::unique_ptr<DbuProfilingManager> manager;
};

TEST_F(PcSamplingTest, SamplesFromTheDriversThreadCountForTheRangeHoldingThem) {
  ASSERT_TRUE(manager->IsSourceSupported(3));
  ASSERT_TRUE(manager->SetProfilingEnabled(true));
  EXPECT_THAT(driver.switches, ElementsAre(true));
  // A range's end belongs to the next range, the last end to "<No function>".
  Deliver({SamplesAt({0x100, 0x13F, 0x140}), SamplesAt({0x17F, 0x180, 0x20})});
  const std::map<std::string, uint64_t> expected{{"main", 2}, {"f", 2}, {"<No function>", 2}, {"<Idle>", 0}};
  EXPECT_EQ(expected, Counts());
  EXPECT_EQ(6u, Total());

  // Excluded, f counts nothing and the total grows only by the others.
  manager->SetExcluded(IdOf("f"), true);
  Deliver({SamplesAt({0x140, 0x150, 0x100})});
  EXPECT_EQ(2u, Counts()["f"]);
  EXPECT_EQ(3u, Counts()["main"]);
  EXPECT_EQ(7u, Total());

  // Cleared, the figures start again.
  manager->ClearProfiling();
  Deliver({SamplesAt({0x100})});
  EXPECT_EQ(1u, Counts()["main"]);
  EXPECT_EQ(0u, Counts()["f"]);

  manager->SetProfilingEnabled(false);
  EXPECT_THAT(driver.switches, ElementsAre(true, false));
}

TEST_F(PcSamplingTest, WithoutTheFeatureOnSamplesAreDroppedAtOnce) {
  // No worker: nothing waits for the samples, and none is counted once sampling is on.
  Deliver({SamplesAt({0x100, 0x140})});
  ASSERT_TRUE(manager->SetProfilingEnabled(true));
  Deliver({});
  EXPECT_EQ(0u, Counts()["main"]);
  EXPECT_EQ(0u, Total());
  // Switched off with samples queued: the worker counts what was queued before its end.
  manager->SetProfilingEnabled(false);
  Deliver({SamplesAt({0x100})});
  EXPECT_TRUE(Counts().empty());
}

// The module's end with source 3 on: the source is off after it, so a worker made later
// (by another manager's instruction counting) counts no sample into the old range table,
// whose profilers their owner deletes (valgrind showed that write into freed profilers).
TEST_F(PcSamplingTest, AfterTheModulesEndTheSourceIsOff) {
  ASSERT_TRUE(manager->SetProfilingEnabled(true));
  manager.reset();
  ShutdownPcSampling();
  EXPECT_FALSE(IsSamplingSourceActive());
  manager = std::make_unique<DbuProfilingManager>();
}

TEST_F(PcSamplingTest, TheStoreKeepsTheLastMillionSamplesInWholeBatches) {
  ASSERT_TRUE(manager->SetProfilingEnabled(true));
  const struct {
    const char* name;
    std::vector<size_t> batches;
    uint64_t kept;
  } cases[] = {
      {"one batch above the bound goes at once", {1000001}, 0},
      {"exactly the bound stays", {1000000}, 1000000},
      {"the oldest batch goes whole", {600000, 500000}, 500000},
  };
  for (const auto& c : cases) {
    manager->ClearProfiling();
    std::vector<std::vector<PcSample>> batches;
    for (size_t size : c.batches)
      batches.push_back(std::vector<PcSample>(size, PcSample{1, 0x100}));
    std::thread([&] {
      for (std::vector<PcSample>& batch : batches)
        PushPcSamples(std::move(batch));
    }).join();
    // Counted before the store drops them.
    uint64_t pushed = 0;
    for (size_t size : c.batches)
      pushed += size;
    for (int wait = 0; wait < 1000 && Total() < pushed; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(pushed, Total()) << c.name;
    EXPECT_EQ(c.kept, KeptSampleCount()) << c.name;
    WaitForSamplesAndClearInTime();
    EXPECT_EQ(0u, KeptSampleCount()) << c.name;
  }
}

TEST_F(PcSamplingTest, SampleCountingFeedsTheInstructionCounts) {
  ASSERT_TRUE(manager->EnableCodeCoverageCounting(true));
  Deliver({SamplesAt({0x100, 0x100, 0x141})});
  uint32_t counts[3] = {};
  ASSERT_EQ(0, manager->ReadInstructionCounts(0, 0x100, 1, counts));
  ASSERT_EQ(0, manager->ReadInstructionCounts(0, 0x140, 2, counts + 1));
  EXPECT_THAT(counts, ElementsAre(2, 0, 1));
  // Profiling is off: the samples counted no profiler.
  EXPECT_EQ(0u, Total());
}

// A million samples from a sampler thread while the GUI thread enters and leaves the
// interval mode, excludes profilers, clears and switches the source off and on; afterwards the samples pushed into counting
// profilers are the samples counted.
TEST_F(PcSamplingTest, TheGuiMaySwitchExcludeAndClearWhileSamplesArrive) {
  ASSERT_TRUE(manager->SetProfilingEnabled(true));
  constexpr int kBatches = 1000;
  constexpr int kBatchSize = 1000;
  std::atomic<bool> pushed = false;
  std::thread sampler([&] {
    for (int i = 0; i < kBatches; ++i)
      PushPcSamples(std::vector<PcSample>(kBatchSize, PcSample{uint64_t(i), i % 2 ? 0x100u : 0x140u}));
    pushed = true;
  });
  for (int round = 0; !pushed; ++round) {
    switch (round % 4) {
      case 3:
        ProfileSamplingInterval(0, 500, "storm");
        LeaveInterval(round % 2 == 0);
        break;
      case 0:
        manager->SetExcluded(IdOf("f"), round % 2 == 0);
        break;
      case 1:
        manager->ClearProfiling();
        break;
      default:
        manager->SetProfilingEnabled(false);
        manager->SetProfilingEnabled(true);
        break;
    }
    int32_t done = 0, total = 0;
    GetSamplingProgress(done, total);
    EXPECT_LE(done, total);
  }
  sampler.join();
  WaitForSamplesAndClearInTime();

  manager->ClearProfiling();
  manager->SetExcluded(IdOf("f"), true);
  Deliver({SamplesAt({0x100, 0x140, 0x100}), SamplesAt({0x150, 0x101})});
  EXPECT_EQ(3u, Total());
  EXPECT_EQ(3u, Counts()["main"]);
  EXPECT_EQ(0u, Counts()["f"]);
}

// Samples at 4, 8, 12 and 16 cycles: main, f, main, f, in two batches.
struct PcSamplingIntervalTest : PcSamplingTest {
  void SetUp() override {
    PcSamplingTest::SetUp();
    ASSERT_TRUE(manager->SetProfilingEnabled(true));
    std::vector<PcSample> samples = SamplesAt({0x100, 0x140, 0x100, 0x140});
    PushPcSamples({samples.begin(), samples.begin() + 2});
    PushPcSamples({samples.begin() + 2, samples.end()});
    WaitUntilCounted(4);
  }
  const std::map<std::string, uint64_t> full{{"main", 2}, {"f", 2}, {"<No function>", 0}, {"<Idle>", 0}};
};

TEST_F(PcSamplingIntervalTest, EnteringAgainCountsTheNewIntervalAfresh) {
  ProfileSamplingInterval(0, 10, "first");
  EXPECT_EQ(1u, Counts()["main"]);
  EXPECT_EQ(1u, Counts()["f"]);
  EXPECT_EQ(2u, Total());
  // Not the first interval kept as the full result: leaving gives the full one back.
  ProfileSamplingInterval(8, 17, "second");
  EXPECT_EQ(1u, Counts()["main"]);
  EXPECT_EQ(2u, Counts()["f"]);
  EXPECT_EQ("second", GetIntervalLabel());
  LeaveInterval(false);
  EXPECT_EQ(full, Counts());
  EXPECT_EQ(4u, Total());
  EXPECT_EQ("", GetIntervalLabel());
  EXPECT_FALSE(IsIntervalMode());
}

TEST_F(PcSamplingIntervalTest, AKeptIntervalComesBackWithItsFiguresAndLabel) {
  ProfileSamplingInterval(5, 13, "selection");
  const std::map<std::string, uint64_t> interval = Counts();
  EXPECT_EQ(1u, interval.at("main"));
  EXPECT_EQ(1u, interval.at("f"));
  LeaveInterval(true);
  EXPECT_EQ(full, Counts());
  EXPECT_TRUE(IsIntervalKept());
  EXPECT_EQ("selection", GetIntervalLabel());
  ReenterInterval();
  EXPECT_TRUE(IsIntervalMode());
  EXPECT_EQ(interval, Counts());
  EXPECT_EQ(2u, Total());
  EXPECT_EQ("selection", GetIntervalLabel());
}

TEST_F(PcSamplingIntervalTest, NewSamplesOrTheSourceSwitchedOffForgetBothResults) {
  const auto newSamples = [](PcSamplingIntervalTest&) { PushPcSamples(SamplesAt({0x100})); };
  const auto sourceOff = [](PcSamplingIntervalTest& test) { test.manager->SetProfilingEnabled(false); };
  const struct {
    const char* name;
    bool shown;  // else kept only
    std::function<void(PcSamplingIntervalTest&)> forget;
  } cases[] = {
      {"new samples, shown", true, newSamples},
      {"new samples, kept", false, newSamples},
      {"the source switched off, shown", true, sourceOff},
      {"the source switched off, kept", false, sourceOff},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(manager->SetProfilingEnabled(true)) << c.name;
    ProfileSamplingInterval(0, 10, "kept");
    LeaveInterval(true);
    if (c.shown)
      ReenterInterval();
    c.forget(*this);
    EXPECT_FALSE(IsIntervalMode()) << c.name;
    EXPECT_FALSE(IsIntervalKept()) << c.name;
    EXPECT_EQ("", GetIntervalLabel()) << c.name;
    ReenterInterval();
    EXPECT_FALSE(IsIntervalMode()) << c.name;
  }
  // Off, the source has no profilers left.
  EXPECT_TRUE(Counts().empty());
}

// Neither leaving with no interval shown (the strip's button racing a new batch) nor an
// empty delivery touches the full result or the kept interval.
TEST_F(PcSamplingIntervalTest, LeavingAgainOrAnEmptyBatchChangesNothing) {
  const struct {
    const char* name;
    std::function<void()> nothing;
  } cases[] = {
      {"leaving again", [] { LeaveInterval(true); }},
      {"an empty batch", [] { PushPcSamples({}); }},
  };
  for (const auto& c : cases) {
    ProfileSamplingInterval(5, 13, "selection");
    LeaveInterval(true);
    c.nothing();
    EXPECT_EQ(full, Counts()) << c.name;
    EXPECT_EQ(4u, Total()) << c.name;
    ASSERT_TRUE(IsIntervalKept()) << c.name;
    ReenterInterval();
    EXPECT_EQ(2u, Total()) << c.name;
    EXPECT_EQ("selection", GetIntervalLabel()) << c.name;
    LeaveInterval(false);
  }
  // Nor does an empty batch leave a shown interval.
  ProfileSamplingInterval(5, 13, "selection");
  PushPcSamples({});
  EXPECT_TRUE(IsIntervalMode());
  EXPECT_EQ(2u, Total());
}

// Kernel event 2 drops the kept samples once the queued ones are counted; it waits for
// the worker, which takes the profiling lock to count, so it must not hold that lock.
TEST_F(PcSamplingIntervalTest, EventTwoDropsTheKeptSamplesOnceCounted) {
  // Batches still queued when the event comes.
  constexpr int kBatches = 2000;
  constexpr size_t kBatchSize = 1000;
  for (int i = 0; i < kBatches; ++i)
    PushPcSamples(std::vector<PcSample>(kBatchSize, PcSample{100, 0x100}));
  auto done = std::async(std::launch::async, [] { DispatchKernelNotification(2); });
  ASSERT_EQ(std::future_status::ready, done.wait_for(std::chrono::seconds(10))) << "event 2 hangs";
  EXPECT_EQ(0u, KeptSampleCount());
  EXPECT_EQ(2 + kBatches * kBatchSize, Counts()["main"]);
}

// A sampling partner's figures ride on the profilers: every range's profiler and the two
// named ones carry a sampler; an interval is attributed by the partner and its figures
// and state come and go with the interval's.
struct PcSamplingPartnerTest : PcSamplingTest {
  void SetUp() override {
    PcSamplingTest::SetUp();
    auto owned = std::make_unique<profiling_test::TestSamplingPartner>();
    partner = owned.get();
    partner->records = {{6, 0x100, 5, false}, {9, 0x140, 7, false}, {11, 0, 3, true}, {20, 0x100, 100, false}};
    manager->SetSymbiont(std::move(owned));
    ASSERT_TRUE(manager->SetProfilingEnabled(true));
    PushPcSamples(SamplesAt({0x100, 0x140, 0x100, 0x140}));
    WaitUntilCounted(4);
    partner->AddLive(0x100, 50);
    partner->AddLive(0x20, 1);
  }
  std::map<std::string, uint64_t> Energies() { return Figures(profiling_test::EnergyOf); }

  profiling_test::TestSamplingPartner* partner = nullptr;
};

TEST_F(PcSamplingPartnerTest, AnIntervalIsThePartnersToAttributeAndComesAndGoesWithItsFigures) {
  EXPECT_EQ(4, partner->samplersMade) << "main, f, <No function>, <Idle>";
  const std::map<std::string, uint64_t> live{{"main", 50}, {"f", 0}, {"<No function>", 1}, {"<Idle>", 0}};
  EXPECT_EQ(live, Energies());

  ProfileSamplingInterval(5, 13, "selection");
  EXPECT_EQ("selection", partner->label);
  EXPECT_EQ("interval 5..13", partner->mark);
  const std::map<std::string, uint64_t> interval{{"main", 5}, {"f", 7}, {"<No function>", 0}, {"<Idle>", 3}};
  EXPECT_EQ(interval, Energies());

  // The full result's figures and the partner's state come back, and then the interval's.
  LeaveInterval(true);
  EXPECT_EQ(live, Energies());
  EXPECT_EQ("live", partner->mark);
  ReenterInterval();
  EXPECT_EQ(interval, Energies());
  EXPECT_EQ("interval 5..13", partner->mark);

  // Entering again starts the partner's figures afresh too.
  ProfileSamplingInterval(8, 12, "again");
  const std::map<std::string, uint64_t> second{{"main", 0}, {"f", 7}, {"<No function>", 0}, {"<Idle>", 3}};
  EXPECT_EQ(second, Energies());
  LeaveInterval(false);
  EXPECT_EQ(live, Energies());

  // Cleared, the partner's figures start again with the counts.
  manager->ClearProfiling();
  EXPECT_EQ(0u, Energies()["main"]);
}

// Its columns, their orders and the stored switch follow the partner's own switch; the
// trace's flat source has no partner.
TEST_F(PcSamplingPartnerTest, ThePartnersColumnsOrdersAndSwitchFollowItsEnabling) {
  const auto titles = [&] {
    std::vector<ListCell> columns;
    manager->GetFlatColumns(columns);
    std::vector<std::wstring> texts;
    for (const ListCell& column : columns)
      texts.push_back(column.text);
    return texts;
  };
  partner->Enable(false);
  EXPECT_EQ(3u, titles().size());
  EXPECT_EQ(nullptr, manager->GetSortComparator(3, true));
  partner->Enable(true);
  EXPECT_THAT(titles(), ElementsAre(L"Function", L"PC Samples", L"PC Samples (%)", L"Energy"));
  EXPECT_NE(nullptr, manager->GetSortComparator(3, true));
  EXPECT_EQ(nullptr, manager->GetSortComparator(3, false));
  std::vector<DbuProfiler*> snapshot;
  manager->RefreshSnapshot();
  manager->GetSnapshot(snapshot);
  std::vector<std::string> cells;
  snapshot.front()->GetCells(cells, 4, false);
  EXPECT_THAT(cells, ElementsAre("main", "2", "50.00", "50"));
  for (DbuProfiler* profiler : snapshot)
    delete profiler;

  // Saved as the partner has it; loaded, the partner is switched with it.
  manager->SaveProfilingSettings();
  int64_t stored = 0;
  ASSERT_TRUE(IfPersistentStorage::Open("Debug")->ReadNumber("DriverProfiling", "Symbiont", stored));
  EXPECT_EQ(1, stored);
  // The next session's partner is switched on by the stored switch.
  IfPersistentStorage::Open("Debug")->WriteNumber("DriverProfiling", "Enabled", 0);
  manager.reset();
  manager = std::make_unique<DbuProfilingManager>();
  auto next = std::make_unique<profiling_test::TestSamplingPartner>();
  const profiling_test::TestSamplingPartner& seen = *next;
  manager->InitProfiling(0);
  manager->RegisterSourceKind(3);
  manager->SetSymbiont(std::move(next));
  EXPECT_FALSE(seen.IsEnabled());
  manager->StartProfilingSession();
  EXPECT_TRUE(seen.IsEnabled());
  // The next test starts from no settings.
  IfPersistentStorage::SetAvailable(false);
  IfPersistentStorage::SetAvailable(true);
}

}  // namespace
