// Run control through the kernel: executor results as the kernel sees them,
// requests forwarded with the plug-in id, kernel breakpoints of every kind and
// their registry, and the synchronous stop, including a stop reported after the
// stopper gave up and went away.
#include "driver/framework/DkBreakpoint.h"
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkRunControl.h"
#include "driver/framework/SourcePosition.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace {

using platform::kernel::RunControlState;
using testing::ElementsAre;

// The tests drive the driver's executors, breakpoints and stoppers, then look at what the test
// kernel recorded: requests, placed breakpoints, traced calls and misuse. Control also runs the
// other way, when the kernel calls an executor through the plug-in's callback table or reports a
// stop to a waiting stopper. SetUp binds the driver and then the zones, which breakpoint locations
// are checked against, and clears the trace last, so that counted calls come from the test itself.
// Stops can be held back in the kernel until the test delivers them, which makes late reports
// repeatable.
class RunControlTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Bind();
    ASSERT_EQ(BindZones(), 0);
    trace.clear();
  }
  const DkPluginCallbacks& Callbacks() { return *kernel.PluginCallbacks(GetPluginId()); }
};

// The three callbacks answer 100 apart, so the code that comes back hints at which one was called.
class Answering : public DkExecutor {
public:
  explicit Answering(int answer) : answer_(answer) {}
  int Callback1() override { return answer_; }
  int Callback2() override { return answer_ + 100; }
  int Callback3() override { return answer_ + 200; }

private:
  int answer_;
};

TEST_F(RunControlTest, ExecutorResultsReachTheKernelAsItsCodesThroughTheirSlots) {
  // Results 0 and 1 stay as they are, 2 to 7 move up by one, and anything else becomes 1. So 7
  // gives 8, 8 gives 1, and no result gives 2.
  const int cases[][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 1}, {9, 1}, {-1, 1}};
  for (const auto& [result, code] : cases) {
    Answering executor(result);
    EXPECT_EQ(Callbacks().ExecutorCallback2(&executor), code) << result;  // slot 1
  }
  Answering executor(2);
  // 102 and 202 lie outside 0 to 7 and so become 1. Had either entry called Callback1, its answer
  // 2 would have come back as 3.
  EXPECT_EQ(Callbacks().ExecutorCallback3(&executor), 1) << "slot 2 answered 102";
  EXPECT_EQ(Callbacks().ExecutorCallback1(&executor), 1) << "slot 3 answered 202";
  // An executor that overrides nothing still gives the kernel a valid code, here 1.
  DkExecutor plain;
  EXPECT_EQ(Callbacks().ExecutorCallback1(&plain), 1);
}

TEST_F(RunControlTest, RequestsCarryThePluginIdAndTheirExecutor) {
  Answering executor(0);
  EXPECT_EQ(executor.Request22(7), 0);
  EXPECT_EQ(ExecutionRequest26(), 0);
  EXPECT_EQ(ExecutionRequestAt({DkLocation(0, 0x8000), DkLocation(0, 0x8010)}), 0);
  EXPECT_EQ(ExecutionRequestAtSource(SourcePosition("main.c", 12, 3)), 0);
  auto requests = kernel.RunControl().Requests();
  // Fatal on a wrong count, because the entries are indexed below.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].slot, 22);
  EXPECT_EQ(requests[0].flag, 7);
  EXPECT_EQ(requests[0].pluginId, GetPluginId());
  EXPECT_EQ(requests[0].executor, &executor);
  EXPECT_NE(requests[1].executor, nullptr) << "the free forms use the default executor";
  EXPECT_EQ(requests[2].places.size(), 2u);
  EXPECT_EQ(requests[2].places[1].address, 0x8010u);
  EXPECT_EQ(requests[3].file, "main.c");
  EXPECT_EQ(requests[3].line, 12);
  EXPECT_EQ(requests[3].column, 3);

  // The number needs more than 32 bits, so a counter cut down on its way would show.
  kernel.RunControl().SetExecutionCounter(123456789012ull);
  uint64_t counter = 0;
  GetExecutionCounter(&counter);
  EXPECT_EQ(counter, 123456789012ull);
  EXPECT_EQ(GetExecutionCounter2(), 123456789012ull);
  kernel.SetRunning(true);
  EXPECT_TRUE(KernelIsTargetRunning());
}

