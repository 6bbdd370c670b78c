// Byte arithmetic through the generated table: one action serves the five operations, the
// commutative ones written constant first are swapped to it, 1 and 255 added to a virtual byte
// step in place; what each rule tells the allocator; and the code run on the simulator core
// against the host for every pair of operands, the second in each place the rules reach it.
#include "tests/compiler_core/stm8/select/TaByteSweep.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Lines = std::vector<std::string>;
namespace t = Stm8Terminals;
namespace g = Stm8Goals;

// The operations by tree-node kind, with the host's answer.
struct Operation {
  int32_t kind;
  int32_t terminal;
  const char* mnemonic;
  std::function<uint32_t(uint32_t, uint32_t)> host;
};
const Operation kOperations[] = {
    {14, t::ADD8, "ADD", [](uint32_t a, uint32_t b) { return (a + b) & 0xFF; }},
    {15, t::SUB8, "SUB", [](uint32_t a, uint32_t b) { return (a - b) & 0xFF; }},
    {28, t::AND8, "AND", [](uint32_t a, uint32_t b) { return a & b; }},
    {29, t::OR8, "OR", [](uint32_t a, uint32_t b) { return a | b; }},
    {30, t::XOR8, "XOR", [](uint32_t a, uint32_t b) { return a ^ b; }},
};

class TaByteArithRulesTest : public TaRuleFixture {
protected:
  // The actions of the derivation of `goal` in `state`, innermost first.
  std::vector<int32_t> Actions(int32_t state, int32_t goal) const {
    int32_t first = -1, second = -1;
    std::vector<int32_t> actions;
    const CgAutomaton& a = table.Automaton();
    for (int32_t d = table.Rule(state, goal, first, second); d >= a.shapeCount; d = table.InnerRule(d))
      actions.insert(actions.begin(), table.RuleAction(d));
    return actions;
  }
  int32_t Leaf(int32_t terminal) const { return table.Transition0(terminal); }

  // The code of `action` for an operation of `kind`; a memory second operand is the load's
  // record over its address. The result must be the first operand's register.
  void Emit(int32_t action, int32_t kind, const TaOp& first, const TaOp& second, bool memory,
            std::deque<int32_t> registers = {}) {
    CgCvm* node = Op(kind, Char(), Const(Char(), 0), Const(Char(), 0));
    const TaOp result = memory ? EmitWithMemory(action, first, second, Load(), std::move(registers), node)
                               : TaRuleFixture::Emit(action, first, second, std::move(registers), node);
    EXPECT_EQ(result, first) << action;
  }
  CgCvm* Load() { return ReadNode(Char()); }
};

TEST_F(TaByteArithRulesTest, OneActionServesTheFiveOperations) {
  const int32_t byte = table.Transition1(t::LD8, Leaf(t::SADDR16));  // LD A,longmem
  const int32_t shortByte = table.Transition1(t::LD8, Leaf(t::SADDR8));
  for (const Operation& op : kOperations) {
    EXPECT_EQ(Actions(table.Transition2(op.terminal, byte, Leaf(t::K8)), g::a).back(), 392) << op.mnemonic;
    EXPECT_EQ(Actions(table.Transition2(op.terminal, byte, byte), g::a).back(), 396) << op.mnemonic;
    EXPECT_EQ(Actions(table.Transition2(op.terminal, byte, shortByte), g::a).back(), 395) << op.mnemonic;
    EXPECT_EQ(Actions(table.Transition2(op.terminal, byte, table.Transition1(t::LD8, Leaf(t::AUTO))), g::a).back(), 397)
        << op.mnemonic;
  }
  // Constant op A (a call's result): the swap link of the operation, then the one action.
  const int32_t swaps[][2] = {{t::ADD8, 379}, {t::AND8, 380}, {t::OR8, 381}, {t::XOR8, 382}};
  const int32_t called = table.Transition2(t::NCALL8, Leaf(t::SADDR16), Leaf(t::BEGINCALL));
  for (const auto& [terminal, swap] : swaps) {
    const std::vector<int32_t> actions = Actions(table.Transition2(terminal, Leaf(t::K8), called), g::a);
    ASSERT_GE(actions.size(), 2u);
    EXPECT_EQ(std::vector<int32_t>(actions.end() - 2, actions.end()), (std::vector<int32_t>{swap, 392})) << swap;
  }
  // 1 or 255 added to a virtual byte steps it in place, whichever side the constant is on.
  const int32_t rv = table.Transition1(t::LD8, Leaf(t::RVF8));
  EXPECT_EQ(Actions(table.Transition2(t::ADD8, rv, Leaf(t::K8_1)), g::b).back(), 390);
  EXPECT_EQ(Actions(table.Transition2(t::ADD8, Leaf(t::K8_1), rv), g::b).back(), 390);
  EXPECT_EQ(Actions(table.Transition2(t::ADD8, Leaf(t::K8_1), rv), g::b).end()[-2], 379);
  EXPECT_EQ(Actions(table.Transition2(t::ADD8, rv, Leaf(t::K8_FF)), g::b).back(), 391);
  EXPECT_EQ(Actions(table.Transition2(t::ADD8, Leaf(t::K8_FF), rv), g::b).back(), 391);
}

