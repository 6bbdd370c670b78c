// 32-bit arithmetic through the generated table: what each rule tells the allocator, and the
// code each emits up to and with the library call: the operands must stand in ?l0 and ?l1 (or
// the constant follow the call), moved as little as the allocator's outcome allows. The
// routines themselves run on the runtime library's own bench.
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
namespace t = Stm8Terminals;
namespace g = Stm8Goals;

class TaLongArithRulesTest : public TaRuleFixture {
protected:
  Lines Allocate(int32_t action, int32_t kind, bool memory = false) {
    return TaRuleFixture::Allocate(action, 2, Node(kind), memory);
  }
  // The code of `action` for a node of `kind` and the register its result is in.
  TaOp Emit(int32_t action, int32_t kind, const TaOp& first, const TaOp& second, std::deque<int32_t> registers,
            bool isSigned = false) {
    return TaRuleFixture::Emit(action, first, second, std::move(registers), Node(kind, isSigned));
  }
  CgCvm* Node(int32_t kind, bool isSigned = false) {
    PaType* type = isSigned ? Long() : UnsignedLong();
    return Op(kind, type, Const(type, 0), Const(type, 0));
  }
  static PaType* UnsignedLong() { return integer(ik_unsigned_long); }
};

TaOp LongImm(uint32_t value) { return TaOp::MakeImm(32, value); }

TEST_F(TaLongArithRulesTest, WhatEachRuleTellsTheAllocator) {
  // A step keeps the register; the routine changes X.
  EXPECT_EQ(Allocate(473, 14), (Lines{"activate_C01(f)", "new_regvar_C01(7, 0) n1", "defines_C01(n1, null, 0)",
                                      "release_C01(n1)", "result f"}));
  EXPECT_EQ(Allocate(475, 14),
            (Lines{"new_regvar_C01(12, 1) n1", "defines_C01(n1, f, 4)", "activate_C01(n1)", "release_C01(f)", "new_regvar_C01(4, 0) n2",
                   "defines_C01(n2, null, 0)", "release_C01(n2)", "new_regvar_C01(7, 0) n3", "defines_C01(n3, null, 0)",
                   "release_C01(n3)", "release_C01(s)", "result n1"}));
  // The copies are ?l0 and ?l1, each its own class: two copies of one value do not interfere,
  // so in one class of both registers they could be given the same.
  EXPECT_EQ(Allocate(485, 14),
            (Lines{"new_regvar_C01(12, 0) n1", "defines_C01(n1, f, 4)", "new_regvar_C01(13, 0) n2",
                   "defines_C01(n2, s, 4)", "release_C01(f)", "release_C01(s)", "release_C01(n1)", "release_C01(n2)",
                   "new_regvar_C01(12, 1) n3", "new_regvar_C01(4, 0) n4", "defines_C01(n4, null, 0)",
                   "release_C01(n4)", "new_regvar_C01(7, 0) n5", "defines_C01(n5, null, 0)", "release_C01(n5)",
                   "result n3"}));
  // A remainder by a variable dividend constant: ?l1 takes the divisor, the result is ?l1.
  EXPECT_EQ(Allocate(497, 18),
            (Lines{"new_regvar_C01(13, 0) n1", "defines_C01(n1, s, 4)", "release_C01(f)", "release_C01(s)",
                   "release_C01(null)", "release_C01(n1)", "new_regvar_C01(13, 1) n2", "new_regvar_C01(4, 0) n3",
                   "defines_C01(n3, null, 0)", "release_C01(n3)", "new_regvar_C01(7, 0) n4",
                   "defines_C01(n4, null, 0)", "release_C01(n4)", "new_regvar_C01(8, 0) n5",
                   "defines_C01(n5, null, 0)", "release_C01(n5)", "new_regvar_C01(12, 0) n6",
                   "defines_C01(n6, null, 0)", "release_C01(n6)", "result n2"}));
}

