// The executor's data, bit and flag instructions and its frame: results and exact flags of
// the edge cases, operand addressing (pointers, indexes without wrapping), cycles, PC
// advance, and unknown instructions.
#include "driver/sim/core/TdStandaloneCore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Run places code here unless told otherwise. The register block test spells this address out in
// its expected PC bytes, so the two must change together.
constexpr uint32_t kPc = 0x8000;

// The condition codes are one raw byte: C is 0x01, Z 0x02, N 0x04, H 0x10 and V 0x80, with the two
// interrupt mask bits at 0x08 and 0x20. SP is not included, so a test that needs it sets it
// separately.
struct Registers {
  uint8_t a = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  uint8_t cc = 0;
};

// Each test gets a fresh core, but inside a test memory and registers carry over from one Run to
// the next.
class TdExecutorTest : public ::testing::Test {
protected:
  // Writes all four registers, so a field left out of the braces becomes 0 and does not keep its
  // old value. The last argument is the register's width in bits.
  void Set(const Registers& r) {
    state.SetRegister(TdRegA, r.a, 8);
    state.SetRegister(TdRegX, r.x, 16);
    state.SetRegister(TdRegY, r.y, 16);
    state.SetRegister(TdRegCC, r.cc, 8);
  }
  // Loads the code, points PC at it and steps one instruction, returning 0 when it ran and -1 when
  // it is unknown. Repeated calls overwrite the same address, so they also rely on the core
  // noticing that the code there has changed.
  int16_t Run(const std::vector<uint8_t>& code, uint32_t pc = kPc) {
    core.Load(pc, code);
    state.SetPc(pc);
    return core.Step();
  }
  void Poke(uint32_t address, const std::vector<uint8_t>& bytes) { core.Load(address, bytes); }
  std::vector<uint8_t> Peek(uint32_t address, uint32_t count) {
    std::vector<uint8_t> bytes(count);
    state.Memory().Read(address, count, bytes.data(), false);
    return bytes;
  }

  // The core must be declared before the state reference, because members are initialised in
  // declaration order and the reference is taken from the core.
  TdStandaloneCore core;
  TdState& state = core.State();
};

// The registers after the step are given in full, so a case also fails when an instruction touches
// a register it should leave alone.
struct RegisterCase {
  const char* what;
  std::vector<uint8_t> code;
  Registers before;
  Registers after;
};

