// The arithmetic, logic, compare and division expansions: each getter reaches its routine
// with the registers, data and division use the routines keep to, what the tracker may keep
// across a call, and the stops for forms the library does not have.
#include "compiler_core/stm8/libfun/TaLibfunArith.h"

#include "tests/compiler_core/stm8/libfun/TaLibfunChecks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TaLibfun::Operand32;

struct RoutineCase {
  const TaLibfun::Base& (*get)();
  const char* name;
  uint32_t dataBits;
  bool divides, reads;
};

const TaLibfun::Base& SubConstantFirst() {
  return TaLibfun::Binop32(TaLibfun::Binop32Kind::kSub, Operand32::kConstantFirst);
}
const TaLibfun::Base& MulConstant() { return TaLibfun::Binop32(TaLibfun::Binop32Kind::kMul, Operand32::kConstant); }
const TaLibfun::Base& XorAtX() { return TaLibfun::Binop32(TaLibfun::Binop32Kind::kXor, Operand32::kAtX); }
const TaLibfun::Base& And16() { return TaLibfun::Logic16(TaLibfun::LogicOp::kAnd); }
const TaLibfun::Base& Or16() { return TaLibfun::Logic16(TaLibfun::LogicOp::kOr); }
const TaLibfun::Base& ScmpAtX() { return TaLibfun::Cmp32(true, Operand32::kAtX); }
const TaLibfun::Base& UcmpL1() { return TaLibfun::Cmp32(false, Operand32::kL1); }
const TaLibfun::Base& SmodConstantFirst() {
  return TaLibfun::Divide32(TaLibfun::Divide32Kind::kSmod, Operand32::kConstantFirst);
}
const TaLibfun::Base& UdivL1() { return TaLibfun::Divide32(TaLibfun::Divide32Kind::kUdiv, Operand32::kL1); }
const TaLibfun::Base& UmodConstant() { return TaLibfun::Divide32(TaLibfun::Divide32Kind::kUmod, Operand32::kConstant); }

TEST(TaLibfunArithTest, EachGetterReachesItsRoutine) {
  const RoutineCase cases[] = {
      {TaLibfun::Sdiv8, "?sdiv8_xl_a_b0", 0, true, false},
      {TaLibfun::Smod16, "?smod16_y_x_y", 0, true, false},
      {TaLibfun::Mul16, "?mul16_x_x_w0", 0, false, false},
      {And16, "?and16_x_x_dw", 16, false, false},
      {Or16, "?or16_x_x_dw", 16, false, false},
      {TaLibfun::Ucmp24, "?ucmp24_c_0x_e0", 0, false, true},
      {SubConstantFirst, "?sub32_l0_dl_l1", 32, false, false},
      {MulConstant, "?mul32_l0_l0_dl", 32, false, false},
      {XorAtX, "?xor32_l0_l0_0x", 0, false, true},
      {TaLibfun::SignExtendBitfield32, "?signextend32_l0_l0_a", 0, false, false},
      {ScmpAtX, "?scmp32_c_l0_0x", 0, false, true},
      {UcmpL1, "?ucmp32_c_l0_l1", 0, false, false},
      {SmodConstantFirst, "?smod32_l1_dl_l1", 32, true, false},
      {UdivL1, "?udiv32_l0_l0_l1", 0, true, false},
      {UmodConstant, "?umod32_l1_l0_dl", 32, true, false},
  };
  for (const RoutineCase& c : cases) {
    const TaLibfun::Base& routine = c.get();
    EXPECT_EQ(routine.RoutineName(), c.name);
    EXPECT_EQ(&c.get(), &routine) << c.name << ": one shared instance";
    EXPECT_EQ(routine.InlineDataBits(), c.dataBits) << c.name;
    EXPECT_EQ(routine.NeedsDivWorkaround(), c.divides) << c.name;
    EXPECT_EQ(routine.ReadsMemory(), c.reads) << c.name;
    EXPECT_FALSE(routine.WritesMemory()) << c.name;
    EXPECT_EQ(routine.StackDelta(), 0) << c.name;
  }
}

std::vector<uint32_t> Defined(const TaLibfun::Base& routine) {
  SmallBitSet used, defined;
  EXPECT_TRUE(routine.UseDef(used, defined));
  return Members(defined);
}

std::vector<uint32_t> Used(const TaLibfun::Base& routine) {
  SmallBitSet used, defined;
  routine.UseDef(used, defined);
  return Members(used);
}

// What survives a call is what the routine does not define.
TEST(TaLibfunArithTest, TheTrackerLosesOnlyTheDefinedRegisters) {
  const std::vector<uint32_t> flags = {TaReg::kFlagC, TaReg::kFlagZ, TaReg::kFlagN, TaReg::kFlagV};
  EXPECT_EQ(Defined(TaLibfun::Cmp32(false, Operand32::kAtX)), flags);
  std::vector<uint32_t> flagsAndX = flags;
  flagsAndX.push_back(TaReg::kX);
  EXPECT_EQ(Defined(TaLibfun::Cmp32(false, Operand32::kL1)), flagsAndX);

  const std::vector<uint32_t> mulByL1 = Defined(TaLibfun::Binop32(TaLibfun::Binop32Kind::kMul, Operand32::kL1));
  EXPECT_EQ(std::count(mulByL1.begin(), mulByL1.end(), kL1), 0) << "the register form keeps ?l1";
  const std::vector<uint32_t> mulByConstant = Defined(MulConstant());
  EXPECT_EQ(std::count(mulByConstant.begin(), mulByConstant.end(), kL1), 1);

  const std::vector<uint32_t> divide = Defined(UdivL1());
  for (uint32_t reg : {uint32_t(TaReg::kA), uint32_t(TaReg::kX), uint32_t(TaReg::kY), kL0, kL1})
    EXPECT_EQ(std::count(divide.begin(), divide.end(), reg), 1) << TaReg(reg).Name();

  EXPECT_EQ(Used(TaLibfun::Smod8()), (std::vector<uint32_t>{TaReg::kA, TaReg::kB0}));
  EXPECT_EQ(Used(SmodConstantFirst()), std::vector<uint32_t>{kL1}) << "the dividend is the constant";
  EXPECT_EQ(Used(XorAtX()), (std::vector<uint32_t>{TaReg::kX, kL0}));
}

TEST(TaLibfunArithTest, FormsTheLibraryLacksStop) {
  ExpectStop([] { (void)TaLibfun::Binop32(TaLibfun::Binop32Kind::kAnd, Operand32::kConstant); },
             "TaLibfun::Binop32: no ?and32_l0_l0_dl routine");
  ExpectStop([] { (void)TaLibfun::Binop32(TaLibfun::Binop32Kind::kAdd, Operand32::kConstantFirst); },
             "TaLibfun::Binop32: no ?add32_l0_dl_l1 routine");
  ExpectStop([] { (void)TaLibfun::Cmp32(true, Operand32::kConstant); }, "TaLibfun::Cmp32: no ?scmp32_c_l0_dl routine");
  ExpectStop([] { (void)TaLibfun::Divide32(TaLibfun::Divide32Kind::kSdiv, Operand32::kAtX); },
             "TaLibfun::Divide32: no ?sdiv32_l0_l0_0x routine");
}

}  // namespace
