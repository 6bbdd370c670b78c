// The kernel called from two threads at once, as a driver's trace worker asks for
// the code texts of its rows while the host's thread asks for contexts and source
// ranges of its own; a call-out to the driver that waits for a thread which is
// itself inside a slot; two macros that overlap; the host's copies of the breakpoint
// lists while a worker attaches. Built once more with ThreadSanitizer, which sees
// the kernel's containers instrumented there.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelBreakpointCalls.h"

#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using platform::kernel::Kernel;
using platform::kernel::TheKernel;

namespace {

using kernel_test::FullCallbacks;
using kernel_test::Slot;

const DkPluginCallbacks callbacks = FullCallbacks();
int32_t pluginId = 0;

using FindInfosFn = int16_t (*)(const DkKernelLocation*, int32_t*, int32_t*);
using TakeInfosFn = void (*)(int32_t, int32_t*);
using FreeInfoFn = void (*)(int32_t);
using RegisterPluginFn = int16_t (*)(const DkPluginCallbacks*, int32_t*);
using NewContextFn = int32_t (*)(int32_t, int32_t);
using ReleaseContextFn = void (*)(int32_t);
using ReadMemoryFn = int16_t (*)(int32_t, const DkKernelLocation*, int32_t, void*, int32_t, uint8_t, int32_t);

class KernelThreadsTest : public testing::Test {
protected:
  void SetUp() override {
    kernel.Reset();
    kernel.SetLogSink([](const std::string&) {});
    std::string error;
    ASSERT_TRUE(kernel.Program().LoadElf(TEST_PROGRAM_ELF, error)) << error;
    ASSERT_EQ(Slot<RegisterPluginFn>(7)(&callbacks, &pluginId), 0);
  }
  void TearDown() override {
    kernel.SetDriver(nullptr);
    kernel.SetLogSink(nullptr);
    kernel.Reset();
  }