// The flag byte is compared as a whole, so flags an instruction must keep are checked along with
// those it sets. INC from 0xFF with C set gives 0x03: Z is new and C is kept.
TEST_F(TdExecutorTest, RegisterInstructionsGiveTheirResultsAndExactFlags) {
  // ADD of 1 to 0x7F gives 0x80 with V, H and N, which is 0x94. CP of 0x7F with 0x80 sets V, N and
  // C, 0x85, and passes the old H through, hence 0x95 when H was set. The word forms take H from
  // bit 7, as 0x00FF plus 1 shows. DIV puts the remainder in A: 0x1234 by 0x10 is 0x0123,
  // remainder 4. Division by zero keeps the registers and sets C and Z.
  const RegisterCase cases[] = {
      {"ADD A,#1 into the sign", {0xAB, 0x01}, {0x7F, 0, 0, 0x00}, {0x80, 0, 0, 0x94}},
      {"SUB A,#1 below zero", {0xA0, 0x01}, {0x00, 0, 0, 0x00}, {0xFF, 0, 0, 0x05}},
      {"CP A,#0x80 keeps H set", {0xA1, 0x80}, {0x7F, 0, 0, 0x10}, {0x7F, 0, 0, 0x95}},
      {"CP A,#0x80 keeps H clear", {0xA1, 0x80}, {0x7F, 0, 0, 0x00}, {0x7F, 0, 0, 0x85}},
      {"ADDW X,#1 carries out of bit 7", {0x1C, 0x00, 0x01}, {0, 0x00FF, 0, 0x01}, {0, 0x0100, 0, 0x10}},
      {"SUBW X,#1 borrows into bit 7", {0x1D, 0x00, 0x01}, {0, 0x0100, 0, 0x00}, {0, 0x00FF, 0, 0x10}},
      {"DEC A from 0x40", {0x4A}, {0x40, 0, 0, 0x00}, {0x3F, 0, 0, 0x00}},
      {"DEC A from 0x80 overflows", {0x4A}, {0x80, 0, 0, 0x00}, {0x7F, 0, 0, 0x80}},
      {"NEG A of 0x81", {0x40}, {0x81, 0, 0, 0x00}, {0x7F, 0, 0, 0x01}},
      {"NEG A of 0x80 overflows", {0x40}, {0x80, 0, 0, 0x00}, {0x80, 0, 0, 0x85}},
      {"NEG A of 0", {0x40}, {0x00, 0, 0, 0x01}, {0x00, 0, 0, 0x02}},
      {"NEGW X of 0x8000 overflows", {0x50}, {0, 0x8000, 0, 0x00}, {0, 0x8000, 0, 0x85}},
      {"INC A to 0 keeps C", {0x4C}, {0xFF, 0, 0, 0x01}, {0x00, 0, 0, 0x03}},
      {"DIV X,A", {0x62}, {0x10, 0x1234, 0, 0x95}, {0x04, 0x0123, 0, 0x00}},
      {"DIV X,A by zero", {0x62}, {0x00, 0x1234, 0, 0x94}, {0x00, 0x1234, 0, 0x03}},
      {"DIVW X,Y", {0x65}, {0, 1000, 7, 0x00}, {0, 142, 6, 0x00}},
      {"DIV Y,A to a zero quotient", {0x90, 0x62}, {0x20, 0, 0x0010, 0x00}, {0x10, 0, 0x0000, 0x02}},
      {"MUL X,A clears H and C", {0x42}, {0x03, 0xAB05, 0, 0x11}, {0x03, 0x000F, 0, 0x00}},
      {"RLWA X", {0x02}, {0x56, 0x1234, 0, 0x00}, {0x12, 0x3456, 0, 0x00}},
      {"RRWA X", {0x01}, {0x56, 0x1234, 0, 0x00}, {0x34, 0x5612, 0, 0x00}},
      {"RLWA Y into the sign", {0x90, 0x02}, {0x00, 0, 0x80FF, 0x00}, {0x80, 0, 0xFF00, 0x04}},
      {"SWAP A", {0x4E}, {0x3C, 0, 0, 0x00}, {0xC3, 0, 0, 0x04}},
      {"SWAPW X", {0x5E}, {0, 0x1234, 0, 0x00}, {0, 0x3412, 0, 0x00}},
      {"CPL A sets C", {0x43}, {0x0F, 0, 0, 0x00}, {0xF0, 0, 0, 0x05}},
      {"SLA A", {0x48}, {0x81, 0, 0, 0x00}, {0x02, 0, 0, 0x01}},
      {"SRA A keeps the sign", {0x47}, {0x81, 0, 0, 0x00}, {0xC0, 0, 0, 0x05}},
      {"SRL A", {0x44}, {0x01, 0, 0, 0x00}, {0x00, 0, 0, 0x03}},
      {"RLC A through C", {0x49}, {0x80, 0, 0, 0x01}, {0x01, 0, 0, 0x01}},
      {"RRC A through C", {0x46}, {0x01, 0, 0, 0x01}, {0x80, 0, 0, 0x05}},
      {"RLCW X", {0x59}, {0, 0x8000, 0, 0x00}, {0, 0x0000, 0, 0x03}},
      {"SRAW Y", {0x90, 0x57}, {0, 0, 0x8001, 0x00}, {0, 0, 0xC000, 0x05}},
      {"ADC A with carry", {0xA9, 0x0F}, {0x00, 0, 0, 0x01}, {0x10, 0, 0, 0x10}},
      {"SBC A with borrow", {0xA2, 0x00}, {0x00, 0, 0, 0x01}, {0xFF, 0, 0, 0x05}},
      {"TNZ A", {0x4D}, {0x80, 0, 0, 0x03}, {0x80, 0, 0, 0x05}},
      {"CLR A", {0x4F}, {0x80, 0, 0, 0x85}, {0x00, 0, 0, 0x83}},
      {"CLRW X", {0x5F}, {0, 0xFFFF, 0, 0x04}, {0, 0, 0, 0x02}},
      {"LD A,XL leaves the flags", {0x9F}, {0x00, 0x0080, 0, 0x23}, {0x80, 0x0080, 0, 0x23}},
      {"LD A,#0 sets Z", {0xA6, 0x00}, {0x55, 0, 0, 0x04}, {0x00, 0, 0, 0x02}},
      {"LDW X,Y leaves the flags", {0x93}, {0, 0, 0x8000, 0x02}, {0, 0x8000, 0x8000, 0x02}},
      {"LDW X,#0x8000 sets N", {0xAE, 0x80, 0x00}, {0, 0, 0, 0x02}, {0, 0x8000, 0, 0x04}},
      {"EXG A,XL", {0x41}, {0x12, 0x3456, 0, 0x05}, {0x56, 0x3412, 0, 0x05}},
      {"EXGW X,Y", {0x51}, {0, 0x1111, 0x2222, 0x00}, {0, 0x2222, 0x1111, 0x00}},
      {"CCF", {0x8C}, {0, 0, 0, 0x01}, {0, 0, 0, 0x00}},
      {"SCF", {0x99}, {0, 0, 0, 0x00}, {0, 0, 0, 0x01}},
      {"RCF", {0x98}, {0, 0, 0, 0x97}, {0, 0, 0, 0x96}},
      {"RVF", {0x9C}, {0, 0, 0, 0x97}, {0, 0, 0, 0x17}},
      {"RIM", {0x9A}, {0, 0, 0, 0x28}, {0, 0, 0, 0x20}},
      {"SIM", {0x9B}, {0, 0, 0, 0x00}, {0, 0, 0, 0x28}},
  };
  // Set rewrites every register compared here, so the cases do not depend on their order.
  for (const RegisterCase& c : cases) {
    Set(c.before);
    ASSERT_EQ(0, Run(c.code)) << c.what;
    EXPECT_EQ(c.after.a, state.A()) << c.what;
    EXPECT_EQ(c.after.x, state.X()) << c.what;
    EXPECT_EQ(c.after.y, state.Y()) << c.what;
    EXPECT_EQ(c.after.cc, state.CC()) << c.what;
    // PC must advance by exactly the size of the code, so a case has to hold one whole
    // instruction, with no spare bytes and no taken jump.
    EXPECT_EQ(kPc + c.code.size(), state.GetPcValue()) << c.what;
  }
}

