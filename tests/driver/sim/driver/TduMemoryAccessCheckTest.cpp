// Access checks against the memory map's active ranges: every violation text, the
// switches that silence them, logging against stopping, and the batch-mode call stack.
#include "driver/sim/driver/TduCallStack.h"
#include "driver/sim/driver/TduMemoryMap.h"

#include "driver/sim/core/TdStandaloneCore.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"

#include <gtest/gtest.h>

namespace {

// The end address belongs to the range: 0x0000 to 0x00FF is 256 bytes, and the next range can
// begin at 0x0100. The read cost of 4 is what the cost test looks for.
TduMemoryRange Range(uint64_t start, uint64_t end, uint32_t access) {
  TduMemoryRange r;
  r.start = start;
  r.end = end;
  r.accessType = access;
  r.sequentialReadCost = 4;
  return r;
}

class TduMemoryAccessCheckTest : public ::testing::Test {
protected:
  TduMemoryAccessCheckTest() {
    // The setters only prepare the map; Apply turns the manual ranges into the active list that
    // the checks use, so it comes after them.
    map.SetUseManualRanges(1);
    map.SetManualRanges({Range(0x0000, 0x00FF, TduReadWrite), Range(0x0100, 0x01FF, TduReadOnly),
                         Range(0x0280, 0x02FF, TduWriteOnly)});  // a gap below it
    EXPECT_EQ(0, map.Apply());
    // With action 0 a violation is logged and the check still returns 0. With action 1 it throws
    // instead.
    map.SetAction(0);
    // Kept away from the data addresses, because a read that starts at the PC is reported as an
    // opcode read.
    core.State().SetPc(0x8000);
  }
  // The message a check logs; empty when it logs none.
  std::string Logged(bool read, uint64_t address, uint32_t bytes) {
    // Cleared on each call, so that an earlier violation cannot pass for this one.
    driver.messages.clear();
    TdState& state = core.State();
    EXPECT_EQ(0, read ? map.CheckRead(state, {0, address}, bytes) : map.CheckWrite(state, {0, address}, bytes));
    return driver.messages.empty() ? "" : driver.messages.at(0);
  }

