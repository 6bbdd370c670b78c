// Widening, narrowing, negation and complement through the generated table, run on the
// simulator core for every byte and a spread of words, the operand wherever the rule may find
// it: the result is the host's, a byte works in its own register, and a narrowing whose result
// got the source's own low part costs nothing.
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Lines = std::vector<std::string>;

class TaUnaryRulesTest : public TaRuleFixture {};

TEST_F(TaUnaryRulesTest, ResultsAreTheHosts) {
  const TaOp b5 = R(TaReg::kB0 + 5), w3 = R(TaReg::kW0 + 3);
  struct Case {
    int32_t action;
    TaOp operand;
    std::deque<int32_t> registers;
    uint32_t result;  // TaReg::kNone: in the operand's own register
    std::function<uint32_t(uint32_t)> host;
    bool word;
  } cases[] = {
      {363, R(TaReg::kA), {Regal(TaReg::kX)}, TaReg::kX, [](uint32_t v) { return v; }, false},
      {363, b5, {Regal(TaReg::kY)}, TaReg::kY, [](uint32_t v) { return v; }, false},
      {372, R(TaReg::kA), {}, TaReg::kNone, [](uint32_t v) { return -v & 0xFF; }, false},
      {372, b5, {}, TaReg::kNone, [](uint32_t v) { return -v & 0xFF; }, false},
      {373, b5, {}, TaReg::kNone, [](uint32_t v) { return ~v & 0xFF; }, false},
      {374, w3, {Regal(TaReg::kX)}, TaReg::kX, [](uint32_t v) { return -v & 0xFFFF; }, true},
      {374, R(TaReg::kY), {Regal(TaReg::kY)}, TaReg::kY, [](uint32_t v) { return -v & 0xFFFF; }, true},
      {375, R(TaReg::kX), {Regal(TaReg::kY)}, TaReg::kY, [](uint32_t v) { return ~v & 0xFFFF; }, true},
  };
  for (const Case& c : cases) {
    const TaOp result = Emit(c.action, c.operand, c.registers);
    EXPECT_TRUE(result.RegisterIndex() == (c.result == TaReg::kNone ? c.operand.RegisterIndex() : c.result))
        << c.action;
    const TaProbeProgram program(RunText());
    ASSERT_EQ(program.Error(), "") << RunText();
    for (uint32_t value = 0; value < (c.word ? 0x10000u : 0x100u); value += c.word ? 37 : 1) {
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}, {"X", 0xA5A5}, {"Y", 0x5A5A}};
      TaPutRegister(start, c.operand, value);
      const TaProbeOutcome run = program.Run(start);
      ASSERT_EQ(TaReadRegister(run, result), c.host(value)) << c.action << " " << value << "\n" << RunText();
    }
  }
}

TEST_F(TaUnaryRulesTest, NarrowingsDefineTheResultFromTheSourcesLowPart) {
  const auto allocate = [&](int32_t action) { return Allocate(action, 1); };
  EXPECT_EQ(allocate(354), (Lines{"new_regvar_C01(0, 0) n1", "add_cost_C01(s, 0)", "defines_C01(n1, ref(s), 3)",
                                  "add_pref_C01(s, 7, 1)", "add_pref_C01(n1, 4, 2)", "release_C01(s)", "result n1"}));
  EXPECT_EQ(allocate(355).at(1), "add_cost_C01(s, 1)");
  EXPECT_EQ(allocate(357), (Lines{"new_regvar_C01(0, 0) n1", "defines_C01(n1, ref(ref(s)), 3)",
                                  "add_pref_C01(n1, 4, 1)", "release_C01(s)", "result n1"}));
  EXPECT_EQ(allocate(359), (Lines{"new_regvar_C01(1, 0) n1", "add_cost_C01(s, 0)", "defines_C01(n1, ref(s), 4)",
                                  "add_pref_C01(n1, 7, 2)", "release_C01(s)", "result n1"}));
  // The triple is made apart from the long: no definition from it.
  EXPECT_EQ(allocate(362), (Lines{"new_regvar_C01(2, 0) n1", "defines_C01(n1, null, 0)", "release_C01(s)", "result n1"}));
}