// The commutative forms move nothing when the operands already sit in ?l0 and ?l1, either way
// round, and one long when one of them does.
TEST_F(TaLongArithRulesTest, CommutativeFormsMoveAsLittleAsTheyCan) {
  Speed();  // long moves inline, so the lines show them
  struct Case {
    TaOp first, second;
    TaOp p, q;
    size_t moves;
  } cases[] = {
      {kOpL0, kOpL1, kOpL0, kOpL1, 0},
      {kOpL1, kOpL0, kOpL0, kOpL1, 0},  // swapped: still nothing
      {kOpL1, kOpL0, kOpL1, kOpL0, 0},
      {kOpL0, kOpL2, kOpL0, kOpL1, 1},
      {kOpL2, kOpL0, kOpL1, kOpL0, 1},
      {kOpL2, kOpL3, kOpL0, kOpL1, 2},
  };
  for (const Case& c : cases) {
    const TaOp result = Emit(485, 14, c.first, c.second, {Regal(c.p.RegisterIndex()), Regal(c.q.RegisterIndex()),
                                                          Regal(TaReg::kL0), kRegA, kRegX});
    EXPECT_EQ(result, kOpL0);
    const Lines code = Emitted();
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(code.back(), "CALL L:?add32_l0_l0_l1");
    // Each long moved inline is four byte MOVs.
    EXPECT_EQ(code.size() - 1, 4 * c.moves) << c.first.RegisterIndex() << " " << c.second.RegisterIndex();
    if (c.moves == 1 && c.first == kOpL0) {
      EXPECT_EQ(Lines(code.begin(), code.end() - 1),
                (Lines{"MOV S:?b7, S:?b11", "MOV S:?b6, S:?b10", "MOV S:?b5, S:?b9", "MOV S:?b4, S:?b8"}));
    }
  }
  const struct {
    int32_t action, kind;
    const char* call;
  } routines[] = {{486, 28, "CALL L:?and32_l0_l0_l1"}, {487, 29, "CALL L:?or32_l0_l0_l1"},
                  {488, 30, "CALL L:?xor32_l0_l0_l1"}};
  for (const auto& r : routines) {
    Emit(r.action, r.kind, kOpL0, kOpL1, {Regal(TaReg::kL0), Regal(TaReg::kL0 + 1), Regal(TaReg::kL0), kRegA, kRegX});
    EXPECT_EQ(Emitted(), Lines{r.call});
  }
  // The product of two registers keeps ?l1, as its routine does: no more registers from the queue.
  Emit(490, 16, kOpL1, kOpL0, {Regal(TaReg::kL0), Regal(TaReg::kL0 + 1), Regal(TaReg::kL0), kRegA, kRegX});
  EXPECT_EQ(Emitted(), Lines{"CALL L:?mul32_l0_l0_l1"});
}