TEST_F(RunControlTest, BreakpointsOfEachKindPlaceTheirKernelCodes) {
  // Kinds 1 to 3 place one kernel breakpoint with a code one lower than the kind. Kind 4 is a pair
  // and places two, with codes 1 and 2.
  const struct {
    int32_t kind;
    std::vector<int32_t> codes;
  } cases[] = {{1, {0}}, {2, {1}}, {3, {2}}, {4, {1, 2}}};
  for (const auto& c : cases) {
    // The breakpoint lives for one round, and its destructor takes it out of the kernel. Otherwise
    // the next round would also collect the codes of this one.
    DkBreakpoint breakpoint(DkLocation(0, 0x8000), c.kind);
    breakpoint.SetOption(5);
    ASSERT_EQ(breakpoint.Set(), 0) << c.kind;
    EXPECT_TRUE(breakpoint.IsSet());
    std::vector<int32_t> codes;
    for (const auto& [handle, placed] : kernel.RunControl().Breakpoints()) {
      codes.push_back(placed.request.code);
      EXPECT_EQ(placed.request.address, 0x8000u);
      EXPECT_EQ(placed.request.option, 5);
      // The breakpoint object itself is the executor handed to the kernel, so it must not go away
      // while it is placed.
      EXPECT_EQ(placed.executor, &breakpoint);
      EXPECT_EQ(placed.name, "ZRN Q-VUE Simulator Driver for STMicroelectronics STM8") << "the driver's description";
    }
    EXPECT_EQ(codes, c.codes) << c.kind;
  }
  EXPECT_TRUE(kernel.RunControl().Breakpoints().empty()) << "destroying a set breakpoint clears it";
  EXPECT_EQ(kernel.MisuseCount(), 0);
}

TEST_F(RunControlTest, AnUnnamedBreakpointIsNamedByTheDriversDescriptionUntilItIsGivenAName) {
  DkBreakpoint breakpoint(DkLocation(0, 0x8000), 1);
  EXPECT_EQ(breakpoint.GetName(), "ZRN Q-VUE Simulator Driver for STMicroelectronics STM8");
  // Given before Set, the name goes to the kernel with the placement.
  breakpoint.SetName("entry");
  EXPECT_EQ(breakpoint.GetName(), "entry");
  ASSERT_EQ(breakpoint.Set(), 0);
  ASSERT_EQ(kernel.RunControl().Breakpoints().size(), 1u);
  EXPECT_EQ(kernel.RunControl().Breakpoints().begin()->second.name, "entry");
}

TEST_F(RunControlTest, ABreakpointPlacesNothingForAnUnknownKindOrAHalfPair) {
  DkBreakpoint unknown(DkLocation(0, 0x8000), 5);
  // An unknown kind is refused before any call to the kernel, as the count below shows.
  EXPECT_EQ(unknown.Set(), -1);
  EXPECT_EQ(CountCalls("192 SetBreakpoint("), 0);

  // The kernel now takes codes 0 and 1, while kind 4 needs 1 and 2. The first half is placed and
  // the second refused, so Set has to take the first back: one clear call, and nothing left in the
  // kernel.
  kernel.SetBreakpointCodesSupported({0, 1});
  DkBreakpoint pair(DkLocation(0, 0x8000), 4);
  pair.SetName("watch");
  EXPECT_NE(pair.Set(), 0);
  EXPECT_FALSE(pair.IsSet());
  EXPECT_TRUE(kernel.RunControl().Breakpoints().empty());
  EXPECT_EQ(CountCalls("193 ClearBreakpoint("), 1);
  EXPECT_FALSE(DkBreakpoint::IsKindSupported(4));
  // Kind 3 needs code 2, which is missing; kind 2 gets by with code 1; kind 0 is no kind at all.
  EXPECT_FALSE(DkBreakpoint::IsKindSupported(3));
  EXPECT_TRUE(DkBreakpoint::IsKindSupported(2));
  EXPECT_FALSE(DkBreakpoint::IsKindSupported(0));
}