TEST_F(TaUnaryRulesTest, NarrowingsKeepTheLowPart) {
  const TaOp w3 = R(TaReg::kW0 + 3), e1 = R(TaReg::kE0 + 1), l1 = R(TaReg::kL0 + 1);
  struct Case {
    int32_t action;
    TaOp source;
    uint32_t result;
    Lines code;
  } cases[] = {
      {354, R(TaReg::kX), TaReg::kA, {"LD A, XL"}},
      {354, w3, TaReg::kB0 + 7, {}},  // the result is the word's own low byte
      {354, R(TaReg::kY), TaReg::kB0 + 2, {"EXG A, YL", "LD S:?b2, A", "EXG A, YL"}},
      {357, e1, TaReg::kB0 + 7, {}},
      {357, e1, TaReg::kA, {"LD A, S:?b7"}},
      {358, e1, TaReg::kX, {"LDW X, S:?w3"}},
      {359, l1, TaReg::kW0 + 3, {}},
      {359, l1, TaReg::kY, {"LDW Y, S:?w3"}},
      {362, l1, TaReg::kE0, {"MOV S:?b1, S:?b5", "MOV S:?b3, S:?b7", "MOV S:?b2, S:?b6"}},
  };
  Speed();  // word moves between virtual registers inline, so that the run needs no library
  for (const Case& c : cases) {
    const TaOp result = Emit(c.action, c.source, {Regal(c.result)});
    EXPECT_EQ(result.RegisterIndex(), c.result) << c.action;
    EXPECT_EQ(Emitted(), c.code) << c.action;
    const TaProbeProgram program(RunText());
    ASSERT_EQ(program.Error(), "") << RunText();
    const uint32_t bytes = c.source.SizeInBits() / 8, kept = result.SizeInBits() / 8;
    for (const uint32_t value : {0x89ABCDEFu, 0x12345678u, 0xFF00FF00u}) {
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}, {"A", 0x11}, {"X", 0x2222}, {"Y", 0x3333}};
      if (bytes <= 2) {
        TaPutRegister(start, c.source, value & 0xFFFF);
      } else {
        const uint32_t at = c.source.SizeInBits() == 24 ? 4 * (c.source.RegisterIndex() - TaReg::kE0) + 1
                                                        : 4 * (c.source.RegisterIndex() - TaReg::kL0);
        for (uint32_t i = 0; i < bytes; ++i) start.memory[at + i] = uint8_t(value >> (8 * (bytes - 1 - i)));
      }
      const TaProbeOutcome run = program.Run(start);
      uint32_t got = 0;
      if (kept <= 2) {
        got = TaReadRegister(run, result);
      } else {
        const uint32_t at = 4 * (result.RegisterIndex() - TaReg::kE0) + 1;
        for (uint32_t i = 0; i < kept; ++i) got = got << 8 | run.Byte(at + i);
      }
      EXPECT_EQ(got, value & ((1u << (8 * kept)) - 1)) << c.action << "\n" << RunText();
    }
  }
}

// A word widened to a long: its low half (the allocator may make it the word's own), the high
// half cleared through X when X is free and directly without it; the sign extension is the
// library's from X.
TEST_F(TaUnaryRulesTest, WordsWidenToLongs) {
  Speed();
  const TaOp l1 = R(TaReg::kL0 + 1);
  struct Case {
    TaOp word;
    int32_t x;
    Lines code;
  } cases[] = {
      {R(TaReg::kY), Regal(TaReg::kX), {"LDW S:?w3, Y", "CLRW X", "LDW S:?w2, X"}},
      {R(TaReg::kX), -1, {"LDW S:?w3, X", "CLR S:?b5", "CLR S:?b4"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Emit(366, c.word, {c.x, Regal(TaReg::kL0 + 1)}), l1);
    EXPECT_EQ(Emitted(), c.code);
    for (const uint32_t value : {0x0000u, 0x8001u, 0xFFFFu}) {
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}, {"X", 0x1111}, {"Y", 0x2222}};
      start.memory[4] = 0x5A, start.memory[5] = 0xA5;
      TaPutRegister(start, c.word, value);
      const TaProbeOutcome run = TaProbeRun(RunText(), start);
      ASSERT_EQ(run.error, "") << RunText();
      const uint32_t got = uint32_t(run.Byte(4)) << 24 | uint32_t(run.Byte(5)) << 16 | uint32_t(run.Byte(6)) << 8 | run.Byte(7);
      EXPECT_EQ(got, value) << RunText();
    }
  }
  EXPECT_EQ(Emit(371, R(TaReg::kY), {Regal(TaReg::kX), Regal(TaReg::kL0)}), R(TaReg::kL0));
  EXPECT_EQ(Emitted(), (Lines{"LDW X, Y", "CALL L:?sext32_l0_x"}));
  // A byte widened to 16 and then 32 bits: one call from A.
  Forget();
  regal.registers = {Regal(TaReg::kA), Regal(TaReg::kL0)};
  TaOp byte = R(TaReg::kB0 + 6);
  CgSelectionRecord below{nullptr, nullptr, &byte};
  CgSelectionRecord word{&below, nullptr, nullptr}, in{&word, nullptr, nullptr}, out{nullptr, nullptr, nullptr};
  table.RunCodeAction(370, &in, &out);
  ASSERT_NE(out.value, nullptr);
  EXPECT_EQ(*static_cast<TaOp*>(out.value), R(TaReg::kL0));
  EXPECT_EQ(Emitted(), (Lines{"LD A, S:?b6", "CALL L:?sext32_l0_a"}));
}

