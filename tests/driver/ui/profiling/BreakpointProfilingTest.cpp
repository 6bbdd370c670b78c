// The "Breakpoints" profiling source through the manager, for a driver that announces
// breakpoints (kind 1; the simulator announces only trace, so no whole-program run
// reaches it): entry breakpoints set through the kernel, hits delivered as the kernel
// delivers them, the caller's return location given by the kernel's scope.
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkLocation.h"
#include "driver/ui/profiling/DbuProfilingLog.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/profiling/ProfilingFixture.h"

#include <gmock/gmock.h>

#include <map>

using testing::ElementsAre;

namespace {

using profiling_test::kF;
using profiling_test::kMain;

struct BreakpointProfilingTest : profiling_test::ProfilingSessionTest {
  void SetUp() override {
    ProfilingSessionTest::SetUp();
    ASSERT_EQ(BindZones(), 0);
    IfPersistentStorage::SetAvailable(false);
    manager = std::make_unique<DbuProfilingManager>();
    PrepareSession(*manager, {1}, 0).StartProfilingSession();
  }
  void TearDown() override {
    manager.reset();
    IfPersistentStorage::SetAvailable(true);
    ProfilingSessionTest::TearDown();
  }
  // Placed breakpoints by address: name and how many there are at it.
  std::map<uint32_t, std::vector<std::string>> Placed() {
    std::map<uint32_t, std::vector<std::string>> placed;
    for (const auto& [handle, breakpoint] : kernel.RunControl().Breakpoints())
      placed[static_cast<uint32_t>(breakpoint.request.address)].push_back(breakpoint.name);
    return placed;
  }
  // The kernel reports a hit of the breakpoint at address at the cycle count; the
  // scope enclosing the stopped context goes on at returnTo.
  void Hit(uint32_t address, uint64_t cycles, uint32_t returnTo = 0) {
    kernel.RunControl().SetExecutionCounter(cycles);
    kernel.SetExecution({0, 0, returnTo});
    void* executor = nullptr;
    for (const auto& [handle, breakpoint] : kernel.RunControl().Breakpoints())
      if (breakpoint.request.address == address)
        executor = breakpoint.executor;
    ASSERT_NE(nullptr, executor) << std::hex << address;
    EXPECT_EQ(0, kernel.PluginCallbacks(GetPluginId())->ExecutorCallback1(executor)) << "the target goes on";
  }
  std::string Log() {
    manager->RefreshSnapshot();
    std::vector<DbuProfiler*> snapshot;
    manager->GetSnapshot(snapshot);
    const std::string text = FormatProfilingLog(snapshot, GetProfilingTotal());
    for (DbuProfiler* profiler : snapshot)
      delete profiler;
    return text.substr(text.find("\n\n\n") + 3);
  }

  std::unique_ptr<DbuProfilingManager> manager;
};

TEST_F(BreakpointProfilingTest, EveryFunctionWithALocationGetsAnEntryBreakpoint) {
  ASSERT_EQ(0, manager->GetSource());
  ASSERT_TRUE(manager->SetProfilingEnabled(true));
  // h has no location: no breakpoint, and its row keeps 0 calls.
  EXPECT_EQ((std::map<uint32_t, std::vector<std::string>>{
                {kMain, {"Profiler"}}, {kF, {"Profiler"}}, {profiling_test::kG, {"Profiler"}}}),
            Placed());
  EXPECT_THAT(Log(), testing::HasSubstr("h\t0\t0\t-\t0\t-\t\n"));
  EXPECT_FALSE(manager->SetProfilingEnabled(false));
  EXPECT_TRUE(Placed().empty());
}

// main calls f, which recurses twice: the two inner calls come back to one location,
// whose one return breakpoint waits for both; the returns close innermost first.
TEST_F(BreakpointProfilingTest, RecursionClosesInnermostFirstThroughOneReturnBreakpoint) {
  constexpr uint32_t kStartup = 0x10;
  constexpr uint32_t kAfterCallInMain = kMain + 4;
  constexpr uint32_t kAfterCallInF = kF + 4;
  ASSERT_TRUE(manager->SetProfilingEnabled(true));
  Hit(kMain, 0, kStartup);
  Hit(kF, 10, kAfterCallInMain);
  Hit(kF, 20, kAfterCallInF);
  Hit(kF, 30, kAfterCallInF);
  EXPECT_THAT(Placed()[kAfterCallInF], ElementsAre("Profiler")) << "one breakpoint for both activations";
  Hit(kAfterCallInF, 40);
  EXPECT_EQ(1u, Placed().count(kAfterCallInF)) << "one activation still waits there";
  Hit(kAfterCallInF, 50);
  EXPECT_EQ(0u, Placed().count(kAfterCallInF));
  Hit(kAfterCallInMain, 60);
  EXPECT_EQ(0u, Placed().count(kAfterCallInMain));
  // f: flat 10 + 10 (outer), 10 + 10 (middle), 10 (inner); accumulated once, 10 to 60,
  // and as its own callee once too, 20 to 50. main is still running at 60 and waits for
  // its return at the start-up code.
  EXPECT_EQ("<Other>\t0\t0\t 0.00\t0\t 0.00\t\n+++ main\t1\t0\t\n\n"
            "f\t3\t50\t83.33\t50\t83.33\t\n+++ f\t2\t30\t\n\n"
            "g\t0\t0\t 0.00\t0\t 0.00\t\n\n"
            "h\t0\t0\t 0.00\t0\t 0.00\t\n\n"
            "main\t1\t10\t16.67\t60\t100.00\t\n+++ f\t1\t50\t\n\n",
            Log());
  EXPECT_EQ(1u, Placed().count(kStartup));
  // Cleared, the figures start again; the breakpoints stay, so main's return still closes it.
  manager->ClearProfiling();
  Hit(kStartup, 70);
  EXPECT_EQ(0u, Placed().count(kStartup));
}

// Without a return location to wait at, the function is left alone from then on.
TEST_F(BreakpointProfilingTest, AnEntryWhoseReturnCannotBeSetIsNotMeasuredAgain) {
  ASSERT_TRUE(manager->SetProfilingEnabled(true));
  kernel.SetBreakpointCodesSupported({1});  // no code breakpoints from now on
  Hit(kF, 10, kMain + 4);
  kernel.SetBreakpointCodesSupported({0, 1, 2});
  Hit(kF, 20, kMain + 4);
  EXPECT_EQ(0u, Placed().count(kMain + 4));
  EXPECT_THAT(Log(), testing::HasSubstr("f\t0\t0\t"));
}

// An entry breakpoint the kernel refuses makes the whole source fail: none stays set.
TEST_F(BreakpointProfilingTest, ARefusedEntryBreakpointLeavesNoneSet) {
  kernel.SetBreakpointCodesSupported({1, 2});
  EXPECT_FALSE(manager->SetProfilingEnabled(true));
  EXPECT_FALSE(manager->IsProfilingEnabled());
  EXPECT_TRUE(Placed().empty());
  EXPECT_EQ("", Log()) << "no profilers";
}

}  // namespace
