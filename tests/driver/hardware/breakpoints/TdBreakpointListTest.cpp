// The hardware breakpoint list over the stand-in libraries: which mechanism serves each
// request, the comparator accounting of a SWIM connection, merged data ranges, removal,
// the BREAK byte in the target, and runs that hit breakpoints on the stand-in's core.
#include "driver/hardware/breakpoints/TdBreakpointList.h"
#include "driver/hardware/breakpoints/TdRunArming.h"
#include "tests/driver/hardware/gdi/GdiTestSupport.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The programs in these tests are loaded and started here. Expected stops are written as offsets
// from it, so they have to change with the length of a program's instructions.
constexpr uint32_t kPc = 0x8080;

// The data pointer is stored as given, so an array passed in has to outlive the request. Calls
// that leave out the name all get "bp".
DbuMachineBreak Request(uint64_t address, uint32_t kind, const std::string& name = "bp", const void* data = nullptr) {
  DbuMachineBreak request;
  request.location.address = address;
  request.kind = kind;
  request.name = name;
  request.driverData = data;
  return request;
}

// Polls up to 400 times with 5 ms between, so a run that never stops costs about 2 seconds and
// gives -1, which none of the tests expects as a stop reason.
int WaitForStop(TdGdiApi::GdiWrapper& wrapper) {
  for (int i = 0; i < 400; ++i) {
    const int reason = wrapper.GetStopReason();
    if (reason != TdGdiApi::kStopRunning) return reason;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

// Register 0 is read as the program counter. The read goes through the library, so it leaves a
// "DiRegisterRead 0" in the journal.
uint32_t Pc(TdGdiApi::GdiWrapper& wrapper) {
  uint32_t pc = 0;
  EXPECT_EQ(wrapper.ReadRegister(0, pc), 0);
  return pc;
}

// Reads through the wrapper and not through the list, so an armed software breakpoint shows as
// 0x8B instead of the program's own byte.
uint8_t ByteAt(TdGdiApi::GdiWrapper& wrapper, uint64_t address) {
  uint8_t byte = 0;
  EXPECT_EQ(wrapper.ReadMemory(address, 1, &byte), 0);
  return byte;
}

TEST(TdBreakpointList, SoftwareBreakAreasNeverUseComparators) {
  ConnectedWrapper swim(1);
  TdBreakpointList list(swim.wrapper);
  // Eight requests are four times what two comparators could serve, so taking comparators here
  // would end in a refusal or a count above 0.
  for (uint64_t address = 0x100; address < 0x108; ++address) EXPECT_EQ(list.Add(Request(address, 0)), 0);
  EXPECT_EQ(swim.wrapper.ReservedHwBreakpoints(), 0);
  ConnectedWrapper emulator(2);
  TdBreakpointList flash(emulator.wrapper);
  // Sixteen addresses, 0x8000 to 0x803C; 0x8004, checked below, is the second of them.
  for (uint64_t address = 0x8000; address < 0x8040; address += 4) EXPECT_EQ(flash.Add(Request(address, 0)), 0);
  EXPECT_EQ(flash.AttachAll(), 0);
  EXPECT_EQ(ByteAt(emulator.wrapper, 0x8004), 0x8B) << "the emulator's flash takes software breakpoints";
}

// A code breakpoint at these addresses costs one comparator and a data breakpoint two, out of two
// in all. The reserved count goes 1, 2, refused, 1, 2, refused, 1, refused, 0, 2, refused, 0.
TEST(TdBreakpointList, SwimHasRoomForTwoCodeBreakpointsOrOneDataBreakpoint) {
  ConnectedWrapper swim(1);
  TdBreakpointList list(swim.wrapper);
  EXPECT_EQ(list.Add(Request(0x8100, 0)), 0);
  EXPECT_EQ(list.Add(Request(0x8110, 0)), 0);
  const DbuMachineBreak third = Request(0x8123, 0);
  ASSERT_EQ(list.Add(third), TdBreakpointList::kTooFewComparators);
  EXPECT_EQ(TdBreakpointList::AddFailureText(TdBreakpointList::kTooFewComparators, third),
            "Failed to set breakpoint at 0x8123. There are too few hardware breakpoints available.");
  EXPECT_EQ(list.Remove(Request(0x8110, 0)), 0);
  // The refused request left nothing behind: with one comparator given back, the same request now
  // fits.
  EXPECT_EQ(list.Add(third), 0);
  EXPECT_EQ(list.Add(Request(0x20, 2)), TdBreakpointList::kTooFewComparators);
  list.Remove(third);
  EXPECT_EQ(list.Add(Request(0x20, 2)), TdBreakpointList::kTooFewComparators) << "1 + 2 > 2";
  list.Remove(Request(0x8100, 0));
  EXPECT_EQ(list.Add(Request(0x20, 2)), 0);
  // Its address does not adjoin 0x20 and its name differs, so it cannot join the range there and
  // would need two comparators of its own.
  EXPECT_EQ(list.Add(Request(0x40, 1, "other")), TdBreakpointList::kTooFewComparators);
  EXPECT_EQ(swim.wrapper.ReservedHwBreakpoints(), 2);
  list.Remove(Request(0x20, 2));
  EXPECT_EQ(swim.wrapper.ReservedHwBreakpoints(), 0);
  EXPECT_THAT(swim.Reports(), IsEmpty());
}

TEST(TdBreakpointList, OneUserDataBreakpointBecomesOneComparatorRange) {
  ConnectedWrapper swim(1);
  TdBreakpointList list(swim.wrapper);
  // Each address arrives as its own request. Were each to take two comparators, the second, 0x21,
  // would already be refused; instead it extends the range that 0x20 opened.
  for (uint64_t address = 0x20; address < 0x24; ++address) EXPECT_EQ(list.Add(Request(address, 2, "counter")), 0);
  EXPECT_EQ(list.Size(), 1u);
  EXPECT_EQ(swim.wrapper.ReservedHwBreakpoints(), 2);
  ASSERT_EQ(list.AttachAll(), 0);
  // The two comparators get the first and the last address of the range, both included: 0x20 and
  // 0x23 for four bytes.
  EXPECT_THAT(swim.library.Journal(),
              ElementsAre("DiDirectCommand icdbreak -set CR 0xa 0", "DiDirectCommand icdbreak -set BK1 0x20 0",
                          "DiDirectCommand icdbreak -set BK2 0x23 0"));
}

TEST(TdBreakpointList, AGapOrAnotherNameIsNotMerged) {
  ConnectedWrapper emulator(2);  // no comparator limit, so every range stays visible
  TdBreakpointList list(emulator.wrapper);
  list.Add(Request(0x20, 1, "a"));
  list.Add(Request(0x22, 1, "a"));  // a gap
  list.Add(Request(0x23, 1, "b"));  // adjoins "a" at 0x22, another name
  // Adjoins 0x23 under the same name and kind, so it joins that range, and four requests give
  // three entries.
  list.Add(Request(0x24, 1, "b"));
  std::vector<TdBreakpointInfo> infos;
  list.Describe(infos);
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos[0].location.address, 0x20u);
  EXPECT_EQ(infos[1].location.address, 0x22u);
  EXPECT_EQ(infos[2].location.address, 0x23u);
}

TEST(TdBreakpointList, UnknownKindsChangeNothing) {
  ConnectedWrapper swim(1);
  TdBreakpointList list(swim.wrapper);
  for (uint32_t kind : {4u, 50u, 100u, 123u}) EXPECT_EQ(list.Add(Request(0x8123, kind)), TdBreakpointList::kUnknownKind);
  EXPECT_EQ(list.Size(), 0u);
  EXPECT_EQ(swim.wrapper.ReservedHwBreakpoints(), 0);
  // The text gives the kind in decimal and the address in hex.
  EXPECT_EQ(TdBreakpointList::AddFailureText(TdBreakpointList::kUnknownKind, Request(0x8123, 50)),
            "Attempting to set unknown breakpoint type 50 at location 0x8123.");
}

TEST(TdBreakpointList, RemoveTakesEveryEqualRequestAndNothingElse) {
  ConnectedWrapper swim(1);
  TdBreakpointList list(swim.wrapper);
  list.Add(Request(0x100, 0));
  // An equal software request is kept as a second entry and not folded into the first, which is
  // why the size below is 3.
  list.Add(Request(0x100, 0));
  list.Add(Request(0x100, 1));
  // Removing something that is not in the list counts as success and leaves the entries alone.
  EXPECT_EQ(list.Remove(Request(0x200, 0)), 0);
  EXPECT_EQ(list.Size(), 3u);
  // One call takes both kind 0 entries; the kind 1 entry at the same address stays.
  EXPECT_EQ(list.Remove(Request(0x100, 0)), 0);
  EXPECT_EQ(list.Size(), 1u);
}

TEST(TdBreakpointList, TheBreakByteIsInTheTargetExactlyWhileAttached) {
  ConnectedWrapper swim(0);
  swim.LoadProgram(kPc, {0x9D});
  TdBreakpointList list(swim.wrapper);
  const DbuMachineBreak request = Request(0x40, 0);
  // Plants a byte other than BREAK, so the original and the patched byte can be told apart. The
  // temporary vector lives until the end of the statement, long enough for the call.
  swim.wrapper.WriteMemory(0x40, 1, std::vector<uint8_t>{0x4F}.data());
  list.Add(request);
  EXPECT_EQ(ByteAt(swim.wrapper, 0x40), 0x4F) << "adding places nothing";
  ASSERT_EQ(list.AttachAll(), 0);
  EXPECT_EQ(ByteAt(swim.wrapper, 0x40), 0x8B);
  // Attaching twice must not save the byte again: the second time the target holds 0x8B, and
  // saving that would lose the 0x4F expected back below.
  ASSERT_EQ(list.AttachAll(), 0);
  DbLocation at;
  at.address = 0x40;
  ASSERT_EQ(list.ClearSoftwareAt(at), 0);
  EXPECT_EQ(ByteAt(swim.wrapper, 0x40), 0x4F);
  // Arms it once more, so that the removal starts from an armed breakpoint and not from one
  // already cleared.
  ASSERT_EQ(list.AttachAll(), 0);
  list.Remove(request);
  EXPECT_EQ(ByteAt(swim.wrapper, 0x40), 0x4F) << "an armed breakpoint gives its byte back when removed";
}

TEST(TdBreakpointList, ARunFromASoftwareBreakpointStepsOverIt) {
  ConnectedWrapper emulator(2);
  // NOP; NOP; NOP; BREAK
  emulator.LoadProgram(kPc, {0x9D, 0x9D, 0x9D, 0x8B});
  TdBreakpointList list(emulator.wrapper);
  list.Add(Request(kPc, 0));
  ASSERT_EQ(list.AttachAll(), 0);
  // Drops what attaching wrote to the journal, so the comparison below starts with the run.
  emulator.library.Journal();
  std::vector<std::string> warnings;
  ASSERT_EQ(TdRunFromStop(emulator.wrapper, list, warnings), 0);
  EXPECT_EQ(WaitForStop(emulator.wrapper), TdGdiApi::kStopCodeBreakpoint);
  // Three one-byte NOPs put the closing BREAK at 0x8083, and the stop leaves the program counter
  // on it. A run caught by its own breakpoint would still stand at 0x8080.
  EXPECT_EQ(Pc(emulator.wrapper), kPc + 3) << "the closing BREAK, not the breakpoint the run started from";
  // The program's byte has to be back before the single step, or the step would execute BREAK, and
  // the breakpoint has to be set again before the run continues. The last register read is the Pc
  // call above, not part of the run.
  EXPECT_THAT(emulator.library.JournalWithoutPolls(),
              ElementsAre("DiRegisterRead 0", "DiMemoryWrite 0x8080 1", "DiExecSingleStep 1", "DiMemoryRead 0x8080 1",
                          "DiMemoryWrite 0x8080 1", "DiMemoryRead 0x8080 1", "DiExecContinue", "DiRegisterRead 0"));
  EXPECT_THAT(warnings, IsEmpty());
  EXPECT_EQ(ByteAt(emulator.wrapper, kPc), 0x8B);
}

TEST(TdBreakpointList, AHardwareBreakpointSurvivesTenRunsOnSwim) {
  ConnectedWrapper swim(1);
  // loop: NOP; NOP; JRA loop
  swim.LoadProgram(kPc, {0x9D, 0x9D, 0x20, 0xFC});
  TdBreakpointList list(swim.wrapper);
  // Nothing here calls AttachAll, so the stops below depend on TdRunFromStop arming the list. The
  // jump's 0xFC is -4, counted from 0x8084, which leads back to 0x8080.
  ASSERT_EQ(list.Add(Request(kPc + 1, 0)), 0);
  // The first run starts one instruction before the breakpoint. The other nine start on it, so
  // they have to get past it and go once round the loop to hit it again.
  for (int run = 0; run < 10; ++run) {
    std::vector<std::string> warnings;
    ASSERT_EQ(TdRunFromStop(swim.wrapper, list, warnings), 0) << run;
    ASSERT_EQ(WaitForStop(swim.wrapper), TdGdiApi::kStopCodeBreakpoint) << run;
    EXPECT_EQ(Pc(swim.wrapper), kPc + 1);
    std::vector<DbuMachineBreak> hits;
    list.FindAt(DbLocation{0, 0, kPc + 1}, hits);
    EXPECT_EQ(hits.size(), 1u);
  }
  list.Remove(Request(kPc + 1, 0));
  // Starts the core through the wrapper alone, so the list has no part in this run.
  ASSERT_EQ(swim.wrapper.Run(), 0);
  // Gives the core time to pass the old address, where a breakpoint left behind would stop it.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(swim.wrapper.IsRunning()) << "a removed breakpoint no longer fires";
  swim.wrapper.Stop();
  EXPECT_THAT(swim.Reports(), IsEmpty());
}

TEST(TdBreakpointList, DataBreakpointStopsAfterTheWritingInstruction) {
  ConnectedWrapper swim(1);
  // LD A,#7; LD $21,A; NOP; BREAK
  swim.LoadProgram(kPc, {0xA6, 0x07, 0xB7, 0x21, 0x9D, 0x8B});
  TdBreakpointList list(swim.wrapper);
  // The program writes to 0x21, the last address of the merged range, so the stop also shows that
  // the upper end is included.
  for (uint64_t address = 0x20; address < 0x22; ++address) list.Add(Request(address, 2, "pair"));
  std::vector<std::string> warnings;
  ASSERT_EQ(TdRunFromStop(swim.wrapper, list, warnings), 0);
  ASSERT_EQ(WaitForStop(swim.wrapper), TdGdiApi::kStopAdvancedBreakpoint);
  // Both loads are two bytes long, so the write at 0x8082 is followed by 0x8084. A missed
  // breakpoint would run on to the BREAK at 0x8085.
  EXPECT_EQ(Pc(swim.wrapper), kPc + 4);
  int reason = 0, id = -1;
  std::string text;
  swim.wrapper.GetStopReasonText(reason, text, id);
  EXPECT_EQ(text, "Break on data access");
  std::vector<DbuMachineBreak> hits;
  // The id reported with the stop leads back to the request. Two requests were added, but they
  // share one range, so there is one hit.
  list.FindById(id, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].name, "pair");
}

