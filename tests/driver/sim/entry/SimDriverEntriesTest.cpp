// The simulator driver behind its entry table: options and their fatal texts, the option
// queries, the download and memory entries, run control with low-level breaks, the
// memory-model check, the pending fatal result and user breakpoints as texts, all
// through the table.
#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/framework/DbuDriverLink.h"
#include "driver/framework/DbuMessageQueue.h"
#include "driver/framework/DbuPendingResult.h"
#include "driver/framework/DkKernel.h"
#include "driver/sim/driver/TdSimTraceDataProvider.h"
#include "driver/sim/driver/TdSimulator.h"
#include "driver/sim/driver/TduDownloadProgress.h"
#include "driver/sim/driver/TduDrvrCmdHandler.h"
#include "driver/sim/driver/TduInterruptApi.h"
#include "driver/sim/entry/SimDriverSeam.h"
#include "driver/ui/breakpoints/DbpCategories.h"
#include "driver/ui/logs/DbuInterruptLogKeeper.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "driver/ui/timeline/DbuTimelineWindow.h"
#include "driver/ui/timeline/window/DbuGraphWindow.h"
#include "driver/ui/trace/DbuSimpleTrace.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "tests/driver/ui/trace/TraceRows.h"
#include "platform/kernel/Kernel.h"
#include "platform/orvikcore/IfArgVarExpander.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern "C" const DkDriverEntries* DriverApi_4(void);

namespace {

using platform::orvikcore::UsingMode;

class SimDriverEntriesTest : public ::testing::Test {
protected:
  void SetUp() override {
    kernel.Reset();
    kernel.SetLogSink([this](const std::string& line) { log.push_back(line); });
    kernel.SetTrapHandler([](int slot) { FAIL() << "trap of kernel slot " << slot; });
    platform::orvikcore::SetUsingMode(UsingMode::Interactive);
    GetKernelBinding().SetTable(nullptr);
    kernel.SetDriver(&entries);
    ASSERT_EQ(0, entries.DriverInit(kernel.Table()));
  }
  void TearDown() override {
    entries.DriverStop();
    kernel.SetDriver(nullptr);
  }

  // A started session without the driver arguments, which a library load parses once.
  void StartWithoutSetup() {
    auto* simulator = dynamic_cast<TdSimulator*>(SimulatorDriver());
    ASSERT_NE(nullptr, simulator);
    simulator->SetCpuDescription(simulator->SimulatorCpu());
    ASSERT_EQ(0, entries.DriverStartSession());
  }

  int16_t Write(uint64_t address, std::vector<uint8_t> bytes, uint8_t* status = nullptr) {
    const DkKernelLocation at{0, 0, address};
    return entries.DriverMemoryWrite(&at, static_cast<int32_t>(bytes.size()), bytes.data(), status);
  }
  std::vector<uint8_t> Read(int32_t zone, uint64_t address, int32_t count) {
    const DkKernelLocation at{zone, 0, address};
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    EXPECT_EQ(0, entries.DriverMemoryRead(&at, count, bytes.data(), nullptr));
    return bytes;
  }
  uint32_t Pc() {
    DkKernelLocation pc{};
    EXPECT_EQ(0, entries.DriverGetPc(&pc));
    return static_cast<uint32_t>(pc.address);
  }
  bool Logged(const std::string& text) const { return std::find(log.begin(), log.end(), text) != log.end(); }
  // Resets, runs from `pc` to the program's break with the trace on and answers the
  // addresses the trace kept of the run.
  std::vector<uint64_t> TracedRun(uint64_t pc) {
    DbuSimpleTraceDataProvider* trace = CurrentSimpleTraceProvider();
    if (!trace)
      return {};
    SetTraceEnabled(trace, true);
    ClearSimpleTrace();
    EXPECT_EQ(0, entries.DriverReset());
    const DkKernelLocation start{0, 0, pc};
    EXPECT_EQ(0, entries.DriverSetPc(&start));
    int32_t pending = 0;
    // The closing BREAK refuses the run, which keeps the records for the next stop.
    EXPECT_EQ(-1, entries.DriverGo(&pending));
    FlushAfterRun(0);
    return trace_test::TracedAddresses(*trace);
  }

