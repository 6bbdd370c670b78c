// The emulator's trace: the line decoder and its cells, the commands around a run, the
// fetch position across runs, resets and a full trace memory, and the rows the worker
// decodes.
#include "driver/hardware/bpwindow/DbuBpMfcView.h"
#include "driver/hardware/emulator/TdTraceLine.h"
#include "driver/framework/util/GeClock.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/mfc/CDialog.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/win32/CallJournal.h"
#include "tests/driver/hardware/emulator/EmulatorFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

TEST(TdTraceLine, FieldsNumbersAndCells) {
  struct Case {
    std::string line;
    int64_t pc;
    uint64_t time;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {" 7\t0x0080AB xx\tDecoding start\tirq\ta\tb\tc\t10\t20\tread\t11\t21\twrite\t  123456 t\tte\ttr\ttg\tai\tbem", 0x80AB,
       123456,
       {"7", "Decoding start", "0x80ab", "10", "20", "read", "11", "21", "write", "1.23456 ms", "irq", "te", "tr", "tg",
        "ai", "bem"}},
      {" 8\t8082\tDecoding start\t\t\t\t\t\t\t\t\t\t\t  100000000\t\t\t\t\t", 0x8082, 100000000,
       {"8", "Decoding start", "0x8082", "", "", "", "", "", "", "1000 ms", "", "", "", "", "", ""}},
      // Short lines and unreadable numbers still make a row.
      {" 9", 0, 0, {"9", "", "0x0", "", "", "", "", "", "", "0 ms", "", "", "", "", "", ""}},
      {" 10\tzz\tData read\t", 0, 0, {"10", "Data read", "0x0", "", "", "", "", "", "", "0 ms", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    const TdTraceElement element(c.line);
    EXPECT_EQ(element.GetPc(), c.pc) << c.line;
    EXPECT_EQ(element.GetTime(), c.time) << c.line;
    EXPECT_EQ(GetLineTime(c.line), c.time) << c.line;
    EXPECT_EQ(element.IsInstruction(), c.cells[1] == "Decoding start") << c.line;
    std::vector<std::string> cells;
    element.FillCells(cells);
    EXPECT_EQ(cells, c.cells) << c.line;
  }
}

class EmulatorTraceTest : public EmulatorFixture {
protected:
  // The trace as the host's "trace on" switches it, in mixed mode: the worker asks the
  // kernel for source lines while the fetch asks it for address texts.
  void TraceOn() {
    SetTraceEnabled(&driver->Trace(), true);
    ASSERT_TRUE(driver->Trace().IsEnabled());
  }
  std::vector<std::string> TraceCommands() {
    std::vector<std::string> lines;
    for (std::string& line : emulator->JournalWithoutPolls())
      if (line.find("trace ") != std::string::npos) lines.push_back(line.substr(line.find("trace ")));
    return lines;
  }
  // The kept fragments' continuation flags and their rows' code addresses (0 without one).
  void Rows(std::vector<int32_t>& continuations, std::vector<uint32_t>& addresses) {
    driver->Trace().WaitUntilFiled();
    std::vector<DbuTraceDataProviderFragment*> fragments;
    driver->Trace().GetFragments(fragments);
    for (const DbuTraceDataProviderFragment* fragment : fragments) {
      continuations.push_back(fragment->continuation);
      for (const DbuTraceStep& step : fragment->steps) addresses.push_back(step.HasLocation() ? step.address : 0);
    }
  }
};

TEST_F(EmulatorTraceTest, ARunIsFramedByTheDisplayModesAndTheSwitch) {
  Start();
  Download(kStore);
  TraceOn();
  driver->Trace().SetDisplayMode(2, false);
  TraceCommands();
  Run();
  EXPECT_THAT(TraceCommands(),
              ElementsAre("trace set display_mode instruction", "trace set display_mode interrupt_handler",
                          "trace set display_mode no_data_read", "trace set display_mode data_write",
                          "trace set display_mode stack_read", "trace set display_mode stack_write",
                          "trace set display_mode dma_read", "trace set display_mode dma_write",
                          "trace set display_mode time_count_event", "trace set display_mode memory_access_stall",
                          "trace set display_mode external_input", "trace set display_mode bem_event",
                          "trace set display_mode discarded", "trace set display_mode interrupted",
                          "trace set display_mode non_event", "trace set on", "trace set off", "trace get status",
                          "trace display 2 -from 1"));
  std::vector<int32_t> continuations;
  std::vector<uint32_t> addresses;
  Rows(continuations, addresses);
  EXPECT_THAT(continuations, ElementsAre(0));
  EXPECT_THAT(addresses, ElementsAre(0x8080u, 0x8082u));
  DkLocation location;
  std::vector<std::string> cells;
  bool noLocation = true;
  ASSERT_TRUE(driver->Trace().GetRow(1, location, &cells, &noLocation));
  EXPECT_FALSE(noLocation);
  EXPECT_EQ(location.GetAddress(), 0x8082u);
  // The store's own text column comes first.
  ASSERT_EQ(cells.size(), 17u);
  EXPECT_EQ(cells[1], "2");
  EXPECT_EQ(cells[3], "0x8082");
  EXPECT_EQ(cells[10], "6e-05 ms");
}

// An instruction's row carries its address and the time since the row before; any other
// record has no location, flagged in the top bit beside its time.
TEST_F(EmulatorTraceTest, RowsOtherThanInstructionsCarryTheFlaggedDelta) {
  Start();
  Download(kStore);
  TraceOn();
  const std::string blanks(11, '\t');
  auto* buffer = new TdAnonymousTraceBuffer;
  buffer->lines = {" 1\t0x008080\tDecoding start" + blanks + "  100\t\t\t\t\t",
                   " 2\t0\tData read" + blanks + "  250\t\t\t\t\t",
                   " 3\t0x008082\tDecoding start" + blanks + "  400\t\t\t\t\t"};
  // The worker's own routine, called once the worker has filed what it was given.
  driver->Trace().WaitUntilFiled();
  driver->Trace().ProcessBuffer(buffer);
  std::vector<DbuTraceDataProviderFragment*> fragments;
  driver->Trace().GetFragments(fragments);
  ASSERT_EQ(fragments.size(), 1u);
  std::vector<std::pair<uint32_t, uint32_t>> steps;
  for (const DbuTraceStep& step : fragments[0]->steps)
    steps.emplace_back(step.address, step.delta);
  EXPECT_THAT(steps, ElementsAre(std::pair{0x8080u, 100u}, std::pair{0u, 150u | 0x80000000u}, std::pair{0x8082u, 150u}));
  DkLocation location;
  bool noLocation = false;
  ASSERT_TRUE(fragments[0]->GetRow(1, location, nullptr, &noLocation));
  EXPECT_TRUE(noLocation);
}

// A traced run on a thread of its own that raises the run's kernel events and fetches the
// trace at the stop, while the GUI thread reads the rows and keeps the Breakpoints window
// refreshed, at once and through the events the window's subscriber queues.
TEST_F(EmulatorTraceTest, ATracedRunBesideTheBreakpointsWindow) {
  Start();
  Download(kStore);
  TraceOn();
  CFrameWnd frame;
  ASSERT_TRUE(frame.Create("Frame", "", 0, {0, 0, 300, 200}, nullptr, 0));
  DbuBpMfcView window;
  ASSERT_TRUE(window.CreateView(&frame, {0, 0, 300, 200}));
  window.OnInitialUpdate();
  // The GUI thread runs its chores from the start, as it does in the IDE.
  IfRunIdleChores();
  std::atomic<bool> done{false};
  std::thread run([&] {
    kernel.Notify(1);
    driver->OnExecutionStarted();
    emulator->PreloadTrace(5000);
    int32_t hits = -1;
    EXPECT_EQ(driver->DriverGo(&hits), 0);
    driver->OnExecutionStopped();
    kernel.Notify(0);
    kernel.Notify(9);
    done = true;
  });
  DkLocation location;
  std::vector<std::string> cells;
  bool noLocation = true;
  for (int64_t row = 0; !done; ++row) {
    IfRunIdleChores();
    platform::mfc::PumpMessages();
    window.Refresh();
    driver->Trace().GetRow(row % 64, location, &cells, &noLocation);
  }
  run.join();
  IfRunIdleChores();
  std::vector<int32_t> continuations;
  std::vector<uint32_t> addresses;
  Rows(continuations, addresses);
  EXPECT_EQ(addresses.size(), 5002u);
}

TEST_F(EmulatorTraceTest, FetchesContinueUntilAResetAndAStopWithoutRecordsQueuesNothing) {
  Start();
  Download(kStore);
  TraceOn();
  Run();
  // The same program again from its start, without a reset: the position moves on.
  const DkKernelLocation entry{0, 0, 0x8080};
  ASSERT_EQ(driver->DriverSetPc(&entry), 0);
  TraceCommands();
  Run();
  EXPECT_THAT(TraceCommands(), testing::Contains("trace display 2 -from 3"));
  driver->OnExecutionStarted();
  driver->OnExecutionStopped();
  ASSERT_EQ(driver->DriverReset(), 0);
  TraceCommands();
  Run();
  EXPECT_THAT(TraceCommands(), testing::Contains("trace display 2 -from 1"));
  std::vector<int32_t> continuations;
  std::vector<uint32_t> addresses;
  Rows(continuations, addresses);
  EXPECT_THAT(continuations, ElementsAre(0, 1, 0));
  EXPECT_EQ(addresses.size(), 6u);
}

TEST_F(EmulatorTraceTest, AFullTraceMemoryIsFoundAgainByTime) {
  Start();
  Download(kStore);
  TraceOn();
  driver->OnExecutionStarted();
  emulator->PreloadTrace(100000);
  driver->OnExecutionStopped();
  // 40000 more push 8928 of the oldest out: the last one fetched is now record 91072.
  driver->OnExecutionStarted();
  emulator->PreloadTrace(40000);
  TraceCommands();
  driver->OnExecutionStopped();
  const std::vector<std::string> commands = TraceCommands();
  const auto reads = std::count_if(commands.begin(), commands.end(),
                                   [](const std::string& c) { return c.starts_with("trace display 1 -from"); });
  // Record 1, the old position, and at most 17 probes.
  EXPECT_LE(reads, 2 + 17);
  EXPECT_THAT(commands, testing::Contains("trace display 1000 -from 91073"));
  EXPECT_EQ(commands.back(), "trace display 1000 -from 130073");
  std::vector<int32_t> continuations;
  std::vector<uint32_t> addresses;
  Rows(continuations, addresses);
  EXPECT_THAT(continuations, ElementsAre(0, 1));
  EXPECT_EQ(addresses.size(), 140000u);

  // A whole memory of newer records: the last one fetched is gone, the fetch restarts at 1.
  driver->OnExecutionStarted();
  emulator->PreloadTrace(131072);
  TraceCommands();
  driver->OnExecutionStopped();
  EXPECT_EQ(TraceCommands().at(3), "trace display 1000 -from 1");
  continuations.clear();
  addresses.clear();
  Rows(continuations, addresses);
  EXPECT_EQ(continuations.back(), 0);
}

// A clock that moves on 200 ms each time it is read; sleeps are real, the provider's
// worker sleeps between polls.
class FastClock final : public GeTimeSource {
public:
  uint64_t MilliSec() override { return now += 200; }
  void Sleep(unsigned int milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  std::atomic<uint64_t> now{0};
};

TEST_F(EmulatorTraceTest, ALongFetchShowsItsProgressInGuiMode) {
  Start();
  Download(kStore);
  TraceOn();
  FastClock clock;
  GeSetTimeSource(&clock);
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Gui);
  platform::JournalTake();
  driver->OnExecutionStarted();
  emulator->PreloadTrace(40000);
  driver->OnExecutionStopped();
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Batch);
  GeSetTimeSource(nullptr);
  std::vector<std::string> progress;
  for (const std::string& line : platform::JournalTake())
    if (line.starts_with("dialog 5132: ")) progress.push_back(line.substr(13));
  // 40 chunks of 1000 records over the range 1 to 40000, each reported before it is
  // read: the clock passes the 3 s delay at the 15th (15000 requested), then the bar
  // moves every third chunk, more than 500 ms later, up to the 39th.
  EXPECT_THAT(progress, ElementsAre("shown", "caption \"Fetching trace records...\"", "control 11608 PBM_SETPOS 374",
                                    "control 11608 PBM_SETPOS 449", "control 11608 PBM_SETPOS 524",
                                    "control 11608 PBM_SETPOS 599", "control 11608 PBM_SETPOS 674",
                                    "control 11608 PBM_SETPOS 749", "control 11608 PBM_SETPOS 824",
                                    "control 11608 PBM_SETPOS 899", "control 11608 PBM_SETPOS 974", "destroyed"));
}

TEST_F(EmulatorTraceTest, CallsAndReturnsReachTheFunctionTrace) {
  // CALLR +2 (to the RET at 0x8A04), returning to the BREAK at 0x8A02; a NOP between. The
  // call analysis keeps what it learnt of an address for the process, so the program sits
  // where no other test put code.
  Start();
  Download({0xAD, 0x02, 0x8B, 0x9D, 0x81}, 0x8A00);
  TraceOn();
  Run();
  std::vector<uint32_t> addresses;
  std::vector<int32_t> continuations;
  Rows(continuations, addresses);
  EXPECT_THAT(addresses, ElementsAre(0x8A00u, 0x8A04u));
  std::vector<int32_t> kinds;
  for (uint32_t address : {0x8A00u, 0x8A04u, 0x8A03u}) {
    int32_t kind = -1;
    bool cacheable = true;
    EXPECT_EQ(driver->Trace().GetRowFlowKind(0, DkLocation(0, address), kind, cacheable), 0);
    kinds.push_back(kind);
  }
  EXPECT_THAT(kinds, ElementsAre(0, 1, 2));
  // The reset vector's INT enters an interrupt; code in the table's range does not.
  EXPECT_TRUE(driver->Trace().IsInterruptEntry(DkLocation(0, 0x8000)));
  EXPECT_FALSE(driver->Trace().IsInterruptEntry(DkLocation(0, 0x8004)));
  EXPECT_FALSE(driver->Trace().IsInterruptEntry(DkLocation(0, 0x8A04)));
  EXPECT_EQ(driver->Trace().GetCallLineCount(), 1u);
}

TEST_F(EmulatorTraceTest, TheFunctionTraceFollowsTheCodeOfTheLatestDownload) {
  // The first program calls from 0x8B00; the second has two NOPs there, then its BREAK.
  Start();
  Download({0xAD, 0x02, 0x8B, 0x9D, 0x81}, 0x8B00);
  kernel.Notify(7);
  TraceOn();
  Run();
  driver->Trace().WaitUntilFiled();
  ASSERT_EQ(driver->Trace().GetCallLineCount(), 1u);
  Download({0x9D, 0x9D, 0x8B}, 0x8B00);
  // What the kernel tells after a download, and after the reset.
  kernel.Notify(7);
  kernel.Notify(2);
  Run();
  std::vector<uint32_t> addresses;
  std::vector<int32_t> continuations;
  Rows(continuations, addresses);
  EXPECT_THAT(addresses, ElementsAre(0x8B00u, 0x8B01u));
  EXPECT_EQ(driver->Trace().GetCallLineCount(), 0u);
}

TEST_F(EmulatorTraceTest, TraceAndChannelsExcludeEachOther) {
  const std::string text1 =
      "Failed to enable code coverage, data coverage or profiling. These functions are blocked while using trace.";
  const std::string text5 =
      "Failed to enable trace. This function is blocked while using code coverage, data coverage or profiling.";
  Start();
  Download(kStore);
  TraceOn();
  Errors();
  EXPECT_EQ(driver->DriverMetaEnable(1, 1), -1);
  EXPECT_THAT(Errors(), ElementsAre(text1));
  SetTraceEnabled(&driver->Trace(), false);
  ASSERT_EQ(driver->DriverMetaEnable(3, 1), 0);
  // A channel on makes the trace unavailable: it cannot be enabled, and no run traces.
  EXPECT_FALSE(driver->Trace().SetEnabled(true));
  EXPECT_FALSE(driver->Trace().IsAvailable());
  EXPECT_FALSE(driver->EnableTrace(true));
  EXPECT_THAT(Errors(), ElementsAre(text5));
  TraceCommands();
  Run();
  EXPECT_THAT(TraceCommands(), IsEmpty());
}

TEST_F(EmulatorTraceTest, OverSwimThereIsNoTrace) {
  Start({"--mcuname=STM8S208RB", "--swim"});
  EXPECT_FALSE(driver->Trace().SetEnabled(true));
  EXPECT_FALSE(driver->Trace().IsEnabled());
}

TEST_F(EmulatorTraceTest, TheSettingsDialogEditsEveryModeButTheInstructions) {
  using namespace platform::mfc;
  Start();
  Download(kStore);
  TraceOn();
  driver->Trace().SetDisplayMode(14, false);
  driver->Trace().SetDisplayMode(5, false);
  ClearDialogs();
  // Check box 3002 + i shows mode i + 1: "Data read" (3003) off, "Non-event" (3015) on;
  // mode 5 (3006), untouched, stays as the provider had it.
  ScriptDialog({UncheckButton(3003), CheckButton(3015), AskForHelp(), PressButton(IDOK)});
  EXPECT_TRUE(driver->OnCommand(3021));
  ScriptDialog({UncheckButton(3002), PressButton(IDCANCEL)});
  EXPECT_TRUE(driver->OnCommand(3021));
  ASSERT_EQ(DialogHistory().size(), 2u);
  EXPECT_EQ(DialogHistory()[0].templateName, "3017");
  EXPECT_EQ(DialogHistory()[0].result, IDOK);
  EXPECT_THAT(DialogHistory()[0].refused, IsEmpty());
  EXPECT_THAT(DialogHistory()[0].unhandled, IsEmpty());
  EXPECT_EQ(DialogHistory()[1].result, IDCANCEL);
  std::vector<std::string> lookups;
  for (const std::string& line : platform::JournalTake())
    if (line.starts_with("IfHelpLauncher"))
      lookups.push_back(line);
  EXPECT_THAT(lookups, ElementsAre("IfHelpLauncher::ContextHelpLookup HelpTag_Stice_Dlg_TraceSettings"));
  std::vector<bool> modes;
  for (int k = 0; k < TdTraceDataProvider::kDisplayModes; ++k) modes.push_back(driver->Trace().DisplayMode(k));
  std::vector<bool> expected(15, true);
  expected[2] = false;
  expected[5] = false;
  EXPECT_EQ(modes, expected);
  // The next run sends them.
  TraceCommands();
  Run();
  const std::vector<std::string> commands = TraceCommands();
  ASSERT_GE(commands.size(), 15u);
  EXPECT_EQ(commands[2], "trace set display_mode no_data_read");
  EXPECT_EQ(commands[14], "trace set display_mode non_event");
}

TEST_F(EmulatorTraceTest, TheDisplayModesAreKeptInTheStoredSettings) {
  Start();
  driver->Trace().SetDisplayMode(0, false);
  driver->Trace().SetDisplayMode(14, false);
  driver->DriverStop();
  driver.reset();
  Start();
  std::vector<bool> modes;
  for (int k = 0; k < TdTraceDataProvider::kDisplayModes; ++k) modes.push_back(driver->Trace().DisplayMode(k));
  std::vector<bool> expected(15, true);
  expected[0] = expected[14] = false;
  EXPECT_EQ(modes, expected);
}

}  // namespace
