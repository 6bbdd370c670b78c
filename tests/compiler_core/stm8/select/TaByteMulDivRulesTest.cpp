// 8-bit multiplication, division and remainder through the generated table: what the rules
// tell the allocator, the code for each place of the operands, and every pair of operands run
// on the simulator core against the host (the library's signed forms up to their call); and
// the same operations on bytes widened to words, whose operands lie below the widenings.
#include "tests/compiler_core/stm8/select/TaByteSweep.h"
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Lines = std::vector<std::string>;

const TaOp kB4 = R(TaReg::kB0 + 4), kB5 = R(TaReg::kB0 + 5);

class TaByteMulDivRulesTest : public TaRuleFixture {
protected:
  Lines Allocate(int32_t action) { return TaRuleFixture::Allocate(action, 2); }

  // The records of a 16-bit operation on two widened bytes: each child a widening whose own
  // child holds the byte; `narrowed` puts the operation under a narrowing.
  Lines AllocateWidened(int32_t action, bool narrowed = false) {
    Lines lines;
    {
      TaRecordingRegal log;
      CgSelectionRecord first{nullptr, nullptr, log.Operand("f")}, second{nullptr, nullptr, log.Operand("s")};
      CgSelectionRecord wideFirst{&first, nullptr, nullptr}, wideSecond{&second, nullptr, nullptr};
      CgSelectionRecord operation{&wideFirst, &wideSecond, nullptr}, narrowing{&operation, nullptr, nullptr};
      CgSelectionRecord out{nullptr, nullptr, nullptr};
      table.RunAllocationAction(action, narrowed ? &narrowing : &operation, &out);
      log.log.push_back("result " + log.Name(static_cast<C01::reg_node*>(out.value)));
      lines = std::move(log.log);
    }
    TaRuleRegal::Install(&regal);
    return lines;
  }
  TaOp EmitWidened(int32_t action, const TaOp& first, const TaOp& second, std::deque<int32_t> registers,
                   bool narrowed = false) {
    CgSelectionRecord* operation = &records.emplace_back(CgSelectionRecord{Widening(first), Widening(second), nullptr});
    if (narrowed) operation = &records.emplace_back(CgSelectionRecord{operation, nullptr, nullptr});
    return ResultOf(Run(action, operation->first, operation->second, std::move(registers), nullptr));
  }
  CgSelectionRecord* Widening(const TaOp& byte) {
    return &records.emplace_back(CgSelectionRecord{Operand(byte), nullptr, nullptr});
  }
};

TEST_F(TaByteMulDivRulesTest, WhatEachRuleTellsTheAllocator) {
  // The operands end before A and X are taken: one of them may already be in A.
  EXPECT_EQ(Allocate(404), (Lines{"new_regvar_value_C01(4, 0, 2) n1", "new_regvar_C01(7, 0) n2", "new_regvar_C01(5, 0) n3",
                                  "release_C01(f)", "release_C01(s)", "defines_C01(n1, null, 0)",
                                  "defines_C01(n2, null, 0)", "release_C01(n1)", "release_C01(n2)",
                                  "defines_C01(n3, null, 0)", "result n3"}));
  EXPECT_EQ(Allocate(406).at(0), "add_pref_C01(f, 4, 2)");
  EXPECT_EQ(Allocate(406).at(4), "new_regvar_C01(4, 0) n3");
  // The library's forms: the operands' copies end at the call, then what the routine changes
  // besides the result (X for the remainder, A and XH for the quotient).
  EXPECT_EQ(Allocate(408), (Lines{"new_regvar_C01(4, 0) n1", "defines_C01(n1, s, 2)", "new_regvar_C01(14, 0) n2",
                                  "defines_C01(n2, f, 3)", "release_C01(s)", "release_C01(f)", "release_C01(n1)",
                                  "release_C01(n2)", "new_regvar_C01(7, 0) n3", "defines_C01(n3, null, 0)",
                                  "release_C01(n3)", "new_regvar_C01(4, 1) n4", "result n4"}));
  const Lines quotient = Allocate(407);
  EXPECT_EQ(Lines(quotient.end() - 8, quotient.end()),
            (Lines{"new_regvar_C01(4, 0) n3", "defines_C01(n3, null, 0)", "release_C01(n3)", "new_regvar_C01(20, 0) n4",
                   "defines_C01(n4, null, 0)", "release_C01(n4)", "new_regvar_C01(5, 1) n5", "result n5"}));
}