  platform::kernel::Kernel& kernel = platform::kernel::TheKernel();
  const DkDriverEntries& entries = *DriverApi_4();
  std::vector<std::string> log;
};

TEST_F(SimDriverEntriesTest, TheTableIsMadeOnceAndEveryEntryIsSet) {
  EXPECT_EQ(DriverApi_4(), DriverApi_4());
  const auto* slots = reinterpret_cast<void* const*>(DriverApi_4());
  EXPECT_EQ(DK_DRIVER_ENTRY_COUNT * sizeof(void*), sizeof(DkDriverEntries));
  for (int i = 0; i < DK_DRIVER_ENTRY_COUNT; ++i)
    EXPECT_NE(nullptr, slots[i]) << i;
  EXPECT_EQ(2, entries.DriverGetApiVersion());
  EXPECT_EQ(1, entries.DriverIsValidAccessKind(2));
  EXPECT_EQ(0, entries.DriverIsValidAccessKind(3));
}

// The "seen" flags of the options live as long as the library, so the cases run in one
// order: errors found before an option counts as seen, one setup that succeeds, and a
// second setup that finds every option again.
TEST_F(SimDriverEntriesTest, DriverArgumentsAndTheirFatalTexts) {
  const std::string ddf = DEVICES_DIR "/STM8S105C6.ddf";
  struct Case {
    std::vector<const char*> arguments;
    std::string error;
  };
  const Case refused[] = {
      {{"-dsim"}, "Option: '-d driver' (driver type), syntax error"},
      {{"-d"}, "Option: '-d driver' (driver type), driver missing"},
      {{"-d", "emulator"}, "Option: '-d driver' (driver type), has illegal argument"},
      {{"-p"}, "Option: '-p file' (device description file name) missing argument"},
      {{"-px", "file"}, "Option: '-p file' (device description file name) syntax error"},
      {{"--function_profiling"}, "Option: '--function_profiling file'  missing argument"},
      {{}, "Required option: '-d driver' (driver type), not defined"},
  };
  for (const Case& c : refused) {
    ClearPendingDriverResult();
    log.clear();
    EXPECT_EQ(-4, entries.DriverSetup(static_cast<int32_t>(c.arguments.size()), c.arguments.data())) << c.error;
    EXPECT_TRUE(Logged("debug log error: Fatal error: " + c.error + "   Session aborted!")) << c.error;
  }
  ClearPendingDriverResult();
  const char* good[] = {"--mapu", "-d", "sim", "-p", ddf.c_str()};
  ASSERT_EQ(0, entries.DriverSetup(5, good));
  EXPECT_EQ(kTdMemoryZone, SimulatorDriver()->CpuDescription().pcZone);
  EXPECT_EQ(16'000'000u, SimulatorDriver()->GetClockFrequency());
  // The shared code's time texts ask the driver object that linked itself.
  uint64_t clock = 0;
  EXPECT_EQ(16'000'000u, GetCpuClock(&clock));
  EXPECT_EQ(16'000'000u, clock);
  DbuCyclesAndTime::ClockChanged();
  EXPECT_DOUBLE_EQ(1.0, DbuCyclesAndTime::DbuCyclesToMicroSec(16));
  EXPECT_EQ("Simulator", SimulatorDriver()->Title());
  EXPECT_EQ(-4, entries.DriverSetup(5, good));
  EXPECT_TRUE(Logged("debug log error: Fatal error: Option: '--mapu' (memory map KOBIN) multiply defined   Session aborted!"));
}

TEST_F(SimDriverEntriesTest, OptionQueries) {
  char buffer[400];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(0, entries.DriverSetOption("ShowCC", 0, buffer));
  EXPECT_EQ(1, buffer[0]);
  EXPECT_EQ(0, entries.DriverSetOption("get_version_description", 0, buffer));
  EXPECT_STREQ("Q-VUE Simulator Driver V1.40.1.50106 for STM8\n", buffer);
  EXPECT_EQ('x', buffer[300]);
  EXPECT_EQ(-1, entries.DriverSetOption("no_such_option", 0, buffer));
  EXPECT_EQ(-1, entries.DriverSetOption("ShowCC", 0, nullptr));
}

TEST_F(SimDriverEntriesTest, ADownloadWritesMemoryAndSaysItIsComplete) {
  StartWithoutSetup();
  ASSERT_EQ(0, entries.DriverLoadApplicationBegin("program.ihx"));
  EXPECT_EQ(0, Write(0x8000, {}));
  uint8_t status[3] = {9, 9, 9};
  EXPECT_EQ(0, Write(0x8000, {0x82, 0x00, 0x80}, status));
  EXPECT_EQ((std::vector<uint8_t>{0, 0, 0}), std::vector<uint8_t>(status, status + 3));
  EXPECT_EQ(0, Write(0x8003, {0x80, 0xA6, 0x42}));
  const DkKernelLocation start{0, 0, 0x8004};
  EXPECT_EQ(0, entries.DriverLoadApplicationEnd(&start));
  EXPECT_TRUE(Logged("debug log message: Download complete."));
  EXPECT_TRUE(SimulatorDriver()->HasStartAddress());
  EXPECT_EQ(0x8004u, SimulatorDriver()->GetStartAddress());
  EXPECT_EQ((std::vector<uint8_t>{0x82, 0x00, 0x80, 0x80, 0xA6, 0x42}), Read(0, 0x8000, 6));
  // A count of 0 answers at once, even with nothing to read into.
  const DkKernelLocation at{0, 0, 0x8000};
  EXPECT_EQ(0, entries.DriverMemoryRead(&at, 0, nullptr, nullptr));
}

TEST_F(SimDriverEntriesTest, ADownloadWithoutCodeWritesNothing) {
  StartWithoutSetup();
  char unused[8];
  ASSERT_EQ(0, entries.DriverSetOption("zrn_debug_without_download", 0, unused));
  ASSERT_EQ(0, entries.DriverLoadApplicationBegin("program.ihx"));
  EXPECT_EQ(0, Write(0x8000, {1, 2, 3}));
  EXPECT_EQ(0, entries.DriverLoadApplicationEnd(nullptr));
  EXPECT_TRUE(Logged("debug log message: Download complete."));
  EXPECT_EQ((std::vector<uint8_t>{0x9D, 0x9D, 0x9D}), Read(0, 0x8000, 3));
}

TEST_F(SimDriverEntriesTest, StepsGoesAndStopsAtALowLevelBreak) {
  StartWithoutSetup();
  // Reset vector; LD A,#$42; LD $0010,A; NOP; JRA to itself.
  ASSERT_EQ(0, Write(0x8000, {0x82, 0x00, 0x80, 0x04, 0xA6, 0x42, 0xC7, 0x00, 0x10, 0x9D, 0x20, 0xFE}));
  ASSERT_EQ(0, entries.DriverReset());
  // A device description loaded earlier in this process may name a start address instead.
  const DkKernelLocation start{0, 0, 0x8004};
  ASSERT_EQ(0, entries.DriverSetPc(&start));
  EXPECT_EQ(0x8004u, Pc());
  int32_t pending = -1;
  EXPECT_EQ(0, entries.DriverStep(&pending));
  EXPECT_EQ(0, pending);
  EXPECT_EQ((std::vector<uint8_t>{0x42}), Read(1, 0, 1));  // A

  DkLowLevelBreakRequest request{};
  request.location = {0, 0, 0x8009};
  intptr_t handles[2] = {};
  std::vector<std::string> hooks;
  kernel.SetHookHandler([&](const std::string& name) { hooks.push_back(name); });
  ASSERT_EQ(0, entries.DriverSetLowLevelBreak(&request, &handles[0]));
  request.location = {0, 0, 0x800A};
  ASSERT_EQ(0, entries.DriverSetLowLevelBreak(&request, &handles[1]));
  // A run ends at a system break with the break hit for the host, and no stop code: no
  // user breakpoint stopped it.
  EXPECT_EQ(0, entries.DriverGo(&pending));
  EXPECT_EQ(1, pending);
  EXPECT_EQ(0x8009u, Pc());
  EXPECT_EQ((std::vector<std::string>{"execUserExecutionStarted", "execUserExecutionStopped"}), hooks)
      << "the user's macros see a run begin and end, not a step";
  EXPECT_EQ((std::vector<uint8_t>{0x42}), Read(0, 0x10, 1));
  uint32_t cycles[2] = {};
  EXPECT_EQ(0, entries.DriverGetCycleCounter(cycles));
  EXPECT_GT(cycles[0], 0u);

  // The breaks hit at the last stop, never more than were hit, whatever the caller asks for.
  intptr_t listed[4] = {-7, -7, -7, -7};
  EXPECT_EQ(0, entries.DriverGetLowLevelBreaks(4, listed));
  EXPECT_EQ((std::vector<intptr_t>{handles[0], -7, -7, -7}), std::vector<intptr_t>(listed, listed + 4));
  EXPECT_EQ(0, entries.DriverClearLowLevelBreak(handles[0]));
  EXPECT_EQ(-1, entries.DriverClearLowLevelBreak(handles[0]));
  EXPECT_EQ(0, entries.DriverStep(&pending));
  EXPECT_EQ(1, pending);
  EXPECT_EQ(0x800Au, Pc());
  EXPECT_EQ(0, entries.DriverGetLowLevelBreaks(1, listed));
  EXPECT_EQ((std::vector<intptr_t>{handles[1], -7, -7, -7}), std::vector<intptr_t>(listed, listed + 4));
}

TEST_F(SimDriverEntriesTest, AfterAFatalResultEveryShelledEntryAnswersBusy) {
  const char* bad[] = {"-d"};
  EXPECT_EQ(-4, entries.DriverSetup(1, bad));
  int32_t pending = 0;
  EXPECT_EQ(10, entries.DriverStep(&pending));
  EXPECT_EQ(10, entries.DriverReset());
  EXPECT_EQ(10, entries.DriverLoadApplicationBegin("x"));
  DkKernelLocation pc{};
  EXPECT_EQ(10, entries.DriverGetPc(&pc));
  EXPECT_EQ(10, entries.DriverStop());
  // The session ended all the same: nothing is left for an entry to reach.
  EXPECT_EQ(nullptr, SimulatorDriver());
}

// An exception the driver does not know, here from the user's hook at the start of a run,
// is fatal: the run answers -2 and every later shelled entry 10.
TEST_F(SimDriverEntriesTest, AnUnknownExceptionInARunIsFatal) {
  StartWithoutSetup();
  // Reset vector; BREAK: a run without the failing hook would stop at once.
  ASSERT_EQ(0, Write(0x8000, {0x82, 0x00, 0x80, 0x04, 0x8B}));
  ASSERT_EQ(0, entries.DriverReset());
  kernel.SetHookHandler([](const std::string& name) {
    if (name == "execUserExecutionStarted")
      throw std::runtime_error("a hook failed");
  });
  int32_t pending = 0;
  EXPECT_EQ(-2, entries.DriverGo(&pending));
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.find("Unknown exception in driver (#E6)") != std::string::npos;
  })) << testing::PrintToString(log);
  EXPECT_EQ(10, entries.DriverGo(&pending));
  EXPECT_EQ(10, entries.DriverStep(&pending));
  EXPECT_EQ(10, entries.DriverReset());
}

