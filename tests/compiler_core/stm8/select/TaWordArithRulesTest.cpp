// The 16-bit arithmetic rules through the generated table: what each tells the allocator, and
// the code each emits run on the simulator core against the host's arithmetic, the operands in
// every register the rule may find them in. The library forms are checked up to their call:
// the operands must stand in the routine's registers.
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using Lines = std::vector<std::string>;

class TaWordArithRulesTest : public TaRuleFixture {};

TaOp WordImm(uint16_t value) { return TaOp::MakeImm(16, value); }

TEST_F(TaWordArithRulesTest, WhatEachRuleTellsTheAllocator) {
  // In place: the first operand lives on as the result.
  EXPECT_EQ(Allocate(410, 2), (Lines{"activate_C01(f)", "add_pref_C01(f, 7, 1)", "result f"}));
  // A copy changed in place: live once the first operand has ended here, so that it may take
  // the operand's register when the operand ends.
  EXPECT_EQ(Allocate(419, 2), (Lines{"new_regvar_C01(9, 0) n1", "defines_C01(n1, f, 2)", "release_C01(f)", "activate_C01(n1)",
                                  "add_pref_C01(n1, 7, 1)", "release_C01(s)", "result n1"}));
  // The scratch is defined while the first operand lives and lives while the result is made.
  EXPECT_EQ(Allocate(420, 2),
            (Lines{"add_pref_C01(f, 7, 1)", "add_pref_C01(s, 7, 1)", "new_regvar_C01(10, 0) n1", "defines_C01(n1, s, 2)",
                   "release_C01(s)", "new_regvar_C01(9, 0) n2", "defines_C01(n2, f, 2)", "release_C01(f)", "activate_C01(n2)",
                   "add_pref_C01(n2, 7, 2)", "release_C01(n1)", "result n2"}));
  // A register variable second: the same, its node a unit cheaper to keep in its register.
  for (int32_t action : {421, 423}) {
    const Lines lines = Allocate(action, 2);
    EXPECT_EQ(lines.front(), "add_cost_C01(s, -1)") << action;
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()), Allocate(action - 1, 2)) << action;
  }
  EXPECT_EQ(Allocate(431, 2),
            (Lines{"add_pref_C01(s, 9, 4)", "add_pref_C01(s, 7, 1)", "new_regvar_C01(17, 0) n1", "defines_C01(n1, s, 2)",
                   "release_C01(s)", "new_regvar_C01(7, 1) n2", "defines_C01(n2, f, 1)", "activate_C01(n2)", "release_C01(f)",
                   "release_C01(n1)", "result n2"}));
  // The divisor lives while X takes the dividend, so it never sits in X; each register becomes
  // live by its operand's value (an operand already there shares it); the division changes both.
  // The result goes on in either register, defined from the division's own (and preferring it):
  // kept across another division it must not be bound to the register that one needs.
  EXPECT_EQ(Allocate(434, 2),
            (Lines{"new_regvar_C01(7, 0) n1", "defines_C01(n1, f, 2)", "release_C01(f)", "new_regvar_C01(8, 0) n2",
                   "defines_C01(n2, s, 2)", "release_C01(s)", "activate_C01(n1)", "activate_C01(n2)",
                   "release_C01(n2)", "new_regvar_C01(9, 0) n3", "defines_C01(n3, n1, 2)", "add_pref_C01(n3, 7, 2)",
                   "release_C01(n1)", "result n3"}));
  EXPECT_EQ(Allocate(437, 2),
            (Lines{"new_regvar_C01(7, 0) n1", "defines_C01(n1, f, 2)", "release_C01(f)", "new_regvar_C01(8, 0) n2",
                   "defines_C01(n2, s, 2)", "release_C01(s)", "activate_C01(n1)", "activate_C01(n2)",
                   "release_C01(n1)", "new_regvar_C01(9, 0) n3", "defines_C01(n3, n2, 2)", "add_pref_C01(n3, 8, 2)",
                   "release_C01(n2)", "result n3"}));
}