TEST(TdBreakpointList, AdvancedBreakpointsSendTheirComparatorValues) {
  ConnectedWrapper swim(1);
  TdBreakpointList list(swim.wrapper);
  const uint32_t values[2] = {0x8000, 0x80FF};
  ASSERT_EQ(list.Add(Request(0x8000, 104, "range", values)), 0);
  ASSERT_EQ(list.AttachAll(), 0);
  // This request carries neither the name nor the values given on adding, yet the closing "CR 0x0"
  // is expected from it: address and kind are enough for a match.
  list.Remove(Request(0x8000, 104));
  EXPECT_THAT(swim.library.Journal(),
              ElementsAre("DiDirectCommand icdbreak -set CR 0x8 0", "DiDirectCommand icdbreak -set BK1 0x8000 0",
                          "DiDirectCommand icdbreak -set BK2 0x80ff 0", "DiDirectCommand icdbreak -set CR 0x0 0"));
  ConnectedWrapper emulator(2);
  TdBreakpointList onEmulator(emulator.wrapper);
  // Adding and attaching succeed here as well; the difference is that no command reaches the
  // library.
  ASSERT_EQ(onEmulator.Add(Request(0x8000, 104, "range", values)), 0);
  ASSERT_EQ(onEmulator.Add(Request(0x30, 3)), 0);
  EXPECT_EQ(onEmulator.AttachAll(), 0);
  EXPECT_THAT(emulator.library.Journal(), IsEmpty()) << "the emulator's library gets no comparator commands";
}

