// The executor's jumps, calls, returns, TRAP and IRET, stack operations, bit-test branches
// and low power: where PC goes, what the stack holds and the cycles charged.
#include "driver/sim/core/TdCoreSeams.h"
#include "driver/sim/core/TdStandaloneCore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordingInterrupts : TdInterruptApi {
  std::vector<std::pair<uint64_t, bool>> returns;
  void ReturnFromInterrupt(uint64_t cycle, bool log) override { returns.emplace_back(cycle, log); }
};

class TdControlFlowTest : public ::testing::Test {
protected:
  // Runs the code at `pc` and gives the cycles charged.
  uint64_t Run(const std::vector<uint8_t>& code, uint32_t pc) {
    core.Load(pc, code);
    state.SetPc(pc);
    uint64_t before = core.Record().cycles;
    EXPECT_EQ(0, core.Step());
    return core.Record().cycles - before;
  }
  std::vector<uint8_t> Peek(uint32_t address, uint32_t count) {
    std::vector<uint8_t> bytes(count);
    state.Memory().Read(address, count, bytes.data(), false);
    return bytes;
  }

  RecordingInterrupts interrupts;
  TdStandaloneCore core{&interrupts};
  TdState& state = core.State();
};

struct JumpCase {
  std::vector<uint8_t> code;
  uint8_t cc;
  bool taken;
};

TEST_F(TdControlFlowTest, ConditionalJumpsTestTheirFlagsAndChargeOneOrTwoCycles) {
  const uint8_t V = 0x80, I1 = 0x20, H = 0x10, I0 = 0x08, N = 0x04, Z = 0x02, C = 0x01;
  const JumpCase cases[] = {
      {{0x26, 0xFE}, 0, true},        {{0x26, 0xFE}, Z, false},      // JRNE
      {{0x27, 0x10}, Z, true},        {{0x27, 0x10}, 0, false},      // JREQ
      {{0x25, 0x10}, C, true},        {{0x24, 0x10}, C, false},      // JRC, JRNC
      {{0x2B, 0x10}, N, true},        {{0x2A, 0x10}, N, false},      // JRMI, JRPL
      {{0x29, 0x10}, V, true},        {{0x28, 0x10}, V, false},      // JRV, JRNV
      {{0x90, 0x29, 0x10}, H, true},  {{0x90, 0x28, 0x10}, H, false},  // JRH, JRNH
      {{0x90, 0x2D, 0x10}, I0, true}, {{0x90, 0x2D, 0x10}, I0 | I1, true},
      {{0x90, 0x2D, 0x10}, I1, false}, {{0x90, 0x2C, 0x10}, I1, true},  // JRM, JRNM
      {{0x2E, 0x10}, N | V, true},    {{0x2E, 0x10}, N, false},      // JRSGE
      {{0x2F, 0x10}, V, true},        {{0x2F, 0x10}, 0, false},      // JRSLT
      {{0x2C, 0x10}, 0, true},        {{0x2C, 0x10}, Z, false},      // JRSGT
      {{0x2D, 0x10}, Z, true},        {{0x2D, 0x10}, N | V, false},  // JRSLE
      {{0x22, 0x10}, 0, true},        {{0x22, 0x10}, C, false},      // JRUGT
      {{0x23, 0x10}, Z, true},        {{0x23, 0x10}, 0, false},      // JRULE
      // The interrupt line is modelled low: JRIL always jumps, JRIH never.
      {{0x90, 0x2E, 0x10}, 0xBF, true}, {{0x90, 0x2F, 0x10}, 0xBF, false},
  };
  const uint32_t pc = 0x8100;
  for (const JumpCase& c : cases) {
    state.SetRegister(TdRegCC, c.cc, 8);
    uint64_t cycles = Run(c.code, pc);
    const uint32_t next = pc + uint32_t(c.code.size());
    const uint32_t target = next + int8_t(c.code.back());
    SCOPED_TRACE(testing::Message() << std::hex << int(c.code[0]) << " " << int(c.code[1]) << " cc " << int(c.cc));
    EXPECT_EQ(c.taken ? target : next, state.GetPcValue());
    EXPECT_EQ(c.taken ? 2u : 1u, cycles);
  }
}

TEST_F(TdControlFlowTest, UnconditionalRelativeJumps) {
  EXPECT_EQ(2u, Run({0x20, 0xFE}, 0x8000));  // JRA to itself
  EXPECT_EQ(0x8000u, state.GetPcValue());
  EXPECT_EQ(1u, Run({0x21, 0x40}, 0x8000));  // JRF never jumps
  EXPECT_EQ(0x8002u, state.GetPcValue());
}

