// Recorded rows: replay as a whole, the difference of two rows, and the stops for rules that
// were never set.
#include "compiler_core/debuginfo/BtRowData.h"
#include "tests/compiler_core/debuginfo/BtCellFixture.h"
#include "tests/compiler_core/debuginfo/BtRowRecorders.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

using Told = std::vector<std::string>;

// The entry row of a function called with a 2-byte return address.
BtRowData EntryRow(BtCellFixture& f) {
  BtRowData row(f.names);
  row.CfaOffset(f.cfa, f.sp, 2);
  row.Undefined(f.a);
  row.Value(f.x, f.X);
  row.Value(f.sp, f.pool.FrameAddress(f.cfa, 0));
  return row;
}

TEST(BtRowData, ReplayLeavesOutTheBaseOfAFrameWithARule) {
  BtCellFixture f;
  BtRowData row = EntryRow(f);
  BtToldRules rules;
  row.Replay(rules);
  const std::string cfa = f.cfa.Name();
  EXPECT_EQ(rules.told, (Told{"cfa " + cfa + " = SP 2", "A undefined", "X in X"}));

  row.NoCfa(f.cfa);
  rules.told.clear();
  row.Replay(rules);
  EXPECT_EQ(rules.told, (Told{"A undefined", "X in X", "SP in " + cfa + "+0"}));
}

TEST(BtRowData, ReplayStopsOnARuleNeverSet) {
  BtCellFixture f;
  BtRowData noCfa(f.names);
  BtToldRules rules;
  EXPECT_NE(StopReport([&] { noCfa.Replay(rules); }).find("Illegal backtrace cfa rule for " + f.cfa.Name()),
            std::string::npos);

  BtRowData noRuleForX(f.names);
  noRuleForX.CfaOffset(f.cfa, f.sp, 2);
  noRuleForX.Undefined(f.a);
  EXPECT_NE(StopReport([&] { noRuleForX.Replay(rules); }).find("Illegal backtrace rule for X"), std::string::npos);
}

TEST(BtRowData, DifferenceTellsOnlyWhatChanged) {
  BtCellFixture f;
  BtRowData previous = EntryRow(f);
  BtRowData same = EntryRow(f);
  BtToldRules rules;
  same.EmitDifference(previous, rules);
  EXPECT_TRUE(rules.told.empty());

  // One byte pushed: the frame moves away from SP and A is saved in it.
  BtRowData pushed = EntryRow(f);
  pushed.CfaOffset(f.cfa, f.sp, 3);
  pushed.Value(f.a, f.F(-3));
  pushed.SetValid(false);
  pushed.EmitDifference(previous, rules);
  EXPECT_EQ(rules.told, (Told{"cfa " + f.cfa.Name() + " = SP 3", "A in [-3]:8", "invalid"}));

  // An expression rule differs from one with another expression only.
  BtRowData byExpression = EntryRow(f);
  byExpression.CfaExpression(f.cfa, OgLocationExpr::MakeRegister(f.sp));
  BtRowData sameExpression = EntryRow(f);
  sameExpression.CfaExpression(f.cfa, OgLocationExpr::MakeRegister(f.sp));
  rules.told.clear();
  sameExpression.EmitDifference(byExpression, rules);
  EXPECT_TRUE(rules.told.empty());
}

}  // namespace