TEST_F(TdExecutorTest, AddAndSubOnSpLeaveTheFlagsAlone) {
  state.SetRegister(TdRegSP, 0x03F8, 16);
  // 0x97 has V, H, N, Z and C all set, so an addition or subtraction that updated the flags would
  // clear some of them and show. The sums cross a byte boundary both ways: 0x03F8 plus 0x10 is
  // 0x0408, and minus 9 is 0x03FF.
  Set({0, 0, 0, 0x97});
  Run({0x5B, 0x10});
  EXPECT_EQ(0x0408, state.SP());
  Run({0x52, 0x09});
  EXPECT_EQ(0x03FF, state.SP());
  EXPECT_EQ(0x97, state.CC());
}

// 0xFFFF plus X = 2 is 0x10001. The byte 0x11 at 0x00001 is a decoy that a sum cut to 16 bits
// would load.
TEST_F(TdExecutorTest, IndexedAddressesDoNotWrapAt16Bits) {
  Poke(0x10001, {0x77});
  Poke(0x00001, {0x11});
  Set({0, 0x0002, 0, 0});
  Run({0xD6, 0xFF, 0xFF});  // LD A,(0xFFFF,X)
  EXPECT_EQ(0x77, state.A());
}

struct MemoryCase {
  const char* what;
  std::vector<uint8_t> code;
  uint8_t expectedA;
};