TEST_F(TaByteArithRulesTest, WhatEachRuleTellsTheAllocator) {
  EXPECT_EQ(Allocate(392, 2), (Lines{"activate_C01(f)", "release_C01(s)", "result f"}));
  EXPECT_EQ(Allocate(390, 2), (Lines{"activate_C01(f)", "release_C01(s)", "result f"}));
  EXPECT_EQ(Allocate(396, 2, nullptr, true), (Lines{"activate_C01(f)", "release_C01(p)", "result f"}));
  EXPECT_EQ(Allocate(399, 2, nullptr, true), (Lines{"add_pref_C01(p, 7, 1)", "activate_C01(f)", "release_C01(p)", "result f"}));
  // The variable's copy is made while the variable lives, so the two may share a register.
  EXPECT_EQ(Allocate(394, 2), (Lines{"activate_C01(f)", "new_regvar_C01(6, 0) n1", "defines_C01(n1, s, 2)",
                                  "add_cost_C01(s, 0)", "release_C01(s)", "release_C01(n1)", "result f"}));
  EXPECT_EQ(Allocate(398, 2, nullptr, true), (Lines{"activate_C01(f)", "new_regvar_value_C01(7, 0, 1) n1", "defines_C01(n1, null, 0)",
                                        "release_C01(p)", "release_C01(n1)", "result f"}));
}

TEST_F(TaByteArithRulesTest, StepsOfAVirtualByteAreIncAndDecInPlace) {
  const TaOp b3 = R(TaReg::kB0 + 3);
  for (const auto& [action, line, step] : {std::tuple{390, "INC S:?b3", 1u}, std::tuple{391, "DEC S:?b3", 0xFFu}}) {
    Emit(action, 14, b3, TaOp::MakeImm(8, step), false);
    EXPECT_EQ(Emitted(), Lines{line});
    const TaProbeProgram program(TaByteSweepText(RunText(), b3, b3));
    ASSERT_EQ(program.Error(), "");
    const auto results = TaByteSweepRun(program, {{{"SP", 0x1000}}, {}});
    for (uint32_t a = 0; a < 256; ++a) ASSERT_EQ(results[a], (a + step) & 0xFF) << action << " " << a;
  }
}

// Every pair of operands, the first in A, for each place of the second: the
// result is the host's, and A is the result.
TEST_F(TaByteArithRulesTest, EveryFormComputesAsTheHost) {
  const TaOp a = R(TaReg::kA), b5 = R(TaReg::kB0 + 5);
  struct Form {
    int32_t action;
    TaOp second;
    bool memory;
    std::deque<int32_t> registers;
    uint32_t at;  // where the run puts the second's value
    Lines code;   // "OP" for the operation's mnemonic
  } forms[] = {
      {393, b5, false, {}, 5, {"OP A, S:?b5"}},
      {394, R(TaReg::kB0 + 9), false, {Regal(TaReg::kB0 + 9)}, 9, {"OP A, S:?b9"}},
      {394, R(TaReg::kB0 + 9), false, {Regal(TaReg::kB0 + 2)}, 9, {"MOV S:?b2, S:?b9", "OP A, S:?b2"}},
      {395, TaOp::MakeImm(8, 0x40), true, {}, 0x40, {"OP A, S:0x40"}},
      {396, TaOp::MakeImm(16, 0x0240), true, {}, 0x240, {"OP A, L:0x240"}},
      {397, Frame(10), true, {}, 0x1000 + 11, {"OP A, (0xb,SP)"}},
      {397, Frame(300), true, {}, 0x1000 + 301, {"PUSHW X", "LDW X, SP", "OP A, (L:0x12f,X)", "POPW X"}},
      {398, R(TaReg::kB0 + 12), true, {Regal(TaReg::kX)}, 0x60, {"CLRW X", "EXG A, XL", "LD A, S:?b12", "EXG A, XL", "OP A, (X)"}},
      {398, R(TaReg::kB0 + 12), true, {-1}, 0x60, {"PUSHW X", "CLRW X", "EXG A, XL", "LD A, S:?b12", "EXG A, XL", "OP A, (X)", "POPW X"}},
      {399, R(TaReg::kX), true, {}, 0x0250, {"OP A, (X)"}},
      {399, R(TaReg::kW0 + 3), true, {}, 0x0250, {"OP A, [S:?w3.w]"}},
  };
  for (const Operation& op : kOperations)
    for (const Form& form : forms) {
      Emit(form.action, op.kind, a, form.second, form.memory, form.registers);
      Lines code = form.code;
      for (std::string& line : code)
        if (line.rfind("OP ", 0) == 0) line = op.mnemonic + line.substr(2);
      EXPECT_EQ(Emitted(), code) << form.action;
      const TaProbeProgram program(TaByteSweepText(RunText(), a, a));
      ASSERT_EQ(program.Error(), "") << RunText();
      for (uint32_t second = 0; second < 256; ++second) {
        TaProbeMachine start;
        start.registers = {{"SP", 0x1000}, {"X", 0x0250}};
        start.memory[12] = 0x60;                    // the 8-bit pointer in ?b12
        start.memory[6] = 0x02, start.memory[7] = 0x50;  // the short pointer in ?w3
        start.memory[form.at] = uint8_t(second);
        const auto results = TaByteSweepRun(program, start);
        for (uint32_t first = 0; first < 256; ++first)
          ASSERT_EQ(results[first], op.host(first, second))
              << op.mnemonic << " " << form.action << " " << first << ", " << second << "\n" << RunText();
      }
    }
}

}  // namespace
