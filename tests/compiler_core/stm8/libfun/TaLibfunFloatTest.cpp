// The floating-point expansions: each getter reaches its routine with the data and registers
// the routines keep to, the conversions' signed and unsigned instances, what the tracker may
// keep across a call (the exceptions of the memory compares included), and the refusals.
#include "compiler_core/stm8/libfun/TaLibfunFloat.h"

#include "compiler_core/stm8/model/TaInstr.h"
#include "tests/compiler_core/stm8/libfun/TaLibfunChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using TaLibfun::FloatCompare;
using TaLibfun::FloatOp;
using TaLibfun::Operand32;

constexpr uint32_t kA = TaReg::kA, kX = TaReg::kX, kY = TaReg::kY;

struct FloatCase {
  const TaLibfun::Base& (*get)();
  const char* name;
  uint32_t dataBits;
  std::vector<uint32_t> used;
  std::vector<uint32_t> defined;  // besides the flags
};

template <FloatOp op, Operand32 operand>
const TaLibfun::Base& Arith() { return TaLibfun::Float32(op, operand); }
template <FloatCompare compare, Operand32 operand>
const TaLibfun::Base& Compare() { return TaLibfun::FloatCmp(compare, operand); }
template <bool atX>
const TaLibfun::Base& IsZero() { return TaLibfun::FloatIsZero(atX); }
template <const TaLibfun::Base& (*cast)(bool), bool isSigned>
const TaLibfun::Base& Cast() { return cast(isSigned); }

// The used and defined registers in the register numbering's order, flags first.
std::vector<uint32_t> Sorted(std::vector<uint32_t> regs, bool flags) {
  if (flags) regs.insert(regs.end(), {TaReg::kFlagC, TaReg::kFlagZ, TaReg::kFlagN, TaReg::kFlagV});
  std::sort(regs.begin(), regs.end());
  return regs;
}