TEST_F(SimDriverEntriesTest, MemoryModelsOfTheApplication) {
  struct Case {
    const char* code;
    const char* data;
    int16_t result;
  };
  const Case cases[] = {
      {nullptr, nullptr, 0}, {"small", "large", 0},          {nullptr, "medium", 0},
      {"large", nullptr, -1}, {"medium_or_large", "huge", -1},
  };
  for (const Case& c : cases) {
    kernel.Reset();
    if (c.code)
      kernel.SetSymbolText("__code_model", c.code);
    if (c.data)
      kernel.SetSymbolText("__data_model", c.data);
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.result, entries.DriverCheckMemoryModels()) << (c.code ? c.code : "-") << (c.data ? c.data : "-");
    testing::internal::GetCapturedStderr();
  }
}

TEST_F(SimDriverEntriesTest, TheDriversMenuCommandsFollowTheSession) {
  StartWithoutSetup();
  TduDrvrCmdHandler handler(*SimulatorDriver());
  bool enabled = true;
  ASSERT_TRUE(handler.OnUpdateCommand(TduDrvrCmdHandler::kForcedInterruptCommand, enabled));
  EXPECT_FALSE(enabled);
  handler.Notify(7);
  handler.OnUpdateCommand(TduDrvrCmdHandler::kForcedInterruptCommand, enabled);
  EXPECT_TRUE(enabled);
  handler.OnUpdateCommand(TduDrvrCmdHandler::kInterruptSetupCommand, enabled);
  EXPECT_TRUE(enabled);
  SimulatorDriver()->GetInterruptApi()->Enable();
  EXPECT_TRUE(handler.IsChecked(TduDrvrCmdHandler::kInterruptSetupCommand));
  SimulatorDriver()->GetInterruptApi()->Disable();
  EXPECT_FALSE(handler.IsChecked(TduDrvrCmdHandler::kInterruptSetupCommand));
  EXPECT_FALSE(handler.OnUpdateCommand(1, enabled));
  EXPECT_FALSE(handler.OnCommand(1));
  // Both setups open their dialogs; unscripted, each closes as cancelled and changes nothing.
  EXPECT_TRUE(handler.OnCommand(TduDrvrCmdHandler::kInterruptSetupCommand));
  EXPECT_TRUE(handler.OnCommand(TduDrvrCmdHandler::kMemoryAccessSetupCommand));
  EXPECT_FALSE(handler.IsChecked(TduDrvrCmdHandler::kInterruptSetupCommand));
}

