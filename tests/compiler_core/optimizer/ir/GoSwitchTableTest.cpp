// The switch table: lookup, removal of cases and re-typing to another width.
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the case table of one switch at a time through adding, looking up, removing and
// re-typing, and reads back the cases that are left. Table() makes the switch and returns a
// reference into it, valid until the next call of Table() or the end of the test. The three labels
// belong to no block, so the fixture frees them itself, after the switch that uses them.
class SwitchTable : public IrFixture {
protected:
  SwitchTable() : fallback(maker.MakeLabel(0)), one(maker.MakeLabel(0)), two(maker.MakeLabel(0)) {}
  ~SwitchTable() override {
    // The switch must go first, while the labels it uses still exist. Left to the member's own
    // destructor, it would go only after this body had deleted them.
    choice.reset();
    for (GoLabelCvm* label : {fallback, one, two}) delete label;
  }
  SsValue Value(int64_t v, PaType* type) const { return SsValue::FromU64(*type->SsType(), static_cast<uint64_t>(v)); }
  GoSwitchTable& Table(PaType* type) {
    // The selector is a load of the wanted type, and replacing choice frees any earlier switch.
    choice.reset(maker.MakeSwitch(fallback, maker.MakeLoad(type, address_of(temporary()), nullptr)));
    return *choice->AsSwitch()->Table();
  }
  std::vector<uint64_t> Cases(const GoSwitchTable& table) const {
    std::vector<uint64_t> values;
    for (const GoCaseLabel* c = table.FirstCaseLabel(); c; c = table.NextCaseLabel(c)) values.push_back(c->Value().ToValue(0));
    return values;
  }

  GoLabelCvm* fallback;
  GoLabelCvm* one;
  GoLabelCvm* two;
  std::unique_ptr<GoRootCvm> choice;
};

TEST_F(SwitchTable, FindGivesTheCaseOrTheDefault) {
  GoSwitchTable& table = Table(uint);
  // A table without cases answers with the default.
  EXPECT_EQ(table.Find(Value(3, uint)), fallback);
  // 5 goes in before 1, yet the cases are kept in ascending order. Below, 3 falls between two
  // cases and 9 beyond the last; both give the default.
  table.AddCase(Value(5, uint), two);
  table.AddCase(Value(1, uint), one);
  EXPECT_EQ(Cases(table), (std::vector<uint64_t>{1, 5}));
  EXPECT_EQ(table.Find(Value(1, uint)), one);
  EXPECT_EQ(table.Find(Value(3, uint)), fallback);
  EXPECT_EQ(table.Find(Value(9, uint)), fallback);
}

TEST_F(SwitchTable, RemovingCases) {
  GoSwitchTable& table = Table(uint);
  table.AddCase(Value(1, uint), one);
  table.AddCase(Value(2, uint), fallback);
  table.AddCase(Value(3, uint), two);
  EXPECT_FALSE(table.RemoveImpossibleCases(Value(0, uint), Value(0xFFFF, uint)));
  // The first value holds bits that must be set and is not a lower bound: case 2 (binary 10) lacks
  // bit 0 and goes, while 1 and 3 (binary 11) stay. The call before it requires no bit and removes
  // nothing.
  EXPECT_TRUE(table.RemoveImpossibleCases(Value(1, uint), Value(0xFFFF, uint)));
  EXPECT_EQ(Cases(table), (std::vector<uint64_t>{1, 3}));
  table.AddCase(Value(2, uint), fallback);
  EXPECT_TRUE(table.RemoveDefaultCases());
  EXPECT_FALSE(table.RemoveDefaultCases());
  // Removing the default's cases moves the default to the first remaining case.
  table.SetDefault(one);
  table.RemoveCasesTo(one);
  EXPECT_EQ(Cases(table), (std::vector<uint64_t>{3}));
  EXPECT_EQ(table.Target(), two);
  // The last case goes and no other is left to supply a default, so the default stays where it
  // was.
  table.RemoveCasesTo(two);
  EXPECT_EQ(table.CaseCount(), 0u);
  EXPECT_EQ(table.Target(), two);
}

TEST_F(SwitchTable, ChangeTypeKeepsWhatTheNewWidthHolds) {
  PaType* schar = integer(ik_signed_char);
  static const SsIntegralType s8{8, true};
  PaTypeToOther::Instance().RegisterInteger(schar, 1, &s8);
  GoSwitchTable& table = Table(uint);
  // A case stays if its low byte, sign-extended to 16 bits, gives the old value. 0xFFFF becomes -1
  // and stays, as does 0x7F; 0x0100 would become 0 and 0x80 would become 0xFF80, so both go. The
  // kept ones are in signed order, -1 first.
  for (int64_t v : {0xFFFF, 0x0100, 0x80, 0x7F}) table.AddCase(Value(v, uint), one);
  // Cleared so that the flag seen at the end is the work of ChangeType().
  function.SetControlFlowChanged(false);
  table.ChangeType(schar, function);
  std::vector<int64_t> kept;
  for (const GoCaseLabel* c = table.FirstCaseLabel(); c; c = table.NextCaseLabel(c))
    kept.push_back(static_cast<int8_t>(c->Value().ToValue(0)));
  EXPECT_EQ(kept, (std::vector<int64_t>{-1, 0x7F}));
  EXPECT_TRUE(function.ControlFlowChanged());
}

// A case range expanded value by value: 65536 cases, each placed at the end.
TEST_F(SwitchTable, CasesInAscendingOrderGoInAtTheEnd) {
  GoSwitchTable& table = Table(uint);
  // Walking from the front for each new case would take about two billion steps in all (65536 *
  // 65535 / 2).
  for (int64_t v = 0; v <= 0xFFFF; ++v) table.AddCase(Value(v, uint), one);
  EXPECT_EQ(table.CaseCount(), 65536u);
  EXPECT_EQ(table.Find(Value(0x1234, uint)), one);
}

}  // namespace
