// The emulator driver object over the stand-in vendor libraries, in-process: a session
// on the emulator (or over SWIM), downloads, runs bracketed by the kernel's execution
// events, and the emulator's command journal.
#pragma once

#include "driver/hardware/emulator/TdEmulatorDriver.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/hardware/gdi/StandInLibrary.h"
#include "platform/orvikcore/IfPersistentStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// LD A,#0x11; LD 0x0010,A; BREAK at 0x8080, behind the reset vector.
inline const std::vector<uint8_t> kStore = {0xA6, 0x11, 0xC7, 0x00, 0x10, 0x8B};

class EmulatorFixture : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Every test starts without stored settings.
    IfPersistentStorage::SetAvailable(false);
    IfPersistentStorage::SetAvailable(true);
    Bind();
    ASSERT_EQ(BindZones(), 0);
    emulator = std::make_unique<StandInLibrary>("st7emu4.dll");
    swim = std::make_unique<StandInLibrary>("stm_swim.dll");
    kernel.SetMemoryRanges({{"CODE", {0, 0, 0x8080}, {0, 0, 0x8085}, 1},
                            {"DATA", {0, 0, 0x0010}, {0, 0, 0x0011}, 2},
                            {"INFO", {0, 0, 0x4000}, {0, 0, 0x4001}, 4}});
  }
  void TearDown() override {
    if (driver) driver->DriverStop();
    driver.reset();
    swim.reset();
    emulator.reset();
    FrameworkTest::TearDown();
  }
  void Start(std::vector<const char*> options = {"--mcuname=STM8S208RB"}) {
    driver = std::make_unique<TdDriver>();
    ASSERT_EQ(driver->DriverInit(), 0);
    ASSERT_EQ(driver->DriverSetup(static_cast<int32_t>(options.size()), options.data()), 0);
    ASSERT_EQ(driver->DriverStartSession(), 0);
    ASSERT_EQ(driver->DriverPrepareSession(), 0);
  }
  // The reset vector points at the code.
  void Download(const std::vector<uint8_t>& code, uint16_t entry = 0x8080) {
    const std::vector<uint8_t> vector = {0x82, 0x00, static_cast<uint8_t>(entry >> 8), static_cast<uint8_t>(entry)};
    ASSERT_EQ(driver->DriverLoadApplicationBegin("app.hex"), 0);
    const DkKernelLocation reset{0, 0, 0x8000}, at{0, 0, entry};
    ASSERT_EQ(driver->DriverMemoryWrite(&reset, 4, vector.data(), nullptr), 0);
    ASSERT_EQ(driver->DriverMemoryWrite(&at, static_cast<int32_t>(code.size()), code.data(), nullptr), 0);
    ASSERT_EQ(driver->DriverLoadApplicationEnd(nullptr), 0);
    ASSERT_EQ(driver->DriverReset(), 0);
  }
  // One run as the kernel brackets it with its execution events.
  void Run() {
    driver->OnExecutionStarted();
    int32_t hits = -1;
    EXPECT_EQ(driver->DriverGo(&hits), 0);
    driver->OnExecutionStopped();
  }
  std::vector<uint8_t> Read(int32_t channel, uint64_t address, int32_t count, int16_t expect = 0) {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(count) * (channel == 3 ? 4 : 1));
    const DkKernelLocation at{0, 0, address};
    EXPECT_EQ(driver->DriverMetaRead(channel, &at, count, bytes.data()), expect) << channel << " " << address;
    return bytes;
  }
  std::vector<std::string> Commands() {
    std::vector<std::string> lines;
    for (std::string& line : emulator->JournalWithoutPolls())
      if (line.find("cover") != std::string::npos || line.find("profile") != std::string::npos)
        lines.push_back(std::move(line));
    return lines;
  }
  std::vector<std::string> Errors() {
    std::vector<std::string> lines;
    for (const std::string& line : log)
      if (line.starts_with("debug log error: ")) lines.push_back(line.substr(17));
    log.clear();
    return lines;
  }

  std::unique_ptr<StandInLibrary> emulator, swim;
  std::unique_ptr<TdDriver> driver;
};
