// The kernel called from two threads at once, as a driver's trace worker asks for
// the code texts of its rows while the host's thread asks for contexts and source
// ranges of its own; and a call-out to the driver that waits for a thread which is
// itself inside a slot. Built once more with ThreadSanitizer, which sees the
// kernel's containers instrumented there.
#include "platform/kernel/Kernel.h"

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

// The driver's memory entry waits for another thread's slot call, as a driver whose
// run thread holds the target lock while it reports an access to the kernel. Joined
// after the slot returns: a kernel that kept its lock lets the thread in only then.
std::promise<void>* otherThreadThrough = nullptr;
std::thread* otherThread = nullptr;

int16_t ReadWaitingForAnotherThread(const DkKernelLocation*, int32_t count, uint8_t* buffer, uint8_t*) {
  *otherThread = std::thread([] {
    Slot<ReleaseContextFn>(160)(Slot<NewContextFn>(159)(pluginId, 0));
    otherThreadThrough->set_value();
  });
  const bool through =
      otherThreadThrough->get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  std::fill(buffer, buffer + count, through ? 0x5A : 0);
  return 0;
}

TEST_F(KernelThreadsTest, ASlotLetsOtherThreadsInWhileTheDriverMovesMemory) {
  std::promise<void> through;
  std::thread other;
  otherThreadThrough = &through;
  otherThread = &other;
  DkDriverEntries driver{};
  driver.DriverMemoryRead = &ReadWaitingForAnotherThread;
  kernel.SetDriver(&driver);
  const DkKernelLocation at{0, 0, 0x100};
  uint8_t byte = 0;
  EXPECT_EQ(Slot<ReadMemoryFn>(180)(Kernel::kBaseContext, &at, 1, &byte, 8, 0, Kernel::kBaseContext), 1);
  other.join();
  EXPECT_EQ(byte, 0x5A);
  otherThreadThrough = nullptr;
  otherThread = nullptr;
}

}  // namespace
