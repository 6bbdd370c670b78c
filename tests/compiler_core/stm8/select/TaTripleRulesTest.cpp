// 24-bit values through the generated table: widenings into and out of ?e registers, an
// immediate moved in (zero cleared), and the sums in place, run on the simulator core for edge
// and random values with the operands wherever the rules may find them: the result is the
// host's, and a scratch the allocator did not give keeps its value.
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

class TaTripleRulesTest : public TaRuleFixture {};

TEST_F(TaTripleRulesTest, WideningsAndSumsComputeAsTheHost) {
  const TaOp b5 = R(TaReg::kB0 + 5), w3 = R(TaReg::kW0 + 3), w6 = R(TaReg::kW0 + 6), e1 = R(TaReg::kE0 + 1), e2 = R(TaReg::kE0 + 2);
  const TaOp e0 = R(TaReg::kE0), y = R(TaReg::kY);
  const int32_t regE1 = Regal(TaReg::kE0 + 1), regE2 = Regal(TaReg::kE0 + 2), regL1 = Regal(TaReg::kL0 + 1);
  const int32_t none = -1;
  const TaHostCase cases[] = {
      {364, kOpA, {}, {regE1}, 8, 0, [](uint32_t a, uint32_t) { return a; }},
      {364, b5, {}, {regE2}, 8, 0, [](uint32_t a, uint32_t) { return a; }},
      {365, kOpX, {}, {regE1}, 16, 0, [](uint32_t a, uint32_t) { return a; }},
      {365, w3, {}, {regE2}, 16, 0, [](uint32_t a, uint32_t) { return a; }},
      {367, e2, {}, {regL1}, 24, 0, [](uint32_t a, uint32_t) { return a; }},
      // A far pointer steps within its page; a huge one carries into its high byte.
      {457, e1, y, {kRegX}, 24, 16, [](uint32_t a, uint32_t b) { return (a & 0xFF0000) | ((a + b) & 0xFFFF); }},
      {457, e1, w6, {none}, 24, 16, [](uint32_t a, uint32_t b) { return (a & 0xFF0000) | ((a + b) & 0xFFFF); }},
      {458, e1, e2, {kRegA, kRegX}, 24, 24, [](uint32_t a, uint32_t b) { return (a + b) & 0xFFFFFF; }},
      {458, e0, e2, {none, none}, 24, 24, [](uint32_t a, uint32_t b) { return (a + b) & 0xFFFFFF; }},
      // A huge pointer's index is a long: its low three bytes are added.
      {458, e1, R(TaReg::kL0 + 2), {kRegA, kRegX}, 24, 32, [](uint32_t a, uint32_t b) { return (a + b) & 0xFFFFFF; }},
  };
  std::mt19937 random(364);
  Speed();  // moves between virtual registers inline, so that the runs need no library
  for (const TaHostCase& c : cases) {
    const TaOp result = Emit(c.action, c.first, c.second, c.registers);
    const TaProbeProgram program(RunText());
    ASSERT_EQ(program.Error(), "") << RunText();
    const uint32_t firstMask = uint32_t((uint64_t{1} << c.firstBits) - 1);
    const uint32_t secondMask = uint32_t((uint64_t{1} << c.secondBits) - 1);
    for (int i = 0; i < 500; ++i) {
      const uint32_t a = (i < 4 ? firstMask >> (4 * i) : uint32_t(random())) & firstMask;
      const uint32_t b = (i < 4 ? 1u << (2 * i) : uint32_t(random())) & secondMask;
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}, {"A", 0x5C}, {"X", 0xA5A5}, {"Y", 0x5A5A}};
      for (uint32_t k = 0; k < 16; ++k) start.memory[k] = 0xEE;  // the bytes a result must clear
      TaPutRegister(start, c.first, a);
      if (!c.second.IsEmpty()) TaPutRegister(start, c.second, b);
      const TaProbeOutcome run = program.Run(start);
      ASSERT_EQ(run.error, "") << RunText();
      ASSERT_EQ(TaReadRegister(run, result), c.host(a, b)) << c.action << " of " << a << ", " << b << "\n" << RunText();
      // Scratches the allocator did not give are saved around the code.
      if (c.registers.front() == none) {
        EXPECT_EQ(run.x, c.second == y ? b : 0xA5A5u) << c.action;
        if (c.action == 458) { EXPECT_EQ(run.a, 0x5Cu); }
      }
      EXPECT_EQ(run.sp, 0x1000u);
    }
  }
}

