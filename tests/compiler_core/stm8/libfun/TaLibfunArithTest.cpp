// The arithmetic, logic, compare and division expansions: each getter reaches its routine
// with the registers, data and division use the routines keep to, what the tracker may keep
// across a call, and the stops for forms the library does not have.
#include "compiler_core/stm8/libfun/TaLibfunArith.h"

#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "tests/compiler_core/stm8/libfun/TaLibfunChecks.h"
#include "tests/compiler_core/stm8/model/TaTestContexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using TaLibfun::Operand32;

// The getter is a plain function pointer without arguments, so a routine chosen by kind and
// operand needs one of the small wrappers below. The flags hold the expected answers of
// NeedsDivWorkaround and ReadsMemory.
struct RoutineCase {
  const TaLibfun::Base& (*get)();
  const char* name;
  uint32_t dataBits;
  bool divides, reads;
};

// Wrappers that fix the kind and the operand form, so that each routine can stand in the case
// table.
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
  // The expected properties go with the names: dw means 16 bits of inline data and dl 32, 0x means
  // that memory at X is read, and the div and mod routines need the division workaround. For the
  // constant-first form dl stands before the register, as in ?sub32_l0_dl_l1.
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
    // Calls the getter a second time and compares addresses, since instructions refer to a routine
    // by pointer and the object must stay the same one.
    EXPECT_EQ(&c.get(), &routine) << c.name << ": one shared instance";
    EXPECT_EQ(routine.InlineDataBits(), c.dataBits) << c.name;
    EXPECT_EQ(routine.NeedsDivWorkaround(), c.divides) << c.name;
    EXPECT_EQ(routine.ReadsMemory(), c.reads) << c.name;
    EXPECT_FALSE(routine.WritesMemory()) << c.name;
    EXPECT_EQ(routine.StackDelta(), 0) << c.name;
  }
}

// The registers that a call may change, in ascending order, as Members walks the register numbers
// upwards.
std::vector<uint32_t> Defined(const TaLibfun::Base& routine) {
  SmallBitSet used, defined;
  EXPECT_TRUE(routine.UseDef(used, defined));
  return Members(defined);
}

// The registers that a call reads, also in ascending order.
std::vector<uint32_t> Used(const TaLibfun::Base& routine) {
  SmallBitSet used, defined;
  routine.UseDef(used, defined);
  return Members(used);
}

// What survives a call is what the routine does not define.
TEST(TaLibfunArithTest, TheTrackerLosesOnlyTheDefinedRegisters) {
  // Vectors are compared element by element, so this list has to follow the register numbers; X
  // can be appended at the end because its number is above those of the flags.
  const std::vector<uint32_t> flags = {TaReg::kFlagC, TaReg::kFlagZ, TaReg::kFlagN, TaReg::kFlagV};
  EXPECT_EQ(Defined(TaLibfun::Cmp32(false, Operand32::kAtX)), flags);
  std::vector<uint32_t> flagsAndX = flags;
  flagsAndX.push_back(TaReg::kX);
  // Comparing with ?l1 also changes X, whereas the form that takes its operand at X leaves the
  // pointer intact.
  EXPECT_EQ(Defined(TaLibfun::Cmp32(false, Operand32::kL1)), flagsAndX);

  // The count serves as a membership test. Multiplying by ?l1 leaves that register alone, while
  // the constant form does define it and a value held there is lost.
  const std::vector<uint32_t> mulByL1 = Defined(TaLibfun::Binop32(TaLibfun::Binop32Kind::kMul, Operand32::kL1));
  EXPECT_EQ(std::count(mulByL1.begin(), mulByL1.end(), kL1), 0) << "the register form keeps ?l1";
  const std::vector<uint32_t> mulByConstant = Defined(MulConstant());
  EXPECT_EQ(std::count(mulByConstant.begin(), mulByConstant.end(), kL1), 1);

  // A division defines both wide registers, since quotient and remainder come back in ?l0 and ?l1,
  // and A, X and Y as well.
  const std::vector<uint32_t> divide = Defined(UdivL1());
  for (uint32_t reg : {uint32_t(TaReg::kA), uint32_t(TaReg::kX), uint32_t(TaReg::kY), kL0, kL1})
    EXPECT_EQ(std::count(divide.begin(), divide.end(), reg), 1) << TaReg(reg).Name();

  EXPECT_EQ(Used(TaLibfun::Smod8()), (std::vector<uint32_t>{TaReg::kA, TaReg::kB0}));
  // With the constant first, only the divisor is a register input; ?l0 is written but not read.
  EXPECT_EQ(Used(SmodConstantFirst()), std::vector<uint32_t>{kL1}) << "the dividend is the constant";
  EXPECT_EQ(Used(XorAtX()), (std::vector<uint32_t>{TaReg::kX, kL0}));
}

