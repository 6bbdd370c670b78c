// The inline 32-bit sums, differences, AND, OR and XOR of speed code through the generated
// table, run on the simulator core against the host: any long register may hold the result, the
// first operand's own included; a constant byte of 0 or 0xFF decides a logic byte without A, a
// sum starts at the constant's lowest non-zero byte; only A changes. A long
// ANDed with a constant and compared with zero branches as C does, testing only the mask's bytes.
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Lines = std::vector<std::string>;

class TaLongInlineRulesTest : public TaRuleFixture {
protected:
  CgCvm* Node(int32_t kind) {
    PaType* type = integer(ik_unsigned_long);
    return Op(kind, type, Const(type, 0), Const(type, 0));
  }
};

constexpr int32_t kAdd = 14, kSubtract = 15, kAnd = 28, kOr = 29, kXor = 30;

uint32_t Host(int32_t kind, uint32_t a, uint32_t b) {
  switch (kind) {
    case kAdd: return a + b;
    case kSubtract: return a - b;
    case kAnd: return a & b;
    case kOr: return a | b;
    default: return a ^ b;
  }
}

TEST_F(TaLongInlineRulesTest, TheResultMayTakeTheFirstOperandsRegisterNeverTheSeconds) {
  // The second is released only after the result is live: they interfere.
  EXPECT_EQ(Allocate(764, 2, Node(kAnd)),
            (Lines{"new_regvar_C01(3, 1) n1", "defines_C01(n1, f, 4)", "release_C01(f)", "activate_C01(n1)",
                   "release_C01(s)", "new_regvar_C01(4, 0) n2", "defines_C01(n2, null, 0)", "release_C01(n2)",
                   "result n1"}));
}

TEST_F(TaLongInlineRulesTest, ConstantBytesThatDecideNeedNoA) {
  // From the least significant byte. AND: 0xFF keeps (nothing in place), 0x00 clears, else
  // through A. (Byte immediates print signed.)
  Emit(765, kOpL2, TaOp::MakeImm(32, 0x00FF1280), {Regal(TaReg::kL0 + 2), kRegA}, Node(kAnd));
  EXPECT_EQ(Emitted(), (Lines{"LD A, S:?b11", "AND A, #-0x80", "LD S:?b11, A", "LD A, S:?b10", "AND A, #0x12",
                              "LD S:?b10, A", "CLR S:?b8"}));
  // OR into another register: 0x00 copies, 0xFF sets; XOR 0xFF complements.
  Emit(765, kOpL2, TaOp::MakeImm(32, 0xFF000000), {Regal(TaReg::kL0), kRegA}, Node(kOr));
  EXPECT_EQ(Emitted(), (Lines{"MOV S:?b3, S:?b11", "MOV S:?b2, S:?b10", "MOV S:?b1, S:?b9", "MOV S:?b0, #-0x1"}));
  Emit(765, kOpL1, TaOp::MakeImm(32, 0x000000FF), {Regal(TaReg::kL0 + 1), kRegA}, Node(kXor));
  EXPECT_EQ(Emitted(), (Lines{"LD A, S:?b7", "CPL A", "LD S:?b7, A"}));
  // A sum starts at the constant's lowest non-zero byte; a difference adds the negation.
  Emit(769, kOpL1, TaOp::MakeImm(32, 0x00010000), {Regal(TaReg::kL0 + 1), kRegA}, Node(kAdd));
  EXPECT_EQ(Emitted(), (Lines{"LD A, S:?b5", "ADD A, #0x1", "LD S:?b5, A", "LD A, S:?b4", "ADC A, #0x0", "LD S:?b4, A"}));
  Emit(769, kOpL1, TaOp::MakeImm(32, 0x100), {Regal(TaReg::kL0 + 1), kRegA}, Node(kSubtract));
  EXPECT_EQ(Emitted(), (Lines{"LD A, S:?b6", "ADD A, #-0x1", "LD S:?b6, A", "LD A, S:?b5", "ADC A, #-0x1",
                              "LD S:?b5, A", "LD A, S:?b4", "ADC A, #-0x1", "LD S:?b4, A"}));
}