// The handlers the vector table's INT slots between its two section symbols enter, read
// once; erased slots and slots holding another instruction enter none.
TEST_F(SimDriverEntriesTest, InterruptEntriesAreTheVectorTablesHandlers) {
  StartWithoutSetup();
  auto label = [&](const char* name, uint64_t address) {
    kernel.Program().AddSymbol({name, name, name, platform::kernel::kSymbolAsmLabel, {0, 0, address}, 0, 0, false, true});
  };
  label(".intvec$$Base", 0x8000);
  label(".intvec$$Limit", 0x8010);
  ASSERT_EQ(0, Write(0x8000, {0x82, 0x00, 0x80, 0x80, 0x82, 0x00, 0x81, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xCC, 0x00,
                              0x82, 0x00, 0x82, 0x00, 0x90, 0x00}));
  TduDriver& driver = *SimulatorDriver();
  for (uint32_t handler : {0x8080u, 0x8100u}) EXPECT_TRUE(driver.IsInterruptEntry(handler)) << handler;
  // The raw words, the jump's target, the slot at the limit, the erased slot's low bits.
  for (uint32_t other : {0x82008080u, 0x8200u, 0x9000u, 0xFFFFFFu, 0xFFFFFFFFu})
    EXPECT_FALSE(driver.IsInterruptEntry(other)) << other;
  // The trace asks with its rows' locations: a handler's address in another zone is none.
  TdSimTraceDataProvider trace(driver, 0, 16);
  EXPECT_TRUE(trace.IsInterruptEntry(DkLocation(0, 0x8080)));
  EXPECT_FALSE(trace.IsInterruptEntry(DkLocation(1, 0x8080)));
  // The table itself, as the shared code asks the linked driver.
  for (uint64_t address : {0x8000, 0x800F}) EXPECT_TRUE(DriverIsVectorAddress(address)) << address;
  for (uint64_t address : {0x7FFF, 0x8010}) EXPECT_FALSE(DriverIsVectorAddress(address)) << address;
}