TEST_F(TdControlFlowTest, AbsoluteJumpsKeepTheExtendedPcByte) {
  state.SetRegister(TdRegX, 0x1234, 16);
  EXPECT_EQ(2u, Run({0xFC}, 0x018000));  // JP (X)
  EXPECT_EQ(0x011234u, state.GetPcValue());
  Run({0xCC, 0x45, 0x67}, 0x018000);  // JP longmem
  EXPECT_EQ(0x014567u, state.GetPcValue());
  core.Load(0x0040, std::vector<uint8_t>{0x9A, 0xBC});
  EXPECT_EQ(5u, Run({0x92, 0xCC, 0x40}, 0x018000));  // JP [0x40]
  EXPECT_EQ(0x019ABCu, state.GetPcValue());
  Run({0xAC, 0x02, 0x80, 0x00}, 0x018000);  // JPF 0x028000
  EXPECT_EQ(0x028000u, state.GetPcValue());
  core.Load(0x0050, std::vector<uint8_t>{0x03, 0x00, 0x10});
  EXPECT_EQ(6u, Run({0x92, 0xAC, 0x00, 0x50}, 0x8000));  // JPF [0x50]
  EXPECT_EQ(0x030010u, state.GetPcValue());
}

TEST_F(TdControlFlowTest, CallsPushTheReturnAddressMostSignificantByteFirst) {
  state.SetRegister(TdRegSP, 0x03FF, 16);
  EXPECT_EQ(4u, Run({0xCD, 0x90, 0x00}, 0x8010));  // CALL 0x9000
  EXPECT_EQ(0x03FD, state.SP());
  EXPECT_EQ((std::vector<uint8_t>{0x80, 0x13}), Peek(0x03FE, 2));
  EXPECT_EQ(0x9000u, state.GetPcValue());

  state.SetRegister(TdRegSP, 0x03FF, 16);
  EXPECT_EQ(5u, Run({0x8D, 0x01, 0x20, 0x00}, 0x8010));  // CALLF 0x012000
  EXPECT_EQ(0x03FC, state.SP());
  EXPECT_EQ((std::vector<uint8_t>{0x00, 0x80, 0x14}), Peek(0x03FD, 3));
  EXPECT_EQ(0x012000u, state.GetPcValue());

  state.SetRegister(TdRegSP, 0x03FF, 16);
  EXPECT_EQ(4u, Run({0xAD, 0xF0}, 0x8010));  // CALLR .-0x0E
  EXPECT_EQ((std::vector<uint8_t>{0x80, 0x12}), Peek(0x03FE, 2));
  EXPECT_EQ(0x8002u, state.GetPcValue());
}

TEST_F(TdControlFlowTest, ReturnsPopWhatCallsPushed) {
  core.Load(0x03FE, std::vector<uint8_t>{0x80, 0x13});
  state.SetRegister(TdRegSP, 0x03FD, 16);
  EXPECT_EQ(4u, Run({0x81}, 0x012345));  // RET keeps PCE
  EXPECT_EQ(0x018013u, state.GetPcValue());
  EXPECT_EQ(0x03FF, state.SP());

  core.Load(0x03FD, std::vector<uint8_t>{0x02, 0x34, 0x56});
  state.SetRegister(TdRegSP, 0x03FC, 16);
  EXPECT_EQ(5u, Run({0x87}, 0x8000));  // RETF
  EXPECT_EQ(0x023456u, state.GetPcValue());
  EXPECT_EQ(0x03FF, state.SP());
}

TEST_F(TdControlFlowTest, TrapEntersAtLevelThreeAndIretRestoresTheFrame) {
  core.Load(0x8004, std::vector<uint8_t>{0x82, 0x00, 0x90, 0x00});
  state.SetRegister(TdRegSP, 0x03FF, 16);
  state.SetRegister(TdRegA, 0xAA, 8);
  state.SetRegister(TdRegX, 0x1122, 16);
  state.SetRegister(TdRegY, 0x3344, 16);
  state.SetRegister(TdRegCC, 0x00, 8);
  core.Record().cycles = 50;
  EXPECT_EQ(9u, Run({0x83}, 0x8123));
  EXPECT_EQ(0x9000u, state.GetPcValue());
  EXPECT_EQ(0x28, state.CC());
  EXPECT_EQ(0x03F6, state.SP());
  // CC, A, X, Y and the address after the TRAP.
  EXPECT_EQ((std::vector<uint8_t>{0x00, 0xAA, 0x11, 0x22, 0x33, 0x44, 0x00, 0x81, 0x24}), Peek(0x03F7, 9));

  state.SetRegister(TdRegA, 0, 8);
  state.SetRegister(TdRegX, 0, 16);
  state.SetRegister(TdRegY, 0, 16);
  EXPECT_EQ(11u, Run({0x80}, 0x9000));  // IRET
  EXPECT_EQ(0x8124u, state.GetPcValue());
  EXPECT_EQ(0x00, state.CC());
  EXPECT_EQ(0xAA, state.A());
  EXPECT_EQ(0x1122, state.X());
  EXPECT_EQ(0x3344, state.Y());
  EXPECT_EQ(0x03FF, state.SP());
  // The handler hears of the return with the counter from before IRET's cycles.
  ASSERT_EQ(1u, interrupts.returns.size());
  EXPECT_EQ(59u, interrupts.returns[0].first);
  EXPECT_TRUE(interrupts.returns[0].second);
}

