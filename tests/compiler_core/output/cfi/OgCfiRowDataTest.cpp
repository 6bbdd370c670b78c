// The rules of a call frame row: how builder calls set them, saving and restoring rows, row
// equality and the row in force at a code offset.
#include <gtest/gtest.h>

#include "compiler_core/output/locexpr/OgLocationNodes.h"
#include "compiler_core/output/cfi/OgCfiRowData.h"
#include "tests/compiler_core/output/cfi/CfiTestTable.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Rule = OgCfiResourceRule;

TEST(OgCfiRowData, AStackFrameAddressSaysWhereItsBaseResourceIs) {
  CfiTestTable t;
  OgCfiRowData row(t.names);
  // A new row has a slot for each frame and each resource of its table, and the rules are looked
  // up by those indices.
  EXPECT_EQ(row.Row().cfa.size(), 1u);
  EXPECT_EQ(row.Row().resources.size(), 7u);
  row.CfaOffset(t.cfa, t.sp, 3);
  EXPECT_EQ(row.CfaRule(0).kind, OgCfiCfaRule::kOffset);
  EXPECT_EQ(row.CfaRule(0).offset, 3);
  // Setting the frame's address also sets the rule of SP, the frame's base resource, and ties it
  // to this frame.
  EXPECT_EQ(row.ResourceRule(t.sp.Index()).kind, Rule::kCfaOfFrame);
  EXPECT_TRUE(row.ResourceRule(t.sp.Index()).frame == t.cfa);
  // Takes back both effects: the frame is no longer used, and the rule it gave to SP is unset
  // again.
  row.Notused(t.cfa);
  EXPECT_EQ(row.CfaRule(0).kind, OgCfiCfaRule::kNotUsed);
  EXPECT_EQ(row.ResourceRule(t.sp.Index()).kind, Rule::kUnset);

  // The expression reads X, but the rule still goes to SP, because the frame's base resource
  // decides and not what the expression refers to.
  row.CfaExpression(t.cfa, OgLocationExpr::MakeRegister(t.x));
  EXPECT_EQ(row.ResourceRule(t.sp.Index()).kind, Rule::kCfaOfFrame);
  row.SameValue(t.sp);
  row.Notused(t.cfa);
  EXPECT_EQ(row.ResourceRule(t.sp.Index()).kind, Rule::kSameValue) << "only a rule the frame set is cleared";
  // Marking the frame as used does not give SP the frame's rule either; the explicit one stays.
  row.Used(t.cfa);
  EXPECT_EQ(row.ResourceRule(t.sp.Index()).kind, Rule::kSameValue);
}

TEST(OgCfiRowData, EachCallReplacesTheWholeRule) {
  CfiTestTable t;
  OgCfiRowData row(t.names);
  row.SavedInFrame(t.a, t.cfa, -2);
  // The previous rule had a frame and the offset -2; both must be gone after this call, not just
  // the kind.
  row.CopyOf(t.a, t.a);
  const Rule& a = row.ResourceRule(t.a.Index());
  // The encoded data writes SameValue for such a copy; a row does not make that change.
  EXPECT_EQ(a.kind, Rule::kCopyOf) << "a row keeps a copy of itself as such";
  EXPECT_TRUE(a.other == t.a);
  EXPECT_EQ(a.offset, 0);
  EXPECT_FALSE(a.frame);
  row.Assign(t.x, OgLocationExpr::MakeLiteral(4));
  // Replaces a rule that held an expression, which must not remain behind in the new one.
  row.Concat(t.x);
  EXPECT_EQ(row.ResourceRule(t.x.Index()).kind, Rule::kConcat);
  EXPECT_FALSE(row.ResourceRule(t.x.Index()).expression);
}

TEST(OgCfiRowData, RestoreReturnsTheRowsRememberedLastFirst) {
  CfiTestTable t;
  OgCfiRowData row(t.names);
  row.Undefined(t.a);
  row.RememberState();
  row.SameValue(t.a);
  // Two rows are remembered now: first the one with A undefined, on top of it the one with A
  // unchanged.
  row.RememberState();
  row.Invalid();
  row.SavedInFrame(t.a, t.cfa, -1);
  row.RestoreState();
  // Validity is remembered with the row, so the restore also undoes Invalid.
  EXPECT_TRUE(row.IsValid());
  EXPECT_EQ(row.ResourceRule(t.a.Index()).kind, Rule::kSameValue);
  row.RestoreState();
  EXPECT_EQ(row.ResourceRule(t.a.Index()).kind, Rule::kUndefined);
  // Two remembers allow two restores; a third finds nothing left and stops.
  EXPECT_NE(StopReport([&] { row.RestoreState(); }).find(InternalErrorReport("OgCfiRowData::RestoreState: No remembered row")),
            std::string::npos);
}

