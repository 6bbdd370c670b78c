// The CPU state: the register zone's byte addresses, register writes and their mirror at
// 0x7F00, the compiler's virtual registers, reset, the start address and interrupt entry.
#include "driver/sim/core/TdCoreSeams.h"
#include "driver/sim/core/TdOpCode.h"
#include "driver/sim/core/TdStandaloneCore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const TdLocation Register(uint64_t address) { return {kTdRegisterZone, address}; }
const TdLocation Memory(uint64_t address) { return {kTdMemoryZone, address}; }

std::vector<uint8_t> ReadMemory(TdState& state, uint32_t address, uint32_t count) {
  std::vector<uint8_t> bytes(count);
  state.Memory().Read(address, count, bytes.data(), false);
  return bytes;
}

class TdStateTest : public ::testing::Test {
protected:
  TdStateTest() {
    state.SetRegister(TdRegA, 0x11, 8);
    state.SetRegister(TdRegX, 0x2233, 16);
    state.SetRegister(TdRegY, 0x4455, 16);
    state.SetRegister(TdRegSP, 0x6677, 16);
    state.SetRegister(TdRegPC, 0x8899AA, 24);
    state.SetRegister(TdRegCC, 0x28, 8);
  }

  TdStandaloneCore core;
  TdState& state = core.State();
};

struct RegisterRead {
  uint64_t address;
  uint32_t count;
  std::vector<uint8_t> bytes;  // most significant first; 0xEE: left as it was
};

TEST_F(TdStateTest, RegisterZoneAddressesNameRegistersByAddressAndCount) {
  const RegisterRead cases[] = {
      {0, 1, {0x11}},             {2, 2, {0x22, 0x33}},       {2, 1, {0x22}},
      {3, 1, {0x33}},             {4, 2, {0x44, 0x55}},       {4, 1, {0x44}},
      {5, 1, {0x55}},             {6, 2, {0x66, 0x77}},       {6, 1, {0xEE}},  // SP has no 8-bit form
      {8, 3, {0x88, 0x99, 0xAA}}, {8, 1, {0x88}},             {9, 1, {0x99}},
      {10, 1, {0xAA}},            {12, 1, {0x28}},            {1, 3, {0x88, 0x99, 0xAA}},
      {7, 3, {0x88, 0x99, 0xAA}}, {11, 3, {0x88, 0x99, 0xAA}}, {40, 3, {0x88, 0x99, 0xAA}},
  };
  for (const RegisterRead& c : cases) {
    std::vector<uint8_t> buffer(c.count, 0xEE);
    EXPECT_EQ(0, state.ReadLocation(Register(c.address), c.count, buffer.data())) << c.address;
    EXPECT_EQ(c.bytes, buffer) << "address " << c.address << " count " << c.count;
  }
}

TEST_F(TdStateTest, AnUnsupportedWidthWarnsAndFails) {
  uint8_t buffer[5] = {};
  EXPECT_EQ(-1, state.ReadLocation(Register(0), 5, buffer));
  ASSERT_EQ(1u, core.Services().Warnings().size());
  EXPECT_EQ("Illegal register size encountered when executing.", core.Services().Warnings()[0]);
  EXPECT_EQ(-1, state.WriteRegister(TdRegA, buffer, 32));
  EXPECT_EQ(0x11, state.A());
}

TEST_F(TdStateTest, RegisterZoneWritesKeepTheCallersBufferAndRefreshTheMirror) {
  const uint8_t x[] = {0x12, 0x34};
  EXPECT_EQ(0, state.WriteLocation(Register(2), 2, x));
  EXPECT_EQ(0x1234, state.X());
  EXPECT_EQ(0x12, x[0]);
  EXPECT_EQ((std::vector<uint8_t>{0x12, 0x34}), ReadMemory(state, 0x7F04, 2));

  const uint8_t yl = 0x99;
  state.WriteLocation(Register(5), 1, &yl);
  EXPECT_EQ(0x4499, state.Y());
  EXPECT_EQ(std::vector<uint8_t>{0x99}, ReadMemory(state, 0x7F07, 1));
}

TEST_F(TdStateTest, CcDropsBit6AndPcBytesAreNotWritableAlone) {
  const uint8_t all = 0xFF;
  state.WriteLocation(Register(12), 1, &all);
  EXPECT_EQ(0xBF, state.CC());
  state.WriteLocation(Register(10), 1, &all);  // PCL
  state.WriteLocation(Register(8), 1, &all);   // PCE
  EXPECT_EQ(0x8899AAu, state.GetPcValue());
}

TEST_F(TdStateTest, VirtualRegistersLiveInMemoryOnceTheirBaseSymbolExists) {
  const uint8_t byte = 0x5C;
  state.Memory().Write(0x15, 1, &byte);
  uint8_t buffer[3] = {};
  // Without the symbol register-zone address 25 names the PC.
  state.ReadLocation(Register(25), 3, buffer);
  EXPECT_EQ(0x88, buffer[0]);
  // The symbol is looked up again until it is found.
  core.Services().AddSymbol("VREGS$$Base", {true, Memory(0x10), false});
  buffer[0] = 0;
  state.ReadLocation(Register(25), 1, buffer);
  EXPECT_EQ(0x5C, buffer[0]);
}

