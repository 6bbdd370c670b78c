// Floating point through the generated table: the operands placed in ?l0 and ?l1 with no move
// for one already there, constants after the call, conversions that move nothing, compares
// whose value is the branch condition, and -f as one BCPL (run on the simulator core). The
// routines themselves run on the runtime library's bench.
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

const int32_t kRegL0 = Regal(TaReg::kL0), kRegL1 = Regal(TaReg::kL0 + 1);

class TaFloatRulesTest : public TaRuleFixture {
protected:
  // The code of `action` for a node of `kind` over floats; the output record's value.
  void* Emit(int32_t action, int32_t kind, const TaOp& first, const TaOp& second, std::deque<int32_t> registers) {
    return Run(action, Operand(first), Operand(second), std::move(registers), Node(kind));
  }
  CgCvm* Node(int32_t kind) { return Op(kind, Float(), Const(Float(), 0), Const(Float(), 0)); }
};

TaOp FloatBits(uint32_t bits) { return TaOp::MakeImm(32, bits); }

TEST_F(TaFloatRulesTest, ArithmeticPlacesTheOperandsAndPutsConstantsAfterTheCall) {
  struct Case {
    int32_t action, kind;
    TaOp first, second;
    std::deque<int32_t> registers;
    Lines code;
  } cases[] = {
      // Already in place: nothing moves.
      {598, 15, kOpL0, kOpL1, {kRegL1, kRegL0, kRegA, kRegX, kRegY}, {"CALL L:?fsub32_l0_l0_l1"}},
      {599, 17, kOpL2, kOpL1, {kRegL1, kRegL0, kRegA, kRegX, kRegY}, {"CALL L:?mov_l0_l2", "CALL L:?fdiv32_l0_l0_l1"}},
      // The sum commutes: swapped operands move nothing either.
      {596, 14, kOpL1, kOpL0, {kRegL0, kRegL1, kRegL0, kRegA, kRegX, kRegY, kRegL1}, {"CALL L:?fadd32_l0_l0_l1"}},
      {597, 16, kOpL3, kOpL0, {kRegL0, kRegL1, kRegL0, kRegA, kRegX, kRegY, kRegL1}, {"CALL L:?mov_l1_l3", "CALL L:?fmul32_l0_l0_l1"}},
      {600, 14, kOpL0, FloatBits(0xC0200000), {kRegL0, kRegA, kRegX, kRegY, kRegL1}, {"CALL L:?fadd32_l0_l0_dc32, DC32 #-0x3fe00000"}},
      {603, 17, kOpL2, FloatBits(0x40490FDB), {kRegL0, kRegA, kRegX, kRegY, kRegL1},
       {"CALL L:?mov_l0_l2", "CALL L:?fdiv32_l0_l0_dc32, DC32 #0x40490fdb"}},
      // Constant minus ?l1.
      {604, 15, FloatBits(0x3F800000), kOpL2, {kRegL1, kRegL0, kRegA, kRegX, kRegY},
       {"CALL L:?mov_l1_l2", "CALL L:?fsub32_l0_dc32_l1, DC32 #0x3f800000"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResultOf(Emit(c.action, c.kind, c.first, c.second, c.registers)), kOpL0) << c.action;
    EXPECT_EQ(Emitted(), c.code) << c.action;
  }
}

// The 32-bit conversions work in ?l0 and move nothing; from 16 bits the operand is X.
TEST_F(TaFloatRulesTest, ConversionsTakeAndLeaveTheirFixedRegisters) {
  struct Case {
    int32_t action;
    Lines code;
    uint32_t result;  // TaReg::kNone: the operand itself
  } cases[] = {
      {612, {"CALL L:?fcasts32f32_l0_l0"}, TaReg::kNone}, {613, {"CALL L:?fcastu32f32_l0_l0"}, TaReg::kNone},
      {616, {"CALL L:?fcastf32s32_l0_l0"}, TaReg::kNone}, {617, {"CALL L:?fcastf32u32_l0_l0"}, TaReg::kNone},
      {618, {"CALL L:?fcastf32s16_l0_x"}, TaReg::kL0},     {619, {"CALL L:?fcastf32u16_l0_x"}, TaReg::kL0},
  };
  for (const Case& c : cases) {
    Forget();
    regal.registers = {kRegA, c.result == TaReg::kL0 ? kRegL0 : kRegX};
    TaOp operand = c.result == TaReg::kL0 ? R(TaReg::kX) : kOpL0;
    CgSelectionRecord inner{nullptr, nullptr, &operand};
    CgSelectionRecord pattern{&inner, nullptr, nullptr};  // the conversion below, its operand attached
    CgSelectionRecord in{c.result == TaReg::kNone ? &inner : &pattern, nullptr, nullptr}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(c.action, &in, &out);
    table.RunChainAction(c.action, &in, &out);
    ASSERT_NE(out.value, nullptr) << c.action;
    EXPECT_EQ(*static_cast<TaOp*>(out.value), c.result == TaReg::kNone ? kOpL0 : R(c.result)) << c.action;
    EXPECT_EQ(Emitted(), c.code) << c.action;
    EXPECT_TRUE(regal.registers.empty()) << c.action;
  }
}

// Equality commutes: swapped operands move nothing, one already in ?l0 moves the other once;
// ordered compares keep first in ?l0. The value is the condition the branch reads.
TEST_F(TaFloatRulesTest, ComparesLeaveTheConditionAndMoveAsLittleAsTheyCan) {
  struct Case {
    int32_t action, kind;
    TaOp first, second;
    std::deque<int32_t> registers;
    Lines code;
    int32_t condition;
  } cases[] = {
      {628, 37, kOpL1, kOpL0, {kRegL0, kRegL1, kRegA, kRegX}, {"CALL L:?fcmpeq32_c_l0_l1"}, TaCondition::kEq},
      {629, 38, kOpL0, kOpL2, {kRegL0, kRegL1, kRegA, kRegX}, {"CALL L:?mov_l1_l2", "CALL L:?fcmpeq32_c_l0_l1"}, TaCondition::kNe},
      {628, 37, kOpL2, kOpL0, {kRegL0, kRegL1, kRegA, kRegX}, {"CALL L:?mov_l1_l2", "CALL L:?fcmpeq32_c_l0_l1"}, TaCondition::kEq},
      {637, 35, kOpL1, kOpL2, {kRegL0, kRegL1, kRegA, kRegX, kRegY}, {"CALL L:?mov_l0_l1", "CALL L:?mov_l1_l2", "CALL L:?fcmplt32_c_l0_l1"},
       TaCondition::kC},
      {636, 36, kOpL0, kOpL1, {kRegL0, kRegL1, kRegA, kRegX, kRegY}, {"CALL L:?fcmpge32_c_l0_l1"}, TaCondition::kNc},
      {622, 37, kOpL2, FloatBits(0), {kRegL0, kRegX}, {"CALL L:?mov_l0_l2", "CALL L:?fcmpeq32_c_l0_fzero"}, TaCondition::kEq},
      {626, 38, kOpL0, FloatBits(0x3F800000), {kRegL0, kRegA, kRegX, kRegL1}, {"CALL L:?fcmpeq32_c_l0_dc32, DC32 #0x3f800000"},
       TaCondition::kNe},
      {635, 35, kOpL0, FloatBits(0x3F800000), {kRegL0, kRegA, kRegX, kRegY, kRegL1}, {"CALL L:?fcmplt32_c_l0_dc32, DC32 #0x3f800000"},
       TaCondition::kC},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Stm8ConditionOf(Emit(c.action, c.kind, c.first, c.second, c.registers)), c.condition) << c.action;
    EXPECT_EQ(Emitted(), c.code) << c.action;
  }
}