TEST(OgCfiRowData, RowEquality) {
  CfiTestTable t;
  OgCfiRowData one(t.names), two(t.names);
  one.Undefined(t.a);
  EXPECT_FALSE(one.Row() == two.Row());
  // One row has a rule for A and the other has none, and they still compare equal once both are
  // invalid.
  one.Invalid();
  two.Invalid();
  EXPECT_TRUE(one.Row() == two.Row()) << "invalid rows are equal whatever their rules";
  two.Valid();
  EXPECT_FALSE(one.Row() == two.Row());

  Rule first = Rule::OfKind(Rule::kCfaOfFrame);
  Rule second = first;
  second.frame = t.cfa;
  EXPECT_TRUE(first == second) << "the frame of a CFA-of-frame rule is not compared";
  Rule saved = Rule::OfKind(Rule::kSavedInFrame);
  saved.frame = t.cfa;
  Rule savedElsewhere = saved;
  // For a saved rule the offset counts: same frame, but 0 against 1.
  savedElsewhere.offset = 1;
  EXPECT_FALSE(saved == savedElsewhere);
  Rule assigned = Rule::OfKind(Rule::kAssign);
  assigned.expression = OgLocationExpr::MakeLiteral(1);
  Rule assignedEqual = Rule::OfKind(Rule::kAssign);
  // A separately made expression, so the equality below rests on the content of the two and not on
  // a shared object.
  assignedEqual.expression = OgLocationExpr::MakeLiteralHandle(1);
  EXPECT_TRUE(assigned == assignedEqual);

  // A table without frames gives rows with no CFA rules at all; these must compare by their
  // resources alone.
  OgCfiNamesRef frameless = OgCfiNames::CreateRoot();
  frameless.AddResource("A", 8);
  OgCfiRowData three(frameless), four(frameless);
  three.SameValue(frameless.Resource(0));
  four.SameValue(frameless.Resource(0));
  EXPECT_TRUE(three.Row() == four.Row());
}

TEST(OgCfiRowData, UnknownRuleKindsStop) {
  // Both sides have the same kind, so the comparison still goes by the kind and stops on 8. The
  // number in the report tells the two comparisons apart: 1 for resource rules, 2 for CFA rules.
  EXPECT_NE(StopReport([] { (void)(Rule::OfKind(8) == Rule::OfKind(8)); }).find(InternalErrorReport("Unknown operator (1)")),
            std::string::npos);
  EXPECT_NE(StopReport([] { (void)(OgCfiCfaRule::OfKind(5) == OgCfiCfaRule::OfKind(5)); })
                .find(InternalErrorReport("Unknown operator (2)")),
            std::string::npos);
}

TEST(OgCfiRowData, TheRowAtAnOffsetHasTheRulesUpToItsAdvance) {
  CfiTestTable t;
  OgCallFrameInfoData initial(t.names);
  initial.CfaOffset(t.cfa, t.sp, 3);
  initial.SameValue(t.a);
  const auto common = OgCallFrameInfo::Common::CreateBase(t.names, 1, -1, t.ret, 1, initial);
  OgCallFrameInfo info(common, 20, {});
  info.Advance(2);
  info.CfaOffset(t.cfa, t.sp, 4);
  info.Advance(5);
  info.SavedInFrame(t.a, t.cfa, -4);
  info.Advance(9);
  info.Undefined(t.a);
  struct Case {
    std::uint32_t offset;
    std::int32_t cfaOffset;
    std::int32_t ruleOfA;
  };
  // An advance takes effect exactly at its offset: 1 still has the initial CFA offset 3, while 2
  // has 4. The rule for A changes in the same way at 5 and at 9.
  for (const Case& c : {Case{0, 3, Rule::kSameValue}, Case{1, 3, Rule::kSameValue}, Case{2, 4, Rule::kSameValue},
                        Case{5, 4, Rule::kSavedInFrame}, Case{8, 4, Rule::kSavedInFrame}, Case{9, 4, Rule::kUndefined},
                        Case{0xFFFFFFFF, 4, Rule::kUndefined}}) {
    // The last case lies far beyond the code size of 20 and gets the last row, since the size does
    // not limit the offset.
    const OgCfiRow row = OgCfiRowData::RowAt(info, c.offset);
    EXPECT_EQ(row.cfa[0].offset, c.cfaOffset) << c.offset;
    EXPECT_EQ(row.resources[t.a.Index()].kind, c.ruleOfA) << c.offset;
  }
}

}  // namespace
