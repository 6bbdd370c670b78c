// The level options' effect on level class and goal, their errors and deprecation messages,
// and the flag options applied to the program-wide flags.
#include "compiler_core/optimizer/entry/GoLevelOptions.h"
#include "compiler_core/optimizer/entry/GoSetup.h"
#include "tests/compiler_core/optimizer/entry/EntryFixture.h"

#include <functional>
#include <stdexcept>

namespace {

// Runs option strings such as "-Ohs" through a level options object and checks the resulting level
// class and goal, the exceptions for bad text and the messages printed through the target. A
// second group passes flag arrays and option structs to a plain function and looks at which
// numbered flags change. The last test joins the two: the array that function returns goes into
// the program-wide defaults, where the level class has its own effect on the flags.
class GoLevelOptionsTest : public EntryFixture {
protected:
  // Applies "-z", "-s" or "-O" with its parameter.
  void Apply(GoLevelOptions& levels, const std::string& option) {
    // "-z" leaves an empty parameter and "-z-1" leaves "-1"; the option must have at least two
    // characters.
    std::string parameter = option.substr(2);
    switch (option[1]) {
    case 'z':
      return levels.ApplySizeLevel(parameter, target());
    case 's':
      return levels.ApplySpeedLevel(parameter, target());
    default:
      return levels.ApplyLetters(parameter);
    }
  }
};

TEST_F(GoLevelOptionsTest, OptionsChooseClassAndGoal) {
  GoLevelOptions none;
  EXPECT_EQ(none.LevelClass(), go_level_low);
  EXPECT_EQ(none.Goal(), go_goal_balanced);
  struct Case {
    const char* option;
    int32_t levelClass;
    int32_t goal;
  };
  // In these rows goal 0 goes with class 3 alone: "-z9" gives 3 and 0, while "-z5" gives class 2
  // and falls back to goal 1.
  for (const Case& c : {Case{"-z9", 3, 0}, Case{"-s9", 3, 1}, Case{"-z5", 2, 1}, Case{"-z2", 0, 1},
                        Case{"-s3", 1, 1}, Case{"-O", 3, 1}, Case{"-Oh", 3, 1}, Case{"-Ohs", 3, 2},
                        Case{"-Ohz", 3, 0}, Case{"-Om", 2, 1}, Case{"-Ol", 1, 1}, Case{"-On", 0, 1}}) {
    GoLevelOptions levels;
    Apply(levels, c.option);
    EXPECT_EQ(levels.LevelClass(), c.levelClass) << c.option;
    EXPECT_EQ(levels.Goal(), c.goal) << c.option;
  }
  EXPECT_TRUE(Messages().empty());  // no switch style: no deprecation message
}

TEST_F(GoLevelOptionsTest, BadParametersAreInvalidArguments) {
  // An empty parameter is refused after "-z", although "-O" alone is valid. A second digit,
  // trailing text, a sign, a repeated letter and an upper-case letter are refused too.
  for (const char* option : {"-z10", "-z3x", "-z", "-z-1", "-s12", "-Ox", "-Ohh", "-OH"}) {
    GoLevelOptions levels;
    try {
      Apply(levels, option);
      ADD_FAILURE() << option << " accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), "Invalid optimization level: " + std::string(option + 2)) << option;
    }
  }
}

TEST_F(GoLevelOptionsTest, SwitchStyleMakesNumericLevelsDeprecated) {
  target().SetSwitchStyle(0);
  GoLevelOptions levels;
  Apply(levels, "-s7");
  EXPECT_EQ(Printed().find("Warning[Go011]: Optimization switch \"-s7\" is deprecated. Please use \"-Oh\" for"), 0u);
  target().SetSwitchStyle(1);
  Apply(levels, "-z4");
  // Style 0 gave a warning, style 1 gives an error. Just the error is expected, so Printed() must
  // have used up the earlier warning.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error[Go011]"});
  Apply(levels, "-Om");
  EXPECT_TRUE(Messages().empty());
}

GoFlagArray AllOn() {
  GoFlagArray flags;
  GoFlagFillAll(flags);
  return flags;
}

TEST(GoApplyFlagOptions, FlagOptionsChangeTheirFlags) {
  GoFlagOptions options;
  options.noCse = options.noUnroll = options.noInline = options.noCodeMotion = options.noTbaa =
      options.noRegisterVariables = true;
  GoFlagArray off{};
  GoFlagArray none = GoApplyFlagOptions(AllOn(), options, go_level_high, go_goal_speed);
  // Six options clear seven flags, because noCse accounts for both 2 and 28.
  for (int32_t n = 1; n <= 38; ++n) EXPECT_EQ(GoFlagTest(none, n), n != 2 && n != 28 && n != 4 && n != 5 &&
                                                                     n != 6 && n != 25 && n != 8) << n;
  GoFlagOptions relaxed;
  relaxed.relaxedFp = true;
  EXPECT_TRUE(GoFlagTest(GoApplyFlagOptions(off, relaxed, go_level_low, go_goal_balanced), 34));
}

TEST(GoApplyFlagOptions, GrowthLimitsGoOnlyAtHighForSpeed) {
  GoFlagOptions options;
  options.noSizeConstraints = true;
  GoFlagArray off{};
  // Each pair misses class high with goal speed by one part, and then the whole array must stay
  // unchanged.
  for (auto [levelClass, goal] : {std::pair{3, 1}, std::pair{2, 2}, std::pair{3, 0}})
    EXPECT_EQ(GoApplyFlagOptions(off, options, levelClass, goal), off) << levelClass << goal;
  GoFlagArray speed = GoApplyFlagOptions(off, options, go_level_high, go_goal_speed);
  EXPECT_TRUE(GoFlagTest(speed, 36));
  EXPECT_TRUE(GoFlagTest(speed, 37));
}

// Level class low clears inlining anyway; the option's clearing must survive as well.
TEST_F(GoLevelOptionsTest, LowLevelWithNoInlineKeepsInliningOff) {
  GoFlagOptions options;
  options.noInline = true;
  GoMain& main = GoMain::Instance();
  main.SetDefaultSettings(go_level_low, go_goal_balanced,
                          GoApplyFlagOptions(AllOn(), options, go_level_low, go_goal_balanced));
  EXPECT_FALSE(main.DefaultSettings().IsEnabled(5));
  EXPECT_EQ(main.DefaultSettings().Level(), go_level_low);
  // Flag 8 is still on, so neither class low nor noInline clears more than it should here.
  EXPECT_TRUE(main.DefaultSettings().IsEnabled(8));
}

}  // namespace