TEST(TdControlFlow, IretWithoutAnInterruptHandlerFailsLoudly) {
  TdStandaloneCore core;
  core.Load(0x8000, std::vector<uint8_t>{0x80});
  core.State().SetPc(0x8000);
  EXPECT_THROW(core.Step(), std::logic_error);
}

TEST_F(TdControlFlowTest, BitTestBranchesCopyTheBitToCarry) {
  core.Load(0x5000, std::vector<uint8_t>{0x04});
  state.SetRegister(TdRegCC, 0x00, 8);
  EXPECT_EQ(3u, Run({0x72, 0x04, 0x50, 0x00, 0xFB}, 0x8000));  // BTJT 0x5000,#2,. taken
  EXPECT_EQ(0x8000u, state.GetPcValue());
  EXPECT_EQ(0x01, state.CC());
  EXPECT_EQ(5u, core.Record().length);

  EXPECT_EQ(2u, Run({0x72, 0x05, 0x50, 0x00, 0xFB}, 0x8000));  // BTJF on the same set bit
  EXPECT_EQ(0x8005u, state.GetPcValue());
  EXPECT_EQ(0x01, state.CC());

  // Backward further than the instruction's length, and a clear bit.
  EXPECT_EQ(3u, Run({0x72, 0x03, 0x50, 0x00, 0xF0}, 0x8100));  // BTJF 0x5000,#1 taken
  EXPECT_EQ(0x80F5u, state.GetPcValue());
  EXPECT_EQ(0x00, state.CC());
  EXPECT_EQ(5u, core.Record().length);
}

TEST_F(TdControlFlowTest, StackOperations) {
  state.SetRegister(TdRegSP, 0x0000, 16);
  state.SetRegister(TdRegA, 0x5A, 8);
  EXPECT_EQ(1u, Run({0x88}, 0x8000));  // PUSH A with SP = 0: the byte lands at 0x10000
  EXPECT_EQ(0xFFFF, state.SP());
  EXPECT_EQ(std::vector<uint8_t>{0x5A}, Peek(0x10000, 1));

  state.SetRegister(TdRegSP, 0x0400, 16);
  state.SetRegister(TdRegX, 0xBEEF, 16);
  EXPECT_EQ(2u, Run({0x89}, 0x8000));  // PUSHW X
  EXPECT_EQ((std::vector<uint8_t>{0xBE, 0xEF}), Peek(0x03FF, 2));
  EXPECT_EQ(2u, Run({0x90, 0x85}, 0x8000));  // POPW Y
  EXPECT_EQ(0xBEEF, state.Y());
  EXPECT_EQ(0x0400, state.SP());

  Run({0x4B, 0xFF}, 0x8000);  // PUSH #0xFF
  Run({0x86}, 0x8000);        // POP CC drops bit 6
  EXPECT_EQ(0xBF, state.CC());
  Run({0x3B, 0x12, 0x34}, 0x8000);  // PUSH 0x1234
  Run({0x32, 0x00, 0x20}, 0x8000);  // POP 0x0020
  EXPECT_EQ(Peek(0x1234, 1), Peek(0x0020, 1));
  EXPECT_EQ(0x0400, state.SP());
  EXPECT_EQ(0x8003u, state.GetPcValue());
}

TEST_F(TdControlFlowTest, LowPowerChargesOnceAndStaysUntilPcMoves) {
  state.SetRegister(TdRegCC, 0x28, 8);
  EXPECT_EQ(10u, Run({0x8E}, 0x8000));  // HALT
  EXPECT_EQ(0x8000u, state.GetPcValue());
  EXPECT_EQ(0x20, state.CC());  // level 0: I1 set, I0 clear
  EXPECT_TRUE(core.Executor().InLowPower());
  EXPECT_EQ(0u, Run({0x8E}, 0x8000));
  EXPECT_EQ(0x8000u, state.GetPcValue());
  EXPECT_EQ(1u, core.Record().length);
  // An interrupt entry moves PC; the first instruction there ends low power.
  EXPECT_EQ(1u, Run({0x9D}, 0x9000));
  EXPECT_FALSE(core.Executor().InLowPower());

  state.SetRegister(TdRegCC, 0x28, 8);
  EXPECT_EQ(1u, Run({0x72, 0x8F}, 0x8000));  // WFE leaves CC alone
  EXPECT_EQ(0x28, state.CC());
  EXPECT_EQ(0u, Run({0x8F}, 0x8000));  // a WFI found while in low power does nothing either
  EXPECT_EQ(0x28, state.CC());
}

}  // namespace
