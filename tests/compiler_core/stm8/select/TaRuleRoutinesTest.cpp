// The rule routines under a recording allocator: what the moves, register-variable reads, leaves,
// roots and folds tell the allocator, how many registers each emission takes back, what the
// moves emit, how the passing links hand records on, and the dummy rule.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Allocator register numbers.
constexpr int32_t kRegalX = 5, kRegalY = 6, kRegalW0 = 23;

// What one action's allocation tells the allocator.
struct LogCase {
  int32_t action;
  std::vector<std::string> log;
};

class TaRuleRoutinesTest : public TaEmitFixture {
protected:
  // A step of `action` in the allocation pass and in the code-generation pass.
  void Allocate(int32_t action) {
    table.RunAllocationAction(action, &in, &out);
    table.RunChainAction(action, &in, &out);
  }
  void Emit(int32_t action) {
    table.RunCodeAction(action, &in, &out);
    table.RunChainAction(action, &in, &out);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (size_t i = 0; i < sink.nodes.size(); ++i) lines.push_back(Line(sink.At(i)));
    return lines;
  }

  TaRecordingRegal regal;
  const TCgTable_P01& table = TCgTable_P01::Instance();
  CgSelectionRecord in{nullptr, nullptr, nullptr}, out{nullptr, nullptr, nullptr};
};

TEST_F(TaRuleRoutinesTest, MovesAndReadsTellTheAllocatorTheirClassWeightAndPreferences) {
  const LogCase cases[] = {
      {24, {"new_regvar_C01(4, 0) n1", "defines_C01(n1, s, 2)", "release_C01(s)"}},
      // XL for the MUL and DIV forms: a source in A makes LD XL,A, a result read back prefers A.
      {26, {"new_regvar_C01(5, 0) n1", "defines_C01(n1, s, 1)", "add_pref_C01(s, 4, 2)", "release_C01(s)"}},
      {27, {"new_regvar_C01(0, 0) n1", "defines_C01(n1, s, 1)", "add_pref_C01(n1, 4, 2)", "release_C01(s)"}},
      {28, {"new_regvar_C01(6, 0) n1", "defines_C01(n1, s, 2)", "add_pref_C01(s, 4, 1)", "release_C01(s)"}},
      {29, {"new_regvar_C01(0, 0) n1", "defines_C01(n1, s, 2)", "add_pref_C01(n1, 4, 1)", "release_C01(s)"}},
      // A from a virtual byte is the same move as A from any byte.
      {30, {"new_regvar_C01(4, 0) n1", "defines_C01(n1, s, 2)", "release_C01(s)"}},
      {34, {"new_regvar_C01(8, 0) n1", "defines_C01(n1, s, 3)", "release_C01(s)"}},
      {36,
       {"new_regvar_C01(1, 0) n1", "defines_C01(n1, s, 1)", "add_pref_C01(n1, 9, 2)", "add_pref_C01(s, 7, 1)",
        "add_pref_C01(n1, 7, 1)", "release_C01(s)"}},
      {38,
       {"new_regvar_C01(9, 0) n1", "defines_C01(n1, s, 1)", "add_pref_C01(s, 9, 2)", "add_pref_C01(s, 7, 1)",
        "add_pref_C01(n1, 7, 1)", "release_C01(s)"}},
      {39,
       {"new_regvar_C01(10, 0) n1", "defines_C01(n1, s, 3)", "add_pref_C01(s, 9, 1)", "add_pref_C01(s, 7, 1)",
        "release_C01(s)"}},
      {37,
       {"new_regvar_C01(1, 0) n1", "defines_C01(n1, s, 3)", "add_pref_C01(n1, 9, 1)", "add_pref_C01(n1, 7, 1)",
        "release_C01(s)"}},
      {40, {"new_regvar_C01(11, 0) n1", "defines_C01(n1, s, 3)", "release_C01(s)"}},
      {43, {"new_regvar_C01(13, 0) n1", "defines_C01(n1, s, 6)", "release_C01(s)"}},
      {45, {"new_regvar_C01(3, 0) n1", "defines_C01(n1, s, 6)", "release_C01(s)"}},
      // Bound for a library routine that takes ?l0: the strongest move preference.
      {42, {"new_regvar_C01(12, 0) n1", "defines_C01(n1, s, 6)", "release_C01(s)"}},
      // An 8-bit register variable read into A.
      {200, {"new_regvar_C01(4, 0) n1", "add_cost_C01(s, 2)", "defines_C01(n1, s, 2)", "release_C01(s)"}},
      {230, {"new_regvar_C01(2, 0) n1", "add_cost_C01(s, 5)", "defines_C01(n1, s, 4)", "release_C01(s)"}},
      {247, {"new_regvar_C01(3, 0) n1", "add_cost_C01(s, 4)", "defines_C01(n1, s, 4)", "release_C01(s)"}},
  };
  for (const LogCase& c : cases) {
    TaRecordingRegal one;
    in = {nullptr, nullptr, one.Operand("s")};
    out = {nullptr, nullptr, nullptr};
    Allocate(c.action);
    EXPECT_EQ(one.log, c.log) << "action " << c.action;
    EXPECT_EQ(one.made, 1u) << "action " << c.action;
    EXPECT_NE(out.value, nullptr) << "action " << c.action;
  }
}

