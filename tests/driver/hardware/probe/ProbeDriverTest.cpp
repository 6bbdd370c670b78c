// The probe driver object over the stand-in vendor library, in-process: its options and
// their warnings, the banner, the download with suppression and verification, the register
// zone with the compiler's virtual registers, runs, the host options,
// its hooks for the shared code and its menu.
#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/framework/DbuDriverLink.h"
#include "driver/framework/DkLocation.h"
#include "driver/hardware/common/TdDriverHooks.h"
#include "driver/hardware/probe/TdProbeDriver.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/logs/DbuInterruptLogKeeper.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/hardware/gdi/StandInLibrary.h"
#include "platform/win32/Win32Menu.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

// An endless loop at 0x8080 (JRA to itself) behind the reset vector.
const std::vector<uint8_t> kLoop = {0x20, 0xFE};
// LD A,#0x11; LD 0x0010,A; BREAK.
const std::vector<uint8_t> kStore = {0xA6, 0x11, 0xC7, 0x00, 0x10, 0x8B};

class ProbeDriverTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Bind();
    ASSERT_EQ(BindZones(), 0);
    library = std::make_unique<StandInLibrary>("stm_swim.dll");
  }
  void TearDown() override {
    if (driver) driver->DriverStop();
    driver.reset();
    library.reset();
    FrameworkTest::TearDown();
  }
  // A driver set up with the options, its session started and its connection open.
  void Start(std::vector<const char*> options, const std::string& config = "") {
    library->Configure(config);
    driver = std::make_unique<TdDriver>();
    ASSERT_EQ(driver->DriverInit(), 0);
    ASSERT_EQ(driver->DriverSetup(static_cast<int32_t>(options.size()), options.data()), 0);
    ASSERT_EQ(driver->DriverStartSession(), 0);
    ASSERT_EQ(driver->DriverPrepareSession(), 0);
  }
  void Start() { Start({"--mcuname=STM8S208RB"}); }
  // Downloads the vector and the code at 0x8080, then resets.
  int16_t Download(const std::vector<uint8_t>& code) {
    const std::vector<uint8_t> vector = {0x82, 0x00, 0x80, 0x80};
    EXPECT_EQ(driver->DriverLoadApplicationBegin("app.hex"), 0);
    const DkKernelLocation reset{0, 0, 0x8000}, at{0, 0, 0x8080};
    EXPECT_EQ(driver->DriverMemoryWrite(&reset, 4, vector.data(), nullptr), 0);
    EXPECT_EQ(driver->DriverMemoryWrite(&at, static_cast<int32_t>(code.size()), code.data(), nullptr), 0);
    const int16_t result = driver->DriverLoadApplicationEnd(nullptr);
    if (result == 0) {
      EXPECT_EQ(driver->DriverReset(), 0);
    }
    return result;
  }
  // Until the other thread's run has begun.
  void WaitUntilRunning() {
    while (!driver->IsRunning())
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::vector<std::string> DebugLog(const char* level) {
    std::vector<std::string> lines;
    const std::string prefix = std::string("debug log ") + level + ": ";
    for (const std::string& line : log)
      if (line.starts_with(prefix)) lines.push_back(line.substr(prefix.size()));
    log.clear();
    return lines;
  }
  std::vector<uint8_t> ReadZone(int32_t zone, uint64_t address, int32_t count, int16_t expect = 0) {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(count));
    const DkKernelLocation at{zone, 0, address};
    EXPECT_EQ(driver->DriverMemoryRead(&at, count, bytes.data(), nullptr), expect);
    return bytes;
  }
  int16_t WriteZone(int32_t zone, uint64_t address, const std::vector<uint8_t>& bytes) {
    const DkKernelLocation at{zone, 0, address};
    return driver->DriverMemoryWrite(&at, static_cast<int32_t>(bytes.size()), bytes.data(), nullptr);
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> lines;
    for (std::string& line : library->JournalWithoutPolls())
      if (!line.starts_with("DiExecGetStatus")) lines.push_back(std::move(line));
    return lines;
  }

  std::unique_ptr<StandInLibrary> library;
  std::unique_ptr<TdDriver> driver;
};

// The profiling's switch of PC sampling reaches a hardware driver through its link.
TEST_F(ProbeDriverTest, PcSamplingIsSwitchedInTheDriver) {
  class SamplingDriver final : public TdStCommonDriver {
  public:
    SamplingDriver() : TdStCommonDriver("ST-LINK", TdDriver::kConnectionMode) {}
    void EnablePcSampling(int32_t on) override { switched.push_back(on); }
    std::vector<int32_t> switched;

  protected:
    uint64_t CpuClock() override { return 0; }
  };
  SamplingDriver sampling;
  DriverEnablePcSampling(true);
  DriverEnablePcSampling(false);
  EXPECT_THAT(sampling.switched, ElementsAre(1, 0));
}