TEST_F(TaLongInlineRulesTest, EveryFormComputesAsTheHostAndChangesOnlyA) {
  struct Case {
    int32_t kind;
    TaOp first, second;
    uint32_t result;
  } cases[] = {
      {kAnd, kOpL0, kOpL1, TaReg::kL0},      // in place
      {kOr, kOpL1, kOpL2, TaReg::kL0 + 3},  // into a third register
      {kXor, kOpL3, kOpL3, TaReg::kL0},     // x ^ x
      {kXor, kOpL2, kOpL0, TaReg::kL0 + 2},
      {kAnd, kOpL1, TaOp::MakeImm(32, 0xFF00F00F), TaReg::kL0 + 1},
      {kOr, kOpL3, TaOp::MakeImm(32, 0x00FF0F01), TaReg::kL0},
      {kXor, kOpL0, TaOp::MakeImm(32, 0xEDB88320), TaReg::kL0 + 2},
      {kXor, kOpL2, TaOp::MakeImm(32, 0xFF0000FF), TaReg::kL0 + 2},
      {kAdd, kOpL0, kOpL1, TaReg::kL0},
      {kAdd, kOpL2, kOpL2, TaReg::kL0 + 1},  // x + x
      {kSubtract, kOpL1, kOpL3, TaReg::kL0 + 2},
      {kSubtract, kOpL3, kOpL0, TaReg::kL0 + 3},
      {kAdd, kOpL1, TaOp::MakeImm(32, 1), TaReg::kL0 + 1},
      {kAdd, kOpL1, TaOp::MakeImm(32, 0x00FF0000), TaReg::kL0},
      {kSubtract, kOpL0, TaOp::MakeImm(32, 1), TaReg::kL0},
      {kSubtract, kOpL2, TaOp::MakeImm(32, 0x80000000), TaReg::kL0 + 3},
  };
  std::mt19937 random(764);
  for (const Case& c : cases) {
    const bool constant = c.second.IsImm();
    const bool logic = c.kind != kAdd && c.kind != kSubtract;
    const TaOp result = Emit(logic ? (constant ? 765 : 764) : (constant ? 769 : 768), c.first, c.second, {Regal(c.result), kRegA}, Node(c.kind));
    ASSERT_EQ(result, R(c.result));
    const TaProbeProgram program(RunText());
    ASSERT_EQ(program.Error(), "") << RunText();
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (uint32_t a : {0u, 0xFFFFFFFFu, 0x80000001u, 0x12345678u})
      for (uint32_t b : {0u, 0xFFFFFFFFu, 0x0F0F0F0Fu}) pairs.push_back({a, b});
    for (int i = 0; i < 500; ++i) pairs.push_back({uint32_t(random()), uint32_t(random())});
    for (auto [a, b] : pairs) {
      if (constant) b = uint32_t(c.second.Value(false).GetValue64(32, false));
      if (c.first == c.second) b = a;
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}, {"X", 0x1234}, {"Y", 0x5678}};
      // Every long register holds a mark; the operands overwrite theirs.
      for (uint32_t k = 0; k < 4; ++k) TaPutRegister(start, R(TaReg::kL0 + k), 0xA5A5A5A0u + k);
      if (!constant) TaPutRegister(start, c.second, b);
      TaPutRegister(start, c.first, a);
      const TaProbeOutcome run = program.Run(start);
      ASSERT_EQ(TaReadRegister(run, result), Host(c.kind, a, b)) << std::hex << a << " " << b << "\n" << RunText();
      for (uint32_t k = 0; k < 4; ++k) {
        const TaOp other = R(TaReg::kL0 + k);
        if (other == result) continue;
        const uint32_t expected = other == c.first ? a : (!constant && other == c.second) ? b : 0xA5A5A5A0u + k;
        ASSERT_EQ(TaReadRegister(run, other), expected) << "?l" << k << "\n" << RunText();
      }
      ASSERT_EQ(run.x, 0x1234u);
      ASSERT_EQ(run.y, 0x5678u);
      ASSERT_EQ(run.sp, 0x1000u);
    }
  }
}

TEST_F(TaLongInlineRulesTest, AMaskedLongComparedWithZeroTestsOnlyTheMasksBytes) {
  const struct {
    uint32_t mask;
    Lines code;  // the join label's name left out
  } cases[] = {
      {0x00000001u, {"LD A, S:?b7", "BCP A, #0x1"}},
      {0xFF000000u, {"TNZ S:?b4"}},
      {0x00010080u, {"LD A, S:?b5", "BCP A, #0x1", "JRNE", "LD A, S:?b7", "BCP A, #-0x80"}},
      {0xFFFFFFFFu, {"TNZ S:?b4", "JRNE", "TNZ S:?b5", "JRNE", "TNZ S:?b6", "JRNE", "TNZ S:?b7"}},
  };
  PaType* type = integer(ik_unsigned_long);
  std::mt19937 random(767);
  for (const auto& c : cases) {
    for (int32_t kind : {37, 38}) {
      const TaOp mask = TaOp::MakeImm(32, c.mask);
      CgSelectionRecord* masked = &records.emplace_back(CgSelectionRecord{Operand(kOpL1), Operand(mask), Node(kAnd)});
      const void* condition = Run(767, masked, Operand(TaOp::MakeImm(32, 0)), {kRegA}, Op(kind, Int(), Const(type, 1), Const(type, 0)));
      Lines code;
      for (const std::string& line : Emitted())
        if (line.back() != ':') code.push_back(line.rfind("JRNE ", 0) == 0 ? "JRNE" : line);
      EXPECT_EQ(code, c.code) << std::hex << c.mask;
      // A taken branch skips the INC of ?b15.
      EbkLabel* skip = TaAction::NewLabel();
      TaAction::CondJump(Stm8ConditionOf(condition), TaAction::JumpTarget(skip));
      TaInstrFactory::INC(R(TaReg::kB0 + 15));
      TaAction::EmitLabel(skip);
      const TaProbeProgram program(RunText());
      ASSERT_EQ(program.Error(), "") << RunText();
      for (int i = 0; i < 200; ++i) {
        const uint32_t value = i < 32 ? 1u << i : i < 40 ? c.mask ^ (0xFFu << (i % 4 * 8)) : uint32_t(random());
        TaProbeMachine start;
        start.registers = {{"SP", 0x1000}};
        start.memory[15] = 0;
        TaPutRegister(start, kOpL1, value);
        const TaProbeOutcome run = program.Run(start);
        const bool taken = run.Byte(15) == 0, zero = (value & c.mask) == 0;
        ASSERT_EQ(taken, kind == 37 ? zero : !zero) << std::hex << c.mask << " " << value << " " << kind << "\n"
                                                    << RunText();
      }
    }
  }
}

}  // namespace