TEST_F(TaLongArithRulesTest, StepsAndConstantsAfterTheCall) {
  // x + 1 and x - 1 on ?l2 call that register's own routine and keep it.
  EXPECT_EQ(Emit(473, 14, kOpL2, LongImm(1), {kRegX}), kOpL2);
  EXPECT_EQ(Emitted(), Lines{"CALL L:?inc32_l2_l2"});
  EXPECT_EQ(Emit(474, 14, kOpL2, LongImm(0xFFFFFFFF), {kRegX}), kOpL2);
  EXPECT_EQ(Emitted(), Lines{"CALL L:?dec32_l2_l2"});
  struct Case {
    int32_t action, kind;
    bool isSigned;
    TaOp first, second;
    std::deque<int32_t> registers;
    TaOp result;
    Lines code;
  } cases[] = {
      {475, 14, false, kOpL0, LongImm(0x12345678), {Regal(TaReg::kL0), kRegA, kRegX}, kOpL0, {"CALL L:?add32_l0_l0_dl, DC32 #0x12345678"}},
      {476, 15, false, kOpL0, LongImm(5), {Regal(TaReg::kL0), kRegA, kRegX}, kOpL0, {"CALL L:?sub32_l0_l0_dl, DC32 #0x5"}},
      {477, 15, false, LongImm(5), kOpL1, {Regal(TaReg::kL0 + 1), Regal(TaReg::kL0), kRegA, kRegX}, kOpL0, {"CALL L:?sub32_l0_dl_l1, DC32 #0x5"}},
      {478, 16, false, kOpL0, LongImm(10), {Regal(TaReg::kL0), kRegA, kRegX, Regal(TaReg::kL0 + 1)}, kOpL0, {"CALL L:?mul32_l0_l0_dl, DC32 #0xa"}},
      // Division by a constant: the constant after the call; constant / variable: the variable in ?l1.
      {491, 17, false, kOpL0, LongImm(10), {Regal(TaReg::kL0), Regal(TaReg::kL0), Regal(TaReg::kL0 + 1), kRegA, kRegX, kRegY}, kOpL0,
       {"CALL L:?udiv32_l0_l0_dl, DC32 #0xa"}},
      {494, 18, true, kOpL0, LongImm(10), {Regal(TaReg::kL0), Regal(TaReg::kL0 + 1), Regal(TaReg::kL0), kRegA, kRegX, kRegY}, kOpL1,
       {"CALL L:?smod32_l1_l0_dl, DC32 #0xa"}},
      {496, 17, true, LongImm(1000), kOpL2, {Regal(TaReg::kL0 + 1), Regal(TaReg::kL0), Regal(TaReg::kL0 + 1), kRegA, kRegX, kRegY},
       kOpL0, {"CALL L:?mov_l1_l2", "CALL L:?sdiv32_l0_dl_l1, DC32 #0x3e8"}},
      {501, 18, false, kOpL0, kOpL1,
       {Regal(TaReg::kL0), Regal(TaReg::kL0 + 1), Regal(TaReg::kL0 + 1), Regal(TaReg::kL0), kRegA, kRegX, kRegY}, kOpL1,
       {"CALL L:?umod32_l1_l0_l1"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Emit(c.action, c.kind, c.first, c.second, c.registers, c.isSigned), c.result) << c.action;
    EXPECT_EQ(Emitted(), c.code) << c.action;
  }
}

// A constant becomes a long through X; X is saved around it when the allocator left it out.
TEST_F(TaLongArithRulesTest, AConstantLoadsThroughX) {
  for (const int32_t x : {kRegX, -1}) {
    Forget();
    regal.registers = {x, Regal(TaReg::kL0 + 2)};
    TaOp constant = LongImm(0x12345678);
    CgSelectionRecord in{nullptr, nullptr, &constant}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(238, &in, &out);
    ASSERT_NE(out.value, nullptr);
    EXPECT_EQ(*static_cast<TaOp*>(out.value), kOpL2);
    const TaProbeOutcome run = TaProbeRun(RunText(), {{{"SP", 0x1000}, {"X", 0x4321}}, {}});
    ASSERT_EQ(run.error, "") << RunText();
    EXPECT_EQ((uint32_t(run.Byte(8)) << 24) | (uint32_t(run.Byte(9)) << 16) | (uint32_t(run.Byte(10)) << 8) | run.Byte(11),
              0x12345678u)
        << RunText();
    if (x < 0) {
      EXPECT_EQ(run.x, 0x4321u) << RunText();
      EXPECT_EQ(Emitted().front(), "PUSHW X");
    }
    EXPECT_EQ(run.sp, 0x1000u);
  }
}

// A long read through a pointer as the second operand: ?l0 takes the first operand, then X the
// pointer, and the routine of the node's operation reads the four bytes at (0,X); a product
// changes X and ?l1 too. In size code only the logic operations have the form.
TEST_F(TaLongArithRulesTest, ALongInMemoryIsReadAtX) {
  EXPECT_EQ(Allocate(479, 14, true),
            (Lines{"new_regvar_C01(12, 1) n1", "defines_C01(n1, f, 4)", "activate_C01(n1)", "release_C01(f)",
                   "add_pref_C01(p, 9, 1)", "new_regvar_C01(7, 0) n2", "defines_C01(n2, p, 1)", "release_C01(p)",
                   "release_C01(n2)", "new_regvar_C01(4, 0) n3", "defines_C01(n3, null, 0)", "release_C01(n3)", "result n1"}));
  const Lines product = Allocate(484, 16, true);
  EXPECT_EQ(Lines(product.end() - 10, product.end()),
            (Lines{"new_regvar_C01(4, 0) n3", "defines_C01(n3, null, 0)", "release_C01(n3)", "new_regvar_C01(7, 0) n4",
                   "defines_C01(n4, null, 0)", "release_C01(n4)", "new_regvar_C01(13, 0) n5", "defines_C01(n5, null, 0)",
                   "release_C01(n5)", "result n1"}));
  const int32_t pointer = table.Transition1(t::LD16, table.Transition0(t::RVF16));
  const struct {
    int32_t terminal, load, action;
  } derivations[] = {{t::ADD32S, t::LD32S, 479}, {t::SUB32S, t::LD32S, 480}, {t::AND32, t::LD32, 481},
                     {t::OR32, t::LD32S, 482},  {t::XOR32, t::LD32, 483},  {t::MUL32S, t::LD32S, 484}};
  int32_t first = -1, second = -1;
  const int32_t l = table.Transition1(t::LD32, table.Transition0(t::RVF32));
  for (const auto& d : derivations) {
    const int32_t state = table.Transition2(d.terminal, l, table.Transition1(d.load, pointer));
    EXPECT_EQ(table.RuleAction(table.Rule(state, g::l0, first, second)), d.action) << d.action;
  }
  const int32_t sum = table.Transition2(t::ADD32, l, table.Transition1(t::LD32, pointer));
  EXPECT_EQ(table.RuleAction(table.Rule(sum, g::l0, first, second)), 485);

  CgCvm* load = ReadNode(Long());
  const struct {
    int32_t action, kind;
    TaOp first, address;
    std::deque<int32_t> registers;
    Lines code;
  } cases[] = {
      {479, 14, kOpL0, R(TaReg::kX), {Regal(TaReg::kL0), kRegX, kRegA}, {"CALL L:?add32_l0_l0_0x"}},
      {480, 15, kOpL2, R(TaReg::kY), {Regal(TaReg::kL0), kRegX, kRegA}, {"CALL L:?mov_l0_l2", "LDW X, Y", "CALL L:?sub32_l0_l0_0x"}},
      {481, 28, kOpL0, R(TaReg::kW0 + 6), {Regal(TaReg::kL0), kRegX, kRegA}, {"LDW X, S:?w6", "CALL L:?and32_l0_l0_0x"}},
      {484, 16, kOpL0, R(TaReg::kX), {Regal(TaReg::kL0), kRegX, kRegA, kRegX, Regal(TaReg::kL0 + 1)}, {"CALL L:?mul32_l0_l0_0x"}},
  };
  for (const auto& c : cases) {
    const TaOp result = EmitWithMemory(c.action, c.first, c.address, load, c.registers, Node(c.kind));
    EXPECT_EQ(result, kOpL0) << c.action;
    EXPECT_EQ(Emitted(), c.code) << c.action;
  }
}

}  // namespace