TEST_F(ProbeDriverTest, OptionsAndTheirWarnings) {
  struct Case {
    std::vector<const char*> options;
    std::string mcu, logFile, deviceFile;
    std::vector<std::string> warnings;
  };
  const std::string log = testing::TempDir() + "/probe.log";
  const Case cases[] = {
      {{"--mcuname=STM8S208RB"}, "STM8S208RB", "", "", {}},
      {{"--mcuname", "STM8S208RB"}, "STM8S208RB", "", "", {}},
      {{"--mcuname", "--log_file", log.c_str(), "--mcuname#STM8S208RB"},
       "STM8S208RB", log, "", {"Missing value to option --mcuname", "Option defined more than once: --mcuname"}},
      {{"mcuname", "--mcuname=STM8S208RB"}, "STM8S208RB", "", "", {"Options must begin with - or --."}},
      {{"--mcuname=STM8S208RB", "-p", "first.ddf", "-p", "second.ddf"}, "STM8S208RB", "", "first.ddf",
       {"Option defined more than once: -p", "Option '-p' (device definition file) multiply defined"}},
      {{"--mcuname=STM8S208RB", "--swim", "-p"}, "STM8S208RB", "", "", {"Missing value to option -p"}},
  };
  for (const Case& c : cases) {
    library->Configure("");
    TdDriver probe;
    std::vector<const char*> options = c.options;
    probe.DriverSetup(static_cast<int32_t>(options.size()), options.data());
    EXPECT_EQ(probe.McuName(), c.mcu);
    EXPECT_EQ(probe.LogFile(), c.logFile);
    EXPECT_EQ(probe.DeviceFile(), c.deviceFile);
    EXPECT_EQ(probe.Mode(), 0);
    EXPECT_EQ(DebugLog("warning"), c.warnings) << c.options[0];
    probe.DriverStop();
  }
}

TEST_F(ProbeDriverTest, TheConnectionPostsTheBannerAndOpensTheSwimLibrary) {
  Start({"--mcuname=STM8S208RB", "--swim"});
  const std::vector<std::string> messages = DebugLog("message");
  EXPECT_THAT(messages, Contains(testing::StartsWith("Q-VUE Debugger Driver, ST-LINK V1.40.1.50106 for STM8")));
  EXPECT_THAT(messages, Contains(HasSubstr("Connected to ")));
  EXPECT_THAT(library->Journal(), Contains(HasSubstr("-stlink3 -mcuname STM8S208RB")));
}

TEST_F(ProbeDriverTest, SuppressedDownloadsAreVerifiedAgainstTheTarget) {
  Start({"--mcuname=STM8S208RB", "--suppress_download", "--verify_download"});
  DebugLog("message");
  EXPECT_EQ(Download(kStore), -1);
  EXPECT_THAT(DebugLog("message"), ElementsAre("Download supressed.", "Flash verification failed."));
  // The same bytes written outside a download: now the target holds the image.
  const std::vector<uint8_t> vector = {0x82, 0x00, 0x80, 0x80};
  EXPECT_EQ(WriteZone(0, 0x8000, vector), 0);
  EXPECT_EQ(WriteZone(0, 0x8080, kStore), 0);
  EXPECT_EQ(Download(kStore), 0);
  EXPECT_THAT(DebugLog("message"), ElementsAre("Download supressed.", "Flash verified."));
}

// Program memory is read from the target in whole units once a download made the copies
// trustworthy; before it, every read goes to the target as asked. The call log shows it.
TEST_F(ProbeDriverTest, CodeReadsGoThroughTheUnitCacheAfterTheFirstDownload) {
  const std::string logFile = testing::TempDir() + "/probe-cache.log";
  Start({"--mcuname=STM8S208RB", "--log_file", logFile.c_str()});
  ReadZone(0, 0x8010, 16);
  ReadZone(0, 0x8010, 16);
  Download(kStore);
  EXPECT_EQ(ReadZone(0, 0x8080, 6), kStore);
  ReadZone(0, 0x8010, 16);
  std::ifstream in(logFile);
  std::vector<std::string> reads;
  for (std::string line; std::getline(in, line);)
    if (const std::size_t at = line.find("DiMemoryRead("); at != std::string::npos) reads.push_back(line.substr(at));
  // The download's first write into the unit loads it too; the copy is dropped after it.
  EXPECT_THAT(reads, ElementsAre("DiMemoryRead(Address = 0x8010, Length = 16)",
                                 "DiMemoryRead(Address = 0x8010, Length = 16)",
                                 "DiMemoryRead(Address = 0x8000, Length = 1024)",
                                 "DiMemoryRead(Address = 0x8000, Length = 1024)"));
}