// MUL X,A and DIV X,A for every pair, the operands wherever the allocator may leave them.
TEST_F(TaByteMulDivRulesTest, EveryPairComputesAsTheHost) {
  const std::function<uint32_t(uint32_t, uint32_t)> product = [](uint32_t a, uint32_t b) { return (a * b) & 0xFF; };
  const std::function<uint32_t(uint32_t, uint32_t)> quotient = [](uint32_t a, uint32_t b) { return a / b; };
  const std::function<uint32_t(uint32_t, uint32_t)> remainder = [](uint32_t a, uint32_t b) { return a % b; };
  const int32_t a = Regal(TaReg::kA), x = Regal(TaReg::kX), xl = Regal(TaReg::kXL);
  struct Case {
    int32_t action;
    TaOp first, second;
    std::deque<int32_t> registers;
    Lines code;
    const std::function<uint32_t(uint32_t, uint32_t)>& host;
  } cases[] = {
      {404, kOpA, kB5, {a, x, xl}, {"LD XL, A", "LD A, S:?b5", "MUL X, A"}, product},
      {404, kB4, kOpA, {a, x, xl}, {"LD XL, A", "LD A, S:?b4", "MUL X, A"}, product},
      {404, kB4, kB5, {a, x, xl}, {"LD A, S:?b4", "LD XL, A", "LD A, S:?b5", "MUL X, A"}, product},
      {404, kB4, kB5, {-1, x, xl}, {"PUSH A", "LD A, S:?b4", "LD XL, A", "LD A, S:?b5", "MUL X, A", "POP A"}, product},
      // The divisor already in A: parked in XH while A fetches the dividend, no other register.
      {405, kB4, kOpA, {a, x, xl}, {"CLRW X", "RRWA X, A", "LD A, S:?b4", "RLWA X, A", "DIV X, A"}, quotient},
      // Elsewhere: three transfers.
      {405, kB4, kB5, {a, x, xl}, {"CLRW X", "LD A, S:?b4", "LD XL, A", "LD A, S:?b5", "DIV X, A"}, quotient},
      {405, kOpA, kB5, {a, x, xl}, {"CLRW X", "LD XL, A", "LD A, S:?b5", "DIV X, A"}, quotient},
      {406, kB4, kOpA, {a, x, a}, {"CLRW X", "RRWA X, A", "LD A, S:?b4", "RLWA X, A", "DIV X, A"}, remainder},
      {406, kOpA, kB5, {a, x, a}, {"CLRW X", "LD XL, A", "LD A, S:?b5", "DIV X, A"}, remainder},
  };
  for (const Case& c : cases) {
    const TaOp result = Emit(c.action, c.first, c.second, c.registers);
    EXPECT_EQ(result, c.action == 406 ? kOpA : kOpXL) << c.action;
    EXPECT_EQ(Emitted(), c.code) << c.action;
    // The second in A comes from ?b9 after the first is in place.
    const bool secondInA = c.second.IsRegister(TaReg::kA);
    const TaProbeProgram program(TaByteSweepText(RunText(), c.first, result, secondInA ? "\tLD A, S:?b9\n" : ""));
    ASSERT_EQ(program.Error(), "") << RunText();
    for (uint32_t second = c.action == 404 ? 0 : 1; second < 256; ++second) {
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}};
      start.memory[secondInA ? 9 : c.second.RegisterIndex() - TaReg::kB0] = uint8_t(second);
      const auto results = TaByteSweepRun(program, start);
      for (uint32_t first = 0; first < 256; ++first)
        ASSERT_EQ(results[first], c.host(first, second)) << c.action << " " << first << ", " << second << "\n" << RunText();
    }
  }
}