// Steps in place: INCW or DECW on the operand's own register, no transfer, across the range
// and at the wraps.
TEST_F(TaWordArithRulesTest, StepsInPlaceRunAcrossTheRange) {
  std::vector<uint32_t> values = {0x7FFE, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};
  for (uint32_t value = 0; value < 0x10000; value += 61) values.push_back(value);
  struct Case {
    int32_t action;
    int32_t step;
    const char* line;
    int count;
  } cases[] = {{410, 1, "INCW", 1}, {411, 2, "INCW", 2}, {412, -1, "DECW", 1}, {413, -2, "DECW", 2}};
  for (const Case& c : cases)
    for (uint32_t reg : {TaReg::kX, TaReg::kY}) {
      const TaOp result = Emit(c.action, R(reg), WordImm(uint16_t(c.step)), {});
      EXPECT_TRUE(result.IsRegister(reg)) << c.action;
      const std::string name = reg == TaReg::kX ? "X" : "Y";
      EXPECT_EQ(Emitted(), Lines(c.count, std::string(c.line) + " " + name)) << c.action;
      const TaProbeProgram program(RunText());
      ASSERT_EQ(program.Error(), "");
      for (uint32_t value : values) {
        TaProbeMachine start;
        start.registers = {{name, value}, {"SP", 0x1000}};
        const TaProbeOutcome run = program.Run(start);
        ASSERT_EQ(TaReadRegister(run, result), (value + c.step) & 0xFFFF) << c.action << " " << value;
      }
    }
}

// Forms with an immediate: every value of the first operand, in X, Y or a virtual word, and a
// table of constants; the result lands in the register the allocator gave.
TEST_F(TaWordArithRulesTest, ImmediateFormsComputeAsTheHost) {
  const uint16_t constants[] = {0x0001, 0x00FF, 0x0100, 0x1234, 0x8000, 0xFFFF, 320, 255, 0xFFFC, 0xFFF8, 2, 4, 8, 0x4000};
  struct Case {
    int32_t action;
    std::function<uint32_t(uint32_t, uint32_t)> host;
  } cases[] = {
      {418, [](uint32_t a, uint32_t k) { return a + k; }},
      {419, [](uint32_t a, uint32_t k) { return a - k; }},
      {430, [](uint32_t a, uint32_t) { return a * 2; }},
  };
  struct Place {
    TaOp first;
    uint32_t result;
  } places[] = {{R(TaReg::kX), TaReg::kX}, {R(TaReg::kY), TaReg::kX}, {R(TaReg::kW0 + 3), TaReg::kY}};
  for (const Case& c : cases)
    for (uint16_t k : constants)
      for (const Place& p : places) {
        const TaOp result = Emit(c.action, p.first, WordImm(k), {Regal(p.result)});
        ASSERT_TRUE(result.IsRegister(p.result));
        const TaProbeProgram program(RunText());
        ASSERT_EQ(program.Error(), "") << RunText();
        for (uint32_t value = 0; value < 0x10000; value += 257) {
          TaProbeMachine start;
          start.registers = {{"SP", 0x1000}};
          TaPutRegister(start, p.first, value);
          const TaProbeOutcome run = program.Run(start);
          ASSERT_EQ(TaReadRegister(run, result), c.host(value, k) & 0xFFFF) << c.action << " " << k << "\n" << RunText();
        }
        if (c.action == 430) break;
      }
}