// The call log is written only once it cannot be the application's file: until the
// download names that file it is kept in memory.
TEST_F(ProbeDriverTest, TheCallLogNeverOverwritesTheApplication) {
  const std::string application = testing::TempDir() + "/probe-app.hex";
  std::ofstream(application) << ":00000001FF\n";
  Start({"--mcuname=STM8S208RB", "--log_file", application.c_str()});
  DebugLog("warning");
  EXPECT_EQ(driver->DriverLoadApplicationBegin(application.c_str()), 0);
  EXPECT_THAT(DebugLog("warning"), ElementsAre("The log file is the application's file: no call log is written"));
  driver->DriverStop();
  std::ifstream in(application);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), ":00000001FF\n");

  // Another file gets the whole log, from its start.
  const std::string logFile = testing::TempDir() + "/probe-calls.log";
  Start({"--mcuname=STM8S208RB", "--log_file", logFile.c_str()});
  EXPECT_EQ(driver->DriverLoadApplicationBegin(application.c_str()), 0);
  std::ifstream log(logFile);
  std::string first;
  std::getline(log, first);
  EXPECT_THAT(first, testing::EndsWith(": Log started"));
  const std::string rest(std::istreambuf_iterator<char>(log), {});
  EXPECT_THAT(rest, HasSubstr(": DiGdiOpen("));
}

TEST_F(ProbeDriverTest, TheRegisterZoneAndTheVirtualRegisters) {
  Start();
  Download(kStore);
  Calls();
  // Three bytes at 8 are the PC, most significant first: the cache, not the target.
  EXPECT_EQ(WriteZone(1, 8, {0x00, 0x80, 0x82}), 0);
  EXPECT_THAT(Calls(), Not(Contains(HasSubstr("DiRegisterWrite"))));
  EXPECT_EQ(ReadZone(1, 9, 1), std::vector<uint8_t>{0x80});
  EXPECT_EQ(ReadZone(1, 10, 1), std::vector<uint8_t>{0x82});
  // CC goes to the target at once.
  EXPECT_EQ(WriteZone(1, 12, {0x2A}), 0);
  EXPECT_THAT(Calls(), Contains(HasSubstr("DiRegisterWrite")));
  // Addresses without a register are refused.
  for (uint64_t address : {1, 7, 11, 13, 19})
    ReadZone(1, address, 1, -1);
  ReadZone(1, 2, 3, -1);
  // From 20 on: memory at "VREGS$$Base" + n, at n without the symbol.
  EXPECT_EQ(WriteZone(0, 5, {0x5A}), 0);
  EXPECT_EQ(ReadZone(1, 25, 1), std::vector<uint8_t>{0x5A});
  kernel.Program().AddSymbol({"VREGS$$Base", "VREGS$$Base", "VREGS$$Base", platform::kernel::kSymbolAsmVariable,
                              {0, 0, 0x80}, 16, 0, false, false});
  EXPECT_EQ(WriteZone(0, 0x85, {0xA5}), 0);
  EXPECT_EQ(ReadZone(1, 25, 1), std::vector<uint8_t>{0xA5});
  EXPECT_EQ(WriteZone(1, 26, {0x3C}), 0);
  EXPECT_EQ(ReadZone(0, 0x86, 1), std::vector<uint8_t>{0x3C});
  // The PC written went to the target before the run: the run starts at 0x8082.
  int32_t hits = 0;
  EXPECT_EQ(driver->DriverStep(&hits), 0);
  EXPECT_EQ(ReadZone(1, 8, 3), (std::vector<uint8_t>{0x00, 0x80, 0x85}));
}