// Every target holds a different byte, so the value in A tells which address was read. Word
// pointers take two bytes and far pointers three, most significant byte first.
TEST_F(TdExecutorTest, PointerModesReadThroughWordAndFarPointers) {
  Poke(0x0012, {0x02, 0x00});        // [0x12] -> 0x0200
  Poke(0x1234, {0x03, 0x00});        // [0x1234] -> 0x0300
  Poke(0x2000, {0x01, 0x23, 0x40});  // [0x2000].e -> 0x012340
  Poke(0x2010, {0x00, 0xFF, 0xFF});  // [0x2010].e -> 0x00FFFF
  Poke(0x0200, {0xA0});
  Poke(0x0205, {0xA1});
  Poke(0x020A, {0xA4});
  Poke(0x0300, {0xA2});
  Poke(0x0305, {0xA3});
  Poke(0x012340, {0xB0});
  Poke(0x012345, {0xB1});
  Poke(0x01234A, {0xB2});
  Poke(0x010004, {0xC4});
  // X and Y differ so that using the wrong index reads another target: through [0x12], X gives
  // 0x0205 and Y gives 0x020A. The loads change neither, so setting them once is enough.
  Set({0, 0x0005, 0x000A, 0});
  const MemoryCase cases[] = {
      {"LD A,[0x12]", {0x92, 0xC6, 0x12}, 0xA0},
      {"LD A,([0x12],X)", {0x92, 0xD6, 0x12}, 0xA1},
      {"LD A,([0x12],Y)", {0x91, 0xD6, 0x12}, 0xA4},
      {"LD A,[0x1234]", {0x72, 0xC6, 0x12, 0x34}, 0xA2},
      {"LD A,([0x1234],X)", {0x72, 0xD6, 0x12, 0x34}, 0xA3},
      {"LDF A,[0x2000]", {0x92, 0xBC, 0x20, 0x00}, 0xB0},
      {"LDF A,([0x2000],X)", {0x92, 0xAF, 0x20, 0x00}, 0xB1},
      {"LDF A,([0x2000],Y)", {0x91, 0xAF, 0x20, 0x00}, 0xB2},
      {"LDF A,(0x012340,X)", {0xAF, 0x01, 0x23, 0x40}, 0xB1},
      {"LDF A,(0x012340,Y)", {0x90, 0xAF, 0x01, 0x23, 0x40}, 0xB2},
      {"LDF A,([0x2010],X) past 0xFFFF", {0x92, 0xAF, 0x20, 0x10}, 0xC4},
  };
  // A is not cleared between cases. Neighbouring cases expect different values, so a load that did
  // nothing is noticed; keep that when adding one. The last case adds 5 to 0x00FFFF and must reach
  // 0x010004.
  for (const MemoryCase& c : cases) {
    Run(c.code);
    EXPECT_EQ(c.expectedA, state.A()) << c.what;
  }
}

// The pointer at 0x0040 leads to 0x0200, where 0x7F becomes 0x80. The result must land there and
// not in the pointer's own bytes.
TEST_F(TdExecutorTest, ReadModifyWriteThroughAPointerWritesTheTarget) {
  Poke(0x0040, {0x02, 0x00});
  Poke(0x0200, {0x7F});
  Run({0x92, 0x3C, 0x40});  // INC [0x40]
  EXPECT_EQ(std::vector<uint8_t>{0x80}, Peek(0x0200, 1));
  // The mask keeps V, N and Z, so this also requires Z to be clear; the other flags are not looked
  // at.
  EXPECT_EQ(0x84, state.CC() & 0x86);  // V and N
}

// The four instructions work on the same byte in turn, 0x00, 0x40, 0x41, 0xC1, 0x81, so their
// order matters. The bit number sits in bits 1 to 3 of the opcode: 0x1C gives 6 and 0x1E gives 7.
TEST_F(TdExecutorTest, BitInstructionsChangeOneBitAndLeaveTheFlags) {
  Poke(0x5000, {0x00});
  // C must be set here because BCCM copies it into the bit. The check at the end shows that it
  // survived all four instructions.
  Set({0, 0, 0, 0x01});
  Run({0x72, 0x1C, 0x50, 0x00});  // BSET 0x5000,#6
  EXPECT_EQ(std::vector<uint8_t>{0x40}, Peek(0x5000, 1));
  Run({0x90, 0x11, 0x50, 0x00});  // BCCM 0x5000,#0 with C = 1
  EXPECT_EQ(std::vector<uint8_t>{0x41}, Peek(0x5000, 1));
  Run({0x90, 0x1E, 0x50, 0x00});  // BCPL 0x5000,#7
  EXPECT_EQ(std::vector<uint8_t>{0xC1}, Peek(0x5000, 1));
  Run({0x72, 0x1D, 0x50, 0x00});  // BRES 0x5000,#6
  EXPECT_EQ(std::vector<uint8_t>{0x81}, Peek(0x5000, 1));
  EXPECT_EQ(0x01, state.CC());
}