// What the tracker knows after a modelled call: the result, what the routine keeps, nothing of
// the rest it changes. (The library bench holds each routine to its model over all its cases.)
TEST(TaLibfunArithTest, ModelsGiveTheResultAndNothingOfTheRestChanged) {
  TaTestState before;
  auto setLong = [&](uint32_t reg, uint32_t value) {
    // The most significant byte goes to the lowest-numbered byte register. With byte 0 as the low
    // byte, ?l1 = 2 puts 2 into kB0 + 7 and 0 into kB0 + 4 to kB0 + 6.
    for (uint32_t byte = 0; byte < 4; ++byte) before.registers[TaReg::kB0 + 4 * (reg - TaReg::kL0) + 3 - byte] = value >> (8 * byte) & 0xFF;
  };
  setLong(kL0, 0xFFFFFFFF);
  setLong(kL1, 2);
  before.registers[TaReg::kA] = 5;
  before.registers[TaReg::kXL] = 0x34;
  before.registers[TaReg::kXH] = 0x12;
  // Runs the routine's model on the common start state. Every call begins from before, so no
  // result depends on an earlier one, and known tells whether the effect was modelled.
  const auto after = [&](const TaLibfun::Base& routine, bool* known, const TaOp& data = TaOp()) {
    SmallBitSet used, defined;
    routine.UseDef(used, defined);
    return ApplyWith(defined, before, [&](EctInputContext& in, EctOutputContext& out) { return routine.Apply(in, out, data); },
                     known);
  };
  const uint64_t unknown = TaTestContext::kUnknown;
  bool known = false;
  const TaTestState sum = after(TaLibfun::Binop32(TaLibfun::Binop32Kind::kAdd, Operand32::kL1), &known);
  EXPECT_TRUE(known);
  // The low byte of ?l0 is at kB0 + 3 and the high byte at kB0; the carry out of 32 bits is
  // dropped.
  EXPECT_EQ(sum.registers.at(TaReg::kB0 + 3), 1u);  // ?l0 = 0xFFFFFFFF + 2 = 1
  EXPECT_EQ(sum.registers.at(TaReg::kB0 + 0), 0u);
  EXPECT_EQ(sum.registers.at(TaReg::kB0 + 7), 2u) << "?l1 kept";
  // A and X are changed by the routine without holding a result, so the tracker must forget their
  // old values 5 and 0x1234.
  EXPECT_EQ(sum.registers.at(TaReg::kA), unknown);
  EXPECT_EQ(sum.registers.at(TaReg::kXL), unknown);
  // The count comes from A, which is 5: 0x1234 shifted left gives 0x24680, and the low 16 bits
  // 0x4680 stay in X.
  const TaTestState shifted = after(TaLibfun::ShiftVariable16(TaLibfun::ShiftKind::kLeft), &known);
  EXPECT_TRUE(known);
  EXPECT_EQ(shifted.registers.at(TaReg::kA), 0u) << "the count ends at 0";
  EXPECT_EQ(shifted.registers.at(TaReg::kXH), 0x46u) << "0x1234 << 5";
  EXPECT_EQ(shifted.registers.at(TaReg::kXL), 0x80u);
  // The constant after the call: 10 - ?l1.
  const TaTestState difference =
      after(TaLibfun::Binop32(TaLibfun::Binop32Kind::kSub, Operand32::kConstantFirst), &known, TaOp::MakeImm(32, 10));
  EXPECT_TRUE(known);
  EXPECT_EQ(difference.registers.at(TaReg::kB0 + 3), 8u);
  EXPECT_EQ(difference.registers.at(TaReg::kB0 + 0), 0u);
  // A holds 5, whose sign bit is clear, so the high byte of X becomes 0.
  const TaTestState widened = after(TaLibfun::Sext16(), &known);
  EXPECT_EQ(widened.registers.at(TaReg::kXL), 5u);
  EXPECT_EQ(widened.registers.at(TaReg::kXH), 0u);
}