// The signed forms: A and ?b0 as the routine reads them, whichever operand was in A.
TEST_F(TaByteMulDivRulesTest, SignedFormsCallTheLibraryOnAAndB0) {
  const int32_t a = Regal(TaReg::kA), b0 = Regal(TaReg::kB0), x = Regal(TaReg::kX), xh = Regal(TaReg::kXH);
  EXPECT_EQ(Emit(407, kB4, kB5, {a, b0, a, xh, Regal(TaReg::kXL)}), kOpXL);
  EXPECT_EQ(Emitted(), (Lines{"LD A, S:?b4", "MOV S:?b0, S:?b5", "CALL L:?sdiv8_xl_a_b0"}));
  EXPECT_EQ(Emit(407, kB4, kOpA, {a, b0, a, xh, Regal(TaReg::kXL)}), kOpXL);
  EXPECT_EQ(Emitted(), (Lines{"LD S:?b0, A", "LD A, S:?b4", "CALL L:?sdiv8_xl_a_b0"}));
  // The remainder takes the divisor in A and the dividend in ?b0.
  EXPECT_EQ(Emit(408, kOpA, kB5, {a, b0, x, a}), kOpA);
  EXPECT_EQ(Emitted(), (Lines{"LD S:?b0, A", "LD A, S:?b5", "CALL L:?smod8_a_b0_a"}));
}

// Two widened bytes multiplied: MUL X,A gives the whole word, so no widening is made. The byte
// in XL or A stays, the other comes into A; the product is right for the values' corners.
TEST_F(TaByteMulDivRulesTest, WidenedBytesMultiplyIntoTheWholeWord) {
  EXPECT_EQ(AllocateWidened(432), (Lines{"add_pref_C01(f, 4, 1)", "add_pref_C01(s, 5, 1)", "new_regvar_C01(4, 0) n1",
                                         "new_regvar_C01(7, 0) n2", "new_regvar_C01(7, 0) n3", "release_C01(f)",
                                         "release_C01(s)", "defines_C01(n1, null, 0)", "defines_C01(n2, null, 0)",
                                         "release_C01(n1)", "release_C01(n2)", "defines_C01(n3, null, 0)",
                                         "result n3"}));
  const int32_t a = Regal(TaReg::kA), x = Regal(TaReg::kX);
  struct Case {
    TaOp first, second;
    Lines code;
  } cases[] = {
      {kOpA, kB5, {"LD XL, A", "LD A, S:?b5", "MUL X, A"}},
      {kB4, kOpA, {"LD XL, A", "LD A, S:?b4", "MUL X, A"}},
      {kB4, kB5, {"LD A, S:?b4", "LD XL, A", "LD A, S:?b5", "MUL X, A"}},
      {kOpXL, kB5, {"LD A, S:?b5", "MUL X, A"}},
      {kB4, kOpXL, {"LD A, S:?b4", "MUL X, A"}},
      {kOpA, kOpXL, {"MUL X, A"}},
      {kOpXL, kOpA, {"MUL X, A"}},
      // The same byte twice.
      {kOpA, kOpA, {"LD XL, A", "MUL X, A"}},
      {kOpXL, kOpXL, {"LD A, XL", "MUL X, A"}},
  };
  const uint32_t values[] = {0, 1, 2, 0x7F, 0x80, 0xA5, 0xFE, 0xFF};
  for (const Case& c : cases) {
    EXPECT_EQ(EmitWidened(432, c.first, c.second, {a, x, x}), kOpX);
    EXPECT_EQ(Emitted(), c.code);
    const TaProbeProgram program(RunText());
    ASSERT_EQ(program.Error(), "") << RunText();
    for (const uint32_t f : values)
      for (const uint32_t s : values) {
        TaProbeMachine start;
        start.registers = {{"SP", 0x1000}, {"X", 0x3C3C}, {"Y", 0x2222}};
        // A byte in XL under a high byte that MUL must not read.
        const auto put = [&start](const TaOp& reg, uint32_t v) {
          reg.IsRegister(TaReg::kXL) ? void(start.registers["X"] = 0x3C00 | v) : TaPutRegister(start, reg, v);
        };
        put(c.second, s);
        put(c.first, f);
        const bool same = c.first == c.second;
        const TaProbeOutcome run = program.Run(start);
        ASSERT_EQ(run.error, "") << RunText();
        EXPECT_EQ(run.x, same ? f * f : f * s) << f << " * " << s << "\n" << RunText();
        EXPECT_EQ(run.y, 0x2222u) << RunText();
      }
  }
}

