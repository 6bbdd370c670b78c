// The byte, word and long comparisons through the generated table, each followed by the
// conditional jump on the condition it leaves and run on the simulator core: the branch must
// agree with the C relation for signed and unsigned operands, the operands in the registers the
// rule may find them in; a comparison with zero is a test, never a CP; the library's long
// compares are checked up to their call.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Lines = std::vector<std::string>;

class TaCompareRulesTest : public TaActionFixture {
protected:
  Lines Allocate(int32_t action) {
    regal.reset();
    regal = std::make_unique<TaRecordingRegal>();
    CgSelectionRecord first{nullptr, nullptr, regal->Operand("f")}, second{nullptr, nullptr, regal->Operand("s")};
    CgSelectionRecord in{&first, &second, nullptr}, out{nullptr, nullptr, regal->Operand("stale")};
    table.RunAllocationAction(action, &in, &out);
    EXPECT_EQ(out.value, nullptr) << action << ": a comparison holds no register";
    return regal->log;
  }
  // The comparison of `compare`, then the jump the selection takes when true: a taken branch
  // skips the INC of ?b15.
  Lines EmitWithJump(int32_t action, const CgCvm* compare, const TaOp& first, const TaOp& second,
                     std::deque<int32_t> registers) {
    Forget();
    regal->registers = std::move(registers);
    TaOp f = first, s = second;
    CgSelectionRecord a{nullptr, nullptr, &f}, b{nullptr, nullptr, &s};
    CgSelectionRecord in{&a, &b, const_cast<CgCvm*>(compare)}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    EXPECT_TRUE(regal->registers.empty()) << action;
    const Lines code = Emitted();
    EbkLabel* skip = TaAction::NewLabel();
    TaAction::CondJump(Stm8ConditionOf(out.value), TaAction::JumpTarget(skip));
    TaInstrFactory::INC(R(TaReg::kB0 + 15));
    TaAction::EmitLabel(skip);
    return code;
  }
  CgCvm* Compare(int32_t kind, PaType* type) { return Op(kind, Int(), Const(type, 1), Const(type, 2)); }

  std::unique_ptr<TaRecordingRegal> regal = std::make_unique<TaRecordingRegal>();
  const TCgTable_P01& table = TCgTable_P01::Instance();
};


TEST_F(TaCompareRulesTest, WhatEachComparisonTellsTheAllocator) {
  EXPECT_EQ(Allocate(544), (Lines{"add_pref_C01(f, 4, 1)", "release_C01(f)", "release_C01(s)"}));
  EXPECT_EQ(Allocate(557), (Lines{"new_regvar_C01(6, 0) n1", "defines_C01(n1, s, 2)", "release_C01(f)",
                                  "release_C01(s)", "release_C01(n1)"}));
  EXPECT_EQ(Allocate(569), (Lines{"add_pref_C01(f, 9, 1)", "new_regvar_C01(9, 0) n1", "defines_C01(n1, f, 2)",
                                  "add_pref_C01(n1, 7, 1)", "release_C01(f)", "release_C01(s)", "release_C01(n1)"}));
  // The second's word is made while the first lives, so the first never sits in it.
  EXPECT_EQ(Allocate(571),
            (Lines{"add_pref_C01(f, 9, 1)", "add_pref_C01(s, 7, 1)", "new_regvar_C01(10, 0) n1", "defines_C01(n1, s, 2)",
                   "release_C01(s)", "new_regvar_C01(9, 0) n2", "defines_C01(n2, f, 2)", "add_pref_C01(n2, 7, 1)",
                   "release_C01(f)", "release_C01(n2)", "release_C01(n1)"}));
}

TEST_F(TaCompareRulesTest, ZeroIsTestedWhereverTheByteOrWordIs) {
  for (uint32_t reg : {uint32_t(TaReg::kA), uint32_t(TaReg::kB0 + 3)})
    EXPECT_EQ(EmitWithJump(544, Compare(37, Char()), R(reg), TaOp::MakeImm(8, 0), {}),
              (Lines{reg == TaReg::kA ? "TNZ A" : "TNZ S:?b3"}));
  EXPECT_EQ(EmitWithJump(567, Compare(38, Int()), R(TaReg::kY), TaOp::MakeImm(16, 0), {Regal(TaReg::kY)}),
            (Lines{"TNZW Y"}));
  EXPECT_EQ(EmitWithJump(567, Compare(37, Int()), R(TaReg::kW0 + 4), TaOp::MakeImm(16, 0), {Regal(TaReg::kX)}),
            (Lines{"LDW X, S:?w4", "TNZW X"}));
}