// A 32-bit virtual register of a state, unknown when any of its bytes is.
uint64_t LongOf(const TaTestState& state, uint32_t reg) {
  uint64_t value = 0;
  for (uint32_t byte = 0; byte < 4; ++byte) {
    const uint64_t part = state.registers.at(TaReg::kB0 + 4 * (reg - TaReg::kL0) + byte);
    // The check comes before the byte is merged, as an unknown marker shifted into the value would
    // look like an ordinary number.
    if (part == TaTestContext::kUnknown) return TaTestContext::kUnknown;
    value = value << 8 | part;
  }
  return value;
}
// Stores the most significant byte first, the order in which LongOf reads: 0x01000000 puts 1 into
// the lowest-numbered byte.
void SetLong(TaTestState& state, uint32_t reg, uint32_t value) {
  for (uint32_t byte = 0; byte < 4; ++byte)
    state.registers[TaReg::kB0 + 4 * (reg - TaReg::kL0) + byte] = value >> (24 - 8 * byte) & 0xFF;
}
// Runs one routine's model on a copy of the situation in before and expects the effect to be
// known; single registers in the result may still be unknown.
TaTestState After(const TaLibfun::Base& routine, const TaTestState& before, const TaOp& data = TaOp()) {
  SmallBitSet used, defined;
  routine.UseDef(used, defined);
  bool known = false;
  const TaTestState state = ApplyWith(
      defined, before, [&](EctInputContext& in, EctOutputContext& out) { return routine.Apply(in, out, data); }, &known);
  EXPECT_TRUE(known) << routine.RoutineName();
  return state;
}

// Every form tells both results; a divisor of 0 neither, and a dividend of 0 by a divisor not
// known no quotient: the routines answer all ones or -1 there, which the value numbers do not.
TEST(TaLibfunArithTest, DivisionsTellQuotientAndRemainder) {
  using TaLibfun::Divide32Kind;
  const uint64_t unknown = TaTestContext::kUnknown;
  struct Case {
    Divide32Kind kind;
    Operand32 operand;
    // An empty l0 or l1 leaves the register unset, so its value is unknown to the model; an empty
    // data means that the call has no inline constant.
    std::optional<uint32_t> l0, l1, data;
    uint64_t quotient, remainder;
  };
  const uint32_t minus7 = uint32_t(-7);
  // Signed division rounds toward zero: -7 by 2 gives -3 and remainder -1. The same bits unsigned
  // are 4294967289, giving 2147483644 and 1. 0x80000000 by -1 wraps to itself with remainder 0.
  // Where the dividend is 0 and the divisor unknown, the remainder is still 0.
  const Case cases[] = {
      {Divide32Kind::kSdiv, Operand32::kL1, minus7, 2, {}, uint32_t(-3), uint32_t(-1)},
      {Divide32Kind::kUdiv, Operand32::kL1, minus7, 2, {}, 2147483644, 1},
      {Divide32Kind::kUmod, Operand32::kL1, minus7, 2, {}, 2147483644, 1},
      {Divide32Kind::kSmod, Operand32::kConstantFirst, {}, 2, 7, 3, 1},
      {Divide32Kind::kSdiv, Operand32::kConstant, 0x80000000, {}, uint32_t(-1), 0x80000000, 0},
      {Divide32Kind::kUdiv, Operand32::kConstant, 7000001, {}, 0, unknown, unknown},
      {Divide32Kind::kSdiv, Operand32::kL1, 0, {}, {}, unknown, 0},
      {Divide32Kind::kUmod, Operand32::kL1, 0, {}, {}, unknown, 0},
  };
  for (const Case& c : cases) {
    const TaLibfun::Base& routine = TaLibfun::Divide32(c.kind, c.operand);
    TaTestState before;
    if (c.l0) SetLong(before, kL0, *c.l0);
    if (c.l1) SetLong(before, kL1, *c.l1);
    // The constant is widened from its unsigned form, so -1 is passed as 4294967295 and not
    // sign-extended to 64 bits.
    const TaTestState after = After(routine, before, c.data ? TaOp::MakeImm(32, int64_t(*c.data)) : TaOp());
    // Both registers are checked whatever the kind, as the mod routines leave the quotient in ?l0
    // too.
    EXPECT_EQ(LongOf(after, kL0), c.quotient) << routine.RoutineName();
    EXPECT_EQ(LongOf(after, kL1), c.remainder) << routine.RoutineName();
  }

  TaTestState bytes;
  bytes.registers[TaReg::kA] = 0xF9;  // -7
  bytes.registers[TaReg::kB0] = 2;
  const TaTestState quotient8 = After(TaLibfun::Sdiv8(), bytes);
  // The quotient -3 is 0xFD in the low byte of X. The high byte is not part of the result and must
  // be unknown.
  EXPECT_EQ(quotient8.registers.at(TaReg::kXL), 0xFDu) << "-7 / 2";
  EXPECT_EQ(quotient8.registers.at(TaReg::kXH), unknown);
  const TaTestState remainder8 = After(TaLibfun::Smod8(), bytes);
  // Here the operands are the other way round: A is the divisor and ?b0 the dividend, and the
  // remainder replaces the divisor in A.
  EXPECT_EQ(remainder8.registers.at(TaReg::kA), 2u) << "2 % -7";
  EXPECT_EQ(remainder8.registers.at(TaReg::kXL), unknown);
}

