// Set-up shared by the framework tests.
#include "tests/driver/framework/FrameworkTestKernel.h"

#include "driver/framework/DbuMessageQueue.h"
#include "driver/framework/DbuPendingResult.h"
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernel.h"
#include "driver/framework/DkLocation.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/CallJournal.h"

#include <algorithm>

void FrameworkTest::SetUp() {
  kernel.Reset();
  kernel.SetLogSink([this](const std::string& line) { log.push_back(line); });
  kernel.SetTrace([this](const std::string& line) { trace.push_back(line); });
  kernel.SetTrapHandler([](int slot) { FAIL() << "trap of kernel slot " << slot; });
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Batch);
  platform::JournalTake();
  platform::ClearScriptedAnswers();
  ClearPendingDriverResult();
  GetKernelBinding().SetTable(nullptr);
  SetQueueMessages(false);
  SetQueueWarnings(false);
  testing::internal::CaptureStderr();
  FlushQueuedMessages();
  testing::internal::GetCapturedStderr();
}

std::vector<uint8_t> FrameworkTest::target;

namespace {

int16_t ReadTarget(const DkKernelLocation* at, int32_t count, uint8_t* buffer, uint8_t*) {
  auto& target = FrameworkTest::target;
  if (at->zone != 0 || at->address + static_cast<uint64_t>(count) > target.size()) return -1;
  std::copy_n(target.begin() + static_cast<long>(at->address), count, buffer);
  return 0;
}

int16_t WriteTarget(const DkKernelLocation* at, int32_t count, const uint8_t* buffer, uint8_t*) {
  auto& target = FrameworkTest::target;
  if (at->zone != 0 || at->address + static_cast<uint64_t>(count) > target.size()) return -1;
  std::copy_n(buffer, count, target.begin() + static_cast<long>(at->address));
  return 0;
}

const DkDriverEntries& MemoryDriver() {
  static DkDriverEntries entries = [] {
    DkDriverEntries e{};
    e.DriverMemoryRead = &ReadTarget;
    e.DriverMemoryWrite = &WriteTarget;
    return e;
  }();
  return entries;
}

}  // namespace

void FrameworkTest::BindWithProgram() {
  Bind();
  target.assign(0x10000, 0);
  kernel.SetDriver(&MemoryDriver());
  std::string error;
  ASSERT_TRUE(kernel.Program().LoadElf(TEST_PROGRAM_ELF, error)) << error;
  ASSERT_EQ(BindZones(), 0);
  trace.clear();
}

int FrameworkTest::CountCalls(const std::string& slotAndName) const {
  int n = 0;
  for (const std::string& line : trace) n += line.rfind("kernel: " + slotAndName, 0) == 0;
  return n;
}

void FrameworkTest::TearDown() {
  if (checkLoans_) {
    EXPECT_EQ(kernel.Handles().LeakSummary(), "nothing");
    EXPECT_EQ(kernel.MisuseCount(), 0);
  }
  ClearZoneTable();
  kernel.SetTrace(nullptr);
  kernel.SetLogSink(nullptr);
  GetKernelBinding().SetTable(nullptr);
}

void FrameworkTest::Bind() {
  ASSERT_EQ(BindKernelTable(kernel.Table()), 0);
  log.clear();
  trace.clear();
}