  Kernel& kernel = TheKernel();
};

// What the trace store asks for each new code address, and what it hands back.
void AskForCodeText(uint32_t address) {
  const DkKernelLocation at{0, 0, address};
  int32_t count = 0;
  int32_t list = 0;
  ASSERT_EQ(Slot<FindInfosFn>(212)(&at, &count, &list), 0);
  ASSERT_GT(count, 0) << std::hex << address;
  std::vector<int32_t> infos(static_cast<size_t>(count));
  Slot<TakeInfosFn>(214)(list, infos.data());
  for (int32_t info : infos)
    Slot<FreeInfoFn>(202)(info);
  const int32_t context = Slot<NewContextFn>(159)(pluginId, 0);
  Slot<ReleaseContextFn>(160)(context);
}

// The test program's function `helper`, whose every byte lies in a statement.
constexpr uint32_t kHelper = 0x8024;
constexpr int kHelperSize = 0x18;

TEST_F(KernelThreadsTest, TwoThreadsLendAndReturnWithoutLosingALoan) {
  constexpr int kRounds = 2000;
  std::thread worker([] {
    for (int i = 0; i < kRounds; ++i)
      AskForCodeText(kHelper + static_cast<uint32_t>(i % kHelperSize));
  });
  for (int i = 0; i < kRounds; ++i)
    AskForCodeText(kHelper + static_cast<uint32_t>(i * 7 % kHelperSize));
  worker.join();
  EXPECT_EQ(kernel.Handles().LeakSummary(), "nothing");
  EXPECT_EQ(kernel.MisuseCount(), 0);
}

// A second thread's slot call waits while this thread holds the kernel's lock, and goes
// through while a call-out lets go of it: the driver's memory entry waits for that
// thread, as a driver whose run thread holds the target lock while it reports an access.
std::shared_future<void> otherThreadThrough;

int16_t ReadWaitingForAnotherThread(const DkKernelLocation*, int32_t count, uint8_t* buffer, uint8_t*) {
  const bool through = otherThreadThrough.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  std::fill(buffer, buffer + count, through ? 0x5A : 0);
  return 0;
}

TEST_F(KernelThreadsTest, AnotherThreadWaitsForTheLockButNotForACallOut) {
  DkDriverEntries driver{};
  driver.DriverMemoryRead = &ReadWaitingForAnotherThread;
  kernel.SetDriver(&driver);
  std::promise<void> started;
  std::promise<void> through;
  otherThreadThrough = through.get_future().share();
  std::thread other;
  uint8_t byte = 0;
  {
    // As inside a slot of this thread's.
    platform::kernel::KernelSerialized held;
    other = std::thread([&] {
      started.set_value();
      Slot<ReleaseContextFn>(160)(Slot<NewContextFn>(159)(pluginId, 0));
      through.set_value();
    });
    started.get_future().wait();
    EXPECT_EQ(otherThreadThrough.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
        << "the other thread's slot ran while this thread held the lock";
    const DkKernelLocation at{0, 0, 0x100};
    EXPECT_EQ(Slot<ReadMemoryFn>(180)(Kernel::kBaseContext, &at, 1, &byte, 8, 0, Kernel::kBaseContext), 1);
  }
  other.join();
  EXPECT_EQ(byte, 0x5A) << "the other thread was kept out while the driver moved memory";
}

// Two macros run at once, each on its own thread: the first ends while the second's
// result slot lies above its own, and the second then sets its result.
using RegisterMacroFn = int16_t (*)(int32_t, const char*, const char*, int32_t, const void*);
using SetMacroResultFn = int16_t (*)(int32_t, int32_t);
using NewValueFn = int32_t (*)();
using FreeValueFn = void (*)(int32_t);
using SetValueIntFn = int16_t (*)(int32_t, uint32_t, uint32_t);
using ValueAsInt64Fn = int32_t (*)(int32_t, uint32_t*);

const int kFirstMacro = 1;
const int kSecondMacro = 2;

bool Within10Seconds(const std::shared_future<void>& event) {
  return event.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

struct Signal {
  std::promise<void> promise;
  std::shared_future<void> future = promise.get_future().share();
};

struct MacroMeeting {
  Signal firstInside;
  Signal secondInside;
  Signal firstEnded;
};
MacroMeeting* meeting = nullptr;

int16_t CallOverlappingMacro(int32_t, const int32_t*, const void* row, int32_t result) {
  if (row == &kFirstMacro) {
    meeting->firstInside.promise.set_value();
    return Within10Seconds(meeting->secondInside.future) ? 0 : 9;
  }
  meeting->secondInside.promise.set_value();
  if (!Within10Seconds(meeting->firstEnded.future))
    return 9;
  const int32_t value = Slot<NewValueFn>(127)();
  Slot<SetValueIntFn>(144)(value, 42, 0);
  const int16_t answer = Slot<SetMacroResultFn>(136)(result, value);
  Slot<FreeValueFn>(128)(value);
  return answer;
}

TEST_F(KernelThreadsTest, AMacroEndingFirstLeavesTheOtherThreadsResultSlot) {
  DkPluginCallbacks macros = FullCallbacks();
  macros.CallMacro = &CallOverlappingMacro;
  int32_t macrosId = 0;
  ASSERT_EQ(Slot<RegisterPluginFn>(7)(&macros, &macrosId), 0);
  ASSERT_EQ(Slot<RegisterMacroFn>(57)(macrosId, "first", "", 0, &kFirstMacro), 0);
  ASSERT_EQ(Slot<RegisterMacroFn>(57)(macrosId, "second", "", 0, &kSecondMacro), 0);
  MacroMeeting met;
  meeting = &met;
  const int32_t firstResult = Slot<NewValueFn>(127)();
  const int32_t secondResult = Slot<NewValueFn>(127)();
  int16_t firstAnswer = -1;
  std::thread worker([&] {
    firstAnswer = kernel.RunMacro("first", {}, firstResult);
    met.firstEnded.promise.set_value();
  });
  EXPECT_TRUE(Within10Seconds(met.firstInside.future));
  EXPECT_EQ(kernel.RunMacro("second", {}, secondResult), 0);
  worker.join();
  meeting = nullptr;
  EXPECT_EQ(firstAnswer, 0);
  uint32_t words[2] = {};
  EXPECT_EQ(Slot<ValueAsInt64Fn>(137)(secondResult, words), 1);
  EXPECT_EQ(words[0], 42u);
  EXPECT_EQ(kernel.MisuseCount(), 0);
  Slot<FreeValueFn>(128)(firstResult);
  Slot<FreeValueFn>(128)(secondResult);
}

// The host lists the user breakpoints while a driver's worker attaches more.
using RegisterBreakCategoryFn = int32_t (*)(int32_t, void*);
using AttachUserBreakpointFn = int32_t (*)(int32_t, void*);

TEST_F(KernelThreadsTest, TheHostListsBreakpointsWhileAWorkerAttaches) {
  constexpr int kBreakpoints = 500;
  static int category = 0;
  static int objects[kBreakpoints] = {};
  const int32_t handle = Slot<RegisterBreakCategoryFn>(271)(pluginId, &category);
  ASSERT_NE(handle, 0);
  std::atomic<bool> attached{false};
  std::thread worker([&] {
    for (int& object : objects)
      Slot<AttachUserBreakpointFn>(279)(handle, &object);
    attached = true;
  });
  size_t listed = 0;
  while (!attached) {
    const std::vector<platform::kernel::UserBreakpointRecord> breakpoints = platform::kernel::UserBreakpoints();
    EXPECT_GE(breakpoints.size(), listed);
    listed = breakpoints.size();
    if (listed > 0) {
      const auto last = platform::kernel::UserBreakpointWithId(breakpoints.back().id);
      EXPECT_EQ(last ? last->object : nullptr, breakpoints.back().object);
    }
  }
  worker.join();
  EXPECT_EQ(platform::kernel::UserBreakpoints().size(), static_cast<size_t>(kBreakpoints));
  EXPECT_EQ(platform::kernel::BreakCategories().size(), 1u);
  EXPECT_EQ(kernel.MisuseCount(), 0);
}

}  // namespace