// A long negates and complements in ?l0: moved there unless it already is, then one call; the
// negation's X comes first from the queue.
TEST_F(TaUnaryRulesTest, LongsNegateAndComplementInL0) {
  const TaOp l0 = R(TaReg::kL0), l2 = R(TaReg::kL0 + 2);
  struct Case {
    int32_t action;
    TaOp operand;
    std::deque<int32_t> registers;
    Lines code;
  } cases[] = {
      {376, l0, {Regal(TaReg::kX), Regal(TaReg::kL0)}, {"CALL L:?neg32_l0_l0"}},
      {376, l2, {Regal(TaReg::kX), Regal(TaReg::kL0)}, {"CALL L:?mov_l0_l2", "CALL L:?neg32_l0_l0"}},
      {377, l2, {Regal(TaReg::kL0)}, {"CALL L:?mov_l0_l2", "CALL L:?not32_l0_l0"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Emit(c.action, c.operand, c.registers), l0) << c.action;
    EXPECT_EQ(Emitted(), c.code) << c.action;
  }
}

TEST_F(TaUnaryRulesTest, ASignExtensionCallsTheLibraryFromA) {
  EXPECT_TRUE(Emit(368, R(TaReg::kA), {Regal(TaReg::kX)}).IsRegister(TaReg::kX));
  EXPECT_EQ(Emitted(), (Lines{"CALL L:?sext16_x_a"}));
}

}  // namespace

// The low byte of a frame word is the byte after its first: LD A,(off+1,SP) in reach of an 8-bit
// offset, through X (kept) past it.
TEST_F(TaUnaryRulesTest, AByteOfAFrameWordIsItsLowByteLoaded) {
  CgCvm* load = Keep(maker.MakeLoad(Int(), Const(PointerInto(5), 0), PointerInto(5), CgAccessRef()));
  for (const int64_t offset : {0, 253, 254, 400}) {
    Forget();
    regal.registers = {Regal(TaReg::kA)};
    TaOp frame = Frame(offset);
    CgSelectionRecord address{nullptr, nullptr, &frame};
    CgSelectionRecord child{&address, nullptr, load};
    CgSelectionRecord in{&child, nullptr, nullptr}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(356, &in, &out);
    ASSERT_TRUE(out.value && static_cast<TaOp*>(out.value)->IsRegister(TaReg::kA));
    EXPECT_EQ(Emitted().size(), offset <= 253 ? 1u : 4u) << offset;
    TaProbeMachine start;
    start.registers = {{"SP", 0x1000}, {"X", 0x1111}, {"Y", 0x2222}};
    const uint32_t at = 0x1000 + 1 + uint32_t(offset);
    start.memory[at] = 0xA0, start.memory[at + 1] = 0xA1;
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    EXPECT_EQ(run.a, 0xA1u) << offset << "\n" << RunText();
    EXPECT_EQ(run.x, 0x1111u) << offset;
    EXPECT_EQ(run.sp, 0x1000u) << offset;
  }
}

TEST_F(TaUnaryRulesTest, AWordOfAFrameLongIsItsLowHalfLoaded) {
  CgCvm* load = Keep(maker.MakeLoad(Long(), Const(PointerInto(5), 0), PointerInto(5), CgAccessRef()));
  for (const int64_t offset : {0, 250, 251, 400}) {
    for (const uint32_t reg : {TaReg::kX, TaReg::kY}) {
      Forget();
      regal.registers = {Regal(reg)};
      TaOp frame = Frame(offset);
      CgSelectionRecord address{nullptr, nullptr, &frame};
      CgSelectionRecord child{&address, nullptr, load};
      CgSelectionRecord in{&child, nullptr, nullptr}, out{nullptr, nullptr, nullptr};
      table.RunCodeAction(361, &in, &out);
      ASSERT_TRUE(out.value && static_cast<TaOp*>(out.value)->IsRegister(reg));
      // One LDW while the low half is in reach of an 8-bit offset.
      EXPECT_EQ(Emitted().size(), offset <= 251 ? 1u : 2u) << offset;
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}, {"X", 0x1111}, {"Y", 0x2222}};
      const uint32_t at = 0x1000 + 1 + uint32_t(offset);
      for (uint32_t k = 0; k < 4; ++k) start.memory[at + k] = uint8_t(0xA0 + k);
      const TaProbeOutcome run = TaProbeRun(RunText(), start);
      ASSERT_EQ(run.error, "") << RunText();
      EXPECT_EQ(reg == TaReg::kX ? run.x : run.y, 0xA2A3u) << offset << "\n" << RunText();
      EXPECT_EQ(reg == TaReg::kX ? run.y : run.x, reg == TaReg::kX ? 0x2222u : 0x1111u);
    }
  }
}
