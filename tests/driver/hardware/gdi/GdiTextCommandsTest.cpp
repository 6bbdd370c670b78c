// The binding's text commands and the answers it reads, over the stand-in libraries: the
// comparator commands of a SWIM connection, the trace recorder, coverage and profiling on
// a program run on the core, and the option bytes.
#include "tests/driver/hardware/gdi/GdiTestSupport.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Filters the journal down to the text commands, dropping the 16 characters of "DiDirectCommand "
// from each. Reading the journal also empties it, so every call returns just what was sent since
// the previous one, and the tests call it for its effect alone when they want to discard earlier
// commands.
std::vector<std::string> Commands(StandInLibrary& library) {
  std::vector<std::string> commands;
  for (const std::string& line : library.Journal())
    if (line.rfind("DiDirectCommand ", 0) == 0) commands.push_back(line.substr(16));
  return commands;
}

// The control word goes out first, then BK1 and BK2. In both cases it is the requested kind
// shifted left by one: 3 gives 0x6 and 5 gives 0xa. A zero comparator is written as a bare 0,
// without the 0x prefix.
TEST(GdiTextCommands, AdvancedBreakpointSendsControlAndBothComparators) {
  ConnectedWrapper swim(1);
  int id = -1;
  ASSERT_EQ(swim.wrapper.SetAdvancedBreakpoint(0x8000, 0x80ff, 3, id), 0);
  EXPECT_EQ(id, 0);
  ASSERT_EQ(swim.wrapper.SetAdvancedBreakpoint(0x20, 0, 5, id), 0);
  EXPECT_THAT(Commands(swim.library), ElementsAre("icdbreak -set CR 0x6 0", "icdbreak -set BK1 0x8000 0",
                                                  "icdbreak -set BK2 0x80ff 0", "icdbreak -set CR 0xa 0",
                                                  "icdbreak -set BK1 0x20 0", "icdbreak -set BK2 0 0"));
  // Clearing writes a zero control word and leaves both comparators as they were.
  ASSERT_EQ(swim.wrapper.ClearAdvancedBreakpoint(0), 0);
  EXPECT_THAT(Commands(swim.library), ElementsAre("icdbreak -set CR 0x0 0"));
}

TEST(GdiTextCommands, ARefusedControlSendsNoComparator) {
  // The refusal matches on the start of the command, so it hits the control word whatever its
  // value is.
  ConnectedWrapper swim(0, "fault refuse \"icdbreak -set CR\" always message comparators locked\n");
  int id = -1;
  EXPECT_EQ(swim.wrapper.SetAdvancedBreakpoint(0x8000, 0x80ff, 3, id), -1);
  // Since the control word leads, its refusal ends the sequence before BK1 or BK2 is touched.
  EXPECT_THAT(Commands(swim.library), ElementsAre("icdbreak -set CR 0x6 0"));
  EXPECT_THAT(swim.Reports(), ElementsAre("Failed to set advanced breakpoint with CR = 0x6, BK1 = 0x8000, and BK2 = "
                                          "0x80FF: comparators locked"));
}

TEST(GdiTextCommands, TraceNeedsTheEmulatorAndAResolver) {
  ConnectedWrapper emulator(2);
  uint32_t total = 0, fresh = 0;
  // Switching the trace off succeeds even without a resolver and reports nothing; the two failing
  // calls below account for the two reports.
  EXPECT_EQ(emulator.wrapper.EnableTrace(false), 0);
  EXPECT_EQ(emulator.wrapper.EnableTrace(true), -1);
  EXPECT_EQ(emulator.wrapper.GetTraceStatus(total, fresh), -1);
  EXPECT_THAT(emulator.Reports(),
              ElementsAre("Trace functionality is unavailable.", "Trace functionality is unavailable."));
  EXPECT_THAT(Commands(emulator.library), IsEmpty());
  // The display mode needs no resolver: both commands go out although the trace could not be
  // enabled.
  emulator.wrapper.SetTraceDisplayMode(4, false);
  emulator.wrapper.SetTraceDisplayMode(1, true);
  EXPECT_THAT(Commands(emulator.library),
              ElementsAre("trace set display_mode no_data_write", "trace set display_mode instruction"));
}

