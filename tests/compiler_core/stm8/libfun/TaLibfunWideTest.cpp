// The expansions of the stack, load and store, block-copy, EEPROM, long-argument and switch
// routines: names and shared instances, the register conventions the code generator relies
// on, and the value effects the tracker applies (through the test machine state).
#include "compiler_core/stm8/libfun/TaLibfun.h"

#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "tests/compiler_core/stm8/libfun/TaLibfunChecks.h"
#include "tests/compiler_core/stm8/model/TaTestContexts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TaLibfun::MemoryForm;

// The state after a call of the routine, with `data` after it.
TaTestState Called(const TaLibfun::Base& routine, const TaTestState& before, const TaOp& data = {}, bool* known = nullptr) {
  const std::unique_ptr<TaInstr> call(TaInstr::CreateLibcall(kLibcall, &routine, data));
  return ApplyTo(*call, before, known);
}

uint64_t Bytes(const TaTestState& state, uint32_t address, uint32_t n) {
  uint64_t value = 0;
  for (uint32_t i = 0; i < n; ++i) value = value << 8 | state.memory.at(address + i);
  return value;
}

uint64_t Reg(const TaTestState& state, uint32_t reg) {
  uint64_t value = 0;
  for (auto [part, offset] : TaTestState::Parts(reg)) {
    if (state.registers.at(part) == TaTestContext::kUnknown) return TaTestContext::kUnknown;
    value |= state.registers.at(part) << offset;
  }
  return value;
}

void SetReg(TaTestState& state, uint32_t reg, uint64_t value) {
  for (auto [part, offset] : TaTestState::Parts(reg))
    state.registers[part] = (value >> offset) & ((uint64_t(1) << TaReg(part).SizeInBits()) - 1);
}

TaTestState Machine() {
  TaTestState state;
  for (uint32_t reg = TaReg::kA; reg <= TaReg::kB15; ++reg) state.registers[reg] = (reg * 37) & 0xFF;
  return state;
}

TEST(TaLibfunStack, PushesAndPopsShareOneInstancePerRegisterAndCheckTheWidth) {
  EXPECT_EQ(&TaLibfun::Push32(kL1), &TaLibfun::Push32(kL1));
  EXPECT_EQ(TaLibfun::Push32(kL1).RoutineName(), "?push_l1");
  EXPECT_EQ(TaLibfun::Push32(kL1).StackDelta(), -4);
  EXPECT_EQ(TaLibfun::Pop24(kE2).RoutineName(), "?pop_e2");
  EXPECT_EQ(TaLibfun::Pop24(kE2).StackDelta(), 3);
  ExpectStop([] { TaLibfun::Push16(kE0); }, "TaLibfun::Push16: bad reg size.");
  ExpectStop([] { TaLibfun::Pop32(kW0); }, "TaLibfun::Pop32: bad reg size.");
  ExpectStop([] { TaLibfun::Push16(TaReg::kX); }, "`anonymous-namespace'::ImplPush::ImplPush: bad reg");
  ExpectStop([] { TaLibfun::Pop16(TaReg::kY); }, "`anonymous-namespace'::ImplPop::ImplPop: bad reg");
}

TEST(TaLibfunStack, APushLeavesTheBytesAboveSpAndThePopTakesThemBack) {
  TaTestState before = Machine();
  SetReg(before, TaReg::kSP, 1000);
  SetReg(before, kW2, 0xBEEF);
  bool known = false;
  TaTestState pushed = Called(TaLibfun::Push16(kW2), before, {}, &known);
  EXPECT_TRUE(known);
  EXPECT_EQ(Bytes(pushed, 999, 2), 0xBEEFu);
  EXPECT_EQ(Reg(pushed, TaReg::kSP), 998u);
  EXPECT_EQ(Reg(pushed, kW2), 0xBEEFu);
  EXPECT_EQ(pushed.registers.at(TaReg::kFlagZ), TaTestContext::kUnknown);
  SetReg(pushed, kW2, 0);
  const TaTestState popped = Called(TaLibfun::Pop16(kW2), pushed);
  EXPECT_EQ(Reg(popped, kW2), 0xBEEFu);
  EXPECT_EQ(Reg(popped, TaReg::kSP), 1000u);
  EXPECT_EQ(Reg(popped, TaReg::kA), Reg(before, TaReg::kA));
}

