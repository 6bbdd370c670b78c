// The Function Profiler window rebuilt on the GUI thread while the trace worker counts
// instructions and moves the profiling clock on another: the window reads the figures and
// their total only through the snapshot, and the last rebuild shows every count.
#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuProfilingWindow.h"
#include "driver/ui/profiling/DbuSamplingRanges.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfText.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/profiling/ProfilingFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// main [0x100, 0x140), f [0x140, 0x180).
ProgramRanges TwoFunctions() {
  ProgramRanges program;
  program.code = {{0x100, 0x140, {{1, "main"}}}, {0x140, 0x180, {{2, "f"}}}};
  return program;
}

struct ProfilingWindowFloodTest : profiling_test::ProfilingSessionTest {
  void SetUp() override {
    ProfilingSessionTest::SetUp();
    IfPersistentStorage::SetAvailable(true);
    SetProgramRangeLister(TwoFunctions);
    manager = &DbuProfilingManager::Instance();
    PrepareSession(*manager, {2}, 0).StartProfilingSession();
    ASSERT_TRUE(manager->SetSource(2));
    ASSERT_TRUE(manager->SetProfilingEnabled(true));
  }
  void TearDown() override {
    manager->SetProfilingEnabled(false);
    DbuProfilingManager::Shutdown();
    ProfilingSessionTest::TearDown();
  }
  DbuProfilingManager* manager = nullptr;
};

TEST_F(ProfilingWindowFloodTest, TheWindowRebuildsWhileTheClockRuns) {
  DbuProfilingWindowProvider window;
  window.ShowWindow(true);
  constexpr uint64_t kCounts = 200000;
  std::atomic<bool> done = false;
  std::thread worker([&] {
    for (uint64_t t = 1; t <= kCounts; ++t) {
      std::lock_guard guard(ProfilingLock());
      CountSampleAt(t % 2 ? 0x100 : 0x150);
      AdvanceProfilingTime(t);
    }
    done = true;
  });
  const auto rebuild = [&] {
    manager->RefreshSnapshot();
    IfRunIdleChores();
    window.AcknowledgeUpdate(window.LatestIssuedUpdate());
    for (int64_t line = 0; line < window.GetLineCount(); ++line) {
      std::vector<ListCell> cells;
      window.GetRowCells(line, cells);
    }
  };
  while (!done)
    rebuild();
  worker.join();
  rebuild();
  uint64_t shown = 0;
  for (int64_t line = 0; line < window.GetLineCount(); ++line) {
    std::vector<ListCell> cells;
    window.GetRowCells(line, cells);
    shown += std::stoull(IfU2M(cells.at(1).text));
  }
  EXPECT_EQ(kCounts, shown);
}

}  // namespace
