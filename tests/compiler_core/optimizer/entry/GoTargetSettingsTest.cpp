// The target settings as a target fills them through the setup accessor, and what the
// optimizer reads back: flags, operation tables, status bytes and the limits by goal.
#include "compiler_core/diag/cmdline/ClFlagArg.h"
#include "compiler_core/optimizer/entry/GoLoopIdiomDescriptor.h"
#include "compiler_core/optimizer/entry/GoPending.h"
#include "compiler_core/optimizer/entry/GoSetupAccessor.h"
#include "compiler_core/optimizer/entry/GoUnrollController.h"
#include "tests/compiler_core/optimizer/entry/EntryFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

namespace {

// The tests write through `accessor` and read back through target(), so each expectation covers
// the setter together with the query the optimizer uses.
class GoTargetSettingsTest : public EntryFixture {
protected:
  // Starts from default settings and changes only the goal. The same fixture function is returned
  // each time, so a later call replaces the goal of the earlier one.
  GoFunction& RoutineWithGoal(int32_t goal) {
    GoOptimizeSettings settings;
    settings.SetGoal(goal);
    function.SetSettings(settings);
    return function;
  }

  // No size or speed option is given here; the switch style test builds its own accessor because
  // it needs both.
  GoSetupAccessorConcrete accessor{target(), nullptr, nullptr};
};

TEST_F(GoTargetSettingsTest, UntouchedTargetHasEverythingButTheAskedForTransformations) {
  // Flags count from 1 to 38 and these 15 start off. For example, 13 is in the set and must read
  // false, while 12 is not and must read true.
  const std::set<int32_t> off{13, 14, 15, 19, 21, 24, 26, 28, 29, 30, 33, 34, 35, 36, 37};
  for (int32_t n = 1; n <= 38; ++n) EXPECT_EQ(GoFlagTest(target().Flags(), n), !off.count(n)) << n;
  for (int32_t kind = 0; kind < 96; ++kind) EXPECT_FALSE(target().IsOperationSupported(kind, sint, intPointer));
  EXPECT_FALSE(target().HasOperationEntries());
  EXPECT_FALSE(target().HasLoopIdioms());
  EXPECT_FALSE(target().SwitchStyleWarns() || target().SwitchStyleErrs());
  // Permission and support are separate questions: operation 16 is allowed although no table holds
  // an entry for it.
  EXPECT_TRUE(target().OperationAllowed(16, 0));
  int32_t kind = -1;
  EXPECT_FALSE(target().FindKeyKind(3, kind));
}

TEST_F(GoTargetSettingsTest, FlagNumbersOutsideTheRecordChangeNothing) {
  // A copy, so it keeps the old state for the comparison after the calls.
  GoFlagArray before = target().Flags();
  // 0 and 39 are the nearest numbers outside the range 1 to 38.
  for (int32_t n : {0, 39, -1}) {
    accessor.EnableFlag(n);
    accessor.DisableFlag(n);
  }
  EXPECT_EQ(target().Flags(), before);
  // Flag 37 starts off and flag 1 starts on, so both calls have to change something to pass.
  accessor.EnableFlag(37);
  accessor.DisableFlag(1);
  EXPECT_TRUE(GoFlagTest(target().Flags(), 37));
  EXPECT_FALSE(GoFlagTest(target().Flags(), 1));
}

TEST_F(GoTargetSettingsTest, OperationTablesTakeTargetOperators) {
  const uint16_t intCode = sint->Parst();
  // Differs from intPointer in the memory attribute of the int pointed to, which is what the
  // memory table is tested with.
  PaType* farIntPointer = sint->WithMemoryAttribute(6)->PointerToAsIs();
  // Operator 14 is the addition: only a type entry, so any memory is accepted.
  accessor.AddOperationType(14, intCode);
  // The entry was made under target operator 14 but is looked up under the optimizer's kind
  // go_add.
  EXPECT_TRUE(target().IsOperationSupported(go_add, sint, intPointer));
  EXPECT_TRUE(target().IsOperationSupported(go_add, sint, farIntPointer));
  EXPECT_FALSE(target().IsOperationSupported(go_add, uchar, intPointer));
  EXPECT_FALSE(target().IsOperationSupported(go_add, sint, sint));  // the operand must be a pointer
  EXPECT_FALSE(target().IsOperationSupported(go_sub, sint, intPointer));
  // Once a memory list exists the pointer must match it as well as the type: near memory passes
  // and attribute 6, accepted a moment ago, is refused.
  accessor.SetOperationMemory(14, {near_memory});
  EXPECT_TRUE(target().IsOperationSupported(go_add, sint, intPointer));
  EXPECT_FALSE(target().IsOperationSupported(go_add, sint, farIntPointer));
  EXPECT_TRUE(target().HasOperationEntries());
  EXPECT_FALSE(target().HasBitFieldEntries());
}

TEST_F(GoTargetSettingsTest, BitFieldKindsSetTheirStatusBytes) {
  accessor.SetOperationTypes(42, {1});  // bit-field load
  // The entry for the bit-field load raises only the bit-field status; the general one stays down
  // until the store's table is set.
  EXPECT_TRUE(target().HasBitFieldEntries());
  EXPECT_FALSE(target().HasOperationEntries());
  accessor.SetOperationTable(41, {1}, {near_memory});  // bit-field store
  EXPECT_TRUE(target().HasOperationEntries());
}

TEST_F(GoTargetSettingsTest, KindFeaturesAndKeys) {
  // The feature set for a size answers only the `false` form of the question. The `true` form has
  // to be checked before SetKindFeature(4), which turns it on too.
  accessor.SetKindFeatureForSize(4);
  EXPECT_TRUE(target().KindFourFeature(false));
  EXPECT_FALSE(target().KindFourFeature(true));
  accessor.SetKindFeature(4);
  EXPECT_TRUE(target().KindFourFeature(true));
  EXPECT_FALSE(target().HasKind7Feature());
  accessor.SetKindFeature(8);  // jump if false
  EXPECT_TRUE(target().HasKind7Feature());
  accessor.SetKeyKind(11, 55);
  int32_t kind = -1;
  EXPECT_TRUE(target().FindKeyKind(11, kind));
  // The key was registered with target operator 55, yet the lookup yields the optimizer's own
  // kind, so the number is translated on the way.
  EXPECT_EQ(kind, go_addr_add_assign);
  EXPECT_THAT(StopText([&] { accessor.SetKindFeature(9); }), testing::HasSubstr(InternalErrorReport("Illegal CVM (9)")));
}

TEST_F(GoTargetSettingsTest, LimitsFollowTheRoutinesGoal) {
  struct Case {
    int32_t goal, unrollSize, unrollTimes, fourth, growth;
  };
  accessor.SetChipSize(2);
  target().SetInlineGrowth(3);
  // Chip size 2 gives the balanced row its 25, 3 and 64. Speed doubles the unroll size to 50 and
  // takes the growth from 3 to 24; size falls to 10, 1 and 16, the same values chip size 0 gives
  // in the next test.
  for (Case c : {Case{go_goal_size, 10, 1, 16, 1}, Case{go_goal_balanced, 25, 3, 64, 3},
                 Case{go_goal_speed, 50, 3, 64, 24}}) {
    GoFunction& routine = RoutineWithGoal(c.goal);
    EXPECT_EQ(target().UnrollMaxSize(routine), c.unrollSize) << c.goal;
    EXPECT_EQ(target().UnrollMaxTimes(routine), c.unrollTimes) << c.goal;
    EXPECT_EQ(target().FourthLimit(routine), c.fourth) << c.goal;
    EXPECT_EQ(target().InlineGrowth(routine), c.growth) << c.goal;
    // The third and fifth limits are the same for all three goals.
    EXPECT_EQ(target().ThirdLimit(&routine), 50);
    EXPECT_EQ(target().FifthLimit(&routine), 8);
  }
}

TEST_F(GoTargetSettingsTest, ChipSizesSetTheLimitsTogether) {
  struct Case {
    int32_t chip, size, times, third, fourth;
  };
  // The balanced goal is used because it shows a chip's unroll size unchanged, where speed would
  // double it.
  GoFunction& routine = RoutineWithGoal(go_goal_balanced);
  for (Case c : {Case{0, 10, 1, 25, 16}, Case{1, 15, 1, 25, 32}, Case{2, 25, 3, 50, 64}, Case{3, 40, 4, 100, 128}}) {
    accessor.SetChipSize(c.chip);
    EXPECT_EQ(target().UnrollMaxSize(routine), c.size) << c.chip;
    EXPECT_EQ(target().UnrollMaxTimes(routine), c.times) << c.chip;
    EXPECT_EQ(target().ThirdLimit(&routine), c.third) << c.chip;
    EXPECT_EQ(target().FourthLimit(routine), c.fourth) << c.chip;
  }
  // 4 is the first number past the known chip sizes 0 to 3.
  EXPECT_NE(StopText([&] { accessor.SetChipSize(4); }).find("[GoSetupAccessor::SetChipSize]: Unknown chip type"),
            std::string::npos);
}

TEST_F(GoTargetSettingsTest, UnrollLimitsNeedTheConfirmationPair) {
  accessor.SetUnrollMaxSize(30, go_unroll_limit_confirmation1, go_unroll_limit_confirmation2);
  accessor.SetUnrollMaxTimes(5, go_unroll_limit_confirmation1, go_unroll_limit_confirmation2);
  GoFunction& routine = RoutineWithGoal(go_goal_speed);
  // The 30 set above is doubled by the speed goal, while the 5 repetitions are taken as they are.
  EXPECT_EQ(target().UnrollMaxSize(routine), 60);
  EXPECT_EQ(target().UnrollMaxTimes(routine), 5);
  // A wrong pair stops the run, and so does the second constant given in the first one's place on
  // the next line.
  EXPECT_THAT(StopText([&] { accessor.SetUnrollMaxSize(30, 1, 2); }), testing::HasSubstr(InternalErrorReport("GoSetupAccessorConcrete::SetUnrollMaxSize: Read the comment!")));
  EXPECT_THAT(StopText([&] { accessor.SetUnrollMaxTimes(5, go_unroll_limit_confirmation2, 0); }), testing::HasSubstr(InternalErrorReport("GoSetupAccessorConcrete::SetUnrollMaxTimes: Read the comment!")));
}

TEST_F(GoTargetSettingsTest, LoopIdiomsAreKeptInRegistrationOrder) {
  // Of the last three arguments, type code 1 answers for positions 1 and 2, type code 2 for
  // position 3, and 4 becomes the count multiplier.
  GoLoopIdiomDescriptor& first = accessor.AddLoopIdiom(3, 11, 1, 2, 4);
  first.SetMaxValue(10);
  // `first` is read again after this registration, so adding an idiom must leave references to
  // earlier ones valid.
  GoLoopIdiomDescriptor& second = accessor.AddLoopIdiom(2, 12, 1, 1, 3, near_memory, 6);
  second.SetExtra(7);
  EXPECT_TRUE(target().HasLoopIdioms());
  EXPECT_EQ(first.TypeCode(1), 1);
  EXPECT_EQ(first.TypeCode(2), 1);
  EXPECT_EQ(first.TypeCode(3), 2);
  EXPECT_EQ(first.CountMultiplier(), 4);
  EXPECT_EQ(first.MaxValue(), 10);
  EXPECT_EQ(second.MemoryAttribute(2), 6);
  EXPECT_EQ(second.MemoryAttribute(3), 0);
  EXPECT_TRUE(second.HasExtra());
  EXPECT_NE(StopText([&] { accessor.AddLoopIdiom(16, 13, 1, 2, 4); }).find("idiom kind 16"),
            std::string::npos);
}

TEST_F(GoTargetSettingsTest, SwitchStyleHidesTheNumericLevelOptions) {
  ClFlagArg size(nullptr, 'z', "size");
  ClFlagArg speed(nullptr, 's', "speed");
  // The two options are declared before the accessor that points to them and so are destroyed
  // after it.
  GoSetupAccessorConcrete styled(target(), &size, &speed);
  EXPECT_TRUE(styled.SetSwitchStyle(0));
  EXPECT_TRUE(size.IsHidden() && speed.IsHidden());
  EXPECT_TRUE(target().SwitchStyleWarns());
  styled.SetSwitchStyle(3);
  EXPECT_TRUE(target().SwitchStyleErrs());
}

// The width the ALF generator is made with is the front end's shift-count type's.
TEST_F(GoTargetSettingsTest, ShiftCountWidthIsTheFrontEndsShiftCountType) {
  // The shift-count type is global state: it is cleared here to provoke the stop, and cleared
  // again at the end so that no later test inherits `sint`.
  PaSetShiftCountType(nullptr);
  EXPECT_THAT(StopText([] { GoShiftCountBits(); }), testing::HasSubstr("GoShiftCountBits: the front end names no"));
  PaSetShiftCountType(uchar);
  EXPECT_EQ(GoShiftCountBits(), 8);
  PaSetShiftCountType(sint);
  EXPECT_EQ(GoShiftCountBits(), 16);
  PaSetShiftCountType(nullptr);
}

}  // namespace