TEST(TaLibfunStack, EpiloguesPopTheSecondRegisterFirst) {
  const TaLibfun::Base& both = TaLibfun::Epilogue(kL2, kW6);
  EXPECT_EQ(both.RoutineName(), "?epilogue_l2_w6");
  EXPECT_EQ(both.StackDelta(), 6);
  EXPECT_EQ(TaLibfun::Epilogue(kW4, TaReg::kNone).RoutineName(), "?epilogue_w4");
  EXPECT_EQ(TaLibfun::Epilogue(kW4, TaReg::kNone).StackDelta(), 2);
  EXPECT_EQ(&TaLibfun::Epilogue(kL2, kL3), &TaLibfun::Epilogue(kL2, kL3));
  TaTestState before = Machine();
  SetReg(before, TaReg::kSP, 2000);
  for (uint8_t i = 0; i < 6; ++i) before.memory[2001 + i] = uint8_t(0x10 + i);
  const TaTestState after = Called(both, before);
  EXPECT_EQ(Reg(after, kW6), 0x1011u);
  EXPECT_EQ(Reg(after, kL2), 0x12131415u);
  EXPECT_EQ(Reg(after, TaReg::kSP), 2006u);
  SmallBitSet used(TaReg::kCount), defined(TaReg::kCount);
  both.UseDef(used, defined);
  EXPECT_EQ(Members(used), (std::vector<uint32_t>{TaReg::kSP}));
  EXPECT_TRUE(defined.Contains(kL2) && defined.Contains(kW6) && !defined.Contains(TaReg::kA));
}

TEST(TaLibfunLoad, NamesFormsAndRegisterChecks) {
  EXPECT_EQ(TaLibfun::Load24(kE1, MemoryForm::kAtX).RoutineName(), "?load24_e1_0x");
  EXPECT_EQ(TaLibfun::Load24(kE0, MemoryForm::kAtX).RoutineName(), "?load24_e0_0x");
  EXPECT_EQ(TaLibfun::Store24(kE1, MemoryForm::kSpPlusA).RoutineName(), "?load24_asp_e1");
  EXPECT_EQ(TaLibfun::Load32(kL2, MemoryForm::kSpPlusByte).RoutineName(), "?load32_l2_dbsp");
  EXPECT_EQ(TaLibfun::Store32(kL2, MemoryForm::kSpPlusX).RoutineName(), "?load32_xsp_l2");
  EXPECT_EQ(TaLibfun::Load32(kL2, MemoryForm::kSpPlusByte).InlineDataBits(), 8u);
  EXPECT_EQ(TaLibfun::Load32(kL2, MemoryForm::kSpPlusX).InlineDataBits(), 0u);
  EXPECT_EQ(&TaLibfun::Load32(kL2, MemoryForm::kAtX), &TaLibfun::Load32(kL2, MemoryForm::kAtX));
  EXPECT_TRUE(TaLibfun::Load32(kL2, MemoryForm::kAtX).ReadsMemory());
  EXPECT_TRUE(TaLibfun::Store32(kL2, MemoryForm::kAtX).WritesMemory());
  EXPECT_FALSE(TaLibfun::Store32(kL2, MemoryForm::kAtX).ReadsMemory());
  ExpectStop([] { TaLibfun::Load24(kL0, MemoryForm::kAtX); }, "`anonymous-namespace'::ImplLoad24_V_0X::ImplLoad24_V_0X: bad reg");
  ExpectStop([] { TaLibfun::Store32(kW0, MemoryForm::kSpPlusByte); },
             "`anonymous-namespace'::ImplLoad32_DBSP_V::ImplLoad32_DBSP_V: bad reg");
  ExpectStop([] { TaLibfun::Load32(TaReg::kX, MemoryForm::kSpPlusX); }, "ImplLoad32_V_XSP: bad reg");
  ExpectStop([] { TaLibfun::Load24(kE0, MemoryForm::kSpPlusByte); }, "TaLibfun::Load24: no dbsp form.");
  ExpectStop([] { TaLibfun::Store32(kL0, MemoryForm::kSpPlusA); }, "TaLibfun::Store32: no asp form.");
}