TEST(TdBreakpointList, ASoftwareBreakpointShowsItsByteInReadsOnlyWhileArmed) {
  ConnectedWrapper swim(1);
  swim.wrapper.WriteMemory(0x41, 1, std::vector<uint8_t>{0x4F}.data());
  TdSwBreakpoint breakpoint(swim.wrapper, Request(0x41, 0));
  // Stands for a read of four bytes from 0x40 with the BREAK in it: index 1 is 0x41, the
  // breakpoint's address.
  uint8_t read[4] = {1, 0x8B, 3, 4};
  const DbLocation start{0, 0, 0x40};
  EXPECT_FALSE(breakpoint.PatchRead(start, 4, read)) << "not armed";
  ASSERT_TRUE(breakpoint.Attach());
  EXPECT_FALSE(breakpoint.PatchRead(DbLocation{0, 0, 0x42}, 2, read)) << "outside the range read";
  EXPECT_FALSE(breakpoint.PatchRead(DbLocation{1, 0, 0x40}, 4, read)) << "another zone";
  // Only the breakpoint's own byte is replaced, by the 0x4F saved on attaching; its neighbours
  // keep their values.
  ASSERT_TRUE(breakpoint.PatchRead(start, 4, read));
  EXPECT_THAT(read, ElementsAre(1, 0x4F, 3, 4));
}