TEST_F(TdStateTest, ResetLoadsPcFromTheVectorAndKeepsTheOtherRegisters) {
  // Erased vector area: the never-written fill byte.
  state.Reset();
  EXPECT_EQ(0x9D9D9Du, state.GetPcValue());
  EXPECT_EQ(0x28, state.CC());

  const uint8_t vector[] = {0x82, 0x00, 0x80, 0x07};
  core.Load(0x8000, vector);
  state.SetRegister(TdRegCC, 0x01, 8);
  state.Reset();
  EXPECT_EQ(0x8007u, state.GetPcValue());
  EXPECT_EQ(0x28, state.CC());
  EXPECT_EQ(0x11, state.A());
  EXPECT_EQ(0x2233, state.X());
  EXPECT_EQ(0x4455, state.Y());
  EXPECT_EQ(0x6677, state.SP());
  // The CPU register block: A, PC, X, Y, SP, CC; the bytes after it are untouched.
  EXPECT_EQ((std::vector<uint8_t>{0x11, 0x00, 0x80, 0x07, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x28, 0x9D}),
            ReadMemory(state, 0x7F00, 12));
}

TEST_F(TdStateTest, InitSessionClearsEveryRegister) {
  state.InitSession();
  EXPECT_EQ(0, state.A());
  EXPECT_EQ(0, state.X());
  EXPECT_EQ(0, state.Y());
  EXPECT_EQ(0, state.SP());
  EXPECT_EQ(0u, state.GetPcValue());
  EXPECT_EQ(0, state.CC());
}

struct StartCase {
  const char* text;
  uint32_t pc;
};

TEST_F(TdStateTest, TheStartAddressIsASymbolOrAHexadecimalNumber) {
  core.Services().AddSymbol("__start", {false, Memory(0x8300), false});  // no location
  core.Services().AddSymbol("__start", {true, Memory(0x8400), true});    // flag set
  core.Services().AddSymbol("__start", {true, Memory(0x8500), false});
  const StartCase cases[] = {{"8080", 0x8080}, {"0x8123", 0x8123}, {"8A00 and more", 0x8A00}, {"__start", 0x8500}};
  for (const StartCase& c : cases) {
    core.Services().SetDeviceFileValue("ProgramStartAddress", "Start", c.text);
    state.InitSession();
    state.Reset();
    EXPECT_EQ(c.pc, state.GetPcValue()) << c.text;
  }
  EXPECT_TRUE(core.Services().Warnings().empty());
}

TEST_F(TdStateTest, AnUnusableStartAddressWarnsAndFallsBackToTheVector) {
  const uint8_t vector[] = {0x82, 0x00, 0x81, 0x00};
  core.Load(0x8000, vector);
  core.Services().SetDeviceFileValue("ProgramStartAddress", "Start", "main");
  state.InitSession();
  state.Reset();
  EXPECT_EQ(0x8100u, state.GetPcValue());
  ASSERT_EQ(1u, core.Services().Warnings().size());
  EXPECT_EQ("'ProgramStartAddress' in DDF file has syntax error\nor label is not found: main\n"
            "Using default reset vector = 0x8000.",
            core.Services().Warnings()[0]);
}

TEST_F(TdStateTest, ResetAppliesTheDeviceResetValuesLeastSignificantByteFirst) {
  core.Services().AddResetEntry({"CLK_CKDIVR", 0x50C6, 0x18, 1});
  core.Services().AddResetEntry({"TIM1_ARR", 0x5262, 0xABCD, 2});
  state.Reset();
  EXPECT_EQ(std::vector<uint8_t>{0x18}, ReadMemory(state, 0x50C6, 1));
  EXPECT_EQ((std::vector<uint8_t>{0xCD, 0xAB}), ReadMemory(state, 0x5262, 2));
}

TEST_F(TdStateTest, ResetEmptiesTheTraceProvidersAddressSet) {
  struct Provider : TdTraceAddressSet {
    int clears = 0;
    void ClearAddresses() override { ++clears; }
  } provider;
  state.Reset();
  state.AttachTraceProvider(&provider);
  state.Reset();
  EXPECT_EQ(1, provider.clears);
}

TEST_F(TdStateTest, InterruptEntryPushesTheFrameAndJumpsThroughTheVector) {
  const uint8_t vector[] = {0x82, 0x01, 0x23, 0x45};
  core.Load(0x8008, vector);
  state.SetRegister(TdRegSP, 0x0FFF, 16);
  state.SetRegister(TdRegCC, 0x81, 8);
  uint64_t cycles = 100;
  EXPECT_EQ(0, state.EnterInterrupt(core.ReadWrite(), cycles, 0x8008, 1));
  EXPECT_EQ(0x0FF6, state.SP());
  EXPECT_EQ((std::vector<uint8_t>{0x81, 0x11, 0x22, 0x33, 0x44, 0x55, 0x88, 0x99, 0xAA}),
            ReadMemory(state, 0x0FF7, 9));
  EXPECT_EQ(0x012345u, state.GetPcValue());
  EXPECT_EQ(0x81 | 0x08, state.CC());  // level 1: I0 only
  EXPECT_EQ(109u, cycles);
  // Level 3 sets both interrupt bits, level 0 clears them.
  state.EnterInterrupt(core.ReadWrite(), cycles, 0x8008, 3);
  EXPECT_EQ(0x81 | 0x28, state.CC());
  state.EnterInterrupt(core.ReadWrite(), cycles, 0x8008, 0);
  EXPECT_EQ(0x81, state.CC());
}

TEST_F(TdStateTest, TheFetchReadsFiveBytesWithoutSideEffects) {
  const uint8_t code[] = {0x72, 0x05, 0x50, 0x00, 0xFB, 0x77};
  core.Load(0x8000, code);
  TdOpCode record;
  EXPECT_EQ(0, state.FetchInstruction(Memory(0x8000), record));
  EXPECT_EQ(5u, record.byteCount);
  EXPECT_EQ((std::vector<uint8_t>{0x72, 0x05, 0x50, 0x00, 0xFB, 0x00}),
            std::vector<uint8_t>(record.bytes, record.bytes + 6));
}

}  // namespace