// Every relation the comparisons give (<, >=, ==, !=), signed and unsigned, on edge and random
// pairs: the branch is taken exactly when the relation holds.
TEST_F(TaCompareRulesTest, BranchesAgreeWithTheRelation) {
  struct Width {
    int bits;
    PaType* signedType;
    PaType* unsignedType;
  } widths[] = {{8, integer(ik_signed_char), integer(ik_unsigned_char)}, {16, Int(), integer(ik_unsigned_int)}};
  struct Form {
    int32_t equality, ordered;  // the action for ==/!= and for </>=
    int bits;
    TaOp first, second;  // a null second register: an immediate
    std::deque<int32_t> registers;
  };
  const TaOp none;
  const Form forms[] = {
      {554, 555, 8, R(TaReg::kA), none, {}},
      {556, 557, 8, R(TaReg::kA), R(TaReg::kB0 + 4), {Regal(TaReg::kB0 + 4)}},
      {556, 557, 8, R(TaReg::kA), R(TaReg::kXL), {Regal(TaReg::kB0 + 2)}},
      {568, 569, 16, R(TaReg::kX), none, {Regal(TaReg::kX)}},
      {568, 569, 16, R(TaReg::kW0 + 3), none, {Regal(TaReg::kY)}},
      {570, 571, 16, R(TaReg::kY), R(TaReg::kX), {Regal(TaReg::kW0 + 1), Regal(TaReg::kY)}},
      {570, 571, 16, R(TaReg::kW0 + 5), R(TaReg::kY), {Regal(TaReg::kW0 + 1), Regal(TaReg::kX)}},
  };
  std::mt19937 random(114);
  for (const Form& form : forms) {
    const Width& width = widths[form.bits / 8 - 1];
    const uint32_t mask = (1u << form.bits) - 1, top = 1u << (form.bits - 1);
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (uint32_t a : {0u, 1u, top - 1, top, mask})
      for (uint32_t b : {0u, 1u, top - 1, top, mask}) pairs.push_back({a, b});
    for (int i = 0; i < 300; ++i) pairs.push_back({random() & mask, random() & mask});
    if (form.second.IsEmpty()) pairs.resize(40);  // the immediate is fixed in the code below
    for (int32_t kind : {35, 36, 37, 38})
      for (bool isSigned : {true, false}) {
        const int32_t action = kind >= 37 ? form.equality : form.ordered;
        for (auto [a, b] : pairs) {
          const TaOp second = form.second.IsEmpty() ? TaOp::MakeImm(form.bits, b) : form.second;
          EmitWithJump(action, Compare(kind, isSigned ? width.signedType : width.unsignedType), form.first, second,
                       form.registers);
          TaProbeMachine start;
          start.registers = {{"SP", 0x1000}};
          start.memory[15] = 0;
          if (!form.second.IsEmpty()) TaPutRegister(start, form.second, b);
          TaPutRegister(start, form.first, a);
          const TaProbeOutcome run = TaProbeRun(RunText(), start);
          ASSERT_EQ(run.error, "") << RunText();
          const int32_t sa = int32_t(a ^ top) - int32_t(top), sb = int32_t(b ^ top) - int32_t(top);
          const bool less = isSigned ? sa < sb : a < b;
          const bool holds = kind == 35 ? less : kind == 36 ? !less : kind == 37 ? a == b : a != b;
          ASSERT_EQ(run.Byte(15) == 0, holds) << action << " kind " << kind << (isSigned ? " signed " : " unsigned ")
                                              << a << " " << b << "\n" << RunText();
        }
      }
  }
}