TEST(GdiTextCommands, TraceRecordsARunAndReadsItInChunks) {
  ConnectedWrapper emulator(2);
  // The resolver must be set before EnableTrace, which otherwise returns -1. Its text always holds
  // two tabs, so an address without a symbol still fills three fields and the later columns stay
  // aligned.
  emulator.wrapper.SetAddressTextResolver(
      [](uint64_t address) { return address == 0x8081 ? "0x8081\tmain+1\tNOP" : "\t\t"; });
  // NOP; NOP; BREAK
  emulator.LoadProgram(0x8080, {0x9D, 0x9D, 0x8B});
  ASSERT_EQ(emulator.wrapper.EnableTrace(true), 0);
  // Each step executes one NOP and leaves one record, hence the total of 2 below.
  for (int i = 0; i < 2; ++i) ASSERT_EQ(emulator.wrapper.Step(), 0);
  uint32_t total = 0, fresh = 0;
  ASSERT_EQ(emulator.wrapper.GetTraceStatus(total, fresh), 0);
  EXPECT_EQ(total, 2u);
  EXPECT_EQ(fresh, 2u);
  std::vector<std::string> lines;
  ASSERT_EQ(emulator.wrapper.ReadTraceLines(lines, 2, 1, nullptr), 0);
  // The address's text takes three fields between the interrupt and the read.
  EXPECT_THAT(lines, ElementsAre(" 1\t0x008080\tDecoding start\t\t\t\t\t\t\t\t\t\t\t  0\t\t\t\t\t",
                                 " 2\t0x008081\tDecoding start\t\t0x8081\tmain+1\tNOP\t\t\t\t\t\t\t  6\t\t\t\t\t"));

  emulator.library.PreloadTrace(2598);
  std::vector<uint32_t> progress;
  // Emptied so that the size checked below counts this read alone.
  lines.clear();
  Commands(emulator.library);
  // The read is split into requests of at most 1000 records, each starting where the last ended:
  // 100, 1100, then 2100 for the remaining 500. The callback gets the running total, not the chunk
  // size. The last record is 100 + 2500 - 1 = 2599.
  ASSERT_EQ(emulator.wrapper.ReadTraceLines(lines, 2500, 100, [&](uint32_t done) { progress.push_back(done); }), 0);
  EXPECT_THAT(progress, ElementsAre(1000, 2000, 2500));
  EXPECT_THAT(Commands(emulator.library),
              ElementsAre("trace display 1000 -from 100", "trace display 1000 -from 1100", "trace display 500 -from 2100"));
  ASSERT_EQ(lines.size(), 2500u);
  EXPECT_EQ(lines.front().substr(0, 5), " 100\t");
  EXPECT_EQ(lines.back().substr(0, 6), " 2599\t");
  // A count of zero succeeds without sending a command.
  EXPECT_EQ(emulator.wrapper.ReadTraceLines(lines, 0, 1, nullptr), 0);
  EXPECT_THAT(Commands(emulator.library), IsEmpty());
}

// The read has to give up by itself, or this test would hang. What arrived before the cut is
// dropped, and the caller's vector keeps its old content.
TEST(GdiTextCommands, AnAnswerThatNeverEndsIsCutOff) {
  ConnectedWrapper emulator(2, "fault answer-forever always\n");
  std::vector<std::string> lines = {"kept"};
  EXPECT_FALSE(emulator.wrapper.ReadAnswer(lines));
  EXPECT_THAT(lines, ElementsAre("kept"));
}

