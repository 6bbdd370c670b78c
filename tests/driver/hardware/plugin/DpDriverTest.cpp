// The hardware driver base over a scripted target: the dead-driver rule, the run counter,
// the program counter while the target runs, the start record, the download progress, the
// run loop over the low-level break registry, and the host's break records.
#include "driver/ui/breakpoints/DbuLowLevelBreakRegistry.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/hardware/plugin/ScriptedDriver.h"

#include <gmock/gmock.h>

#include <fstream>
#include <thread>

using testing::Contains;
using testing::ElementsAre;

namespace {

class DpDriverTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Bind();
  }
  // A system break at the address, through the host's record.
  intptr_t SetBreak(uint64_t address, int32_t kind = 0) {
    DkLowLevelBreakRequest record{};
    record.location = {0, 0, address};
    record.accessKind = kind;
    record.text = "host";
    intptr_t handle = 0;
    EXPECT_EQ(driver.DriverSetLowLevelBreak(&record, &handle), 0);
    return handle;
  }
  static TduBreakEvent Hit(uint64_t address) { return {{0, address}, 0, 0}; }

  ScriptedDriver driver;
};

TEST_F(DpDriverTest, TheFirstHardFailureIsReportedOnceThenEveryGuardedCallIsRefused) {
  driver.readMemoryAnswer = -2;
  const DkKernelLocation at{0, 0, 0x100};
  uint8_t byte = 0;
  EXPECT_EQ(driver.DriverMemoryRead(&at, 1, &byte, nullptr), -2);
  EXPECT_TRUE(driver.IsDead());
  const int before = driver.calls;
  EXPECT_EQ(driver.DriverMemoryRead(&at, 1, &byte, nullptr), -1);
  EXPECT_EQ(driver.DriverReset(), -1);
  int32_t hits = 0;
  EXPECT_EQ(driver.DriverGo(&hits), -1);
  EXPECT_EQ(driver.calls, before);
  // The unguarded operations still answer.
  uint32_t words[2] = {};
  EXPECT_EQ(driver.DriverGetClockFrequency(words), 1);
  EXPECT_EQ(words[0], 1u);
  EXPECT_EQ(driver.DriverIsValidAccessKind(0), 1);
  EXPECT_EQ(driver.DriverStop(), 0);
}

TEST_F(DpDriverTest, AnExceptionInAGuardedCallIsAHardFailure) {
  driver.duringRun = [] { throw std::runtime_error("gone"); };
  int32_t hits = 0;
  EXPECT_EQ(driver.DriverGo(&hits), -2);
  EXPECT_FALSE(driver.IsRunning());
  EXPECT_EQ(driver.DriverStep(&hits), -1);
}

TEST_F(DpDriverTest, TheCycleCounterCountsRunsAndStepsSinceTheReset) {
  int32_t hits = 0;
  uint32_t words[2] = {9, 9};
  EXPECT_EQ(driver.DriverStep(&hits), 0);
  EXPECT_EQ(driver.DriverGo(&hits), 0);
  EXPECT_EQ(driver.DriverGetCycleCounter(words), 0);
  EXPECT_EQ(words[0], 2u);
  EXPECT_EQ(driver.DriverReset(), 0);
  EXPECT_EQ(driver.DriverGetCycleCounter(words), 0);
  EXPECT_EQ(words[0], 0u);
  EXPECT_EQ(words[1], 0u);
}

TEST_F(DpDriverTest, TheProgramCounterIsNotAskedForWhileTheTargetRuns) {
  std::atomic<int16_t> duringRun{0};
  driver.duringRun = [&] {
    std::thread other([&] {
      DkKernelLocation pc{};
      duringRun = driver.DriverGetPc(&pc);
    });
    other.join();
  };
  int32_t hits = 0;
  EXPECT_EQ(driver.DriverGo(&hits), 0);
  EXPECT_EQ(duringRun, 10);
  DkKernelLocation pc{};
  EXPECT_EQ(driver.DriverGetPc(&pc), 0);
  EXPECT_EQ(pc.address, 0x8000u);
}

TEST_F(DpDriverTest, TheStartRecordIsKeptAcrossANullOneAndAppliedAtAReset) {
  const DkKernelLocation start{0, 0, 0x8080};
  EXPECT_EQ(driver.DriverLoadApplicationBegin("app.elf"), 0);
  EXPECT_EQ(driver.DriverLoadApplicationEnd(&start), 0);
  EXPECT_EQ(driver.DriverLoadApplicationBegin("app.elf"), 0);
  EXPECT_EQ(driver.DriverLoadApplicationEnd(nullptr), 0);
  EXPECT_EQ(driver.DriverReset(), 0);
  int32_t hits = 0;
  driver.DriverStep(&hits);
  ASSERT_EQ(driver.pcsWritten.size(), 1u);
  EXPECT_EQ(driver.pcsWritten[0].address, 0x8080u);
}