// Longs: the signed test against zero reads the top byte's sign; unsigned compares by words
// skip the low words when the high ones differ; the library takes ?l0 and ?l1.
TEST_F(TaCompareRulesTest, LongComparesBranchAsTheRelation) {
  PaType* ulong = integer(ik_unsigned_long);
  const TaOp l1 = R(TaReg::kL0 + 1), l2 = R(TaReg::kL0 + 2);
  EXPECT_EQ(EmitWithJump(583, Compare(35, Long()), l1, TaOp::MakeImm(32, 0), {}), Lines{"TNZ S:?b4"});
  // High words that differ jump over the low words' compare to the join.
  const Lines byWords = EmitWithJump(590, Compare(35, ulong), l1, l2, {Regal(TaReg::kX)});
  ASSERT_EQ(byWords.size(), 6u);
  EXPECT_EQ(Lines(byWords.begin(), byWords.begin() + 2), (Lines{"LDW X, S:?w2", "CPW X, S:?w4"}));
  EXPECT_EQ(byWords[2], "JRNE L:" + byWords[5].substr(0, byWords[5].size() - 1));
  EXPECT_EQ(Lines(byWords.begin() + 3, byWords.begin() + 5), (Lines{"LDW X, S:?w3", "CPW X, S:?w5"}));
  const Lines withConstant = EmitWithJump(591, Compare(37, ulong), l1, TaOp::MakeImm(32, 0x12345678), {Regal(TaReg::kX)});
  ASSERT_EQ(withConstant.size(), 6u);
  EXPECT_EQ(withConstant[1], "CPW X, #0x1234");
  EXPECT_EQ(withConstant[4], "CPW X, #0x5678");
  EXPECT_EQ(EmitWithJump(588, Compare(37, ulong), l2, l1, {Regal(TaReg::kL0), Regal(TaReg::kL0 + 1), Regal(TaReg::kA),
                                                           Regal(TaReg::kX)}).back(),
            "CALL L:?ucmp32_c_l0_l1");
  EXPECT_EQ(EmitWithJump(589, Compare(36, Long()), R(TaReg::kL0), l1, {Regal(TaReg::kL0), Regal(TaReg::kL0 + 1),
                                                                       Regal(TaReg::kA), Regal(TaReg::kX)}),
            Lines{"CALL L:?scmp32_c_l0_l1"});
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (uint32_t a : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x00010000u, 0x0000FFFFu})
    for (uint32_t b : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x00010000u, 0x0000FFFFu}) pairs.push_back({a, b});
  std::mt19937 random(590);
  for (int i = 0; i < 300; ++i) {
    const uint32_t a = uint32_t(random());
    pairs.push_back({a, i % 2 ? a ^ (1u << (i % 32)) : uint32_t(random())});  // near and far
  }
  auto put = [](TaProbeMachine& start, uint32_t at, uint32_t value) {
    for (uint32_t i = 0; i < 4; ++i) start.memory[at + i] = uint8_t(value >> (24 - 8 * i));
  };
  for (int32_t kind : {35, 36, 37, 38})
    for (auto [a, b] : pairs) {
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}};
      start.memory[15] = 0;
      put(start, 4, a);
      put(start, 8, b);
      // Unsigned (and equality) by words.
      EmitWithJump(590, Compare(kind, ulong), l1, l2, {Regal(TaReg::kY)});
      TaProbeOutcome run = TaProbeRun(RunText(), start);
      ASSERT_EQ(run.error, "") << RunText();
      const bool holds = kind == 35 ? a < b : kind == 36 ? a >= b : kind == 37 ? a == b : a != b;
      ASSERT_EQ(run.Byte(15) == 0, holds) << "kind " << kind << " " << a << " " << b << "\n" << RunText();
      // Signed against zero: the sign of the first.
      if (kind > 36) continue;
      EmitWithJump(583, Compare(kind, Long()), l1, TaOp::MakeImm(32, 0), {});
      run = TaProbeRun(RunText(), start);
      ASSERT_EQ(run.error, "") << RunText();
      ASSERT_EQ(run.Byte(15) == 0, kind == 35 ? int32_t(a) < 0 : int32_t(a) >= 0) << "kind " << kind << " " << a;
    }
}

}  // namespace
