// A near long updated in place through the generated table: what the store tells the allocator,
// and its code run on the simulator core for a constant address, a pointer in a register, an
// 8-bit pointer and frame slots near and beyond 8-bit offsets, adding a ?l register or a
// constant: memory holds the host's sum afterwards.
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Lines = std::vector<std::string>;

class TaNearUpdateRulesTest : public TaRuleFixture {
protected:
  CgCvm* Store() { return Keep(maker.MakeLoad(Long(), Const(PointerInto(5), 0x40), PointerInto(5), CgAccessRef())); }
};

TEST_F(TaNearUpdateRulesTest, TheIndexCopiesTheAddressWhileTheAddendLives) {
  EXPECT_EQ(Allocate(754, 2), (Lines{"new_regvar_C01(4, 1) n1", "new_regvar_C01(9, 0) n2", "defines_C01(n2, f, 2)",
                                    "activate_C01(n2)", "add_pref_C01(n2, 7, 1)", "release_C01(f)", "release_C01(n2)",
                                    "release_C01(n1)", "release_C01(s)", "result null"}));
}

TEST_F(TaNearUpdateRulesTest, TheLongInMemoryGetsTheAddendAsTheHostAdds) {
  const TaOp y = R(TaReg::kY);
  struct Case {
    int32_t action;
    TaOp address;  // where the long's address is
    uint32_t at;   // the long's address in the run (SP is 0x1000)
    uint32_t index;
    bool constant;  // else the addend is in ?l2
  } cases[] = {
      {754, TaOp::MakeImm(16, 0x40), 0x40, TaReg::kX, false},
      {754, TaOp::MakeImm(8, 0x40), 0x40, TaReg::kY, true},
      {754, y, 0x40, TaReg::kX, false},
      {754, kOpA, 0x40, TaReg::kY, true},  // an 8-bit pointer
      {754, kOpX, 0x40, TaReg::kX, false},
      // Frame slots at SP + 1 + offset, in reach of 8-bit offsets and beyond.
      {758, Frame(0x3F), 0x1040, TaReg::kX, false},
      {758, Frame(251), 0x10FC, TaReg::kY, true},  // the last byte at (255,SP)
      {758, Frame(252), 0x10FD, TaReg::kY, true},  // the last byte beyond
      {758, Frame(0x13F), 0x1140, TaReg::kX, false},
  };
  std::mt19937 random(754);
  for (const Case& c : cases) {
    for (int pair = 0; pair < 200; ++pair) {
      const uint32_t before = pair < 4 ? 0xFFFFFFFFu >> (8 * pair) : uint32_t(random());
      const uint32_t addend = pair < 4 ? 1 : uint32_t(random());
      Emit(c.action, c.address, c.constant ? TaOp::MakeImm(32, addend) : kOpL2, {kRegA, Regal(c.index)}, Store());
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}};
      if (!c.address.IsImm() && !c.address.IsPlus()) TaPutRegister(start, c.address, c.at);
      for (uint32_t i = 0; i < 4; ++i) {
        start.memory[c.at + i] = uint8_t(before >> (24 - 8 * i));
        if (!c.constant) start.memory[8 + i] = uint8_t(addend >> (24 - 8 * i));
      }
      const TaProbeOutcome run = TaProbeRun(RunText(), start);
      ASSERT_EQ(run.error, "") << RunText();
      uint32_t after = 0, kept = 0;
      for (uint32_t i = 0; i < 4; ++i) {
        after = after << 8 | run.Byte(c.at + i);
        kept = kept << 8 | run.Byte(8 + i);
      }
      ASSERT_EQ(after, before + addend) << before << " + " << addend << "\n" << RunText();
      if (!c.constant) { EXPECT_EQ(kept, addend) << "the addend's register keeps its value"; }
      EXPECT_EQ(run.sp, 0x1000u);
    }
  }
}

}  // namespace