// Two registers: sums, differences, unsigned quotients and remainders of edge and random
// pairs, with the operands wherever they may sit, the second never where the first must go.
TEST_F(TaWordArithRulesTest, RegisterFormsComputeAsTheHost) {
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  const uint32_t edges[] = {0, 1, 2, 0x7FFF, 0x8000, 0xFFFF, 0x00FF, 0x0100};
  for (uint32_t a : edges)
    for (uint32_t b : edges) pairs.push_back({a, b});
  std::mt19937 random(114);
  for (int i = 0; i < 2000; ++i) pairs.push_back({random() & 0xFFFF, random() & 0xFFFF});
  const TaOp w2 = R(TaReg::kW0 + 2), w5 = R(TaReg::kW0 + 5);
  struct Case {
    int32_t action;
    TaOp first, second;
    std::deque<int32_t> registers;
    std::function<uint32_t(uint32_t, uint32_t)> host;
  } cases[] = {
      {420, R(TaReg::kX), R(TaReg::kY), {Regal(TaReg::kW0), Regal(TaReg::kX)}, [](uint32_t a, uint32_t b) { return a + b; }},
      {420, w2, R(TaReg::kX), {Regal(TaReg::kW0 + 1), Regal(TaReg::kY)}, [](uint32_t a, uint32_t b) { return a + b; }},
      {422, R(TaReg::kY), w5, {Regal(TaReg::kW0 + 5), Regal(TaReg::kX)}, [](uint32_t a, uint32_t b) { return a - b; }},
      {422, R(TaReg::kX), R(TaReg::kX), {Regal(TaReg::kW0), Regal(TaReg::kX)}, [](uint32_t, uint32_t) { return 0u; }},
      {434, R(TaReg::kY), w2, {Regal(TaReg::kX), Regal(TaReg::kY), Regal(TaReg::kX)}, [](uint32_t a, uint32_t b) { return a / b; }},
      {434, w5, R(TaReg::kY), {Regal(TaReg::kX), Regal(TaReg::kY), Regal(TaReg::kX)}, [](uint32_t a, uint32_t b) { return a / b; }},
      {436, R(TaReg::kX), R(TaReg::kY), {Regal(TaReg::kX), Regal(TaReg::kY), Regal(TaReg::kY)}, [](uint32_t a, uint32_t b) { return a % b; }},
      {436, w2, w5, {Regal(TaReg::kX), Regal(TaReg::kY), Regal(TaReg::kY)}, [](uint32_t a, uint32_t b) { return a % b; }},
      // The result given the other register moves there after the division.
      {434, w2, w5, {Regal(TaReg::kX), Regal(TaReg::kY), Regal(TaReg::kY)}, [](uint32_t a, uint32_t b) { return a / b; }},
      {436, R(TaReg::kY), w2, {Regal(TaReg::kX), Regal(TaReg::kY), Regal(TaReg::kX)}, [](uint32_t a, uint32_t b) { return a % b; }},
  };
  for (const Case& c : cases) {
    const TaOp result = Emit(c.action, c.first, c.second, c.registers);
    const TaProbeProgram program(RunText());
    ASSERT_EQ(program.Error(), "") << RunText();
    const bool same = c.first.IsRegister(c.second.RegisterIndex());
    for (auto [a, b] : pairs) {
      if (same) b = a;
      if (c.action >= 434 && b == 0) continue;
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}};
      TaPutRegister(start, c.second, b);
      TaPutRegister(start, c.first, a);
      const TaProbeOutcome run = program.Run(start);
      ASSERT_EQ(TaReadRegister(run, result), c.host(a, b) & 0xFFFF) << c.action << " " << a << " " << b << "\n" << RunText();
    }
  }
}

