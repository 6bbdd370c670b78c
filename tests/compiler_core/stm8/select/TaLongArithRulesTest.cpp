// 32-bit arithmetic through the generated table: what each rule tells the allocator, and the
// code each emits up to and with the library call: the operands must stand in ?l0 and ?l1 (or
// the constant follow the call), moved as little as the allocator's outcome allows. The
// routines themselves run on the runtime library's own bench.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
namespace t = Stm8Terminals;
namespace g = Stm8Goals;


class TaLongArithRulesTest : public TaActionFixture {
protected:
  Lines Allocate(int32_t action, int32_t kind) {
    regal.reset();
    regal = std::make_unique<TaRecordingRegal>();
    CgSelectionRecord first{nullptr, nullptr, regal->Operand("f")}, second{nullptr, nullptr, regal->Operand("s")};
    CgSelectionRecord in{&first, &second, Node(kind)}, out{nullptr, nullptr, nullptr};
    table.RunAllocationAction(action, &in, &out);
    regal->log.push_back("result " + regal->Name(static_cast<C01::reg_node*>(out.value)));
    return regal->log;
  }
  // The code of `action` for a node of `kind` and the register its result is in.
  TaOp Emit(int32_t action, int32_t kind, const TaOp& first, const TaOp& second, std::deque<int32_t> registers,
            bool isSigned = false) {
    Forget();
    regal->registers = std::move(registers);
    TaOp f = first, s = second;
    CgSelectionRecord a{nullptr, nullptr, &f}, b{nullptr, nullptr, &s};
    CgSelectionRecord in{&a, &b, Node(kind, isSigned)}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    EXPECT_TRUE(regal->registers.empty()) << action;
    return out.value ? *static_cast<TaOp*>(out.value) : TaOp();
  }
  CgCvm* Node(int32_t kind, bool isSigned = false) {
    PaType* type = isSigned ? Long() : UnsignedLong();
    return Op(kind, type, Const(type, 0), Const(type, 0));
  }
  static PaType* UnsignedLong() { return integer(ik_unsigned_long); }

  std::unique_ptr<TaRecordingRegal> regal = std::make_unique<TaRecordingRegal>();
  const TCgTable_P01& table = TCgTable_P01::Instance();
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
                   "release_C01(null)", "release_C01(n1)", "new_regvar_C01(13, 1) n2", "new_regvar_C01(12, 0) n3",
                   "defines_C01(n3, null, 0)", "release_C01(n3)", "new_regvar_C01(4, 0) n4",
                   "defines_C01(n4, null, 0)", "release_C01(n4)", "new_regvar_C01(7, 0) n5",
                   "defines_C01(n5, null, 0)", "release_C01(n5)", "new_regvar_C01(8, 0) n6",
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
  // A product changes ?l1 as well: one more register taken from the queue.
  Emit(490, 16, kOpL1, kOpL0, {Regal(TaReg::kL0), Regal(TaReg::kL0 + 1), Regal(TaReg::kL0), kRegA, kRegX, Regal(TaReg::kL0 + 1)});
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
    regal->registers = {x, Regal(TaReg::kL0 + 2)};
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

}  // namespace
