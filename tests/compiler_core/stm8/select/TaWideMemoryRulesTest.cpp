// 24- and 32-bit loads and stores through the library's routines, through the generated table:
// the routine of the register and the address form, the address in X (saved when the allocator
// gave none, which moves a frame offset by the two bytes pushed), and the frame forms: SP + A or
// the data byte after the call while the offset fits 8 bits and the function allows it, else
// SP + X.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class TaWideMemoryRulesTest : public TaRuleFixture {
protected:
  // A load's only operand is the address "p"; a store's are "p" and the value "v".
  Lines Allocate(int32_t action, bool store) {
    Lines lines = TaRuleFixture::Allocate(action, store ? 2 : 1, nullptr, false, {"p", store ? "v" : "p"});
    EXPECT_EQ(lines.back() == "result null", store) << action;
    lines.pop_back();
    return lines;
  }
  // The lines of `action` with the address operand and, for a store, the value; the queue holds
  // the allocator's registers (-1: an optional node without one).
  Lines Emit(int32_t action, const TaOp& address, const TaOp& value, std::deque<int32_t> registers) {
    TaRuleFixture::Emit(action, address, value, std::move(registers), node);
    EXPECT_EQ(settings->Stack().Total(), 0) << action;
    return Emitted();
  }

  CgCvm* node = Keep(maker.MakeLoad(Long(), Const(PointerInto(5), 0x40), PointerInto(5), CgAccessRef()));
  const int32_t x = Regal(TaReg::kX), a = Regal(TaReg::kA), none = -1;
  const int32_t e1 = Regal(TaReg::kE0 + 1), l2 = Regal(TaReg::kL0 + 2);
};

TEST_F(TaWideMemoryRulesTest, WhatEachAccessTellsTheAllocator) {
  EXPECT_EQ(Allocate(228, false), (Lines{"new_regvar_value_C01(7, 1, 2) n1", "new_regvar_C01(2, 1) n2",
                                         "release_C01(p)", "release_C01(n1)"}));
  EXPECT_EQ(Allocate(250, false),
            (Lines{"new_regvar_value_C01(7, 0, 2) n1", "defines_C01(n1, p, 2)", "new_regvar_C01(3, 0) n2",
                   "defines_C01(n2, null, 0)", "release_C01(p)", "release_C01(n1)"}));
  EXPECT_EQ(Allocate(295, true), (Lines{"new_regvar_value_C01(4, 1, 2) n1", "new_regvar_value_C01(7, 1, 2) n2",
                                        "release_C01(p)", "release_C01(v)", "release_C01(n1)", "release_C01(n2)"}));
  EXPECT_EQ(Allocate(319, true), (Lines{"new_regvar_value_C01(7, 1, 2) n1", "add_pref_C01(p, 4, 2)", "release_C01(p)",
                                        "release_C01(v)", "release_C01(n1)"}));
}

TEST_F(TaWideMemoryRulesTest, TheAddressGoesIntoXSavedWhenNotGiven) {
  const TaOp address = TaOp::MakeImm(8, 0x40);
  EXPECT_EQ(Emit(227, address, {}, {x, e1}), (Lines{"LDW X, #0x40", "CALL L:?load24_e1_0x"}));
  EXPECT_EQ(Emit(245, address, {}, {none, l2}), (Lines{"PUSHW X", "LDW X, #0x40", "CALL L:?load32_l2_0x", "POPW X"}));
  EXPECT_EQ(Emit(233, kY, {}, {x, e1}), (Lines{"LDW X, Y", "CALL L:?load24_e1_0x"}));
  EXPECT_EQ(Emit(232, kA, {}, {x, e1}), (Lines{"CLRW X", "LD XL, A", "CALL L:?load24_e1_0x"}));
  EXPECT_EQ(Emit(314, TaOp::MakeImm(16, 0x140), R(TaReg::kL0 + 2), {x}),
            (Lines{"LDW X, #0x140", "CALL L:?load32_0x_l2"}));
  EXPECT_EQ(Emit(297, R(TaReg::kW0 + 3), R(TaReg::kE0 + 1), {none}),
            (Lines{"PUSHW X", "LDW X, S:?w3", "CALL L:?load24_0x_e1", "POPW X"}));
}

TEST_F(TaWideMemoryRulesTest, FrameSlotsTakeTheShortFormOnlyWhereItReaches) {
  struct Case {
    int32_t action;
    int64_t offset;
    std::deque<int32_t> registers;
    TaFunctionTraits traits;
    Lines code;
  } cases[] = {
      {231, 4, {a, x, e1}, {}, {"LD A, #0x5", "CALL L:?load24_e1_asp"}},
      {231, 4, {none, x, e1}, {}, {"LDW X, #0x5", "CALL L:?load24_e1_xsp"}},  // no A scratch
      {231, 4, {a, none, e1}, {}, {"PUSHW X", "LD A, #0x7", "CALL L:?load24_e1_asp", "POPW X"}},
      {231, 300, {a, x, e1}, {}, {"LDW X, #0x12d", "CALL L:?load24_e1_xsp"}},
      {248, 4, {a, x, l2}, {}, {"CALL L:?load32_l2_dbsp, DC8 #0x5"}},
      {295, 4, {a, x}, {}, {"LD A, #0x5", "CALL L:?load24_asp_e1"}},
      {318, 4, {a, x}, {}, {"CALL L:?load32_dbsp_l2, DC8 #0x5"}},
      {318, 4, {none, x}, {}, {"LDW X, #0x5", "CALL L:?load32_xsp_l2"}},
      {318, 4, {a, none}, {}, {"PUSHW X", "CALL L:?load32_dbsp_l2, DC8 #0x7", "POPW X"}},
      {318, 300, {a, x}, {}, {"LDW X, #0x12d", "CALL L:?load32_xsp_l2"}},
  };
  for (const Case& c : cases) {
    Function(c.traits);
    const TaOp value = c.action == 295 ? R(TaReg::kE0 + 1) : c.action == 318 ? R(TaReg::kL0 + 2) : TaOp();
    EXPECT_EQ(Emit(c.action, Frame(c.offset), value, c.registers), c.code) << c.action << " " << c.offset;
  }
  // A huge function loads, a far one stores, through SP + X whatever the offset.
  TaFunctionTraits huge, far;
  huge.huge = huge.far = true;
  far.far = true;
  Function(huge);
  EXPECT_EQ(Emit(231, Frame(4), {}, {a, x, e1}), (Lines{"LDW X, #0x5", "CALLF ?load24_e1_xsp_f"}));
  Function(far);
  EXPECT_EQ(Emit(231, Frame(4), {}, {a, x, e1}), (Lines{"LD A, #0x5", "CALLF ?load24_e1_asp_f"}));
  EXPECT_EQ(Emit(295, Frame(4), R(TaReg::kE0 + 1), {a, x}), (Lines{"LDW X, #0x5", "CALLF ?load24_xsp_e1_f"}));
  EXPECT_EQ(Emit(318, Frame(4), R(TaReg::kL0 + 2), {a, x}), (Lines{"LDW X, #0x5", "CALLF ?load32_xsp_l2_f"}));
}

}  // namespace
