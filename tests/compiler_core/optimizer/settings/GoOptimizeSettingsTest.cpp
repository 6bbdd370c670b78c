// The settings record: flag numbering, the level rules and the level classes of numbers.
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the settings record by comparing whole sets of enabled flag numbers. Enabled reads a
// record back into a set, AllBut builds the expected set from the numbers that should be cleared,
// and AllOn supplies a filled array, so a flag missing after Init was cleared by the level class.
std::set<int32_t> Enabled(const GoOptimizeSettings& settings) {
  std::set<int32_t> on;
  // Probes beyond both ends of 1 to 38, so an outside number that answers as enabled shows up in
  // the set.
  for (int32_t n = -2; n <= 40; ++n)
    if (settings.IsEnabled(n)) on.insert(n);
  return on;
}

std::set<int32_t> AllBut(std::set<int32_t> cleared) {
  std::set<int32_t> on;
  for (int32_t n = 1; n <= 38; ++n)
    if (!cleared.count(n)) on.insert(n);
  return on;
}

GoFlagArray AllOn() {
  GoFlagArray flags;
  GoFlagFillAll(flags);
  return flags;
}

TEST(GoOptimizeSettings, OnlyNumbersOneToThirtyEightAreFlags) {
  GoOptimizeSettings settings;
  settings.Init(go_level_high, go_goal_balanced, AllOn());
  EXPECT_EQ(settings.Flags()[0], 1);  // filled, but never a flag
  for (int32_t n : {0, 39, -1, 1000}) EXPECT_FALSE(settings.IsEnabled(n)) << n;
  GoOptimizeSettings before = settings;
  settings.Enable(0);
  settings.Disable(40);
  settings.Disable(-1);
  EXPECT_EQ(settings, before);
  settings.Disable(38);
  EXPECT_FALSE(settings.IsEnabled(38));
}

TEST(GoOptimizeSettings, ResetLeavesWhatNoLevelClearsAtClassNone) {
  GoOptimizeSettings settings;
  // Starts with no flag set, so each flag found afterwards was turned on by Reset.
  settings.Init(go_level_high, go_goal_speed, GoFlagArray{});
  settings.Reset();
  EXPECT_EQ(settings.Goal(), go_goal_balanced);
  EXPECT_EQ(settings.Level(), go_level_none);
  EXPECT_EQ(Enabled(settings),
            (std::set<int32_t>{7, 8, 12, 13, 18, 20, 21, 22, 23, 27, 28, 31, 32, 33, 34, 35, 36, 37, 38}));
}

TEST(GoOptimizeSettings, EachClassClearsItsRowAndNeverSets) {
  const std::set<int32_t> medium{4, 5, 10, 11, 15, 16, 17, 25, 26};
  // The rows are nested: medium clears 9 numbers, low those and 8 more, none those 17 plus 3 and
  // 9.
  std::set<int32_t> low = medium;
  low.insert({1, 2, 6, 14, 19, 24, 29, 30});
  std::set<int32_t> none = low;
  none.insert({3, 9});
  struct Case {
    int32_t levelClass;
    std::set<int32_t> cleared;
  };
  for (const Case& c : {Case{go_level_high, {}}, Case{go_level_medium, medium}, Case{go_level_low, low},
                        Case{go_level_none, none}}) {
    GoOptimizeSettings settings;
    settings.Init(c.levelClass, go_goal_size, AllOn());
    EXPECT_EQ(Enabled(settings), AllBut(c.cleared)) << c.levelClass;
    EXPECT_EQ(settings.Goal(), go_goal_size);
  }
  EXPECT_EQ(none.size(), 19u);

  // With only flag 4 given, high must leave exactly 4, which shows that the class turns nothing
  // on.
  GoFlagArray given{};
  GoFlagSet(given, 4);
  GoOptimizeSettings high;
  high.Init(go_level_high, go_goal_balanced, given);
  EXPECT_EQ(Enabled(high), (std::set<int32_t>{4}));
}

TEST(GoOptimizeSettings, RaisingTheClassBringsNothingBack) {
  GoOptimizeSettings settings;
  settings.Init(go_level_low, go_goal_balanced, AllOn());
  // Only the class number goes up; the flags low cleared stay cleared. Flag 3 is still on because
  // only class none clears it.
  settings.SetLevel(go_level_high);
  EXPECT_EQ(settings.Level(), go_level_high);
  for (int32_t n : {1, 2, 4, 5, 6, 14, 19, 24, 29, 30}) EXPECT_FALSE(settings.IsEnabled(n)) << n;
  EXPECT_TRUE(settings.IsEnabled(3));
}

TEST(GoOptimizeLevelClass, NumbersMapToClasses) {
  struct Case {
    int32_t level, levelClass;
  };
  // The class changes between 2 and 3, 3 and 4, and 6 and 7. Numbers outside 0 to 9, here -1 and
  // 10, get class 3.
  for (Case c : {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{4, 2}, Case{6, 2}, Case{7, 3}, Case{9, 3}, Case{-1, 3},
                 Case{10, 3}})
    EXPECT_EQ(GoOptimizeLevelClass(c.level), c.levelClass) << c.level;
}

}  // namespace
