// The emulator driver object over the stand-in vendor library, in-process: its connection
// modes, the data channels collected around a run and read through the chunk cache, the
// ranges each download adds, its hooks and its menu.
#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/hardware/common/TdDriverHooks.h"
#include "tests/driver/hardware/emulator/EmulatorFixture.h"
#include "platform/win32/Win32Menu.h"

#include <gmock/gmock.h>

#include <cstring>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

using EmulatorDriverTest = EmulatorFixture;

TEST_F(EmulatorDriverTest, TheSwimOptionSelectsModeOneWhichHasNoChannels) {
  struct Case {
    std::vector<const char*> options;
    int mode;
    // A name the driver does not know gives 0, and in mode 1 the three known names do too.
    std::vector<int32_t> channels;  // code, data, profiling, an unknown name
    bool traceSettings, functionProfiler;
  };
  const Case cases[] = {
      {{"--mcuname=STM8S208RB"}, 2, {1, 2, 3, 0}, true, true},
      {{"--mcuname=STM8S208RB", "--swim"}, 1, {0, 0, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    Start(c.options);
    EXPECT_EQ(driver->Mode(), c.mode);
    std::vector<int32_t> channels;
    for (const char* name : {"zrn_code_coverage", "zrn_data_coverage", "zrn_instruction_profiling", "zrn_x"})
      channels.push_back(driver->DriverMetaGetChannel(name));
    EXPECT_EQ(channels, c.channels);
    // Starts as the opposite of the expected state, so the check fails if OnUpdateCommand leaves
    // the flag untouched.
    bool enabled = !c.traceSettings;
    EXPECT_TRUE(driver->OnUpdateCommand(3021, enabled));
    EXPECT_EQ(enabled, c.traceSettings);
    EXPECT_TRUE(driver->OnUpdateCommand(37440, enabled));
    EXPECT_EQ(enabled, c.functionProfiler);
    driver->DriverStop();
    // Destroys the driver before the next Start. Assigning a new one over it would construct the
    // second driver while the first still exists.
    driver.reset();
  }
}

// Channel 2 excludes channels 1 and 3, in whichever order they are enabled, while 1 and 3 go
// together. Switching 2 off frees the others, and the unknown channel 4 is refused without a text.
TEST_F(EmulatorDriverTest, ChannelsThatExcludeEachOtherAreRefusedWithTheirTexts) {
  struct Step {
    int32_t channel;
    bool on;
    int16_t answer;
  };
  struct Case {
    std::vector<Step> steps;
    std::vector<int32_t> enabled;  // channels 1, 2, 3 after the steps
    std::vector<std::string> errors;
  };
  const std::string text2 = "Failed to enable code coverage. This function is blocked while using data coverage.";
  const std::string text3 =
      "Failed to enable instruction profiling. This function is blocked while using data coverage.";
  const std::string text4 = "Failed to enable data coverage. This function is blocked while using code coverage or "
                            "instruction profiling.";
  const Case cases[] = {
      {{{1, true, 0}, {2, true, -1}}, {1, 0, 0}, {text4}},
      {{{3, true, 0}, {2, true, -1}}, {0, 0, 1}, {text4}},
      {{{1, true, 0}, {3, true, 0}}, {1, 0, 1}, {}},
      {{{2, true, 0}, {1, true, -1}, {3, true, -1}}, {0, 1, 0}, {text2, text3}},
      {{{2, true, 0}, {2, false, 0}, {1, true, 0}}, {1, 0, 0}, {}},
      {{{4, true, -1}}, {0, 0, 0}, {}},
  };
  Start();
  for (const Case& c : cases) {
    // Empties the log before the channels are switched off, so a message caused by switching them
    // off would also show up in the comparison below.
    Errors();
    for (int32_t channel : {1, 2, 3}) driver->DriverMetaEnable(channel, 0);
    for (const Step& step : c.steps) EXPECT_EQ(driver->DriverMetaEnable(step.channel, step.on), step.answer);
    std::vector<int32_t> enabled;
    for (int32_t channel : {1, 2, 3}) enabled.push_back(driver->DriverMetaIsEnabled(channel));
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(Errors(), c.errors);
  }
}

TEST_F(EmulatorDriverTest, ARunIsCollectedAndReadOncePerRange) {
  Start();
  Download(kStore);
  ASSERT_EQ(driver->DriverMetaEnable(1, 1), 0);
  ASSERT_EQ(driver->DriverMetaEnable(3, 1), 0);
  // Before any run there is nothing to read, so the answer is -1.
  Read(1, 0x8080, 6, -1);
  // Takes the commands sent so far out of the journal, so the next check sees those of the run
  // alone.
  Commands();
  Run();
  // The end of the run does not yet stop the collection in the emulator; the first read does that.
  EXPECT_THAT(Commands(), Not(Contains("cover_profile stop")));
  // The instruction starts ran, their second bytes did not.
  EXPECT_EQ(Read(1, 0x8080, 5), (std::vector<uint8_t>{1, 0, 1, 0, 0}));
  EXPECT_THAT(Commands(), Contains(HasSubstr("cover_profile stop")));
  // The same range again gives the same bytes, now without any command to the emulator: they come
  // from what the first read fetched.
  EXPECT_EQ(Read(1, 0x8080, 5), (std::vector<uint8_t>{1, 0, 1, 0, 0}));
  EXPECT_THAT(Commands(), IsEmpty());
  // Channel 3 gives a 32-bit count for each address, four bytes where the other channels give one.
  // The store at 0x8082 ran once.
  const std::vector<uint8_t> once = Read(3, 0x8082, 1);
  uint32_t occurrences = 0;
  std::memcpy(&occurrences, once.data(), 4);
  EXPECT_EQ(occurrences, 1u);
  // The address nobody can profile.
  const std::vector<uint8_t> none = Read(3, ~uint64_t{0}, 1, -1);
  // The read fails with -1 but still fills the buffer, with the marker 0x3FFFFFFF in place of a
  // count.
  std::memcpy(&occurrences, none.data(), 4);
  EXPECT_EQ(occurrences, 0x3FFFFFFFu);
  EXPECT_EQ(driver->DriverMetaClear(1), 0);
  // Clearing drops the data already read, so the range answers -1 again, as it did before the run.
  Read(1, 0x8080, 5, -1);
}

TEST_F(EmulatorDriverTest, DataCoverageGivesTheAccessCodes) {
  Start();
  Download(kStore);
  ASSERT_EQ(driver->DriverMetaEnable(2, 1), 0);
  Run();
  // Written, not read.
  EXPECT_EQ(Read(2, 0x0010, 2), (std::vector<uint8_t>{2, 0}));
}

TEST_F(EmulatorDriverTest, EveryDownloadAddsItsCodeAndDataRanges) {
  Start();
  Download(kStore);
  Download(kStore);
  std::vector<std::string> ranges;
  // The ranges are those the fixture gives the kernel: 0x8080 to 0x8085 is 32896 to 32901, and
  // 0x0010 to 0x0011 is 16 to 17. A second download appends them again and does not replace or
  // merge the first pair.
  for (const TdGdiApi::CoverageProfiling::Range& range : driver->CoverageRanges())
    ranges.push_back(std::to_string(range.kind) + ":" + std::to_string(range.first) + "-" + std::to_string(range.last));
  // Kind 4 is neither code nor data.
  EXPECT_THAT(ranges, ElementsAre("0:32896-32901", "1:16-17", "0:32896-32901", "1:16-17"));
}

TEST_F(EmulatorDriverTest, HooksClockAndMenu) {
  Start();
  uint64_t clock = 0;
  // The clock comes back twice, as the result and through the pointer.
  EXPECT_EQ(GetCpuClock(&clock), 100000000u);
  EXPECT_EQ(clock, 100000000u);
  DbuCyclesAndTime::ClockChanged();
  // At 100 MHz, 100000000 cycles last one second, hence 1000 ms.
  EXPECT_DOUBLE_EQ(DbuCyclesAndTime::DbuCyclesToMilliSec(100000000), 1000.0);
  // The first and last address of the 128-byte vector table; the next line takes the addresses
  // just outside it, of which 0x8080 is where the test programs begin.
  for (uint64_t address : {0x8000, 0x807F}) EXPECT_TRUE(DriverIsVectorAddress(address));
  for (uint64_t address : {0x7FFF, 0x8080}) EXPECT_FALSE(DriverIsVectorAddress(address));
  std::vector<IdText> sources;
  DriverGetAllInterrupts(sources);
  EXPECT_THAT(sources, IsEmpty());
  EXPECT_EQ(driver->DriverTypeText(), "stice");

  HMENU bar = TdBuildDriverMenu();
  ASSERT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(platform::win32::MenuItems(bar).at(0).text, "&STice");
  HMENU popup = GetSubMenu(bar, 0);
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(popup); ++i) ids.push_back(GetMenuItemID(popup, i));
  // Separators are expected to answer -1, which is 0xFFFFFFFF in the unsigned ids collected here.
  constexpr UINT kSeparator = static_cast<UINT>(-1);
  EXPECT_THAT(ids, ElementsAre(3021u, 37407u, 37416u, 37440u, 37444u, kSeparator, 2004u, kSeparator, 37458u, 37456u,
                               37457u, kSeparator, 2005u));
  // The test owns the menu it was given. DestroyMenu takes the submenus along, so the popup needs
  // no call of its own.
  DestroyMenu(bar);
}

}  // namespace