TEST(GdiTextCommands, CoverageAndProfilingCountTheProgramsAccesses) {
  ConnectedWrapper emulator(2);
  // LD A,$10; LD $11,A; LD A,$12; LD $12,A; LD A,$808C; LD $808C,A; BREAK
  emulator.LoadProgram(0x8080, {0xC6, 0x00, 0x10, 0xC7, 0x00, 0x11, 0xC6, 0x00, 0x12, 0xC7, 0x00, 0x12, 0xC6, 0x80,
                                0x8C, 0xC7, 0x80, 0x8C, 0x8B});
  // The first field selects the kind: 0 is sent as code, 1 as data. 0x808C lies in a code range
  // and a data range at once, because it is the opcode of the fifth instruction, which the program
  // also reads and writes back unchanged.
  const std::vector<TdGdiApi::CoverageProfiling::Range> ranges = {{0, 0x8000, 0x80ff}, {1, 0, 0x12}, {1, 0x808C, 0x808C}};
  ASSERT_EQ(emulator.wrapper.StartCoverageProfiling(1, ranges), 0);
  // Order matters here: the unit is switched on and reset before the ranges are configured, and
  // started last.
  EXPECT_THAT(Commands(emulator.library),
              ElementsAre("cover_profile set on", "cover_profile select_memory_interface program", "cover_profile reset",
                          "profile configure_occurrence_profiling -range 0x8000 0x80ff code",
                          "profile configure_occurrence_profiling -range 0x0 0x12 data",
                          "profile configure_occurrence_profiling -range 0x808c 0x808c data",
                          "profile configure_time_profiling basic", "profile set_timebase 50",
                          "profile stop_after_time_overflow off", "profile stop_after_global_time_overflow off",
                          "profile stop_after_occurrence_overflow off", "profile stop_after_application_reset off",
                          "profile stop_after_fifo_full off", "cover_profile start"));
  // Run returns while the core is still executing, so the counts are read only once BREAK has
  // stopped it.
  ASSERT_EQ(emulator.wrapper.Run(), 0);
  while (emulator.wrapper.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const struct {
    uint64_t address;
    uint32_t access;
  } cases[] = {{0x10, 1}, {0x11, 2}, {0x12, 3}, {0x8080, 3}, {0x808C, 6}, {0x20, 0}};
  for (const auto& c : cases) {
    // Starts at a value no case expects, so an untouched address must be actively set to 0.
    uint32_t access = 99;
    EXPECT_EQ(emulator.wrapper.GetCoverageAccess(access, c.address), 0);
    EXPECT_EQ(access, c.access) << c.address;
  }
  uint32_t occurrences = 0, time = 0;
  EXPECT_EQ(emulator.wrapper.GetProfilingOccurrences(occurrences, 0x8083), 0);
  EXPECT_EQ(occurrences, 1u);
  EXPECT_EQ(emulator.wrapper.GetProfilingTime(time, 0x8083), 0);
  EXPECT_GT(time, 0u);
  Commands(emulator.library);
  // The call still succeeds and sets the time to 0.
  EXPECT_EQ(emulator.wrapper.GetProfilingTime(time, 0x5800), 0);
  EXPECT_EQ(time, 0u) << "an unmapped address is not asked";
  // 0x8123 is outside the profiled ranges, yet it is mapped, so the library is asked.
  EXPECT_EQ(emulator.wrapper.GetProfilingTime(time, 0x8123), 0);
  EXPECT_THAT(Commands(emulator.library), ElementsAre("profile get_time -range 0x8123 0x8123"));
  EXPECT_EQ(emulator.wrapper.StopCoverageProfiling(), 0);
  EXPECT_THAT(Commands(emulator.library), ElementsAre("cover_profile stop", "cover_profile set off"));
}

TEST(GdiTextCommands, CoverageIsRefusedAwayFromTheEmulator) {
  ConnectedWrapper swim(1);
  EXPECT_EQ(swim.wrapper.StartCoverageProfiling(2, {}), -1);
  // Stopping succeeds silently where starting fails, so there is one report, not two.
  EXPECT_EQ(swim.wrapper.StopCoverageProfiling(), 0);
  EXPECT_THAT(swim.Reports(), ElementsAre("Coverage and profiling is not available."));
  EXPECT_THAT(Commands(swim.library), IsEmpty());
}

// A refused setting does not stop the ones after it, but the closing command is withheld and the
// call returns -1.
TEST(GdiTextCommands, OptionSettingsAreAllSentButAFailureKeepsTheEnd) {
  ConnectedWrapper swim(0, "fault refuse \"mcuoption -set AFR\" always message no such value\n");
  EXPECT_EQ(swim.wrapper.SetMcuOptions({"UBC 4", "AFR 1", "WDG 0x20"}), -1);
  EXPECT_THAT(Commands(swim.library),
              ElementsAre("mcuoption -begin", "mcuoption -set UBC 4", "mcuoption -set AFR 1", "mcuoption -set WDG 0x20"));
  EXPECT_THAT(swim.Reports(), ElementsAre("Failed to set option byte: no such value"));
  swim.library.Configure("");
  ASSERT_EQ(swim.wrapper.SetMcuOptions({"UBC 4", "BOOTLOADER ON"}), 0);
  std::vector<std::string> shown, listed;
  // WDG still shows 0: the 0x20 accepted in the failed batch never took effect, as that batch was
  // not ended.
  ASSERT_EQ(swim.wrapper.ShowMcuOptions(shown), 0);
  EXPECT_THAT(shown, ElementsAre("ROP:OFF", "UBC:4", "AFR:0", "WDG:0", "CLK:0", "HSECNT:0", "BOOTLOADER:ON"));
  ASSERT_EQ(swim.wrapper.ListMcuOptions(listed), 0);
  EXPECT_EQ(listed.front(), "ROP:OFF,ON");
  EXPECT_EQ(listed[1], "UBC:[INTEGER]");
  std::vector<uint8_t> bytes;
  // Reads the option back through memory: UBC is 0x04 and its complement 0xFF - 0x04 = 0xFB.
  ASSERT_EQ(swim.wrapper.ReadMemoryBytes(0x4801, bytes, 2), 0);
  EXPECT_THAT(bytes, ElementsAre(4, 0xFB)) << "the option and its complement";
}

}  // namespace