// A word in memory as the second operand: ADDW or SUBW with it at its 16-bit address (a short
// address too) or in the frame; beyond the byte offset's reach the result is loaded from SP and
// the first operand, pushed when it is X or Y, added from the stack, which ends balanced.
TEST_F(TaWordArithRulesTest, AWordInMemoryIsTheSecondOperandInPlace) {
  // The address ends after the copy is live: the result never takes the address's register.
  EXPECT_EQ(Allocate(424, 2, nullptr, true), (Lines{"new_regvar_C01(9, 0) n1", "defines_C01(n1, f, 2)", "release_C01(f)",
                                                   "activate_C01(n1)", "release_C01(p)", "result n1"}));
  EXPECT_EQ(Allocate(429, 2, nullptr, true), Allocate(424, 2, nullptr, true));
  CgCvm* load = ReadNode(Int());
  const TaOp x = R(TaReg::kX), y = R(TaReg::kY), w2 = R(TaReg::kW0 + 2);
  struct Form {
    int32_t action;
    TaOp first, address;
    uint32_t result;
    uint32_t at;  // where the run puts the word
    Lines code;
  } forms[] = {
      {424, x, TaOp::MakeImm(16, 0x0240), TaReg::kX, 0x240, {"ADDW X, L:0x240"}},
      {425, w2, TaOp::MakeImm(8, 0x40), TaReg::kY, 0x40, {"LDW Y, S:?w2", "ADDW Y, L:0x40"}},
      {426, y, TaOp::MakeImm(16, 0x0240), TaReg::kY, 0x240, {"SUBW Y, L:0x240"}},
      {427, x, TaOp::MakeImm(8, 0x40), TaReg::kY, 0x40, {"LDW Y, X", "SUBW Y, L:0x40"}},
      {428, y, Frame(10), TaReg::kY, 0x1000 + 11, {"ADDW Y, (0xb,SP)"}},
      {429, w2, Frame(10), TaReg::kX, 0x1000 + 11, {"LDW X, S:?w2", "SUBW X, (0xb,SP)"}},
      {428, y, Frame(300), TaReg::kY, 0x1000 + 301,
       {"PUSHW Y", "LDW Y, SP", "LDW Y, (L:0x12f,Y)", "ADDW Y, (0x1,SP)", "ADD SP, #0x2"}},
      {429, x, Frame(300), TaReg::kY, 0x1000 + 301,
       {"PUSHW X", "LDW Y, SP", "LDW Y, (L:0x12f,Y)", "NEGW Y", "ADDW Y, (0x1,SP)", "ADD SP, #0x2"}},
      {428, w2, Frame(300), TaReg::kX, 0x1000 + 301, {"LDW X, SP", "LDW X, (L:0x12d,X)", "ADDW X, S:?w2"}},
      {429, w2, Frame(300), TaReg::kX, 0x1000 + 301, {"LDW X, SP", "LDW X, (L:0x12d,X)", "NEGW X", "ADDW X, S:?w2"}},
  };
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (uint32_t a : {0u, 1u, 0x7FFFu, 0x8000u, 0xFFFFu})
    for (uint32_t b : {0u, 1u, 0x7FFFu, 0x8000u, 0xFFFFu}) pairs.push_back({a, b});
  std::mt19937 random(424);
  for (int i = 0; i < 300; ++i) pairs.push_back({random() & 0xFFFF, random() & 0xFFFF});
  for (const Form& form : forms) {
    const bool add = form.action == 424 || form.action == 425 || form.action == 428;
    const TaOp result = EmitWithMemory(form.action, form.first, form.address, load, {Regal(form.result)});
    ASSERT_TRUE(result.IsRegister(form.result)) << form.action;
    EXPECT_EQ(Emitted(), form.code) << form.action;
    EXPECT_EQ(settings->Stack().Total(), 0) << form.action;
    const TaProbeProgram program(RunText());
    ASSERT_EQ(program.Error(), "") << RunText();
    for (auto [a, b] : pairs) {
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}};
      start.memory[form.at] = uint8_t(b >> 8), start.memory[form.at + 1] = uint8_t(b);
      TaPutRegister(start, form.first, a);
      const TaProbeOutcome run = program.Run(start);
      ASSERT_EQ(TaReadRegister(run, result), (add ? a + b : a - b) & 0xFFFF) << form.action << " " << a << " " << b << "\n" << RunText();
      ASSERT_EQ(run.sp, 0x1000u) << RunText();
    }
  }
}

