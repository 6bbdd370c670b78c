// The terminal of a switch node: the kind and width of the generator chosen for it, chosen
// once with the function's settings and asked again without them.
#include "compiler_core/codegen/CgRootCvm.h"
#include "compiler_core/codegen/CgSwitchTable.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/stm8/cgen/TaTerminals.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/switch/TaSwitch.h"
#include "tests/compiler_core/stm8/cgen/TaCodeGeneratorFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds switch nodes by hand and checks which terminal the labelling gives them, how long the
// generator chosen for a node is remembered, and which goal the judge works to. The fixture fills
// the shared generator registry and sets code model 0 for each test, then undoes both. A test
// calls Goal before it labels, because the first choice for a node needs the installed function
// settings.
class TaSwitchTerminal : public TaCodeGeneratorFixture {
protected:
  TaSwitchTerminal() {
    TtSwitchRegistry::Instance().Clear();
    TaSwitch::RegisterGenerators();
    TaSetCodeModel(0);
  }
  ~TaSwitchTerminal() override {
    // This body runs before the base destructor deletes the trees, so the choices remembered for
    // nodes go while the nodes still exist.
    TaSwitch::ForgetFunction();
    TtSwitchRegistry::Instance().Clear();
    TaSetCodeModel(1);
  }

  CgCvm* Switch(PaType* type, const std::vector<uint64_t>& values) {
    auto* table = new CgSwitchTable;
    // Each label has no parent and is thus a root of its own, so it is kept separately from the
    // switch node.
    for (uint64_t value : values) table->AddCase(Kept(maker.MakeLabel(0)), SsValue::FromU64(u32, value));
    table->SetDefault(Kept(maker.MakeLabel(0)));
    return Kept(maker.MakeVSwitch(type, nullptr, table));
  }
  int32_t Label(CgCvm* node) { return target.LabelTerminal(*node, DiSourceRange()); }
};

TEST_F(TaSwitchTerminal, TheChosenGeneratorGivesTheTerminal) {
  Goal(0);
  using namespace TaTerminal;
  struct Row {
    PaType* type;
    std::vector<uint64_t> values;
    int32_t terminal;
  };
  // The last two rows both have 14 cases: the run 0 to 13 is indexed, while values about 100 apart
  // take the lookup.
  const std::vector<Row> rows = {
      {Char(), {1, 2, 3}, kSwitchSubtract8},
      {Int(), {1, 2, 3}, kSwitchSubtract16},
      {Long(), {1, 2}, kSwitchCompare32},
      {Int(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, kSwitchIndexed},
      {Int(), {1, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300}, kSwitchLookup16},
  };
  for (const Row& row : rows) EXPECT_EQ(Label(Switch(row.type, row.values)), row.terminal) << row.values.size();
}

TEST_F(TaSwitchTerminal, TheChoiceIsMadeOnceWithTheFunctionsSettings) {
  CgCvm* node = Switch(Char(), {1, 2, 3});
  EXPECT_STOP(TaSwitch::Get(*node, nullptr), "TaSwitch::Get: supply taInfo the first time for each cvm.");
  Goal(2);
  TtSwitchGenerator& chosen = TaSwitch::Get(*node, TaTargetSettings::Instance());
  EXPECT_EQ(&TaSwitch::Get(*node, nullptr), &chosen);
  EXPECT_EQ(&TaSwitch::Get(*node, TaTargetSettings::Instance()), &chosen);
  TaSwitch::ForgetFunction();
  // Forgetting drops the choice, so the same node needs settings again.
  EXPECT_STOP(TaSwitch::Get(*node, nullptr), "supply taInfo");
}

TEST_F(TaSwitchTerminal, TheJudgeFollowsTheGoal) {
  // Goals 0 and 1 are both judged as 0; only 2 stays 2.
  for (const auto& [goal, judged] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 0}, {2, 2}}) {
    Goal(goal);
    EXPECT_EQ(TaSwitch::Judge(*TaTargetSettings::Instance()).Goal(), judged) << goal;
  }
}

}  // namespace
