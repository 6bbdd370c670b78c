// 100,000 random pairs and the edge pairs for the inline rules of two 16- or 24-bit registers
// (sums, differences, quotients and remainders, the logic in one form: the other two share its
// code) and for a speed function's inline 32-bit sums, differences and logic, run on the
// simulator core against the host, the operands wherever the rules may find them. In the slow
// set (about three minutes).
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kPairs = 100'000;

class TaPairSweepTest : public TaRuleFixture {
protected:
  // `node` is the operation a rule of several operations reads.
  void Sweep(const TaHostCase& c, CgCvm* node = nullptr) {
    const TaOp result = Emit(c.action, c.first, c.second, c.registers, node);
    const TaProbeProgram program(RunText());
    ASSERT_EQ(program.Error(), "") << RunText();
    const bool constant = c.second.IsImm();
    const uint32_t firstMask = uint32_t((uint64_t{1} << c.firstBits) - 1);
    const uint32_t secondMask = uint32_t((uint64_t{1} << c.secondBits) - 1);
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (uint32_t a : {0u, 1u, 2u, 0x7Fu, 0x80u, 0xFFu, 0x100u, 0x7FFFu, 0x8000u, 0xFFFFu, 0x10000u, 0xFFFFFFu,
                       0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
      for (uint32_t b : {0u, 1u, 0xFFu, 0x7FFFu, 0x8000u, 0xFFFFu, 0xFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
        pairs.push_back({a & firstMask, b & secondMask});
    std::mt19937 random(uint32_t(c.action));
    for (int i = 0; i < kPairs; ++i) pairs.push_back({random() & firstMask, random() & secondMask});
    for (auto [a, b] : pairs) {
      if (c.action >= 434 && c.action <= 437 && b == 0) continue;
      if (constant) b = uint32_t(c.second.Value(false).GetValue64(32, false));
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}};
      if (!constant) TaPutRegister(start, c.second, b);
      TaPutRegister(start, c.first, a);
      const TaProbeOutcome run = program.Run(start);
      const uint32_t got = TaReadRegister(run, result);
      ASSERT_EQ(got, c.host(a, b) & firstMask) << c.action << " " << a << " " << b << "\n" << RunText();
    }
  }
};

TEST_F(TaPairSweepTest, WordRegisterFormsComputeAsTheHost) {
  const TaOp x = R(TaReg::kX), y = R(TaReg::kY), w2 = R(TaReg::kW0 + 2), w5 = R(TaReg::kW0 + 5);
  const TaHostCase cases[] = {
      {420, x, y, {Regal(TaReg::kW0), kRegX}, 16, 16, [](uint32_t a, uint32_t b) { return a + b; }},
      {420, w2, x, {Regal(TaReg::kW0 + 1), kRegY}, 16, 16, [](uint32_t a, uint32_t b) { return a + b; }},
      {422, y, w5, {Regal(TaReg::kW0 + 5), kRegX}, 16, 16, [](uint32_t a, uint32_t b) { return a - b; }},
      {434, y, w2, {kRegX, kRegY, kRegX}, 16, 16, [](uint32_t a, uint32_t b) { return a / b; }},
      {436, w2, w5, {kRegX, kRegY, kRegY}, 16, 16, [](uint32_t a, uint32_t b) { return a % b; }},
      {454, x, w5, {Regal(TaReg::kW0 + 3), kRegX}, 16, 16, [](uint32_t a, uint32_t b) { return a & b; }},
  };
  Speed();  // moves between virtual registers inline, so that the runs need no library
  for (const TaHostCase& c : cases) Sweep(c);
}

TEST_F(TaPairSweepTest, TripleSumsComputeAsTheHost) {
  const TaOp e1 = R(TaReg::kE0 + 1), e2 = R(TaReg::kE0 + 2), y = R(TaReg::kY);
  const TaHostCase cases[] = {
      {457, e1, y, {kRegX}, 24, 16, [](uint32_t a, uint32_t b) { return (a & 0xFF0000) | ((a + b) & 0xFFFF); }},
      {457, e2, R(TaReg::kW0 + 6), {-1}, 24, 16, [](uint32_t a, uint32_t b) { return (a & 0xFF0000) | ((a + b) & 0xFFFF); }},
      {458, e1, e2, {kRegA, kRegX}, 24, 24, [](uint32_t a, uint32_t b) { return a + b; }},
  };
  Speed();
  for (const TaHostCase& c : cases) Sweep(c);
}

// The long rules of a speed function: two registers (764 logic, 768 sums and differences) and a
// constant second (765, 769), the result in the first operand's register or in another.
TEST_F(TaPairSweepTest, LongInlineFormsComputeAsTheHost) {
  constexpr int32_t kAdd = 14, kSubtract = 15, kAnd = 28, kOr = 29, kXor = 30;
  PaType* type = integer(ik_unsigned_long);
  const TaOp l0 = R(TaReg::kL0), l1 = R(TaReg::kL0 + 1), l2 = R(TaReg::kL0 + 2), l3 = R(TaReg::kL0 + 3);
  const struct {
    int32_t kind;
    TaHostCase rule;
  } cases[] = {
      {kAdd, {768, l0, l1, {Regal(TaReg::kL0), kRegA}, 32, 32, [](uint32_t a, uint32_t b) { return a + b; }}},
      {kSubtract, {768, l1, l3, {Regal(TaReg::kL0 + 2), kRegA}, 32, 32, [](uint32_t a, uint32_t b) { return a - b; }}},
      {kAnd, {764, l2, l0, {Regal(TaReg::kL0 + 2), kRegA}, 32, 32, [](uint32_t a, uint32_t b) { return a & b; }}},
      {kOr, {764, l3, l1, {Regal(TaReg::kL0), kRegA}, 32, 32, [](uint32_t a, uint32_t b) { return a | b; }}},
      {kXor, {764, l0, l2, {Regal(TaReg::kL0 + 3), kRegA}, 32, 32, [](uint32_t a, uint32_t b) { return a ^ b; }}},
      {kAdd, {769, l1, TaOp::MakeImm(32, 0x00FF0001), {Regal(TaReg::kL0 + 1), kRegA}, 32, 32,
              [](uint32_t a, uint32_t b) { return a + b; }}},
      {kSubtract, {769, l2, TaOp::MakeImm(32, 0x80000000), {Regal(TaReg::kL0 + 3), kRegA}, 32, 32,
                   [](uint32_t a, uint32_t b) { return a - b; }}},
      {kXor, {765, l3, TaOp::MakeImm(32, 0xEDB88320), {Regal(TaReg::kL0 + 3), kRegA}, 32, 32,
              [](uint32_t a, uint32_t b) { return a ^ b; }}},
  };
  Speed();
  for (const auto& c : cases) Sweep(c.rule, Op(c.kind, type, Const(type, 0), Const(type, 0)));
}

}  // namespace