// A multiplication by a constant: shifts with additions or subtractions of a copy of the first
// for the constants that make a short sequence (every value of the first, in X or Y, against
// the host), a clear for 0, a negation for -1, the library with the constant in ?w0 otherwise.
TEST_F(TaWordArithRulesTest, AMultiplicationByAConstantIsShiftsAndAdditions) {
  auto product = [&](uint16_t k) { return Op(16, integer(ik_unsigned_int), Const(Int(), 0), Const(Int(), k)); };
  EXPECT_EQ(Allocate(763, 2, product(5)), (Lines{"new_regvar_C01(10, 0) n1", "defines_C01(n1, f, 2)", "new_regvar_C01(9, 1) n2",
                                                 "defines_C01(n2, f, 2)", "activate_C01(n2)", "add_pref_C01(n2, 7, 1)",
                                                 "release_C01(f)", "release_C01(n1)", "result n2"}));
  EXPECT_EQ(Allocate(763, 2, product(25173)), (Lines{"new_regvar_C01(17, 0) n1", "defines_C01(n1, null, 0)", "new_regvar_C01(7, 1) n2",
                                                     "defines_C01(n2, f, 1)", "activate_C01(n2)", "release_C01(f)",
                                                     "release_C01(n1)", "result n2"}));
  const TaOp x = R(TaReg::kX), y = R(TaReg::kY), w4 = R(TaReg::kW0 + 4);
  EXPECT_EQ(Emit(763, x, WordImm(0), {Regal(TaReg::kX)}, product(0)), x);
  EXPECT_EQ(Emitted(), Lines{"CLRW X"});
  EXPECT_EQ(Emit(763, y, WordImm(0xFFFF), {Regal(TaReg::kY)}, product(0xFFFF)), y);
  EXPECT_EQ(Emitted(), Lines{"NEGW Y"});
  EXPECT_EQ(Emit(763, x, WordImm(7), {Regal(TaReg::kW0 + 4), Regal(TaReg::kX)}, product(7)), x);
  EXPECT_EQ(Emitted(), (Lines{"LDW S:?w4, X", "SLLW X", "SLLW X", "SLLW X", "SUBW X, S:?w4"}));
  EXPECT_EQ(Emit(763, y, WordImm(25173), {Regal(TaReg::kW0), Regal(TaReg::kX)}, product(25173)), x);
  EXPECT_EQ(Emitted(), (Lines{"MOV S:?b1, #0x55", "MOV S:?b0, #0x62", "LDW X, Y", "CALL L:?mul16_x_x_w0"}));
  const uint16_t constants[] = {1, 3, 5, 6, 7, 9, 10, 12, 15, 17, 24, 0x00FF, 0x0100, 0x8000, 0xFFFF, 320, 255, 0xFFFC,
                                0xFFF8, 0xFFFD, 0xFFF9, 4, 8, 0x4000, 0x1000};
  for (uint16_t k : constants)
    for (const TaOp& first : {x, y, w4}) {
      const uint32_t into = first.IsRegister(TaReg::kY) ? TaReg::kY : TaReg::kX;
      const Lines told = Allocate(763, 2, product(k));
      if (told.front() == "new_regvar_C01(17, 0) n1") continue;  // the library's: no run here
      // The copy, where it needs one: the first's own virtual word (a move between two would be a
      // library call), else ?w6.
      std::deque<int32_t> registers{Regal(into)};
      if (told.size() == 9) registers.push_front(Regal(first == w4 ? TaReg::kW0 + 4 : TaReg::kW0 + 6));
      const TaOp result = Emit(763, first, WordImm(k), registers, product(k));
      ASSERT_TRUE(result.IsRegister(into)) << k;
      const TaProbeProgram program(RunText());
      ASSERT_EQ(program.Error(), "") << RunText();
      for (uint32_t value = 0; value < 0x10000; value += 97) {
        TaProbeMachine start;
        start.registers = {{"SP", 0x1000}};
        TaPutRegister(start, first, value);
        const TaProbeOutcome run = program.Run(start);
        ASSERT_EQ(TaReadRegister(run, result), (value * k) & 0xFFFF) << k << " " << value << "\n" << RunText();
      }
    }
}