TEST_F(RunControlTest, ASetBreakpointKeepsItsPlaceAndKindAndTheRegistryKeepsOrder) {
  DkBreakpoint first;
  EXPECT_EQ(first.SetLocation(DkLocation(7, 0)), -1) << "a zone the kernel does not know";
  EXPECT_EQ(first.SetLocation(DkLocation(0, 0x8100)), 0);
  EXPECT_EQ(first.SetKind(1), 0);
  ASSERT_EQ(first.Set(), 0);
  // While the breakpoint is set, changes of place and kind are refused, and the old values stay as
  // they were.
  EXPECT_EQ(first.SetLocation(DkLocation(0, 0x8200)), -1);
  EXPECT_EQ(first.SetKind(2), -1);
  EXPECT_EQ(first.GetLocation().GetAddress(), 0x8100u);
  EXPECT_EQ(first.GetKind(), 1);
  {
    DkBreakpoint second(DkLocation(0, 0x8300), 1);
    // The null entry put in beforehand must be gone afterwards: the call replaces the vector's
    // contents. The second breakpoint is listed although it was not set, so the registry follows
    // the life of the objects and not their placement.
    std::vector<DkBreakpoint*> all{nullptr};
    GetAllBreakpoints(all);
    EXPECT_THAT(all, ElementsAre(&first, &second));
  }
  std::vector<DkBreakpoint*> all;
  GetAllBreakpoints(all);
  EXPECT_THAT(all, ElementsAre(&first));
  EXPECT_EQ(first.Clear(), 0);
  EXPECT_FALSE(first.IsSet());
  // Clearing a breakpoint that is not set counts as success.
  EXPECT_EQ(first.Clear(), 0);
}

TEST_F(RunControlTest, AStopOfAStoppedTargetOrAnImmediateStopSucceedsAtOnce) {
  EXPECT_EQ(StopTargetAndWait(5), 0) << "not running: the kernel answers -1";
  kernel.SetRunning(true);
  SyncronousStopper stopper;
  // A timeout of 0 is enough here, because the kernel reports the stop while the request is still
  // being made.
  EXPECT_EQ(stopper.Stop(0), 0);
  EXPECT_TRUE(stopper.IsStopped());
  EXPECT_FALSE(kernel.Running());
}

TEST_F(RunControlTest, AStopThatDoesNotComeInTimeFailsWithoutWaitingForATimeoutOfZero) {
  kernel.SetRunning(true);
  // From here on the kernel holds a stop back until DeliverStops is called, which answers how many
  // it delivered.
  kernel.RunControl().SetStopTiming(RunControlState::StopTiming::Later);
  SyncronousStopper stopper;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(stopper.Stop(0), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_EQ(kernel.RunControl().DeliverStops(), 1);
  // A failed Stop does not end the stopper's interest: while the object lives, the late report
  // still marks it as stopped.
  EXPECT_TRUE(stopper.IsStopped());
}

TEST_F(RunControlTest, AStopReportedFromAnotherThreadEndsTheWait) {
  kernel.SetRunning(true);
  kernel.RunControl().SetStopTiming(RunControlState::StopTiming::Later);
  std::thread reporter([this] {
    // The delay gives Stop time to make its request and begin waiting before the report comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    kernel.RunControl().DeliverStops();
  });
  SyncronousStopper stopper;
  // The timeout is far above the 150 milliseconds of the reporter, so success means that the
  // report ended the wait.
  EXPECT_EQ(stopper.Stop(5000), 0);
  // A thread object destroyed while still joinable would end the program.
  reporter.join();
}

TEST_F(RunControlTest, AStopReportedAfterTheStopperWentAwayTouchesNothingOfIt) {
  kernel.SetRunning(true);
  kernel.RunControl().SetStopTiming(RunControlState::StopTiming::Later);
  {
    SyncronousStopper stopper;
    // The stopper goes away right after this while the kernel still holds its stop. The delivery
    // below still counts 1, so whatever receives the report must outlive the stopper.
    EXPECT_EQ(stopper.Stop(100), -1);
  }
  // The report comes late and from another thread; the sanitizer runs of this
  // test see any touch of freed memory or unordered access.
  std::thread late([this] { EXPECT_EQ(kernel.RunControl().DeliverStops(), 1); });
  late.join();
  EXPECT_EQ(kernel.MisuseCount(), 0);
}

}  // namespace