TEST(TdBreakpointList, AComparatorBreakpointMatchesItsKindAtItsPlace) {
  ConnectedWrapper emulator(2);
  TdAdvBreakpoint breakpoint(emulator.wrapper, Request(0x30, 2));
  EXPECT_TRUE(breakpoint.MatchesKindAt(2, DbLocation{0, 0, 0x30}));
  // The same address with another kind fails, and so does the same kind one byte further on: both
  // have to agree.
  EXPECT_FALSE(breakpoint.MatchesKindAt(1, DbLocation{0, 0, 0x30}));
  EXPECT_FALSE(breakpoint.MatchesKindAt(2, DbLocation{0, 0, 0x31}));
  EXPECT_FALSE(breakpoint.HasId(0)) << "no id before it is set through the debug module";
}

TEST(TdBreakpointList, DescriptionsNameTheAccess) {
  ConnectedWrapper emulator(2);
  TdBreakpointList list(emulator.wrapper);
  const uint32_t values[2] = {1, 2};
  // Kinds 0 to 3 come without data. Kind 110 is accepted by Add although its access is described
  // as "Unknown", unlike the kinds that Add refuses.
  const struct {
    uint32_t kind;
    const void* data;
    const char* access;
  } cases[] = {{0, nullptr, "Fetch"},       {1, nullptr, "Read"},        {2, nullptr, "Write"},
               {3, nullptr, "Read/Write"},  {106, values, "Read"},       {104, values, "Fetch"},
               {118, values, "Fetch, Read/Write"}, {119, values, "Fetch, Stack"}, {121, values, "Read, Stack"},
               {101, values, "Write"},      {110, nullptr, "Unknown"}};
  uint64_t address = 0x100;
  // Steps of 8, from 0x108 to 0x158, and a name of its own for each kind keep the entries from
  // merging, so entry i still belongs to case i below.
  for (const auto& c : cases) ASSERT_EQ(list.Add(Request(address += 8, c.kind, std::to_string(c.kind), c.data)), 0);
  std::vector<TdBreakpointInfo> infos;
  list.Describe(infos);
  ASSERT_EQ(infos.size(), std::size(cases));
  for (std::size_t i = 0; i < infos.size(); ++i) {
    EXPECT_EQ(infos[i].access, cases[i].access) << cases[i].kind;
    EXPECT_EQ(infos[i].kind, cases[i].kind);
    EXPECT_EQ(infos[i].note, "");
  }
}

}  // namespace