// The library forms: the operands are in the routine's registers when the call comes.
TEST_F(TaWordArithRulesTest, LibraryFormsCallWithTheOperandsInPlace) {
  const TaOp w2 = R(TaReg::kW0 + 2);
  struct Case {
    int32_t action;
    TaOp first, second;
    std::deque<int32_t> registers;
    Lines code;
    uint32_t result;
  } cases[] = {
      {431, R(TaReg::kY), R(TaReg::kX), {Regal(TaReg::kW0), Regal(TaReg::kX)},
       {"LDW S:?w0, Y", "CALL L:?mul16_x_x_w0"}, TaReg::kX},
      {431, R(TaReg::kX), R(TaReg::kW0), {Regal(TaReg::kW0), Regal(TaReg::kX)}, {"CALL L:?mul16_x_x_w0"}, TaReg::kX},
      // Operands the allocator should not leave there still arrive.
      {431, R(TaReg::kW0), R(TaReg::kX), {Regal(TaReg::kW0), Regal(TaReg::kX)}, {"CALL L:?mul16_x_x_w0"}, TaReg::kX},
      {431, R(TaReg::kY), R(TaReg::kW0), {Regal(TaReg::kW0), Regal(TaReg::kX)},
       {"LDW X, Y", "CALL L:?mul16_x_x_w0"}, TaReg::kX},
      {435, w2, R(TaReg::kX), {Regal(TaReg::kX), Regal(TaReg::kY), Regal(TaReg::kX)},
       {"LDW Y, X", "LDW X, S:?w2", "CALL L:?sdiv16_x_x_y"}, TaReg::kX},
      {435, R(TaReg::kY), R(TaReg::kX), {Regal(TaReg::kX), Regal(TaReg::kY), Regal(TaReg::kX)},
       {"EXGW X, Y", "CALL L:?sdiv16_x_x_y"}, TaReg::kX},
      {437, R(TaReg::kX), R(TaReg::kY), {Regal(TaReg::kX), Regal(TaReg::kY), Regal(TaReg::kY)},
       {"CALL L:?smod16_y_x_y"}, TaReg::kY},
  };
  for (const Case& c : cases) {
    const TaOp result = Emit(c.action, c.first, c.second, c.registers);
    EXPECT_TRUE(result.IsRegister(c.result)) << c.action;
    Lines code = Emitted();
    EXPECT_EQ(code, c.code) << c.action;
    if (code.empty()) continue;
    code.pop_back();
    std::string text;
    for (const std::string& line : code) text += "\t" + line + "\n";
    TaProbeMachine start;
    start.registers = {{"SP", 0x1000}};
    TaPutRegister(start, c.second, 0x1234);
    TaPutRegister(start, c.first, 0xBEEF);
    const TaProbeOutcome run = TaProbeRun(text, start);
    ASSERT_EQ(run.error, "") << text;
    const uint32_t other = TaReadRegister(run, c.action == 431 ? R(TaReg::kW0) : R(TaReg::kY));
    // The multiplication may take its operands either way round.
    if (c.action == 431 && run.x == 0x1234u) {
      EXPECT_EQ(other, 0xBEEFu) << text;
    } else {
      EXPECT_EQ(run.x, 0xBEEFu) << c.action << "\n" << text;
      EXPECT_EQ(other, 0x1234u) << c.action << "\n" << text;
    }
  }
}

// Signed division by a power of two: C's truncating quotient for every divisor the terminal is
// given for, the first operand in X, Y or a virtual word.
TEST_F(TaWordArithRulesTest, DivisionByAPowerOfTwoRoundsTowardZero) {
  for (int32_t divisor : {1, 2, 4, 8, -1, -2, -4, -8})
    for (const TaOp& first : {R(TaReg::kX), R(TaReg::kY), R(TaReg::kW0 + 2)}) {
      const uint32_t into = first.IsRegister(TaReg::kY) ? TaReg::kY : TaReg::kX;
      CgCvm* division = Op(17, Int(), Const(Int(), 7), Const(Int(), uint16_t(divisor)));
      ASSERT_TRUE(Emit(438, first, WordImm(uint16_t(divisor)), {Regal(into)}, division).IsRegister(into));
      if (divisor == -4 && into == TaReg::kX && first.IsRegister(TaReg::kX)) {
        const Lines code = Emitted();
        EXPECT_EQ(code.front(), "TNZW X");
        EXPECT_EQ(Lines(code.end() - 3, code.end()), (Lines{"SRAW X", "SRAW X", "NEGW X"}));
      }
      const TaProbeProgram program(RunText());
      ASSERT_EQ(program.Error(), "") << RunText();
      std::vector<uint32_t> values = {0x7FFF, 0x8000, 0x8001, 0xFFF8, 0xFFFF};
      for (uint32_t value = 0; value < 0x10000; value += 53) values.push_back(value);
      for (uint32_t value : values) {
        TaProbeMachine start;
        start.registers = {{"SP", 0x1000}};
        TaPutRegister(start, first, value);
        const TaProbeOutcome run = program.Run(start);
        const int32_t quotient = int32_t(int16_t(value)) / divisor;
        ASSERT_EQ(TaReadRegister(run, R(into)), uint32_t(quotient) & 0xFFFF) << divisor << " " << value << "\n" << RunText();
      }
    }
}