TEST(TaLibfunLoad, AddressesAreTwentyFourBitsAndOnlyTheTableRegistersChange) {
  TaTestState before = Machine();
  SetReg(before, TaReg::kSP, 65520);
  SetReg(before, TaReg::kA, 32);
  before.memory[65552] = 0xAB;
  before.memory[65553] = 0xCD;
  before.memory[65554] = 0xEF;
  TaTestState after = Called(TaLibfun::Load24(kE2, MemoryForm::kSpPlusA), before);
  EXPECT_EQ(Reg(after, kE2), 0xABCDEFu) << "no wrap at 16 bits";
  EXPECT_EQ(Reg(after, TaReg::kA), 32u);
  EXPECT_EQ(Reg(after, TaReg::kX), TaTestContext::kUnknown);

  SetReg(before, TaReg::kSP, 1000);
  for (uint8_t i = 0; i < 4; ++i) before.memory[1007 + i] = uint8_t(0xA0 + i);
  after = Called(TaLibfun::Load32(kL1, MemoryForm::kSpPlusByte), before, TaOp::MakeImm(8, 7));
  EXPECT_EQ(Reg(after, kL1), 0xA0A1A2A3u);
  EXPECT_EQ(Reg(after, TaReg::kSP), 1000u);
  EXPECT_EQ(Reg(after, TaReg::kA), TaTestContext::kUnknown);
  EXPECT_EQ(Reg(after, TaReg::kX), TaTestContext::kUnknown);

  SetReg(before, TaReg::kX, 0x300);
  SetReg(before, kL0, 0x01020304);
  after = Called(TaLibfun::Store32(kL0, MemoryForm::kAtX), before);
  EXPECT_EQ(Bytes(after, 0x300, 4), 0x01020304u);
  EXPECT_EQ(Reg(after, kL0), 0x01020304u);
  EXPECT_EQ(Reg(after, TaReg::kX), 0x300u);
  after = Called(TaLibfun::Load32(kL3, MemoryForm::kAtX), after);
  EXPECT_EQ(Reg(after, kL3), 0x01020304u);
  EXPECT_EQ(Reg(after, TaReg::kX), 0x300u);
}

TEST(TaLibfunBlock, TheSixteenBitCopiesMoveKnownBytesAndLeaveTheirRegisters) {
  TaTestState before = Machine();
  SetReg(before, TaReg::kX, 0x200);
  SetReg(before, TaReg::kY, 0x100);
  SetReg(before, TaReg::kA, 3);
  for (uint8_t i = 0; i < 4; ++i) before.memory[0x100 + i] = uint8_t(0x70 + i);
  before.memory[0x203] = 0x55;
  TaTestState after = Called(TaLibfun::Move1616Small(), before);
  EXPECT_EQ(Bytes(after, 0x200, 4), 0x70717255u) << "three bytes and no more";
  EXPECT_EQ(Reg(after, TaReg::kX), 0x103u);
  EXPECT_EQ(Reg(after, TaReg::kY), 0x203u);
  EXPECT_EQ(Reg(after, TaReg::kA), 0u);
  EXPECT_FALSE(after.memoryUnknown);

  // The count the caller pushed, at SP + 1.
  SetReg(before, TaReg::kSP, 0x17F0);
  before.memory[0x17F1] = 0x00;
  before.memory[0x17F2] = 0x02;
  after = Called(TaLibfun::Move1616(), before);
  EXPECT_EQ(Bytes(after, 0x200, 2), 0x7071u);
  EXPECT_EQ(after.memory.count(0x202), 0u);
  EXPECT_EQ(Reg(after, TaReg::kY), 0x202u);
  EXPECT_EQ(Reg(after, TaReg::kX), 2u);
  EXPECT_EQ(Reg(after, kW0), 0x100u);
  EXPECT_EQ(TaLibfun::Move1616().StackDelta(), 0);

  before.registers[TaReg::kA] = TaTestContext::kUnknown;
  after = Called(TaLibfun::Move1616Small(), before);
  EXPECT_TRUE(after.memoryUnknown) << "an unknown count forgets memory";
}

