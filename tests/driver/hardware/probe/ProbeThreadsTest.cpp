// The probe library's threads, built under ThreadSanitizer: a run through the entry table
// while a second thread reads memory through the table (live reads) and a third stops the
// target; and kernel events raised on a worker and delivered by the GUI thread's idle chore.
#include "driver/hardware/plugin/DpLibrary.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/hardware/gdi/StandInLibrary.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>

extern "C" const DkDriverEntries* DriverApi_4(void);

namespace {

class ProbeThreadsTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    library = std::make_unique<StandInLibrary>("stm_swim.dll");
    library->Configure("throttle 200\n");
    ASSERT_EQ(table.DriverInit(kernel.Table()), 0);
    const char* options[] = {"--mcuname=STM8S208RB"};
    ASSERT_EQ(table.DriverSetup(1, options), 0);
    ASSERT_EQ(table.DriverStartSession(), 0);
    ASSERT_EQ(table.DriverPrepareSession(), 0);
  }
  void TearDown() override {
    table.DriverStop();
    library.reset();
    FrameworkTest::TearDown();
  }
  // An endless loop at 0x8080 that keeps incrementing the byte at 0x10.
  void DownloadCounter() {
    const std::vector<uint8_t> vector = {0x82, 0x00, 0x80, 0x80};
    const std::vector<uint8_t> code = {0x72, 0x5C, 0x00, 0x10, 0x20, 0xFA};  // INC 0x0010; JRA back
    ASSERT_EQ(table.DriverLoadApplicationBegin("counter.hex"), 0);
    const DkKernelLocation reset{0, 0, 0x8000}, at{0, 0, 0x8080};
    ASSERT_EQ(table.DriverMemoryWrite(&reset, 4, vector.data(), nullptr), 0);
    ASSERT_EQ(table.DriverMemoryWrite(&at, 6, code.data(), nullptr), 0);
    ASSERT_EQ(table.DriverLoadApplicationEnd(nullptr), 0);
    ASSERT_EQ(table.DriverReset(), 0);
  }

  const DkDriverEntries& table = *DriverApi_4();
  std::unique_ptr<StandInLibrary> library;
};

TEST_F(ProbeThreadsTest, LiveReadsAndAStopFromOtherThreadsWhileTheTargetRuns) {
  DownloadCounter();
  std::atomic<bool> done{false};
  std::atomic<int> reads{0};
  std::thread reader([&] {
    const DkKernelLocation counter{0, 0, 0x10};
    while (!done) {
      uint8_t byte = 0, status = 9;
      if (table.DriverMemoryRead(&counter, 1, &byte, &status) == 0 && status == 0)
        ++reads;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  // The stop comes once the run has begun (the program counter is not asked for meanwhile)
  // and the reader has seen the target a few times.
  std::atomic<int> readsWhileRunning{0};
  std::thread stopper([&] {
    DkKernelLocation pc{};
    while (table.DriverGetPc(&pc) != 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const int before = reads;
    while (reads < before + 5)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    readsWhileRunning = reads - before;
    EXPECT_EQ(table.DriverStopExecution(), 0);
  });
  int32_t hits = -1;
  EXPECT_EQ(table.DriverGo(&hits), 0);
  done = true;
  stopper.join();
  reader.join();
  EXPECT_EQ(hits, 0);
  EXPECT_GE(readsWhileRunning.load(), 5);
  uint8_t byte = 0;
  const DkKernelLocation counter{0, 0, 0x10};
  EXPECT_EQ(table.DriverMemoryRead(&counter, 1, &byte, nullptr), 0);
  EXPECT_NE(byte, 0);
}

TEST_F(ProbeThreadsTest, EventsOfAWorkerReachTheGuiThreadThroughTheIdleChore) {
  DpIDEPlugin* ide = GetDriverPlugin()->GetIDEPlugin();
  std::thread worker([] {
    for (int32_t code : {3, 3, 5, 3})
      DispatchKernelNotification(code);
  });
  worker.join();
  EXPECT_TRUE(ide->OnIdleChore());
  EXPECT_TRUE(ide->OnIdleChore());
  EXPECT_FALSE(ide->OnIdleChore());
}

}  // namespace
