// The binding's target operations on the stand-in's STM8 core: download in chunks with
// verification, memory and registers, run control and the stop reasons, code breakpoints
// in the library, the break opcode, the comparator book-keeping and the map queries.
#include "tests/driver/hardware/gdi/GdiTestSupport.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

using testing::ElementsAre;
using TdGdiApi::GdiWrapper;

namespace {

// The first address behind the vector table, which ends at 0x807F. The test programs are loaded
// here, and after a reset the PC stands here.
constexpr uint32_t kPc = 0x8080;

// Polls until the target stops; the stop reason, or -1 after two seconds.
int WaitForStop(GdiWrapper& wrapper) {
  // 400 polls 5 ms apart give the two seconds.
  for (int i = 0; i < 400; ++i) {
    const int reason = wrapper.GetStopReason();
    if (reason != TdGdiApi::kStopRunning) return reason;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

// Uses EXPECT, so a failed read is recorded and the test goes on; the caller then compares 0xDEAD,
// unless the read stored something else.
uint32_t Register(GdiWrapper& wrapper, uint32_t id) {
  uint32_t value = 0xDEAD;
  EXPECT_EQ(wrapper.ReadRegister(id, value), 0);
  return value;
}

TEST(GdiTargetAccess, DownloadGoesInChunksBetweenInitAndTerminate) {
  ConnectedWrapper connected(1);
  std::vector<uint8_t> image(2500);
  // A repeating pattern, cut to a byte, so that the verification compares changing values and not
  // one constant.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
  ASSERT_EQ(connected.wrapper.Download({{0x8000, image}}), 0);
  // 2500 bytes are 1024 + 1024 + 452, with each address 0x400 after the one before. Init and
  // terminate frame the whole image and are not repeated for each chunk.
  EXPECT_THAT(connected.library.Journal(),
              ElementsAre("DiMemoryDownload 0", "DiMemoryDownload 1 0x8000 1024", "DiMemoryDownload 1 0x8400 1024",
                          "DiMemoryDownload 1 0x8800 452", "DiMemoryDownload 2"));
  EXPECT_EQ(connected.wrapper.VerifyDownload({{0x8000, image}}), 0);
  // Drops the reads made by the verification; otherwise the journal would not be empty after the
  // download of nothing.
  connected.library.Journal();
  EXPECT_EQ(connected.wrapper.Download({}), 0);
  EXPECT_TRUE(connected.library.Journal().empty()) << "an empty image sends nothing";
}

// The second chunk, at 0x8400, is the one that fails. In all three cases the rest of the image and
// the terminate pass are not sent, and the failure is reported. Only the return value differs:
// code 5 gives 0, so a caller that looks at the result alone does not notice that the download
// stopped early.
TEST(GdiTargetAccess, AFailingChunkEndsTheDownloadWithoutTerminating) {
  const struct {
    const char* code;
    int16_t result;
  } cases[] = {{"1", -1}, {"7", -2}, {"5", 0}};
  for (const auto& c : cases) {
    ConnectedWrapper connected(0, std::string("fault download-write 0x8400 code ") + c.code + " message flash busy\n");
    EXPECT_EQ(connected.wrapper.Download({{0x8000, std::vector<uint8_t>(2500, 1)}}), c.result) << c.code;
    EXPECT_THAT(connected.library.Journal(),
                ElementsAre("DiMemoryDownload 0", "DiMemoryDownload 1 0x8000 1024", "DiMemoryDownload 1 0x8400 1024"))
        << c.code;
    EXPECT_THAT(connected.Reports(), ElementsAre("Failed to write chunk with size 1024 at address 0x8400: flash busy"));
  }
}

// The changed byte lies 16 bytes into the first segment. The download itself returns 0, and only
// reading back shows the difference. The comparison ends at the first segment that differs, so
// 0x9000 is never read.
TEST(GdiTargetAccess, VerificationFindsAByteThatReadsBackChanged) {
  ConnectedWrapper connected(1, "fault download-flip 0x8010\n");
  const std::vector<TdGdiApi::DownloadSegment> image = {{0x8000, std::vector<uint8_t>(64, 0x9D)},
                                                        {0x9000, std::vector<uint8_t>(8, 1)}};
  ASSERT_EQ(connected.wrapper.Download(image), 0);
  connected.library.Journal();
  EXPECT_EQ(connected.wrapper.VerifyDownload(image), -1);
  EXPECT_THAT(connected.library.Journal(), ElementsAre("DiMemoryRead 0x8000 64")) << "later segments are not read";
}

TEST(GdiTargetAccess, SwimComparatorsAreCountedAndOverReleasesReported) {
  // The SWIM connection has two comparators. The first reservation, made with true, takes both, so
  // a further one fails whether it asks with true or false. One release with true gives both back;
  // the other two find nothing reserved, are reported, and leave the count at 0 instead of going
  // below it.
  ConnectedWrapper swim(1);
  EXPECT_TRUE(swim.wrapper.ReserveHwBreakpoints(true));
  EXPECT_FALSE(swim.wrapper.ReserveHwBreakpoints(true));
  EXPECT_FALSE(swim.wrapper.ReserveHwBreakpoints(false));
  EXPECT_EQ(swim.wrapper.ReservedHwBreakpoints(), 2);
  for (int i = 0; i < 3; ++i) swim.wrapper.ReleaseHwBreakpoints(true);
  EXPECT_EQ(swim.wrapper.ReservedHwBreakpoints(), 0);
  EXPECT_THAT(swim.Reports(), ElementsAre("Tried to unreserve more breakpoints than were reserved.",
                                          "Tried to unreserve more breakpoints than were reserved."));
}

// The emulator's reservations do not run out here: three in a row succeed. The advanced breakpoint
// is accepted and cleared with 0 as well, yet the journal shows that neither call went to the
// library.
TEST(GdiTargetAccess, WithTheEmulatorLibraryOnlyCodeBreakpointsReachIt) {
  ConnectedWrapper emulator(2);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(emulator.wrapper.ReserveHwBreakpoints(true));
  emulator.wrapper.ReleaseHwBreakpoints(true);
  int advancedId = -1;
  EXPECT_EQ(emulator.wrapper.SetAdvancedBreakpoint(0x8000, 0x80FF, 3, advancedId), 0);
  EXPECT_EQ(emulator.wrapper.ClearAdvancedBreakpoint(advancedId), 0);
  uint32_t id = 0;
  EXPECT_EQ(emulator.wrapper.SetBreakpoint(0x8100, id), 0);
  EXPECT_EQ(emulator.wrapper.ClearBreakpoint(id), 0);
  EXPECT_THAT(emulator.library.Journal(), ElementsAre("DiBreakpointSet 0x8100", "DiBreakpointClear 1"));
  // The id was already cleared, so the library knows no breakpoint 1 any more and the second
  // clearing fails.
  EXPECT_EQ(emulator.wrapper.ClearBreakpoint(id), -1);
  EXPECT_THAT(emulator.Reports(), ElementsAre("Failed to clear breakpoint: no hardware breakpoint with id 1"));
  EXPECT_EQ(emulator.wrapper.SetBreakpoint(0x5800, id), -1);
  EXPECT_THAT(emulator.Reports(), ElementsAre("Failed to set breakpoint at 0x5800: address 0x5800 is not mapped"));
}

// The stop reason comes from the status code and, for codes 0 and 512, from the text as well: 512
// gives 11 with "Break on data" but 15 with "Stopped", and 0 gives 0 with "Running" but 13 with
// "Halted". A code with no reason of its own, such as 3 or 1024, ends up as 15.
TEST(GdiTargetAccess, StatusCodesAndTextsGiveTheStopReasons) {
  const struct {
    uint32_t code;
    const char* text;
    int reason;
  } cases[] = {{512, "Break on data", 11}, {512, "Stopped", 15}, {3, "", 15},          {0, "Halted", 13},
               {0, "no_access", 13},      {0, "Running", 0},    {512, "Chip reset", 10}, {512, "External pin", 12},
               {1, "", 1},                {4, "", 3},           {8, "", 4},          {128, "", 8},
               {256, "", 9},              {1024, "", 15}};
  ConnectedWrapper connected(1);
  for (const auto& c : cases) {
    connected.library.Configure("fault status code " + std::to_string(c.code) + " message " + c.text + "\n");
    EXPECT_EQ(connected.wrapper.GetStopReason(), c.reason) << c.code << " " << c.text;
    // The starting values differ from the expected ones, so the checks show that the call fills in
    // both. The id is 0 for a data break, reason 11, and -1 for the other reasons.
    int reason = -1, id = 7;
    std::string text;
    EXPECT_EQ(connected.wrapper.GetStopReasonText(reason, text, id), 0);
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(id, c.reason == 11 ? 0 : -1);
  }
}

TEST(GdiTargetAccess, BreakOpcodeThatDoesNotReadBackFailsWithTheSavedByte) {
  // Makes the byte at 0x8123 fail the check that follows writing the break opcode.
  ConnectedWrapper connected(1, "fault read-back 0x8123\n");
  connected.LoadProgram(0x8120, {0x9D, 0x9D, 0x9D, 0x4F});
  uint8_t saved = 0;
  EXPECT_EQ(connected.wrapper.InsertBreakOpcode(0x8123, saved), -1);
  // The original byte is handed out even though the insertion failed, so the caller still has what
  // it needs to put it back.
  EXPECT_EQ(saved, 0x4F);
  EXPECT_EQ(connected.wrapper.InsertBreakOpcode(0x8122, saved), 0);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(connected.wrapper.ReadMemoryBytes(0x8120, bytes, 4), 0);
  // 0x8122 now holds the opcode 0x8B, while 0x8123 reads as its old 0x4F after the failed attempt.
  EXPECT_THAT(bytes, ElementsAre(0x9D, 0x9D, 0x8B, 0x4F));
  EXPECT_EQ(connected.wrapper.RestoreByte(0x8122, saved), 0);
  ASSERT_EQ(connected.wrapper.ReadMemoryBytes(0x8120, bytes, 4), 0);
  EXPECT_THAT(bytes, ElementsAre(0x9D, 0x9D, 0x9D, 0x4F));
}

// The addresses sit on the edges of the ranges: 0x17FF and 0x27FFF are the last bytes of theirs,
// 0x1800 and 0x28000 the first ones outside. The largest 64-bit address is there to catch a
// comparison that wraps around. The two connections differ in the flash from 0x8000 up, where the
// emulator accepts software breaks and SWIM does not. A program range need not accept them either,
// as 0x6000 shows.
TEST(GdiTargetAccess, MapQueriesUseTheFirstRangeHoldingTheAddress) {
  ConnectedWrapper swim(1);
  ConnectedWrapper emulator(2);
  const struct {
    uint64_t address;
    bool mapped, swimBreak, emulatorBreak, program;
  } cases[] = {{0x0000, true, true, true, false},   {0x17FF, true, true, true, false},
               {0x1800, false, false, false, false}, {0x4000, true, false, false, false},
               {0x6000, true, false, false, true},  {0x8000, true, false, true, true},
               {0x27FFF, true, false, true, true},  {0x28000, false, false, false, false},
               {~0ull, false, false, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(swim.wrapper.IsMapped(c.address), c.mapped) << c.address;
    EXPECT_EQ(swim.wrapper.IsSoftwareBreakArea(c.address), c.swimBreak) << c.address;
    EXPECT_EQ(emulator.wrapper.IsSoftwareBreakArea(c.address), c.emulatorBreak) << c.address;
    EXPECT_EQ(swim.wrapper.IsProgramRange(c.address), c.program) << c.address;
  }
  EXPECT_TRUE(GdiWrapper::IsVectorTableAddress(0x807F));
  EXPECT_FALSE(GdiWrapper::IsVectorTableAddress(0x8080));
}

TEST(GdiTargetAccess, ResetGivesTheChipsStartAndRegistersRoundTrip) {
  ConnectedWrapper connected(1);
  connected.LoadProgram(kPc, {0x9D});
  // Ids as used in these tests: 0 is the program counter, 2 is A and 3 is X. Register 1 starts at
  // 0x17FF, the last RAM address.
  EXPECT_EQ(Register(connected.wrapper, 0), kPc);
  EXPECT_EQ(Register(connected.wrapper, 1), 0x17FFu);
  EXPECT_EQ(Register(connected.wrapper, 5), 0x28u);
  for (uint32_t id : {2u, 3u, 4u}) EXPECT_EQ(Register(connected.wrapper, id), 0u);
  const uint32_t values[] = {0x8123, 0x1234, 0x5A, 0xBEEF, 0x7777, 0x81};
  // All six are written before any is read back, so a write that spilled into another register
  // would show up.
  for (uint32_t id = 0; id < 6; ++id) EXPECT_EQ(connected.wrapper.WriteRegister(id, values[id]), 0);
  for (uint32_t id = 0; id < 6; ++id) EXPECT_EQ(Register(connected.wrapper, id), values[id]) << id;
}

TEST(GdiTargetAccess, MemoryFailuresKeepTheBufferAndSayWhere) {
  ConnectedWrapper connected(1);
  uint8_t buffer[2] = {0xAB, 0xCD};
  // The two bytes straddle the end of a range: 0x57FF is mapped, 0x5800 is not. The result is 10,
  // not a negative code, and the buffer keeps its old content, so a caller that tests only for
  // values below zero would take 0xAB for memory. The report names the start of the read, the
  // library's own text the address that failed.
  EXPECT_EQ(connected.wrapper.ReadMemory(0x57FF, 2, buffer), 10) << "the library's remarks";
  EXPECT_EQ(buffer[0], 0xAB);
  EXPECT_EQ(connected.wrapper.WriteMemory(0x4800, 1, buffer), -1);
  EXPECT_THAT(connected.Reports(),
              ElementsAre("Reading memory at 0x57FF did not return without remarks: address 0x5800 is not mapped",
                          "Writing memory at 0x4800 did not return without remarks: memory at 0x4800 is not written "
                          "this way"));
}

TEST(GdiTargetAccess, ReadOutProtectionTakesEffectAtResetAndErasesWhenLifted) {
  ConnectedWrapper connected(0);
  connected.LoadProgram(kPc, {0x9D});
  // The option is stored at once but works only from the next reset, so the read just below still
  // succeeds.
  ASSERT_EQ(connected.wrapper.SetMcuOptions({"ROP ON"}), 0);
  uint8_t byte = 0;
  EXPECT_EQ(connected.wrapper.ReadMemory(kPc, 1, &byte), 0) << "not before the next reset";
  EXPECT_EQ(byte, 0x9D);
  ASSERT_EQ(connected.wrapper.Reset(), 0);
  // A protected read is a hard failure, -2, unlike the 10 given for an unmapped address.
  EXPECT_EQ(connected.wrapper.ReadMemory(kPc, 1, &byte), -2);
  EXPECT_THAT(connected.Reports(),
              ElementsAre("Failed to read memory at 0x8080: read-out protection: 0x8080 cannot be accessed"));
  ASSERT_EQ(connected.wrapper.SetMcuOptions({"ROP OFF"}), 0);
  ASSERT_EQ(connected.wrapper.Reset(), 0);
  // Set to a value the erased flash does not give, so that the 0x00 must come from the read. The
  // program's 0x9D is gone.
  byte = 0xFF;
  EXPECT_EQ(connected.wrapper.ReadMemory(kPc, 1, &byte), 0);
  EXPECT_EQ(byte, 0x00) << "lifting the protection erased the flash";
}

TEST(GdiTargetAccess, RunStopsAtTheClosingBreakWithThePcOnIt) {
  ConnectedWrapper connected(2);
  // LD A,#$12; LDW X,#$3456; LD $10,A; BREAK
  connected.LoadProgram(kPc, {0xA6, 0x12, 0xAE, 0x34, 0x56, 0xB7, 0x10, 0x8B});
  ASSERT_EQ(connected.wrapper.Run(), 0);
  EXPECT_EQ(WaitForStop(connected.wrapper), TdGdiApi::kStopCodeBreakpoint);
  EXPECT_EQ(Register(connected.wrapper, 0), kPc + 7);
  EXPECT_EQ(Register(connected.wrapper, 2), 0x12u);
  EXPECT_EQ(Register(connected.wrapper, 3), 0x3456u);
  uint8_t stored = 0;
  EXPECT_EQ(connected.wrapper.ReadMemory(0x10, 1, &stored), 0);
  EXPECT_EQ(stored, 0x12);
  // Step returns 0 although nothing moves: the PC stays on the BREAK and the reason is again a
  // code breakpoint. To go on, the byte has to be replaced or the PC moved.
  EXPECT_EQ(connected.wrapper.Step(), 0);
  EXPECT_EQ(connected.wrapper.GetStopReason(), TdGdiApi::kStopCodeBreakpoint) << "a step does not pass a BREAK";
  EXPECT_EQ(Register(connected.wrapper, 0), kPc + 7);
}

TEST(GdiTargetAccess, RunningTargetAnswersMemoryAndStopsOnRequest) {
  ConnectedWrapper connected(1);
  // A 16-bit counter at $20: loop: INC $20; JRNE loop; INC $21; JRA loop
  connected.LoadProgram(kPc, {0x3C, 0x20, 0x26, 0xFC, 0x3C, 0x21, 0x20, 0xF8});
  ASSERT_EQ(connected.wrapper.Run(), 0);
  EXPECT_TRUE(connected.wrapper.IsRunning());
  std::vector<uint8_t> first, second;
  EXPECT_EQ(connected.wrapper.ReadMemoryBytes(0x20, first, 2), 0);
  // Keeps reading until the counter differs from the first sample, for at least two seconds if it
  // never does, because a single pair of reads could fall on equal values.
  for (int i = 0; i < 400 && (second.empty() || second == first); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(connected.wrapper.ReadMemoryBytes(0x20, second, 2), 0);
  }
  EXPECT_NE(first, second) << "the program runs between the reads";
  uint32_t pc = 0;
  // Memory can be read while the target runs, but registers cannot, and a second Run is refused.
  // Both leave the target running and are reported in this order.
  EXPECT_EQ(connected.wrapper.ReadRegister(0, pc), -1) << "registers wait for a stop";
  EXPECT_EQ(connected.wrapper.Run(), -1);
  EXPECT_EQ(connected.wrapper.Stop(), 0);
  EXPECT_EQ(connected.wrapper.GetStopReason(), TdGdiApi::kStopUser);
  EXPECT_EQ(connected.wrapper.Step(), 0);
  EXPECT_EQ(connected.wrapper.GetStopReason(), TdGdiApi::kStopSingleStep);
  EXPECT_THAT(connected.Reports(), ElementsAre("Failed to read register PC: the target is running",
                                               "Failed to start target: the target is running"));
}

TEST(GdiTargetAccess, ThrottleAndLatencySlowTheTargetDown) {
  // In this setup the target executes at most ten instructions per millisecond, and each library
  // call takes at least 3 ms.
  ConnectedWrapper connected(1, "throttle 10\nlatency 3000\n");
  // A 16-bit counter at $20, one count per two instructions.
  connected.LoadProgram(kPc, {0x3C, 0x20, 0x26, 0xFC, 0x3C, 0x21, 0x20, 0xF8});
  // RAM content must be known before the run, since the count is later taken as an absolute
  // number.
  ASSERT_EQ(connected.wrapper.WriteMemoryBytes(0x20, {0, 0}), 0);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(connected.wrapper.Run(), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3)) << "every call waits";
  std::vector<uint8_t> counter;
  unsigned counted = 0;
  for (int i = 0; i < 400 && counted == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(connected.wrapper.ReadMemoryBytes(0x20, counter, 2), 0);
    // The low byte comes first, as the program counts it: the bytes 5 and 1 mean 5 + 256 = 261.
    counted = counter[0] + 256u * counter[1];
  }
  ASSERT_EQ(connected.wrapper.Stop(), 0);
  // Taken after the stop, so the measured time covers the whole run and the limit derived from it
  // cannot come out too low.
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(connected.wrapper.ReadMemoryBytes(0x20, counter, 2), 0);
  // Read again with the target halted, so both bytes belong to the same moment.
  counted = counter[0] + 256u * counter[1];
  // Ten instructions per millisecond and two per count, plus 10 counts of slack: 40 ms allow 40 *
  // 10 / 2 + 10 = 210.
  const auto allowed = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * 10 / 2 + 10;
  EXPECT_GT(counted, 0u);
  EXPECT_LE(counted, static_cast<unsigned>(allowed)) << "at most ten instructions a millisecond";
}

TEST(GdiTargetAccess, HardwareBreakpointStopsBeforeTheInstruction) {
  ConnectedWrapper connected(1);
  // Four one-byte instructions and a jump back by 6 bytes, from kPc + 6 to kPc, so the program
  // keeps passing the breakpoints until one of them stops it.
  connected.LoadProgram(kPc, {0x9D, 0x9D, 0x9D, 0x9D, 0x20, 0xFA});
  uint32_t id = 0;
  ASSERT_EQ(connected.wrapper.SetBreakpoint(kPc + 2, id), 0);
  uint32_t second = 0;
  ASSERT_EQ(connected.wrapper.SetBreakpoint(kPc + 3, second), 0);
  // Both comparators are in use, so the third breakpoint is refused; the two set before still
  // work.
  EXPECT_EQ(connected.wrapper.SetBreakpoint(kPc + 4, second), -1) << "a SWIM connection has two comparators";
  ASSERT_EQ(connected.wrapper.Run(), 0);
  EXPECT_EQ(WaitForStop(connected.wrapper), TdGdiApi::kStopCodeBreakpoint);
  // The PC is on the marked instruction, which has not run yet.
  EXPECT_EQ(Register(connected.wrapper, 0), kPc + 2);
}

TEST(GdiTargetAccess, AnInstructionTheCoreCannotRunResetsTheChip) {
  ConnectedWrapper connected(1);
  // 0x75 is the byte the core cannot run. The reset takes the PC back to the start of the program,
  // so the reason is the only sign that the target did not simply stay there.
  connected.LoadProgram(kPc, {0x9D, 0x75});
  ASSERT_EQ(connected.wrapper.Run(), 0);
  EXPECT_EQ(WaitForStop(connected.wrapper), TdGdiApi::kStopChipReset);
  EXPECT_EQ(Register(connected.wrapper, 0), kPc);
}

TEST(GdiTargetAccess, AStepThatStaysRunningWaitsOnceAndAnIgnoredStopChangesNothing) {
  ConnectedWrapper connected(1, "fault step-stays-running always\n");
  connected.LoadProgram(kPc, {0x9D, 0x9D});
  const auto start = std::chrono::steady_clock::now();
  // Step returns 0 after waiting at least 10 ms, although the target is still running. Success
  // here does not mean that the target has stopped.
  EXPECT_EQ(connected.wrapper.Step(), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10));
  EXPECT_TRUE(connected.wrapper.IsRunning());
  // The new configuration takes the place of the step fault. Stop also returns 0 when the library
  // ignores it, so whether the target halted has to be asked separately.
  connected.library.Configure("fault stop-ignored always\n");
  EXPECT_EQ(connected.wrapper.Stop(), 0);
  EXPECT_TRUE(connected.wrapper.IsRunning());
  // An empty configuration removes the fault, and the same Stop now takes effect.
  connected.library.Configure("");
  EXPECT_EQ(connected.wrapper.Stop(), 0);
  EXPECT_EQ(connected.wrapper.GetStopReason(), TdGdiApi::kStopUser);
}

TEST(GdiTargetAccess, ALostConnectionFailsEveryLaterCallHard) {
  ConnectedWrapper connected(0);
  // A jump to itself: the target never stops on its own, so the reason checked below can only come
  // from the lost connection.
  connected.LoadProgram(kPc, {0x20, 0xFE});
  // Two calls still get through, Run and the status query of IsRunning; the third one is the first
  // to fail.
  connected.library.Configure("fault connection-lost after 2\n");
  ASSERT_EQ(connected.wrapper.Run(), 0);
  EXPECT_TRUE(connected.wrapper.IsRunning());
  // A failed status query gives a stop reason of its own, so a polling loop ends instead of
  // waiting for a target that no longer answers.
  EXPECT_EQ(connected.wrapper.GetStopReason(), TdGdiApi::kStopStatusFailed);
  EXPECT_EQ(connected.wrapper.Stop(), -2);
  EXPECT_THAT(connected.Reports(), ElementsAre("Failed to get execution status: USB: connection lost",
                                               "Failed to stop target: USB: connection lost"));
}

}  // namespace