// The definition counts as one use of the variable, which the store ends with the value: the
// variable stays live only while reads of it are pending.
TEST_F(TaRuleRoutinesTest, AStoreIntoARegisterVariableDefinesTheVariableAndEndsTheValueAndThatUse) {
  const LogCase cases[] = {
      {268, {"add_cost_C01(v, 2)", "defines_C01(v, s, 2)", "release_C01(s)", "release_C01(v)"}},
      {281, {"add_cost_C01(v, 2)", "defines_C01(v, s, 2)", "release_C01(s)", "release_C01(v)"}},
      {316, {"add_cost_C01(v, 10)", "defines_C01(v, s, 4)", "release_C01(s)", "release_C01(v)"}},
      {742, {"add_cost_C01(v, 10)", "defines_C01(v, s, 4)", "release_C01(s)", "release_C01(v)"}},
  };
  for (const LogCase& c : cases) {
    TaRecordingRegal one;
    CgSelectionRecord variable{nullptr, nullptr, one.Operand("v")}, value{nullptr, nullptr, one.Operand("s")};
    in = {&variable, &value, nullptr};
    out = {nullptr, nullptr, nullptr};
    Allocate(c.action);
    EXPECT_EQ(one.log, c.log) << "action " << c.action;
    EXPECT_EQ(one.made, 0u) << "action " << c.action;
  }
  // The emission moves the value into the variable's register and takes nothing from the queue.
  TaOp w3 = TaOp::FromRegisterIndex(TaReg::kW0 + 3), x = kX;
  CgSelectionRecord variable{nullptr, nullptr, &w3}, value{nullptr, nullptr, &x};
  in = {&variable, &value, nullptr};
  Emit(281);
  EXPECT_EQ(regal.taken, 0u);
  EXPECT_EQ(ExpandedLines(sink), (std::vector<std::string>{"LDW S:?w3, X"}));
}

TEST_F(TaRuleRoutinesTest, AMoveTakesItsOwnRegisterAndEmitsNothingWhenItIsTheSources) {
  TaOp x = kX;
  regal.registers = {kRegalX, kRegalY};
  in.value = &x;
  Emit(32);  // to X, coloured X
  EXPECT_EQ(regal.taken, 1u);
  EXPECT_TRUE(sink.nodes.empty());
  ASSERT_NE(out.value, nullptr);
  EXPECT_EQ(*static_cast<TaOp*>(out.value), kX);
  // The next move gets the next register: Y, from X.
  out = {nullptr, nullptr, nullptr};
  Emit(38);
  EXPECT_EQ(regal.taken, 2u);
  EXPECT_EQ(*static_cast<TaOp*>(out.value), kY);
  ASSERT_EQ(sink.nodes.size(), 1u);
  EXPECT_EQ(ExpandedLines(sink), (std::vector<std::string>{"LDW Y, X"}));
  EXPECT_TRUE(regal.registers.empty());
}

TEST_F(TaRuleRoutinesTest, ATransferTakesTheVariantOfTheSpeedGoalAndTheCodeModel) {
  TaFunctionTraits speed;
  speed.goal = 2;
  Function(speed);
  TaOp x = kX;
  in.value = &x;
  regal.registers = {kRegalW0, kRegalW0};
  TaSetCodeModel(0);
  Emit(39);
  TaSetCodeModel(1);  // the default: medium
  Emit(39);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"P_TFR_SPEED S:?w0, X", "P_TFRF_SPEED S:?w0, X"}));
}