// The source comes first in the code bytes although the assembler text names the destination
// first. The immediate form likewise has 0x33 before the address 0x0100.
TEST_F(TdExecutorTest, MovCopiesFromTheSourceToTheDestination) {
  Poke(0x0010, {0x5A});
  Poke(0x1234, {0xA5});
  Run({0x45, 0x10, 0x20});  // MOV 0x20,0x10
  Run({0x55, 0x12, 0x34, 0x56, 0x78});  // MOV 0x5678,0x1234
  Run({0x35, 0x33, 0x01, 0x00});  // MOV 0x0100,#0x33
  EXPECT_EQ(std::vector<uint8_t>{0x5A}, Peek(0x0020, 1));
  EXPECT_EQ(std::vector<uint8_t>{0xA5}, Peek(0x5678, 1));
  EXPECT_EQ(std::vector<uint8_t>{0x33}, Peek(0x0100, 1));
}

// N follows bit 15 of the stored word, so 0xBEEF leaves 0x04.
TEST_F(TdExecutorTest, WordStoresAreMostSignificantByteFirst) {
  Set({0, 0xBEEF, 0, 0});
  Run({0xCF, 0x01, 0x00});  // LDW 0x0100,X
  EXPECT_EQ((std::vector<uint8_t>{0xBE, 0xEF}), Peek(0x0100, 2));
  EXPECT_EQ(0x04, state.CC());
}

TEST_F(TdExecutorTest, CyclesAndLengthComeFromTheTable) {
  // Starting from 1000 shows that cycles are added to the record, giving 1004, 1008 and 1011,
  // while the length is replaced by that of the latest instruction.
  core.Record().cycles = 1000;
  Run({0x42});  // MUL: 4
  EXPECT_EQ(1004u, core.Record().cycles);
  EXPECT_EQ(1u, core.Record().length);
  Run({0x72, 0xC6, 0x12, 0x34});  // LD A,[longptr.w]: 4
  EXPECT_EQ(1008u, core.Record().cycles);
  EXPECT_EQ(4u, core.Record().length);
  Run({0x31, 0x12, 0x34});  // EXG A,longmem: 3
  EXPECT_EQ(1011u, core.Record().cycles);
}

TEST_F(TdExecutorTest, AnUnknownInstructionChangesNothing) {
  Set({1, 2, 3, 0x05});
  // Neither value could result from one of these instructions, so any write to the record would
  // show.
  core.Record() = {500, 77};
  // The last two sequences have a known prefix but no row for the opcode after it. 0x20 alone is
  // JRA, yet 0x72 0x20 must be refused and not run as the unprefixed jump.
  for (std::vector<uint8_t> code : {std::vector<uint8_t>{0x82, 0, 0x80, 0}, {0x8B}, {0x90, 0xCC}, {0x72, 0x20}}) {
    EXPECT_EQ(-1, Run(code));
    EXPECT_EQ(kPc, state.GetPcValue());
    EXPECT_EQ(500u, core.Record().cycles);
    EXPECT_EQ(77u, core.Record().length);
    EXPECT_EQ(1, state.A());
    EXPECT_EQ(0x05, state.CC());
  }
}

// The CPU registers are also visible in memory from 0x7F00. After the two-byte load PC is
// 0x008002, stored in three bytes right after A, and the condition codes are at 0x7F0A.
TEST_F(TdExecutorTest, RegisterResultsReachTheCpuRegisterBlock) {
  Set({0, 0, 0, 0});
  Run({0xA6, 0x42});  // LD A,#0x42
  EXPECT_EQ((std::vector<uint8_t>{0x42, 0x00, 0x80, 0x02}), Peek(0x7F00, 4));  // A, then PC
  EXPECT_EQ(std::vector<uint8_t>{0x00}, Peek(0x7F0A, 1));
}

}  // namespace
