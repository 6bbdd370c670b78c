// The 32-bit increment and decrement expansions: one routine per long register, X and the
// flags changed besides it, and the stop for a register that is not 32 bits wide.
#include "compiler_core/stm8/libfun/TaLibfun.h"

#include "tests/compiler_core/stm8/libfun/TaLibfunChecks.h"

#include <gtest/gtest.h>

namespace {

TEST(TaLibfunIncDec32Test, OneRoutinePerLongRegister) {
  const TaLibfun::Base& inc = TaLibfun::Inc32(TaReg::kL0 + 2);
  EXPECT_EQ(inc.RoutineName(), "?inc32_l2_l2");
  EXPECT_EQ(&TaLibfun::Inc32(TaReg::kL0 + 2), &inc);
  EXPECT_EQ(TaLibfun::Dec32(TaReg::kL0 + 2).RoutineName(), "?dec32_l2_l2") << "apart from the increment's";
  EXPECT_EQ(TaLibfun::Dec32(TaReg::kL3).RoutineName(), "?dec32_l3_l3");
  SmallBitSet used, defined;
  EXPECT_TRUE(TaLibfun::Dec32(TaReg::kL0).UseDef(used, defined));
  EXPECT_EQ(Members(used), std::vector<uint32_t>{TaReg::kL0});
  EXPECT_EQ(Members(defined), (std::vector<uint32_t>{TaReg::kFlagC, TaReg::kFlagZ, TaReg::kFlagN, TaReg::kFlagV,
                                                     TaReg::kX, TaReg::kL0}));
  EXPECT_EQ(inc.StackDelta(), 0);
  EXPECT_EQ(inc.InlineDataBits(), 0u);
}

TEST(TaLibfunIncDec32Test, RegistersNotThirtyTwoBitsWideStop) {
  ExpectStop([] { (void)TaLibfun::Inc32(TaReg::kE0); }, "`anonymous-namespace'::ImplInc32_LN::ImplInc32_LN: bad reg");
  ExpectStop([] { (void)TaLibfun::Inc32(TaReg::kW0 + 1); }, "`anonymous-namespace'::ImplInc32_LN::ImplInc32_LN: bad reg");
  ExpectStop([] { (void)TaLibfun::Dec32(TaReg::kX); }, "`anonymous-namespace'::ImplDec32_LN::ImplDec32_LN: bad reg");
}

}  // namespace