// AND, OR and XOR: the host's result, A given back unchanged, Y worked on through two EXGW.
TEST_F(TaWordArithRulesTest, LogicKeepsAAndComputesAsTheHost) {
  const std::function<uint32_t(uint32_t, uint32_t)> hosts[] = {
      [](uint32_t a, uint32_t b) { return a & b; }, [](uint32_t a, uint32_t b) { return a | b; },
      [](uint32_t a, uint32_t b) { return a ^ b; }};
  EXPECT_EQ(Emit(451, R(TaReg::kY), WordImm(0x1234), {Regal(TaReg::kY)}).RegisterIndex(), uint32_t(TaReg::kY));
  EXPECT_EQ(Emitted(), (Lines{"EXGW X, Y", "RLWA X, A", "AND A, #0x12", "RLWA X, A", "AND A, #0x34", "RLWA X, A",
                              "EXGW X, Y"}));
  const uint16_t constants[] = {0x0001, 0x00FF, 0x0100, 0x1234, 0x8000, 0xFFFF, 320, 255, 0xFFFC};
  std::mt19937 random(114);
  for (int op = 0; op < 3; ++op) {
    struct Form {
      TaOp first, second;  // an empty second: the constants above
      std::deque<int32_t> registers;
      uint32_t result;
    } forms[] = {
        {R(TaReg::kX), TaOp(), {Regal(TaReg::kX)}, TaReg::kX},
        {R(TaReg::kW0 + 2), TaOp(), {Regal(TaReg::kY)}, TaReg::kY},
        {R(TaReg::kY), R(TaReg::kX), {Regal(TaReg::kW0 + 1), Regal(TaReg::kY)}, TaReg::kY},
        {R(TaReg::kW0 + 4), R(TaReg::kW0 + 6), {Regal(TaReg::kW0 + 6), Regal(TaReg::kX)}, TaReg::kX},
    };
    for (const Form& form : forms) {
      std::vector<uint16_t> seconds(std::begin(constants), std::end(constants));
      if (!form.second.IsEmpty()) seconds.assign(1, 0);
      for (uint16_t k : seconds) {
        const int32_t action = (form.second.IsEmpty() ? 451 : 454) + op;
        const TaOp result = Emit(action, form.first, form.second.IsEmpty() ? WordImm(k) : form.second, form.registers);
        ASSERT_EQ(result.RegisterIndex(), form.result);
        const TaProbeProgram program(RunText());
        ASSERT_EQ(program.Error(), "") << RunText();
        for (int i = 0; i < 500; ++i) {
          const uint32_t a = random() & 0xFFFF, b = form.second.IsEmpty() ? k : random() & 0xFFFF;
          TaProbeMachine start;
          start.registers = {{"SP", 0x1000}, {"A", 0x5C}};
          if (!form.second.IsEmpty()) TaPutRegister(start, form.second, b);
          TaPutRegister(start, form.first, a);
          const TaProbeOutcome run = program.Run(start);
          ASSERT_EQ(TaReadRegister(run, result), hosts[op](a, b)) << action << " " << a << " " << b << "\n" << RunText();
          ASSERT_EQ(run.a, 0x5Cu) << action << "\n" << RunText();
        }
      }
    }
  }
}

// The library forms: X takes the first, the constant word follows the call, the operation is
// the node's; ?w0 is the routine's to change.
TEST_F(TaWordArithRulesTest, LibraryLogicTakesXAndTheWordAfterTheCall) {
  EXPECT_EQ(Allocate(448, 2), (Lines{"add_pref_C01(f, 8, 1)", "new_regvar_C01(7, 0) n1", "defines_C01(n1, f, 2)", "release_C01(f)",
                                  "activate_C01(n1)", "new_regvar_C01(17, 0) n2", "defines_C01(n2, null, 0)",
                                  "release_C01(n2)", "release_C01(s)", "result n1"}));
  const struct {
    int32_t kind;
    const char* call;
  } ops[] = {{28, "CALL L:?and16_x_x_dw, DC16 #0x1234"}, {29, "CALL L:?or16_x_x_dw, DC16 #0x1234"}, {30, "CALL L:?xor16_x_x_dw, DC16 #0x1234"}};
  for (const auto& op : ops) {
    CgCvm* node = Op(op.kind, Int(), Const(Int(), 0), Const(Int(), 0));
    const TaOp result = Emit(448, R(TaReg::kY), WordImm(0x1234), {Regal(TaReg::kX), Regal(TaReg::kW0)}, node);
    EXPECT_TRUE(result.IsRegister(TaReg::kX));
    EXPECT_EQ(Emitted(), (Lines{"LDW X, Y", op.call}));
  }
}

}  // namespace