TEST_F(SimDriverEntriesTest, TheVersionIsReportedWhenTheKernelAsks) {
  StartWithoutSetup();
  kernel.Notify(6);
  EXPECT_TRUE(Logged("debug log message: Q-VUE Simulator Driver V1.40.1.50106 for STM8 "));
}

// What a session start tells the host and the debugger's services: the capability
// variables the host expands, the profiling settings, no instruction profiling to offer, and
// outside the GUI no timeline window.
TEST_F(SimDriverEntriesTest, TheSessionStartTellsTheHostWhatTheTargetCanDoWhileItRuns) {
  StartWithoutSetup();
  const std::pair<std::string, std::string> capabilities[] = {
      {"$LIVE_READ_SUPPORTED$", "TRUE"},
      {"$LIVE_MEMORY_SUPPORTED$", "TRUE"},
      {"$RESET_WHILE_EXECUTING_SUPPORTED$", "FALSE"},
  };
  for (const auto& [variable, value] : capabilities) {
    std::string text = variable;
    EXPECT_TRUE(IfExpandSingleArgVars(text)) << variable;
    EXPECT_EQ(value, text) << variable;
  }
  std::string unknown = "$NO_SUCH_CAPABILITY$";
  EXPECT_FALSE(IfExpandSingleArgVars(unknown));
  // The simulator offers trace and calls from it by default.
  const DbuProfilingManager& profiler = DbuProfilingManager::Instance();
  EXPECT_TRUE(profiler.IsSourceKindAvailable(2));
  EXPECT_FALSE(profiler.IsSourceKindAvailable(1));
  EXPECT_EQ(1, profiler.GetDefaultSource());
  EXPECT_EQ(1, profiler.GetSource());
  EXPECT_EQ(100, entries.DriverMetaGetChannel("zrn_code_coverage"));
  EXPECT_EQ(0, entries.DriverMetaGetChannel("zrn_instruction_profiling"));
  EXPECT_EQ(nullptr, IfDesktop::Instance().CreateWnd("TIMELINE", true));
  EXPECT_EQ(DbuTimelineStripes{}, RegisteredTimelineStripes());
}

