// Merging the row tables of threads that share code: offsets where any thread's row changes,
// undefined rules giving way, disagreements making the row invalid, threads starting late.
#include "compiler_core/debuginfo/BtThreadMerger.h"
#include "tests/compiler_core/debuginfo/BtCellFixture.h"
#include "tests/compiler_core/debuginfo/BtRowRecorders.h"

#include <gtest/gtest.h>

namespace {

using Told = std::vector<std::string>;

// Takes the rule methods from BtToldRules and puts advances into the same list, so the list shows
// which rules belong to which offset. Here the number is the step from the last advance, not a
// total.
struct ToldTable final : BtToldRules, BtTableBuilder {
  void Advance(uint32_t delta) override { told.push_back("advance " + std::to_string(delta)); }
};

// Entered with CFA = SP + 2, A lost and X kept where it is.
struct BtThreadMergerTest : testing::Test, BtCellFixture {
  BtConventionDescription description{names, 1, nullptr, 1, -1, 0, {}};
  BtCallingConvention convention{description};
  BtThreadMerger merger;
  ToldTable merged;

  BtThreadMergerTest() {
    convention.CfaOffset(cfa, sp, 2);
    convention.Undefined(a);
    convention.Value(x, X);
  }
  // Printing through the cell keeps the expected texts right whatever width or frame name the
  // names table makes it show.
  std::string In(const BtCell* cell) { return Printed(*cell); }
};

TEST_F(BtThreadMergerTest, AnUndefinedRuleGivesWayToASavedPlace) {
  BtThreadMerger::Data& saving = merger.AddThread(convention, 0);
  // The first thread's reference is still used after this call, so adding a thread must not move
  // the data of those already added.
  BtThreadMerger::Data& losing = merger.AddThread(convention, 0);
  saving.Advance(2);
  saving.Value(a, F(-1));
  losing.Advance(5);
  losing.Undefined(a);
  merger.Finish(merged);
  // At 2 one thread has A at -1 and the other has it undefined, so the saved place wins. At 5 the
  // second thread only repeats Undefined, which changes nothing in the merged row.
  EXPECT_EQ(merged.told, (Told{"advance 2", "A in " + In(F(-1))}))
      << "a change of a thread that agrees is no new row";
}

TEST_F(BtThreadMergerTest, TwoDifferentSavedPlacesMakeTheRowInvalidUntilTheyAgree) {
  BtThreadMerger::Data& first = merger.AddThread(convention, 0);
  BtThreadMerger::Data& second = merger.AddThread(convention, 0);
  first.Advance(1);
  first.Value(a, F(-1));
  second.Advance(1);
  second.Value(a, F(-2));
  // Steps add up within a thread, so this change is at 1 + 3 = 4.
  second.Advance(3);
  second.Value(a, F(-1));
  merger.Finish(merged);
  // At 1 the places -1 and -2 clash: the first thread's is told and the row made invalid. At 4
  // both say -1, so validity alone returns; A is not told again because its merged rule never
  // changed.
  EXPECT_EQ(merged.told, (Told{"advance 1", "A in " + In(F(-1)), "invalid", "advance 3", "valid"}));
}

TEST_F(BtThreadMergerTest, AThreadStartingLaterJoinsAtItsStart) {
  BtThreadMerger::Data& early = merger.AddThread(convention, 0);
  BtThreadMerger::Data& late = merger.AddThread(convention, 4);
  // With no advance before it, this rule belongs to the thread's start at 4, where it clashes with
  // the early thread's SP + 2.
  late.CfaOffset(cfa, sp, 3);
  early.Advance(6);
  early.Value(a, F(-1));
  merger.Finish(merged);
  // The early thread's change at 6 comes 6 - 4 = 2 after the join. The saved place is told
  // although the row is still invalid, and the late thread's differing CFA offset is never told.
  EXPECT_EQ(merged.told, (Told{"advance 4", "invalid", "advance 2", "A in " + In(F(-1))}));
  EXPECT_TRUE(early.IsFinished() && late.IsFinished());
}

TEST_F(BtThreadMergerTest, OneThreadKeepsItsOwnRows) {
  BtThreadMerger::Data& only = merger.AddThread(convention, 0);
  only.Advance(1);
  only.CfaOffset(cfa, sp, 3);
  only.Value(a, F(-1));
  only.Advance(2);
  only.CfaOffset(cfa, sp, 2);
  merger.Finish(merged);
  // The entry row itself is not told, only changes from it. At the second advance A stays where it
  // was saved, so the CFA rule is the only line.
  EXPECT_EQ(merged.told, (Told{"advance 1", "cfa " + cfa.Name() + " = SP 3", "A in " + In(F(-1)),
                               "advance 2", "cfa " + cfa.Name() + " = SP 2"}));
}

}  // namespace