  FakeDriver driver;
  TdStandaloneCore core;
  TduMemoryMapSim map{driver};
};

TEST_F(TduMemoryAccessCheckTest, ViolationTexts) {
  const std::string E = "Memory access error:\n";
  // The PC and hold mode choose the wording: a read at the PC itself names the opcode, otherwise
  // the text ends with the hold mode or with the PC's value.
  struct Case {
    bool read;
    uint64_t address;
    uint32_t bytes;
    uint32_t pc;
    bool hold;
    std::string text;
  };
  // Accesses that cross a border show which address is reported. Two bytes written at 0x00FF fail
  // at 0x100, the first read-only byte. Two bytes read at 0x027F begin in the gap, yet the text
  // names the write-only byte at 0x280. The strings are compared exactly, including the double
  // space in one of them.
  const Case cases[] = {
      {true, 0x0281, 1, 0x0281, false, "Trying to read the opcode from write-only memory at address 0x281."},
      {true, 0x0281, 1, 0x8000, true, E + "Trying to read from write-only memory at address 0x281 when CPU is in hold mode."},
      {true, 0x027F, 2, 0x8000, false, E + "Trying to read from write-only memory at address 0x280 when PC is 0x8000."},
      {true, 0x01FE, 4, 0x01FE, false, E + "Trying to read the opcode outside mapped memory at address 0x200."},
      {true, 0x0300, 1, 0x8000, true, E + "Trying to read outside mapped memory at address 0x300 when CPU is in hold mode."},
      // The start, not the first uncovered byte.
      {true, 0x01FF, 2, 0x8000, false, E + "Trying to read outside mapped memory at address 0x1FF when PC  is 0x8000."},
      {false, 0x0100, 1, 0x8000, true, E + "Trying to write to read-only memory at address 0x100 when CPU is in hold mode."},
      {false, 0x00FF, 2, 0x8000, false, E + "Trying to write to read-only memory at address 0x100 when PC is 0x8000."},
      {false, 0x0300, 2, 0x8000, true, E + "Trying to write outside mapped memory at address 0x300 when CPU is in hold mode."},
      {false, 0x02FF, 2, 0x8000, false, E + "Trying to write outside mapped memory at address 0x300 when PC is 0x8000."},
  };
  for (const Case& c : cases) {
    // Both are set for each case, since the core and the driver keep the values of the case
    // before.
    core.State().SetPc(c.pc);
    driver.holdMode = c.hold;
    EXPECT_EQ(c.text, Logged(c.read, c.address, c.bytes)) << c.text;
  }
}

TEST_F(TduMemoryAccessCheckTest, SwitchesAndCosts) {
  EXPECT_EQ("", Logged(true, 0x0000, 0));  // nothing to check
  EXPECT_EQ("", Logged(false, 0x0080, 2));
  // The switches add up: from here unmapped addresses such as 0x0400 pass, and after the next one
  // so does a write to read-only memory.
  map.SetCheckUnspecified(0);
  EXPECT_EQ("", Logged(true, 0x0400, 2));
  map.SetCheckTypeViolation(0);
  EXPECT_EQ("", Logged(false, 0x0100, 1));
  TduAccessCosts costs;
  // With the violation silenced, the write check still fills in the costs of the range it hits; 4
  // is the sequential read cost that Range gives.
  map.CheckWriteCosts(core.State(), {0, 0x0100}, 1, costs);
  EXPECT_EQ(4u, costs.sequentialRead);
}

TEST_F(TduMemoryAccessCheckTest, StopEndsTheStepAndPrintsTheCallStackInBatchMode) {
  map.SetAction(1);
  driver.interactive = false;
  TduCallFrame frame;
  frame.pc = 0x8123;
  frame.functionText = "main";
  driver.callStack = {frame};
  // Caught by hand because the severity and the text are both examined, which EXPECT_THROW would
  // not allow.
  try {
    map.CheckWrite(core.State(), {0, 0x0100}, 1);
    FAIL() << "no stop";
  } catch (const DriverError& e) {
    EXPECT_EQ(2, e.severity);
    EXPECT_EQ("Memory access error:\nTrying to write to read-only memory at address 0x100 when PC is 0x8000.",
              std::string(e.what()));
  }
  // The order matters: execution is ended before the error is raised, since raising it leaves the
  // check by an exception.
  EXPECT_EQ((std::vector<std::string>{"EndExecution(0)", "RaiseDriverError(2)"}), driver.calls);
  EXPECT_EQ("Call Stack:\n  #0  PC: 0x00008123  in  main\n\n", driver.standardError);
  EXPECT_TRUE(driver.messages.empty());
  // Interactive runs show no call stack.
  driver.interactive = true;
  driver.standardError.clear();
  EXPECT_THROW(map.CheckRead(core.State(), {0, 0x0900}, 1), DriverError);
  EXPECT_EQ("", driver.standardError);
}

TEST(TduCallStackTest, FrameForms) {
  TduCallFrame withArguments;
  withArguments.pc = 0x8040;
  withArguments.functionSymbol = "add";
  // An argument without a value is printed as a question mark, which keeps the others in their
  // places.
  withArguments.arguments = {std::string("1"), std::nullopt, std::string("'a'")};
  withArguments.file = "main.c";
  withArguments.line = 12;
  TduCallFrame nearest;
  nearest.pc = 0x9000;
  nearest.hasLocation = true;
  nearest.nearestSymbol = "table";
  nearest.distance = 0x1A;
  // Left at its defaults, with no PC, symbol or location, so its line holds just the number and a
  // question mark.
  TduCallFrame unknown;
  EXPECT_EQ("Call Stack:\n"
            "  #0  PC: 0x00008040  in  add(1, ?, 'a')   at  main.c:12\n"
            "  #1  PC: 0x00009000      [table + 0x1a]\n"
            "  #2    ?\n",
            TduCallStackText({withArguments, nearest, unknown}));
  // Without frames even the heading is left out.
  EXPECT_EQ("", TduCallStackText({}));
}

}  // namespace