TEST(TaLibfunBlock, ConventionsOfTheCopiesWritersLongArgumentsAndSwitches) {
  struct Case {
    const TaLibfun::Base* routine;
    const char* name;
    std::vector<uint32_t> used;
    bool sideEffect, reads, writes;
  };
  const Case cases[] = {
      {&TaLibfun::Move1624(), "?move1624_v_x_e0_y", {TaReg::kXL, TaReg::kXH, TaReg::kYL, TaReg::kYH}, false, true, true},
      {&TaLibfun::Move2424(), "?move2424_v_e0_e1_x", {TaReg::kXL, TaReg::kXH}, false, true, true},
      {&TaLibfun::EepromWrite8(), "__eeprom_write_8", {TaReg::kA, TaReg::kXL, TaReg::kXH}, true, false, true},
      {&TaLibfun::EepromWriteMany(), "__eeprom_write_many", {TaReg::kXL, TaReg::kXH, TaReg::kYL, TaReg::kYH}, false,
       true, true},
      {&TaLibfun::Switch8Lookup(), "?switch8vlt_0x_a_0x", {TaReg::kA, TaReg::kXL, TaReg::kXH}, true, false, false},
      {&TaLibfun::Switch16Lookup(), "?switch16vlt_0x_x_0y", {TaReg::kXL, TaReg::kXH, TaReg::kYL, TaReg::kYH}, true,
       false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.routine->RoutineName(), c.name);
    SmallBitSet used(TaReg::kCount), defined(TaReg::kCount);
    EXPECT_TRUE(c.routine->UseDef(used, defined));
    TaReg::ReduceToLeaves(used);
    for (uint32_t reg : c.used) EXPECT_TRUE(used.Contains(reg)) << c.name << " " << TaReg(reg).Name();
    EXPECT_TRUE(defined.Contains(TaReg::kFlagC)) << c.name;
    EXPECT_EQ(c.routine->HasSideEffect(), c.sideEffect) << c.name;
    EXPECT_EQ(c.routine->ReadsMemory(), c.reads) << c.name;
    EXPECT_EQ(c.routine->WritesMemory(), c.writes) << c.name;
  }
  SmallBitSet used(TaReg::kCount), defined(TaReg::kCount);
  TaLibfun::Switch16Lookup().UseDef(used, defined);
  EXPECT_TRUE(defined.Contains(kW0));
  bool known = true;
  Called(TaLibfun::EepromWrite8(), Machine(), {}, &known);
  EXPECT_FALSE(known) << "the writers are not modelled";
}

TEST(TaLibfunLongArg, OneInstancePerSizeAndTheKeptByteOnlyWhenCalledFar) {
  TaSetCodeModel(0);
  EXPECT_EQ(&TaLibfun::LongArg16(7), &TaLibfun::LongArg16(7));
  EXPECT_NE(&TaLibfun::LongArg16(7), &TaLibfun::LongArg16(8));
  EXPECT_EQ(TaLibfun::LongArg16(7).StackDelta(), -7);
  EXPECT_EQ(TaLibfun::LongArg24(255).RoutineName(), "?longfarg24_v_e0_x");
  const auto defines = [](const TaLibfun::Base& routine, uint32_t reg) {
    SmallBitSet used(TaReg::kCount), defined(TaReg::kCount);
    routine.UseDef(used, defined);
    return defined.Contains(reg);
  };
  const auto definesB2 = [&](const TaLibfun::Base& routine) { return defines(routine, TaReg::kB0 + 2); };
  EXPECT_FALSE(definesB2(TaLibfun::LongArg16(7)));
  EXPECT_FALSE(definesB2(TaLibfun::LongArg16Small(7)));
  // A far function of the small code model calls the far flavour, which keeps a byte in ?b2.
  TaTargetSettings far(nullptr, nullptr, {.far = true});
  TaTargetSettings::Install(&far);
  EXPECT_TRUE(definesB2(TaLibfun::LongArg16(7)));
  TaTargetSettings::Uninstall();
  TaSetCodeModel(2);
  EXPECT_TRUE(definesB2(TaLibfun::LongArg16Small(7)));
  // The 24-bit form's far flavour keeps it in ?b0, beside ?e0.
  EXPECT_FALSE(definesB2(TaLibfun::LongArg24(7)));
  EXPECT_TRUE(defines(TaLibfun::LongArg24(7), TaReg::kB0));
  TaSetCodeModel(0);
  EXPECT_FALSE(defines(TaLibfun::LongArg24(7), TaReg::kB0));
  TaSetCodeModel(1);
}

}  // namespace