// The forms at X read the tracked memory there, and the shift at X writes it back.
TEST(TaLibfunArithTest, MemoryFormsReadAndWriteTheOperandAtX) {
  // X points to 0x300, where 0x12345678 lies with its most significant byte first. A = 4 matters
  // only to the shift, and each call below starts again from this state.
  TaTestState before;
  before.registers[TaReg::kXH] = 0x03;
  before.registers[TaReg::kXL] = 0x00;
  before.registers[TaReg::kA] = 4;
  for (uint32_t i = 0; i < 4; ++i) before.memory[0x300 + i] = uint8_t(0x12345678 >> (24 - 8 * i));
  SetLong(before, kL0, 0x01000000);
  const TaTestState sum = After(TaLibfun::Binop32(TaLibfun::Binop32Kind::kAdd, Operand32::kAtX), before);
  // 0x01000000 + 0x12345678, with the second operand taken from the tracked memory.
  EXPECT_EQ(LongOf(sum, kL0), 0x13345678u);
  EXPECT_EQ(sum.registers.at(TaReg::kXL), 0u) << "X kept";
  const TaTestState compared = After(TaLibfun::Cmp32(false, Operand32::kAtX), before);
  // The carry flag reports a borrow: the unsigned left operand ?l0 is the smaller one.
  EXPECT_EQ(compared.registers.at(TaReg::kFlagC), 1u) << "0x01000000 below 0x12345678";
  EXPECT_EQ(compared.registers.at(TaReg::kFlagZ), 0u);
  const TaTestState shifted = After(TaLibfun::ShiftMemory32(TaLibfun::ShiftKind::kLeft), before);
  // 0x12345678 shifted left by 4 is 0x23456780, so the first byte becomes 0x23 and the last 0x80;
  // A has counted down to 0.
  EXPECT_EQ(shifted.memory.at(0x300), 0x23u);
  EXPECT_EQ(shifted.memory.at(0x303), 0x80u);
  EXPECT_EQ(shifted.registers.at(TaReg::kA), 0u);
}

// A volatile operand gets the tracker's conservative memory effect, not the model's reads.
TEST(TaLibfunArithTest, AVolatileCallAtXIsNotModelled) {
  // X, ?l0 and the four bytes at address 0 are all known, so nothing but the volatile flag can
  // keep the call from being modelled.
  TaTestState before;
  before.registers[TaReg::kXL] = before.registers[TaReg::kXH] = 0;
  SetLong(before, kL0, 2);
  for (uint32_t i = 0; i < 4; ++i) before.memory[i] = 1;
  // The test owns the instruction. The routine is a shared instance, so its address stays good
  // after this statement.
  const std::unique_ptr<TaInstr> call(
      TaInstr::CreateLibcall(kLibcall, &TaLibfun::Binop32(TaLibfun::Binop32Kind::kOr, Operand32::kAtX), {}));
  bool known = false;
  ApplyTo(*call, before, &known);
  EXPECT_TRUE(known);
  call->SetVolatile(true);
  // The same instruction on the same state, with only the flag changed.
  ApplyTo(*call, before, &known);
  EXPECT_FALSE(known);
}

// Each request has a valid kind and a valid operand form, but no routine for the pair. The getter
// must stop with the name it looked for, and not return some other routine.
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