// A GUI session registers the timeline window with three stripe kinds, of which the
// interrupt stripe is built, and keeps an interrupt log while it lasts.
TEST_F(SimDriverEntriesTest, AGuiSessionHasTheTimelineWindowAndAnInterruptLogUntilItEnds) {
  platform::orvikcore::SetUsingMode(UsingMode::Gui);
  StartWithoutSetup();
  EXPECT_EQ((DbuTimelineStripes{true, true, true, false, false}), RegisteredTimelineStripes());
  // Its first refresh, which builds the stripes, waits for the refresh interval to pass.
  DbuGraphWindow::SetClockSource([] { return 1000; });
  auto* timeline = dynamic_cast<DbuGraphWindow*>(IfDesktop::Instance().CreateWnd("TIMELINE", true));
  DbuGraphWindow::SetClockSource(nullptr);
  ASSERT_NE(nullptr, timeline);
  ASSERT_EQ(1u, timeline->Stripes().size());
  std::string id;
  timeline->Stripes()[0]->GetId(id);
  EXPECT_EQ("Interrupt", id);
  IfDesktop::Instance().CloseWnd("TIMELINE");
  EXPECT_NE(nullptr, GetInterruptLogKeeper());
  EXPECT_EQ(0, entries.DriverStop());
  EXPECT_EQ(nullptr, GetInterruptLogKeeper());
}

// The trace of a GUI session: from the reset on, or, while a trace-start break is set, from
// the first fetch at its address; every reset starts it over.
TEST_F(SimDriverEntriesTest, ATraceStartBreakHoldsTheTraceBackUntilItsAddressIsFetched) {
  platform::orvikcore::SetUsingMode(UsingMode::Gui);
  StartWithoutSetup();
  // Reset vector; NOP; NOP; NOP; BREAK.
  ASSERT_EQ(0, Write(0x8000, {0x82, 0x00, 0x80, 0x04, 0x9D, 0x9D, 0x9D, 0x8B}));
  auto traced = [&] { return TracedRun(0x8004); };
  const std::vector<uint64_t> whole = traced();
  ASSERT_EQ((std::vector<uint64_t>{0x8004, 0x8005, 0x8006}), whole);
  const TduBreakRecord traceStart{{0, 0x8006}, TduBreakTraceStart};
  ASSERT_EQ(0, SimulatorDriver()->AddBreakpoint(traceStart, 1));
  EXPECT_EQ((std::vector<uint64_t>{0x8006}), traced());
  ASSERT_EQ(0, SimulatorDriver()->RemoveBreakpoint(traceStart, 1));
  EXPECT_EQ(whole, traced());
}

// Trace-start and trace-stop breakpoints as the user makes them, through their categories'
// texts: the trace keeps what runs from a fetch at the start up to a fetch at the stop.
TEST_F(SimDriverEntriesTest, UserTraceStartAndStopBreakpointsBoundTheTrace) {
  platform::orvikcore::SetUsingMode(UsingMode::Gui);
  StartWithoutSetup();
  // The library's load makes its categories; this test has no load.
  Dbp::TraceStartCategory startCategory;
  Dbp::TraceStopCategory stopCategory;
  auto create = [&](const char* category, const char* location) {
    Dbp::LocOnlyDescriptor descriptor;
    descriptor.location = location;
    IfPerOStream stream;
    stream << true << std::string(category);  // enabled
    descriptor.Save(stream);
    return entries.DriverCreateUserBreakpoint(stream.Get().c_str());
  };
  // Made before the download, which places it; the stop is placed as it is made.
  ASSERT_GT(create("STD_TRACE_START2", "0x8005"), 0);
  ASSERT_EQ(0, entries.DriverLoadApplicationBegin("program.ihx"));
  // Reset vector; five NOPs; BREAK.
  ASSERT_EQ(0, Write(0x8000, {0x82, 0x00, 0x80, 0x04, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x8B}));
  const DkKernelLocation entry{0, 0, 0x8004};
  ASSERT_EQ(0, entries.DriverLoadApplicationEnd(&entry));
  kernel.Notify(7);  // the host's after-download event arms the breakpoints
  EXPECT_EQ((std::vector<uint64_t>{0x8005, 0x8006, 0x8007, 0x8008}), TracedRun(0x8004));
  ASSERT_GT(create("STD_TRACE_STOP2", "0x8007"), 0);
  EXPECT_EQ((std::vector<uint64_t>{0x8005, 0x8006}), TracedRun(0x8004));
  for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
    breakpoint->GetCategory()->DeleteBreakpoint(breakpoint);
  EXPECT_EQ((std::vector<uint64_t>{0x8004, 0x8005, 0x8006, 0x8007, 0x8008}), TracedRun(0x8004));
}