TEST(TaLibfunFloatTest, EachGetterReachesItsRoutineWithItsRegisters) {
  const std::vector<uint32_t> all = {kA, kX, kY, kL0, kL1};
  const FloatCase cases[] = {
      {Cast<TaLibfun::CastFloatToInt32, true>, "?fcasts32f32_l0_l0", 0, {kL0}, {kA, kX, kL0}},
      {Cast<TaLibfun::CastFloatToInt32, false>, "?fcastu32f32_l0_l0", 0, {kL0}, {kA, kX, kL0}},
      {Cast<TaLibfun::CastFloatToInt16, true>, "?fcasts16f32_x_l0", 0, {kL0}, {kA, kX}},
      {Cast<TaLibfun::CastFloatToInt16, false>, "?fcastu16f32_x_l0", 0, {kL0}, {kA, kX}},
      {Cast<TaLibfun::CastInt32ToFloat, true>, "?fcastf32s32_l0_l0", 0, {kL0}, {kA, kX, kL0}},
      {Cast<TaLibfun::CastInt32ToFloat, false>, "?fcastf32u32_l0_l0", 0, {kL0}, {kA, kX, kL0}},
      {Cast<TaLibfun::CastInt16ToFloat, true>, "?fcastf32s16_l0_x", 0, {kX}, {kA, kX, kL0}},
      {Cast<TaLibfun::CastInt16ToFloat, false>, "?fcastf32u16_l0_x", 0, {kX}, {kA, kX, kL0}},
      {Arith<FloatOp::kAdd, Operand32::kL1>, "?fadd32_l0_l0_l1", 0, {kL0, kL1}, all},
      {Arith<FloatOp::kMul, Operand32::kAtX>, "?fmul32_l0_l0_0x", 0, {kX, kL0}, all},
      {Arith<FloatOp::kDiv, Operand32::kConstant>, "?fdiv32_l0_l0_dc32", 32, {kL0, kL1}, all},
      {Arith<FloatOp::kSub, Operand32::kConstantFirst>, "?fsub32_l0_dc32_l1", 32, {kL0, kL1}, all},
      {Arith<FloatOp::kDiv, Operand32::kConstantFirst>, "?fdiv32_l0_dc32_l1", 32, {kL0, kL1}, all},
      {Compare<FloatCompare::kEq, Operand32::kL1>, "?fcmpeq32_c_l0_l1", 0, {kL0, kL1}, {kA, kX}},
      {Compare<FloatCompare::kEq, Operand32::kAtX>, "?fcmpeq32_c_l0_0x", 0, {kX, kL0}, {kA, kX}},
      {Compare<FloatCompare::kEq, Operand32::kConstant>, "?fcmpeq32_c_l0_dc32", 32, {kL0}, {kA, kX, kL1}},
      {Compare<FloatCompare::kGe, Operand32::kL1>, "?fcmpge32_c_l0_l1", 0, {kL0, kL1}, {kA, kX, kY}},
      {Compare<FloatCompare::kGe, Operand32::kAtX>, "?fcmpge32_c_l0_0x", 0, {kX, kL0}, {kA, kY}},
      {Compare<FloatCompare::kLt, Operand32::kAtX>, "?fcmplt32_c_l0_0x", 0, {kX, kL0}, {kA, kX, kY}},
      {Compare<FloatCompare::kLt, Operand32::kConstant>, "?fcmplt32_c_l0_dc32", 32, {kL0}, {kA, kX, kY, kL1}},
      {IsZero<false>, "?fcmpeq32_c_l0_fzero", 0, {kL0}, {kX}},
      {IsZero<true>, "?fcmpeq32_c_0x_fzero", 0, {kX}, {kX}},
  };
  for (const FloatCase& c : cases) {
    const TaLibfun::Base& routine = c.get();
    EXPECT_EQ(routine.RoutineName(), c.name);
    EXPECT_EQ(&c.get(), &routine) << c.name << ": one shared instance";
    EXPECT_EQ(routine.InlineDataBits(), c.dataBits) << c.name;
    EXPECT_EQ(routine.StackDelta(), 0) << c.name;
    // The memory forms announce no memory use: the tracker keeps what it knows of memory.
    EXPECT_FALSE(routine.ReadsMemory() || routine.WritesMemory() || routine.HasSideEffect()) << c.name;
    EXPECT_FALSE(routine.NeedsDivWorkaround()) << c.name;
    SmallBitSet used, defined;
    EXPECT_TRUE(routine.UseDef(used, defined));
    EXPECT_EQ(Members(used), Sorted(c.used, false)) << c.name;
    EXPECT_EQ(Members(defined), Sorted(c.defined, true)) << c.name;
  }
}

TEST(TaLibfunFloatTest, SignedAndUnsignedConversionsAreDistinctInstances) {
  for (const TaLibfun::Base& (*cast)(bool) : {TaLibfun::CastFloatToInt32, TaLibfun::CastFloatToInt16,
                                             TaLibfun::CastInt32ToFloat, TaLibfun::CastInt16ToFloat}) {
    EXPECT_NE(&cast(true), &cast(false));
    EXPECT_NE(cast(true).RoutineName(), cast(false).RoutineName());
    EXPECT_EQ(&cast(false), &cast(false));
  }
}

TEST(TaLibfunFloatTest, ACallOfAConstantFormNeedsItsConstant) {
  const TaLibfun::Base& routine = TaLibfun::Float32(FloatOp::kSub, Operand32::kConstant);
  ExpectStop([&] { std::unique_ptr<TaInstr>(TaInstr::CreateLibcall(kLibcall, &routine, {})); },
             "TaInstr::CreateLibcall: DC op - libfun mismatch.");
}

TEST(TaLibfunFloatTest, FormsTheLibraryLacksStop) {
  ExpectStop([] { (void)TaLibfun::Float32(FloatOp::kAdd, Operand32::kConstantFirst); },
             "TaLibfun::Float32: no ?fadd32_l0_dc32_l1 routine");
  ExpectStop([] { (void)TaLibfun::Float32(FloatOp::kMul, Operand32::kConstantFirst); },
             "TaLibfun::Float32: no ?fmul32_l0_dc32_l1 routine");
  ExpectStop([] { (void)TaLibfun::FloatCmp(FloatCompare::kLt, Operand32::kConstantFirst); },
             "TaLibfun::FloatCmp: no ?fcmplt32_c_dc32_l1 routine");
}

}  // namespace