TEST_F(ProbeDriverTest, ARunEndsAtTheBreakAndAStopRequestEndsAnEndlessOne) {
  Start();
  Download(kStore);
  int32_t hits = -1;
  EXPECT_EQ(driver->DriverGo(&hits), 0);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(ReadZone(0, 0x10, 1), std::vector<uint8_t>{0x11});
  EXPECT_EQ(ReadZone(1, 8, 3), (std::vector<uint8_t>{0x00, 0x80, 0x85}));

  Download(kLoop);
  std::thread stopper([&] {
    WaitUntilRunning();
    DkKernelLocation pc{};
    EXPECT_EQ(driver->DriverGetPc(&pc), 10);
    uint8_t pcBytes[3] = {};
    const DkKernelLocation pcZone{1, 0, 8};
    EXPECT_EQ(driver->DriverMemoryRead(&pcZone, 3, pcBytes, nullptr), 10);
    EXPECT_EQ(driver->DriverMemoryWrite(&pcZone, 3, pcBytes, nullptr), 10);
    uint8_t byte = 0;
    const DkKernelLocation ram{0, 0, 0x10};
    EXPECT_EQ(driver->DriverMemoryRead(&ram, 1, &byte, nullptr), 0);
    EXPECT_EQ(driver->DriverStopExecution(), 0);
  });
  EXPECT_EQ(driver->DriverGo(&hits), 0);
  stopper.join();
  EXPECT_TRUE(driver->StopRequested());
  // The host's shutdown ends a run at the next tick, without asking the target again.
  std::chrono::steady_clock::time_point shutdownAt;
  std::thread closer([&] {
    WaitUntilRunning();
    for (bool polled = false; !polled; std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
      const std::vector<std::string> calls = library->Journal();
      polled = std::find(calls.begin(), calls.end(), "DiExecGetStatus") != calls.end();
    }
    char none[4] = {};
    EXPECT_EQ(driver->DriverSetOption("zrn_shutting_down", 0, none), -1);
    shutdownAt = std::chrono::steady_clock::now();
  });
  EXPECT_EQ(driver->DriverGo(&hits), 2);
  const auto returnedAt = std::chrono::steady_clock::now();
  closer.join();
  EXPECT_LT(returnedAt - shutdownAt, std::chrono::milliseconds(500));
  // After the flag only the reading of the stop (PC, status), and at most one poll that
  // was already under way.
  std::vector<std::string> asked = library->Journal();
  if (asked.size() == 3 && asked.front() == "DiExecGetStatus") asked.erase(asked.begin());
  EXPECT_THAT(asked, ElementsAre(testing::StartsWith("DiRegisterRead"), "DiExecGetStatus"));
}

TEST_F(ProbeDriverTest, ARunWhoseFirstStepFailsEndsWithoutTouchingTheBreakpoints) {
  Start({"--mcuname=STM8S208RB"}, "fault step-refused always\n");
  Download(kStore);
  DkLowLevelBreakRequest record{};
  record.location = {0, 0, 0x8084};
  intptr_t handle = 0;
  ASSERT_EQ(driver->DriverSetLowLevelBreak(&record, &handle), 0);
  Calls();
  int32_t hits = 0;
  EXPECT_EQ(driver->DriverGo(&hits), 2);
  EXPECT_THAT(Calls(), Not(Contains(HasSubstr("DiBreakpointSet"))));
}

// A register the library did not take is a failed write, not a silent one.
TEST_F(ProbeDriverTest, ARegisterWriteTheLibraryRefusesFails) {
  Start({"--mcuname=STM8S208RB"}, "fault register-write-refused always code 1 message register locked\n");
  Download(kStore);
  EXPECT_EQ(WriteZone(1, 12, {0x2A}), -1);
  EXPECT_EQ(WriteZone(1, 0, {0x55}), -1);
}

TEST_F(ProbeDriverTest, HostOptionsAndSystemMacros) {
  Start();
  char output[4] = {9, 9, 9, 9};
  EXPECT_EQ(driver->DriverSetOption("ShowCC", 1, output), 0);
  EXPECT_EQ(output[0], 0);
  EXPECT_EQ(driver->DriverSetOption("ShowCC", 1, nullptr), -1);
  EXPECT_EQ(driver->DriverSetOption("ShowCC", 0, output), -1);
  EXPECT_EQ(driver->DriverSetOption("frobnicate", 1, output), -1);
  EXPECT_EQ(driver->DriverSetOption("zrn_debug_without_download", 0, output), 0);
  EXPECT_TRUE(driver->SuppressDownload());
  EXPECT_FALSE(driver->VerifyDownload());
  EXPECT_EQ(driver->DriverTypeText(), "stlink");
}