// -f: one BCPL on the sign bit, in place, no call; every other bit kept.
TEST_F(TaFloatRulesTest, NegationFlipsTheSignBitInPlace) {
  EXPECT_EQ(ResultOf(Emit(378, 12, kOpL1, TaOp(), {})), kOpL1);
  EXPECT_EQ(Emitted(), Lines{"BCPL S:?b4, #0x7"});
  for (const uint32_t bits : {0x3F800000u, 0xBF800000u, 0x7FC00000u, 0x00000000u, 0x80000001u}) {
    TaProbeMachine start;
    start.registers = {{"SP", 0x1000}};
    for (uint32_t i = 0; i < 4; ++i) start.memory[4 + i] = uint8_t(bits >> (24 - 8 * i));
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    const uint32_t got = uint32_t(run.Byte(4)) << 24 | uint32_t(run.Byte(5)) << 16 | uint32_t(run.Byte(6)) << 8 | run.Byte(7);
    EXPECT_EQ(got, bits ^ 0x80000000u);
  }
}

// A float read through a pointer in speed code: X takes the pointer, the register operand goes
// to ?l0, and the routine reads the bytes at (0,X); the read's volatility goes with the call.
TEST_F(TaFloatRulesTest, AFloatInMemoryIsReadAtX) {
  EXPECT_EQ(Allocate(606, 2, Node(14), true),
            (Lines{"add_pref_C01(p, 8, 1)", "new_regvar_C01(7, 0) n1", "defines_C01(n1, p, 2)", "release_C01(p)",
                   "new_regvar_C01(12, 0) n2", "defines_C01(n2, f, 4)", "release_C01(f)", "activate_C01(n2)",
                   "release_C01(n1)", "new_regvar_C01(4, 0) n3", "defines_C01(n3, null, 0)", "release_C01(n3)",
                   "new_regvar_C01(7, 0) n4", "defines_C01(n4, null, 0)", "release_C01(n4)", "new_regvar_C01(8, 0) n5",
                   "defines_C01(n5, null, 0)", "release_C01(n5)", "new_regvar_C01(13, 0) n6", "defines_C01(n6, null, 0)",
                   "release_C01(n6)", "result n2"}));
  CgCvm* read = ReadNode(Float());
  struct Case {
    int32_t action, kind;
    TaOp first, address;
    std::deque<int32_t> registers;
    Lines code;
  } arithmetic[] = {
      {606, 14, kOpL0, R(TaReg::kY), {kRegX, kRegL0, kRegA, kRegX, kRegY, kRegL1}, {"LDW X, Y", "CALL L:?fadd32_l0_l0_0x"}},
      {609, 17, kOpL2, R(TaReg::kX), {kRegX, kRegL0, kRegA, kRegX, kRegY, kRegL1}, {"CALL L:?mov_l0_l2", "CALL L:?fdiv32_l0_l0_0x"}},
  };
  for (const Case& c : arithmetic) {
    EXPECT_EQ(ResultOf(Run(c.action, Operand(c.first), Read(c.address, read), c.registers, Node(c.kind))), kOpL0);
    EXPECT_EQ(Emitted(), c.code) << c.action;
  }
  // A sum or a product whose read comes first: the address and the register change places, the
  // register goes into ?l0 and nothing else moves.
  const Case first[] = {
      {610, 14, kOpL0, R(TaReg::kY), {kRegX, kRegL0, kRegA, kRegX, kRegY, kRegL1}, {"LDW X, Y", "CALL L:?fadd32_l0_l0_0x"}},
      {611, 16, kOpL3, R(TaReg::kX), {kRegX, kRegL0, kRegA, kRegX, kRegY, kRegL1}, {"CALL L:?mov_l0_l3", "CALL L:?fmul32_l0_l0_0x"}},
  };
  for (const Case& c : first) {
    EXPECT_EQ(ResultOf(Run(c.action, Read(c.address, read), Operand(c.first), c.registers, Node(c.kind))), kOpL0);
    EXPECT_EQ(Emitted(), c.code) << c.action;
  }
  const struct {
    int32_t action, kind;
    std::deque<int32_t> registers;
    Lines code;
    int32_t condition;
  } compares[] = {
      {630, 37, {kRegX, kRegL0, kRegA, kRegX}, {"LDW X, S:?w6", "CALL L:?mov_l0_l1", "CALL L:?fcmpeq32_c_l0_0x"}, TaCondition::kEq},
      {639, 35, {kRegX, kRegL0, kRegA, kRegX, kRegY}, {"LDW X, S:?w6", "CALL L:?mov_l0_l1", "CALL L:?fcmplt32_c_l0_0x"}, TaCondition::kC},
      {638, 36, {kRegX, kRegL0, kRegA, kRegY}, {"LDW X, S:?w6", "CALL L:?mov_l0_l1", "CALL L:?fcmpge32_c_l0_0x"}, TaCondition::kNc},
  };
  for (const auto& c : compares) {
    const void* value = Run(c.action, Operand(kOpL1), Read(R(TaReg::kW0 + 6), read), c.registers, Node(c.kind));
    EXPECT_EQ(Stm8ConditionOf(value), c.condition) << c.action;
    EXPECT_EQ(Emitted(), c.code) << c.action;
  }
  // Against zero the read is the first operand.
  const void* zero = Run(625, Read(R(TaReg::kY), read), Operand(FloatBits(0)), {kRegX, kRegX}, Node(38));
  EXPECT_EQ(Stm8ConditionOf(zero), TaCondition::kNe);
  EXPECT_EQ(Emitted(), (Lines{"LDW X, Y", "CALL L:?fcmpeq32_c_0x_fzero"}));
}

}  // namespace
