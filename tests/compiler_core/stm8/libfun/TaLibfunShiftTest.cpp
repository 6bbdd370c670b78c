// The shift routine expansions: names by kind and count, one instance per routine, the
// registers each reads and changes, and the stop for a count the library has no routine for.
#include "compiler_core/stm8/libfun/TaLibfun.h"

#include "compiler_core/stm8/model/TaReg.h"
#include "tests/compiler_core/stm8/libfun/TaLibfunChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using TaLibfun::ShiftKind;

TEST(TaLibfunShiftTest, NamesCountsAndInstances) {
  EXPECT_EQ(TaLibfun::ShiftConstant16(ShiftKind::kRightLogic, 9).RoutineName(), "?srl16_x_x_9");
  EXPECT_EQ(&TaLibfun::ShiftConstant16(ShiftKind::kRightLogic, 9), &TaLibfun::ShiftConstant16(ShiftKind::kRightLogic, 9));
  EXPECT_NE(&TaLibfun::ShiftConstant16(ShiftKind::kRightLogic, 9), &TaLibfun::ShiftConstant16(ShiftKind::kLeft, 9));
  for (int32_t count : {4, 5, 6, 7})
    EXPECT_EQ(TaLibfun::ShiftConstant8(ShiftKind::kRightArith, count).RoutineName(), "?sra8_a_a_" + std::to_string(count));
  EXPECT_EQ(TaLibfun::ShiftVariable8(ShiftKind::kRightArith).RoutineName(), "?sra8_a_a_b0");
  EXPECT_EQ(TaLibfun::ShiftVariable16(ShiftKind::kLeft).RoutineName(), "?sll16_x_x_a");
  EXPECT_EQ(TaLibfun::ShiftMemory32(ShiftKind::kRightLogic).RoutineName(), "?srl32_0x_0x_a");
  EXPECT_EQ(TaLibfun::ShiftL0ByA(ShiftKind::kRightArith).RoutineName(), "?sra32_l0_l0_a");
  EXPECT_EQ(TaLibfun::ShiftL0ByByte(ShiftKind::kLeft).RoutineName(), "?sll32_l0_l0_db");
  EXPECT_EQ(TaLibfun::ShiftL0ByByte(ShiftKind::kLeft).InlineDataBits(), 8u);
  EXPECT_EQ(TaLibfun::ShiftL0ByA(ShiftKind::kLeft).InlineDataBits(), 0u);
}

TEST(TaLibfunShiftTest, CountsWithoutARoutineStop) {
  const struct {
    ShiftKind kind;
    bool wide;
    int32_t count;
    const char* text;
  } cases[] = {
      {ShiftKind::kLeft, false, 4, "`anonymous-namespace'::ImplSll8_A_A_K::ImplSll8_A_A_K: bad count"},
      {ShiftKind::kLeft, false, 7, "`anonymous-namespace'::ImplSll8_A_A_K::ImplSll8_A_A_K: bad count"},
      {ShiftKind::kRightLogic, false, 7, "`anonymous-namespace'::ImplSrl8_A_A_K::ImplSrl8_A_A_K: bad count"},
      {ShiftKind::kRightArith, false, 8, "`anonymous-namespace'::ImplSra8_A_A_K::ImplSra8_A_A_K: bad count"},
      {ShiftKind::kLeft, true, 3, "`anonymous-namespace'::ImplSll16_X_X_K::ImplSll16_X_X_K: bad count"},
      {ShiftKind::kLeft, true, 16, "`anonymous-namespace'::ImplSll16_X_X_K::ImplSll16_X_X_K: bad count"},
      {ShiftKind::kRightArith, true, 0, "`anonymous-namespace'::ImplSra16_X_X_K::ImplSra16_X_X_K: bad count"},
  };
  for (const auto& c : cases) {
    ExpectStop([&] { (void)(c.wide ? TaLibfun::ShiftConstant16 : TaLibfun::ShiftConstant8)(c.kind, c.count); },
               c.text);
  }
  // A refused count leaves nothing behind that a later request could return.
  ExpectStop([] { (void)TaLibfun::ShiftConstant8(ShiftKind::kLeft, 4); }, "bad count");
}

TEST(TaLibfunShiftTest, RegistersReadAndChanged) {
  const std::vector<uint32_t> flags = {TaReg::kFlagC, TaReg::kFlagZ, TaReg::kFlagN, TaReg::kFlagV};
  const auto sets = [](const TaLibfun::Base& routine) {
    SmallBitSet used, defined;
    EXPECT_TRUE(routine.UseDef(used, defined));
    return std::pair(Members(used), Members(defined));
  };
  const auto with = [&](std::vector<uint32_t> regs) {
    regs.insert(regs.end(), flags.begin(), flags.end());
    std::sort(regs.begin(), regs.end());
    return regs;
  };
  EXPECT_EQ(sets(TaLibfun::ShiftConstant16(ShiftKind::kLeft, 12)),
            std::pair(std::vector<uint32_t>{TaReg::kX}, with({TaReg::kX})));
  EXPECT_EQ(sets(TaLibfun::ShiftVariable8(ShiftKind::kLeft)),
            std::pair(std::vector<uint32_t>{TaReg::kA, TaReg::kB0}, with({TaReg::kA, TaReg::kB0})));
  EXPECT_EQ(sets(TaLibfun::ShiftL0ByByte(ShiftKind::kRightLogic)),
            std::pair(std::vector<uint32_t>{TaReg::kL0}, with({TaReg::kA, TaReg::kX, TaReg::kL0})));
  const TaLibfun::Base& memory = TaLibfun::ShiftMemory32(ShiftKind::kLeft);
  EXPECT_EQ(sets(memory), std::pair(std::vector<uint32_t>{TaReg::kA, TaReg::kX}, with({TaReg::kA})));
  EXPECT_TRUE(memory.ReadsMemory() && memory.WritesMemory());
  EXPECT_FALSE(TaLibfun::ShiftL0ByA(ShiftKind::kLeft).ReadsMemory());
  EXPECT_EQ(memory.StackDelta(), 0);
}

}  // namespace
