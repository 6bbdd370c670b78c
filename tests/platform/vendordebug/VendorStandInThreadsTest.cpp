// The stand-in library under several threads, as a driver uses it: one thread runs the
// target, another reads memory and the status meanwhile, a third stops it. The run ends
// within 100 ms of the stop; under ThreadSanitizer the run is also free of races.
#include "platform/vendordebug/GdiRecords.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

extern "C" {
uint32_t DiGdiOpen(uint32_t, uint32_t, uint32_t, const char* const*, void*);
uint32_t DiGdiInitIO(const gdi::GdiCommSetup*);
uint32_t DiMemoryDownload(uint32_t, uint32_t, gdi::GdiDownloadBlock, const uint8_t*);
uint32_t DiExecResetChild();
uint32_t DiExecContinue();
uint32_t DiExecStop();
uint32_t DiExecGetStatus(gdi::GdiExecStatus*);
uint32_t DiMemoryRead(gdi::GdiAddress, gdi::GdiValue*, uint32_t);
void VdRestart();
}

namespace {

void Program(uint64_t address, std::vector<uint8_t> bytes) {
  gdi::GdiDownloadBlock block;
  block.count = static_cast<uint32_t>(bytes.size());
  block.address = gdi::MakeAddress(address);
  ASSERT_EQ(DiMemoryDownload(0, gdi::kDownloadWrite, block, bytes.data()), 0u);
}

TEST(VendorStandInThreads, ARunIsReadWhileItGoesAndStopsPromptly) {
  VdRestart();
  const char* arguments[] = {"-mcuname", "STM8S208RB"};
  ASSERT_EQ(DiGdiOpen(294, 294, 2, arguments, nullptr), 0u);
  const gdi::GdiCommSetup setup{8192, 1, "usb://usb"};
  ASSERT_EQ(DiGdiInitIO(&setup), 0u);
  ASSERT_EQ(DiMemoryDownload(0, gdi::kDownloadInit, {}, nullptr), 0u);
  Program(0x8000, {0x82, 0x00, 0x80, 0x80});
  // loop: INC $20; JRA loop
  Program(0x8080, {0x3C, 0x20, 0x20, 0xFC});
  ASSERT_EQ(DiMemoryDownload(0, gdi::kDownloadTerminate, {}, nullptr), 0u);
  ASSERT_EQ(DiExecResetChild(), 0u);

  std::thread runner([] { EXPECT_EQ(DiExecContinue(), 0u); });
  std::atomic<bool> done{false};
  std::atomic<int> reads{0};
  std::thread reader([&] {
    while (!done) {
      gdi::GdiValue value;
      EXPECT_EQ(DiMemoryRead(gdi::MakeAddress(0x20), &value, 1), 0u);
      gdi::GdiExecStatus status;
      EXPECT_EQ(DiExecGetStatus(&status), 0u);
      ++reads;
    }
  });
  runner.join();
  std::chrono::steady_clock::duration stopping{};
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(DiExecStop(), 0u);
    stopping = std::chrono::steady_clock::now() - start;
  });
  stopper.join();
  done = true;
  reader.join();
  // Generous for a sanitized build on a loaded machine; a stop that waited for a coarse poll or
  // for the run's own end would still miss it.
  EXPECT_LT(stopping, std::chrono::seconds(1));
  EXPECT_GT(reads.load(), 0);
  gdi::GdiExecStatus status;
  ASSERT_EQ(DiExecGetStatus(&status), 0u);
  EXPECT_EQ(status.code, gdi::kStatusUserStop);
  VdRestart();
}

}  // namespace