TEST_F(DpDriverTest, TheDownloadProgressOfAnUnreadableFileRunsOverTenThousandBytesUpToFull) {
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Gui);
  platform::JournalTake();
  EXPECT_EQ(driver.DriverLoadApplicationBegin("/nonexistent/app.elf"), 0);
  const DkKernelLocation at{0, 0, 0x8000};
  const std::vector<uint8_t> bytes(1000);
  EXPECT_EQ(driver.DriverMemoryWrite(&at, 1000, bytes.data(), nullptr), 0);  // 5000 of 10000
  EXPECT_EQ(driver.DriverMemoryWrite(&at, 1000, bytes.data(), nullptr), 0);  // 10000
  EXPECT_EQ(driver.DriverMemoryWrite(&at, 1000, bytes.data(), nullptr), 0);  // past the end
  EXPECT_EQ(driver.DriverLoadApplicationEnd(nullptr), 0);
  EXPECT_THAT(platform::JournalTake(),
              ElementsAre("dialog 4609: shown", "dialog 4609: caption \"Downloading Application\"",
                          "dialog 4609: control 11009 \"/nonexistent/app.elf\"",
                          "dialog 4609: control 11008 PBM_SETPOS 50", "dialog 4609: control 11008 PBM_SETPOS 100",
                          "dialog 4609: destroyed"));
  // An empty file: every write is the whole of it.
  const std::string empty = testing::TempDir() + "/empty-app.elf";
  std::ofstream{empty};
  EXPECT_EQ(driver.DriverLoadApplicationBegin(empty.c_str()), 0);
  EXPECT_EQ(driver.DriverMemoryWrite(&at, 10, bytes.data(), nullptr), 0);
  EXPECT_EQ(driver.DriverLoadApplicationEnd(nullptr), 0);
  EXPECT_THAT(platform::JournalTake(), Contains("dialog 4609: control 11008 PBM_SETPOS 100"));
}

TEST_F(DpDriverTest, GoResumesAfterAHitThatNoHandlerStopsAtAndEndsAtAStopRequest) {
  // A break at 0x8010 whose handler says go on: a registration without a handler.
  BpRequest request;
  request.location = DkLocation(0, 0x8010);
  intptr_t handle = 0;
  {
    std::lock_guard<std::recursive_mutex> registry(TargetLock());
    ASSERT_EQ(LowLevelBreakRegistry().AddLowLevelBreak(nullptr, request, 1, handle), 0);
  }
  ScriptedDriver::RunStop declined;
  declined.hits = {Hit(0x8010)};
  ScriptedDriver::RunStop demanded;
  demanded.demandStop = true;
  driver.stops = {declined, declined, demanded};
  int32_t hits = -1;
  EXPECT_EQ(driver.DriverGo(&hits), 2);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(driver.RunCount(), 3u);
}

TEST_F(DpDriverTest, AStopWithoutAHitEndsTheRunAndASystemBreakIsCounted) {
  const intptr_t handle = SetBreak(0x8020);
  ScriptedDriver::RunStop plain;
  ScriptedDriver::RunStop atBreak;
  atBreak.hits = {Hit(0x8020)};
  driver.stops = {plain, atBreak};
  int32_t hits = -1;
  EXPECT_EQ(driver.DriverGo(&hits), 0);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(driver.RunCount(), 1u);
  EXPECT_EQ(driver.DriverGo(&hits), 0);
  EXPECT_EQ(hits, 1);
  intptr_t copied[4] = {};
  EXPECT_EQ(driver.DriverGetLowLevelBreaks(4, copied), 0);
  EXPECT_EQ(copied[0], handle);
  EXPECT_EQ(copied[1], 0);
  // Two hits of one stop, and room asked for one: one is copied.
  const intptr_t second = SetBreak(0x8024);
  ScriptedDriver::RunStop atBoth;
  atBoth.hits = {Hit(0x8020), Hit(0x8024)};
  driver.stops = {atBoth};
  EXPECT_EQ(driver.DriverGo(&hits), 0);
  EXPECT_EQ(hits, 2);
  intptr_t room[2] = {77, 77};
  EXPECT_EQ(driver.DriverGetLowLevelBreaks(1, room), 0);
  EXPECT_TRUE(room[0] == handle || room[0] == second);
  EXPECT_EQ(room[1], 77);
}

TEST_F(DpDriverTest, TheHostsAccessKindsOneAndTwoAreKeptAndEveryOtherIsAFetch) {
  SetBreak(0x8030, 7);
  SetBreak(0x8031, 2);
  ASSERT_EQ(driver.added.size(), 2u);
  EXPECT_EQ(driver.added[0].kind, 0u);
  EXPECT_EQ(driver.added[0].location.address, 0x8030u);
  EXPECT_EQ(driver.added[1].kind, 2u);
  EXPECT_EQ(driver.added[0].name, "host");
}

}  // namespace