TEST_F(TaRuleRoutinesTest, ARegisterVariableLeafTakesNothingFromTheQueue) {
  C01::reg_node* variable = regal.Operand("v");
  regal.regvars[variable] = kRegalW0;
  in.value = variable;
  Allocate(17);  // the allocation pass hands the variable's node on
  EXPECT_EQ(out.value, variable);
  EXPECT_TRUE(regal.log.empty());
  out = {nullptr, nullptr, nullptr};
  Emit(17);
  EXPECT_EQ(regal.taken, 0u);
  EXPECT_EQ(regal.log, (std::vector<std::string>{"get_regvar_C01(v)"}));
  ASSERT_NE(out.value, nullptr);
  EXPECT_EQ(*static_cast<TaOp*>(out.value), TaOp::FromRegisterIndex(TaReg::kW0));
}

TEST_F(TaRuleRoutinesTest, RootsAndFoldsEndTheirOperands) {
  CgSelectionRecord first{nullptr, nullptr, regal.Operand("a")}, second{nullptr, nullptr, regal.Operand("b")};
  in = {&first, &second, nullptr};
  Allocate(1);
  EXPECT_EQ(regal.log, (std::vector<std::string>{"release_C01(a)"}));
  regal.log.clear();
  Allocate(108);
  EXPECT_EQ(regal.log, (std::vector<std::string>{"release_C01(a)", "release_C01(b)"}));
  regal.log.clear();
  Emit(1);
  EXPECT_TRUE(regal.log.empty());
  EXPECT_EQ(regal.taken, 0u);
  EXPECT_TRUE(sink.nodes.empty());
}

TEST_F(TaRuleRoutinesTest, PassingLinksHandOnTheirRecordsAndTouchNoQueue) {
  int operand = 0;
  CgSelectionRecord first{nullptr, nullptr, nullptr}, second{nullptr, nullptr, nullptr};
  in = {&first, &second, &operand};
  for (int32_t action : {3, 80, 9}) {  // constant lifts, the effect of a byte
    out = {nullptr, nullptr, nullptr};
    Allocate(action);
    Emit(action);
    EXPECT_EQ(out.value, &operand) << action;
  }
  // A link that keeps both operands for the rule above it, and the one that swaps them.
  out = {nullptr, nullptr, nullptr};
  Emit(113);
  EXPECT_EQ(out.first, &first);
  EXPECT_EQ(out.second, &second);
  EXPECT_EQ(out.value, &operand);
  out = {nullptr, nullptr, nullptr};
  Emit(409);
  EXPECT_EQ(out.first, &second);
  EXPECT_EQ(out.second, &first);
  EXPECT_TRUE(regal.log.empty());
  EXPECT_EQ(regal.taken, 0u);
  EXPECT_TRUE(sink.nodes.empty());
}

TEST_F(TaRuleRoutinesTest, TheDummyRuleMakesEverySingleRegisterClassAndStops) {
  Allocate(737);
  const int32_t classes[] = {4,  5,  20, 21, 22, 7,  8,  14, 23, 19, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                             34, 35, 36, 17, 37, 15, 38, 39, 40, 41, 42, 11, 16, 43, 44, 12, 13, 45, 46};
  std::vector<std::string> expected;
  for (size_t i = 0; i < std::size(classes); ++i)
    expected.push_back("new_regvar_C01(" + std::to_string(classes[i]) + ", 1) n" + std::to_string(i + 1));
  for (size_t i = 0; i < std::size(classes); ++i) expected.push_back("release_C01(n" + std::to_string(i + 1) + ")");
  EXPECT_EQ(regal.log, expected);
  regal.registers.assign(39, 0);
  EXPECT_STOP(Emit(737), "Thou shalt not trigger the dummy rule!");
  EXPECT_EQ(regal.taken, 39u);
}

TEST_F(TaRuleRoutinesTest, WithoutAnInstalledAllocatorTheRoutinesReachTheCodeGeneratorsOwn) {
  // No function is being allocated: the real allocator refuses to make a node, and its queue
  // has nothing to hand out.
  TaRuleRegal::Install(nullptr);
  EXPECT_STOP(Allocate(24), "[new_node_C01]: The allocator is not initialised");
  EXPECT_STOP(Emit(24), "[get_next_reg_C01]: Queue empty");
  TaRuleRegal::Install(&regal);
}

}  // namespace