// The quotient of two bytes widened: DIV X,A of a dividend below 256 leaves XH clear, so X is
// the word and no widening is made.
TEST_F(TaByteMulDivRulesTest, AWidenedByteQuotientIsTheWholeX) {
  const int32_t a = Regal(TaReg::kA), x = Regal(TaReg::kX);
  struct Case {
    TaOp dividend, divisor;
    Lines code;
  } cases[] = {
      {kB4, kOpA, {"CLRW X", "RRWA X, A", "LD A, S:?b4", "RLWA X, A", "DIV X, A"}},
      {kOpA, kB5, {"CLRW X", "LD XL, A", "LD A, S:?b5", "DIV X, A"}},
  };
  for (const Case& c : cases) {
    CgSelectionRecord* division =
        &records.emplace_back(CgSelectionRecord{Operand(c.dividend), Operand(c.divisor), nullptr});
    EXPECT_EQ(ResultOf(Run(773, division, nullptr, {a, x, x}, nullptr)), kOpX);
    EXPECT_EQ(Emitted(), c.code);
    const TaProbeProgram program(RunText());
    ASSERT_EQ(program.Error(), "") << RunText();
    for (const uint32_t dividend : {0u, 1u, 0x7Fu, 0x80u, 0xFFu})
      for (const uint32_t divisor : {1u, 2u, 3u, 0x80u, 0xFFu}) {
        TaProbeMachine start;
        start.registers = {{"SP", 0x1000}, {"X", 0xC3C3}};
        TaPutRegister(start, c.divisor, divisor);
        TaPutRegister(start, c.dividend, dividend);
        const TaProbeOutcome run = program.Run(start);
        ASSERT_EQ(run.error, "") << RunText();
        EXPECT_EQ(run.x, dividend / divisor) << dividend << " / " << divisor << "\n" << RunText();
      }
  }
}

// Signed bytes widened and divided: the byte routines on A and ?b0 make the int result, the
// quotient in X (128 for -128 / -1), the remainder sign-extended after; under a narrowing the
// remainder stays the routine's A.
TEST_F(TaByteMulDivRulesTest, WidenedSignedBytesDivideThroughTheByteRoutines) {
  const int32_t a = Regal(TaReg::kA), b0 = Regal(TaReg::kB0), x = Regal(TaReg::kX);
  EXPECT_EQ(AllocateWidened(770), (Lines{"new_regvar_C01(4, 0) n1", "defines_C01(n1, f, 2)", "new_regvar_C01(14, 0) n2",
                                         "defines_C01(n2, s, 3)", "release_C01(f)", "release_C01(s)",
                                         "release_C01(n1)", "release_C01(n2)", "new_regvar_C01(4, 0) n3",
                                         "defines_C01(n3, null, 0)", "release_C01(n3)", "new_regvar_C01(7, 1) n4",
                                         "result n4"}));
  // The remainder takes the divisor in A; what the two routines change besides X is A.
  EXPECT_EQ(AllocateWidened(771), (Lines{"new_regvar_C01(4, 0) n1", "defines_C01(n1, s, 2)", "new_regvar_C01(14, 0) n2",
                                         "defines_C01(n2, f, 3)", "release_C01(s)", "release_C01(f)",
                                         "release_C01(n1)", "release_C01(n2)", "new_regvar_C01(4, 0) n3",
                                         "defines_C01(n3, null, 0)", "release_C01(n3)", "new_regvar_C01(7, 1) n4",
                                         "result n4"}));
  const Lines narrowed = AllocateWidened(772, true);
  EXPECT_EQ(Lines(narrowed.begin(), narrowed.begin() + 4),
            (Lines{"new_regvar_C01(4, 0) n1", "defines_C01(n1, s, 2)", "new_regvar_C01(14, 0) n2",
                   "defines_C01(n2, f, 3)"}));
  EXPECT_EQ(Lines(narrowed.end() - 2, narrowed.end()), (Lines{"new_regvar_C01(4, 1) n4", "result n4"}));

  EXPECT_EQ(EmitWidened(770, kB4, kOpA, {a, b0, a, x}), kOpX);
  EXPECT_EQ(Emitted(), (Lines{"LD S:?b0, A", "LD A, S:?b4", "CALL L:?sdiv8_xl_a_b0"}));
  EXPECT_EQ(EmitWidened(771, kOpA, kB5, {a, b0, a, x}), kOpX);
  EXPECT_EQ(Emitted(), (Lines{"LD S:?b0, A", "LD A, S:?b5", "CALL L:?smod8_a_b0_a", "CALL L:?sext16_x_a"}));
  EXPECT_EQ(EmitWidened(772, kB4, kB5, {a, b0, x, a}, true), kOpA);
  EXPECT_EQ(Emitted(), (Lines{"LD A, S:?b5", "MOV S:?b0, S:?b4", "CALL L:?smod8_a_b0_a"}));
}

}  // namespace
