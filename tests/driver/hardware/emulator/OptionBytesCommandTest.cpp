// "&Option Bytes..." (command 2005) on the emulator over the stand-in: what reaches the
// target for Cancel, for OK with and without changes, and when the target refuses a setting.
#include "tests/driver/hardware/emulator/EmulatorFixture.h"

#include "driver/hardware/optionbytes/TdOptionBytes.h"
#include "platform/mfc/CDialog.h"

#include <gmock/gmock.h>

#include <chrono>
#include <future>

namespace {

using namespace platform::mfc;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr UINT kOptionBytesCommand = 2005;
constexpr int kList = TdOptionBytes::Dialog::kList;

class OptionBytesCommand : public EmulatorFixture {
protected:
  // Reading the journal and the error list empties them, so the two bare calls after the download
  // throw away what connecting and loading produced. Without them the exact lists in the tests
  // would begin with lines from the setup.
  void SetUp() override {
    EmulatorFixture::SetUp();
    ClearDialogs();
    platform::ClearScriptedAnswers();
    Start();
    Download(kStore);
    emulator->Journal();
    Errors();
  }
  // Each line is cut so that it starts at "mcuoption", which drops whatever the journal puts in
  // front. The call uses up the journal, so a test that checks the same commands twice has to keep
  // the returned list.
  std::vector<std::string> OptionCommands() {
    std::vector<std::string> lines;
    for (const std::string& line : emulator->JournalWithoutPolls())
      if (line.find("mcuoption") != std::string::npos) lines.push_back(line.substr(line.find("mcuoption")));
    return lines;
  }
};

TEST_F(OptionBytesCommand, CancelSendsNothingAndOKSendsEverySettingBetweenBeginAndEnd) {
  // Rows count from zero in the order of the settings sent below: row 4 is ROP and row 5 is UBC.
  // The 9 typed here for UBC is dropped by Cancel, and the next dialog sends "UBC 0".
  ScriptDialog({RightClickCell(kList, 5, 1, "Edit integer value"), TypeLabel(kList, "9"), PressButton(IDCANCEL)});
  EXPECT_TRUE(driver->OnCommand(kOptionBytesCommand));
  EXPECT_THAT(OptionCommands(), ElementsAre("mcuoption -list", "mcuoption -show"));
  EXPECT_EQ(CountCalls("77 Call77"), 0);

  ScriptDialog({PressButton(IDOK)});
  EXPECT_TRUE(driver->OnCommand(kOptionBytesCommand));
  EXPECT_THAT(OptionCommands(),
              ElementsAre("mcuoption -list", "mcuoption -show", "mcuoption -begin", "mcuoption -set AFR 0",
                          "mcuoption -set BOOTLOADER OFF", "mcuoption -set CLK 0", "mcuoption -set HSECNT 0",
                          "mcuoption -set ROP OFF", "mcuoption -set UBC 0", "mcuoption -set WDG 0", "mcuoption -end"));
  EXPECT_EQ(CountCalls("77 Call77"), 1) << "the kernel hears that memory changed";
  EXPECT_THAT(Errors(), ElementsAre());
}

TEST_F(OptionBytesCommand, ProtectionSwitchedOnAfterYesMakesMemoryUnreadableFromTheNextReset) {
  // The answer is queued before the dialog runs, because the question comes up while the scripted
  // steps are being played and has to find its reply waiting.
  platform::ScriptAnswer(IDYES);
  ScriptDialog({RightClickCell(kList, 4, 1, "ON"), PressButton(IDOK)});
  EXPECT_TRUE(driver->OnCommand(kOptionBytesCommand));
  EXPECT_THAT(OptionCommands(), testing::Contains("mcuoption -set ROP ON"));
  const DkKernelLocation data{0, 0, 0x0010};
  uint8_t byte = 0;
  EXPECT_EQ(driver->DriverMemoryRead(&data, 1, &byte, nullptr), 0) << "the protection waits for a reset";
  EXPECT_THAT(Errors(), ElementsAre());
  ASSERT_EQ(driver->DriverReset(), 0);
  // Starts at zero so that a nonzero value afterwards can only have been written by the failed
  // read.
  uint8_t status = 0;
  EXPECT_EQ(driver->DriverMemoryRead(&data, 1, &byte, &status), -1);
  EXPECT_NE(status, 0) << "the byte was not read";
  EXPECT_THAT(Errors(), ElementsAre("Failed to read memory at 0x10: read-out protection: 0x10 cannot be accessed"));
  EXPECT_EQ(driver->DriverMemoryRead(&data, 1, &byte, nullptr), -1) << "without status bytes too";
}

TEST_F(OptionBytesCommand, ARefusedSettingEndsNothingAndReachesTheDebugLog) {
  // The settings go out in alphabetical order, so AFR and BOOTLOADER are accepted before CLK is
  // refused. The command still returns true and the kernel is still told once that memory changed,
  // but "-end" is never sent.
  emulator->Configure("fault refuse \"mcuoption -set CLK\" always message no such clock\n");
  ScriptDialog({PressButton(IDOK)});
  EXPECT_TRUE(driver->OnCommand(kOptionBytesCommand));
  const std::vector<std::string> sent = OptionCommands();
  EXPECT_THAT(sent, testing::Contains("mcuoption -set CLK 0"));
  EXPECT_THAT(sent, testing::Not(testing::Contains("mcuoption -end")));
  EXPECT_THAT(Errors(), ElementsAre("Failed to set option byte: no such clock"));
  EXPECT_EQ(CountCalls("77 Call77"), 1);
}

// The dialog waits for a person: meanwhile another thread reads the target.
TEST_F(OptionBytesCommand, TheTargetIsFreeWhileTheDialogIsOpen) {
  // Declared outside the sink because the destructor of a future from std::async waits for its
  // thread. A future local to the sink would hold up the dialog until the read had finished,
  // however long that took.
  std::future<int16_t> read;
  bool readWhileOpen = false;
  platform::JournalSetSink([&](const std::string& line) {
    if (line != "CDialog 1000 shown") return;
    read = std::async(std::launch::async, [&] {
      const DkKernelLocation data{0, 0, 0x0010};
      uint8_t byte = 0;
      return driver->DriverMemoryRead(&data, 1, &byte, nullptr);
    });
    // The wait is bounded: if the open dialog kept the target locked, the flag would stay false
    // after ten seconds, the dialog would go on to Cancel, and the test would fail instead of
    // hanging.
    readWhileOpen = read.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  });
  ScriptDialog({PressButton(IDCANCEL)});
  EXPECT_TRUE(driver->OnCommand(kOptionBytesCommand));
  // The sink captures locals by reference, so it has to be removed before they go out of scope.
  platform::JournalSetSink(nullptr);
  // The future is valid only if the sink saw the dialog's line; calling get() on an empty one
  // would be an error.
  ASSERT_TRUE(read.valid());
  EXPECT_TRUE(readWhileOpen);
  EXPECT_EQ(read.get(), 0);
}

}  // namespace