TEST_F(SimDriverEntriesTest, UserBreakpointTextsGoBothWaysThroughTheTable) {
  StartWithoutSetup();
  // The library's load makes its categories; this test has no load.
  Dbp::CodeWithSizeCategory category;
  Dbp::LocEtcWithSizeDescriptor descriptor;
  descriptor.location = "0x8004";
  IfPerOStream stream;
  stream << false << std::string("STD_CODE2");
  descriptor.Save(stream);
  const std::string text = stream.Get();
  const int32_t id = entries.DriverCreateUserBreakpoint(text.c_str());
  ASSERT_GT(id, 0);
  EXPECT_EQ(-1, entries.DriverCreateUserBreakpoint("1 zz"));
  EXPECT_EQ(-1, entries.DriverCreateUserBreakpoint(nullptr));

  const auto needed = static_cast<int32_t>(text.size() + 1);
  ASSERT_GT(text.size(), 20u);
  struct Case {
    int32_t size;
    std::string copied;
  };
  for (const Case& c : {Case{needed + 1, text}, Case{needed, "--- To short buffer"}, Case{20, "--- To short buffer"},
                        Case{19, "untouched"}}) {
    std::vector<char> buffer(static_cast<size_t>(needed) + 1, 0);
    std::strcpy(buffer.data(), "untouched");
    EXPECT_EQ(needed, entries.DriverGetUserBreakpointText(id, c.size, buffer.data()));
    EXPECT_EQ(c.copied, buffer.data()) << c.size;
  }
  EXPECT_EQ(-1, entries.DriverGetUserBreakpointText(id + 1, needed + 1, nullptr));
  for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
    category.DeleteBreakpoint(breakpoint);
}

TEST(SimTraceProviderTest, InstructionClassesFromTheirBytes) {
  struct Case {
    uint8_t b0, b1;
    TdInstructionClass kind;
  };
  const Case cases[] = {
      {0xCD, 0x00, TdInstructionClass::Call},   {0x92, 0xCD, TdInstructionClass::Call},
      {0x91, 0xCD, TdInstructionClass::Other},  {0x91, 0xDD, TdInstructionClass::Call},
      {0x72, 0xCD, TdInstructionClass::Call},   {0x72, 0xDD, TdInstructionClass::Call},
      {0x72, 0xBD, TdInstructionClass::Other},  {0x90, 0xFD, TdInstructionClass::Call},
      {0x87, 0x00, TdInstructionClass::Return}, {0x80, 0x00, TdInstructionClass::Return},
      {0x83, 0x00, TdInstructionClass::Other},  {0xAD, 0x05, TdInstructionClass::Call},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.kind, ClassifyInstructionBytes(c.b0, c.b1)) << std::hex << int(c.b0) << " " << int(c.b1);
}

TEST(DownloadProgressTest, PercentagesAndAnEmptyTotal) {
  ProgressClose();
  EXPECT_FALSE(ProgressShown());
  ProgressOpen("Simulator", 26711);
  ProgressSet(50, 200);
  EXPECT_EQ(25, ProgressPercent());
  ProgressSet(7, 0);
  EXPECT_EQ(0, ProgressPercent());
  ProgressClose();
  EXPECT_EQ(100, ProgressPercent());
  EXPECT_FALSE(ProgressShown());
}

}  // namespace