TEST_F(ProbeDriverTest, TimesAreConvertedAtTheAssumedClockWhichIsAskedForOnce) {
  Start();
  DebugLog("warning");
  EXPECT_DOUBLE_EQ(DbuCyclesAndTime::DbuCyclesToMilliSec(16000000), 1000.0);
  EXPECT_THAT(DebugLog("warning"), ElementsAre("Unknown CPU clock frequency; assuming 16 MHz"));
  EXPECT_EQ(DbuCyclesAndTime::DbuCyclesToNanoSec(16), 1000);
  EXPECT_THAT(DebugLog("warning"), IsEmpty());
  DbuCyclesAndTime::ClockChanged();
  EXPECT_DOUBLE_EQ(DbuCyclesAndTime::DbuCyclesToMicroSec(16), 1.0);
  EXPECT_EQ(DebugLog("warning").size(), 1u);
}

TEST_F(ProbeDriverTest, TheProbesHooksAndChannels) {
  Start();
  Calls();
  DebugLog("warning");
  // The log switches send nothing to the target.
  for (bool on : {true, false}) {
    DriverSendInterruptLogs(on);
    DriverSendDataLogs(on);
    DriverSendEventLogs(on);
  }
  uint64_t clock = 0;
  EXPECT_EQ(GetCpuClock(&clock), 16000000u);
  EXPECT_EQ(clock, 16000000u);
  EXPECT_EQ(GetCpuClock(), 16000000u);
  EXPECT_THAT(DebugLog("warning"), ElementsAre("Unknown CPU clock frequency; assuming 16 MHz",
                                               "Unknown CPU clock frequency; assuming 16 MHz"));
  for (uint64_t address : {0x8000, 0x807F}) EXPECT_TRUE(DriverIsVectorAddress(address));
  for (uint64_t address : {0x7FFF, 0x8080}) EXPECT_FALSE(DriverIsVectorAddress(address));
  std::vector<IdText> sources;
  DriverGetAllInterrupts(sources);
  EXPECT_THAT(sources, IsEmpty());
  EXPECT_EQ(DriverCycleCounter(), driver->RunCount());
  for (const char* channel : {"zrn_code_coverage", "zrn_data_coverage", "zrn_instruction_profiling", "x"})
    EXPECT_EQ(driver->DriverMetaGetChannel(channel), 0);
  const DkKernelLocation at{0, 0, 0x8000};
  uint8_t out[4] = {};
  EXPECT_EQ(driver->DriverMetaClear(1), -1);
  EXPECT_EQ(driver->DriverMetaEnable(1, 1), -1);
  EXPECT_EQ(driver->DriverMetaRead(1, &at, 4, out), -1);
  EXPECT_EQ(driver->DriverMetaIsEnabled(1), 0);
  EXPECT_EQ(Calls(), std::vector<std::string>{});
}

// The interrupt log over the probe: the driver knows no interrupt sources, so the keeper
// names none but its catch-all entry, and switching the log on asks nothing of the target.
TEST_F(ProbeDriverTest, TheInterruptLogOverTheProbeNamesOnlyItsUnknownEntry) {
  Start();
  DbuInterruptLogFeatureManager manager;
  CreateInterruptLogKeeper();
  DbuInterruptLogKeeper& keeper = *GetInterruptLogKeeper();
  Calls();
  keeper.Notify(7);
  keeper.SetLogEnabled(true);
  EXPECT_EQ(keeper.GetInterruptName(1023), "<unknown>");
  std::vector<uint32_t> named;
  for (uint32_t id = 0; id < 1024; ++id)
    if (keeper.IsInterruptDefined(id) || keeper.GetInterruptName(id) != "<Unknown ID: " + std::to_string(id) + ">")
      named.push_back(id);
  EXPECT_THAT(named, ElementsAre(1023u));
  keeper.SetLogEnabled(false);
  DestroyInterruptLogKeeper();
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(ProbeDriverTest, TheDriverMenu) {
  HMENU bar = TdBuildDriverMenu();
  ASSERT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(platform::win32::MenuItems(bar).at(0).text, "&ST-LINK");
  HMENU popup = GetSubMenu(bar, 0);
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(popup); ++i) ids.push_back(GetMenuItemID(popup, i));
  constexpr UINT kSeparator = static_cast<UINT>(-1);
  EXPECT_THAT(ids, ElementsAre(2004u, kSeparator, 37458u, 37456u, 37457u, kSeparator, 2005u));
  DestroyMenu(bar);
  // The emulator's trace, profiler and timeline commands are not the probe's to take.
  TdDriver probe;
  for (UINT id : {3021u, 37407u, 37416u, 37440u, 37444u}) {
    bool enabled = true;
    EXPECT_FALSE(probe.OnUpdateCommand(id, enabled)) << id;
    EXPECT_FALSE(probe.OnCommand(id)) << id;
  }
  probe.DriverStop();
}

}  // namespace