TEST_F(TaTripleRulesTest, AFarAddressMovesInByteByByte) {
  regal.registers = {Regal(TaReg::kE0 + 1)};
  TaOp address = TaOp::MakeImm(24, 0x012345);
  CgSelectionRecord in{nullptr, nullptr, &address}, out{nullptr, nullptr, nullptr};
  table.RunCodeAction(226, &in, &out);
  ASSERT_TRUE(out.value && *static_cast<TaOp*>(out.value) == R(TaReg::kE0 + 1));
  EXPECT_EQ(Emitted().size(), 3u) << RunText();
  const TaProbeOutcome run = TaProbeRun(RunText(), TaProbeMachine{});
  ASSERT_EQ(run.error, "") << RunText();
  EXPECT_EQ(TaReadRegister(run, R(TaReg::kE0 + 1)), 0x012345u) << RunText();
}

// Zero is cleared: the low word through X when given, else byte by byte; nothing else changes.
TEST_F(TaTripleRulesTest, AZeroTripleIsCleared) {
  const TaOp e1 = R(TaReg::kE0 + 1);
  struct Case {
    int32_t x;
    std::vector<std::string> code;
  } cases[] = {
      {kRegX, {"CLR S:?b5", "CLRW X", "LDW S:?w3, X"}},
      {-1, {"CLR S:?b5", "CLR S:?b6", "CLR S:?b7"}},
  };
  for (const Case& c : cases) {
    Forget();
    regal.registers = {c.x, Regal(TaReg::kE0 + 1)};
    CgSelectionRecord in{nullptr, nullptr, nullptr}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(225, &in, &out);
    ASSERT_TRUE(out.value && *static_cast<TaOp*>(out.value) == e1);
    EXPECT_EQ(Emitted(), c.code);
    TaProbeMachine start;
    start.registers = {{"X", 0x1111}, {"Y", 0x2222}};
    for (uint32_t at = 3; at <= 8; ++at) start.memory[at] = 0xEE;
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    EXPECT_EQ(TaReadRegister(run, e1), 0u) << RunText();
    EXPECT_EQ(run.Byte(4), 0xEE) << RunText();
    EXPECT_EQ(run.Byte(8), 0xEE) << RunText();
    EXPECT_EQ(run.y, 0x2222u);
  }
}

TEST_F(TaTripleRulesTest, ASignedWordBecomesATripleThroughTheLibrary) {
  const TaOp result = Emit(369, R(TaReg::kY), {kRegX, Regal(TaReg::kB0), Regal(TaReg::kE0)});
  EXPECT_TRUE(result == R(TaReg::kE0));
  EXPECT_EQ(Emitted(), (std::vector<std::string>{"LDW X, Y", "CALL L:?sext32_l0_x"}));
}

// The first is pushed before the second is copied into ?e0, so that a first in ?e0 (a call's
// result) is read before it is overwritten.
TEST_F(TaTripleRulesTest, ATripleComparedFromARegisterGoesThroughTheStackAndLeavesItBalanced) {
  CgCvm* compare = Op(35, Int(), Const(PointerInto(2), 1), Const(PointerInto(2), 2));
  struct Case {
    uint32_t first;
    std::vector<std::string> push;
  } cases[] = {
      {TaReg::kE0 + 2, {"LDW X, S:?w5", "PUSHW X", "PUSH S:?b9"}},
      {TaReg::kE0, {"LDW X, S:?w1", "PUSHW X", "PUSH S:?b1"}},
  };
  for (const Case& c : cases) {
    Forget();
    regal.registers = {Regal(TaReg::kE0), kRegA, kRegX};
    TaOp first = R(c.first), second = R(TaReg::kE0 + 1);
    // A comparison's record holds its condition, not an operand.
    CgSelectionRecord one{nullptr, nullptr, &first}, two{nullptr, nullptr, &second};
    CgSelectionRecord in{&one, &two, compare}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(581, &in, &out);
    EXPECT_TRUE(regal.registers.empty());
    EXPECT_EQ(Stm8ConditionOf(out.value), TaAction::ConditionForCompare(*compare));
    std::vector<std::string> code = c.push;
    code.insert(code.end(), {"CALL L:?mov_e0_e1", "LDW X, SP", "INCW X", "CALL L:?ucmp24_c_0x_e0", "POP A", "POPW X"});
    EXPECT_EQ(Emitted(), code);
    EXPECT_EQ(settings->Stack().Total(), 0);
  }
}

// ?e0 is one register: were either operand to live once ?e0 is made, a call's result (itself
// in ?e0) could not be an operand.
TEST_F(TaTripleRulesTest, ATripleCompareLetsBothOperandsDieBeforeE0Lives) {
  const std::vector<std::string> log = Allocate(581, 2);
  const auto at = [&log](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
  ASSERT_LT(at("new_regvar_C01(11, 0) n1"), at("activate_C01(n1)"));
  EXPECT_LT(at("release_C01(f)"), at("activate_C01(n1)"));
  EXPECT_LT(at("release_C01(s)"), at("activate_C01(n1)"));
  EXPECT_LT(at("defines_C01(n1, s, 6)"), at("release_C01(s)"));
}

}  // namespace
