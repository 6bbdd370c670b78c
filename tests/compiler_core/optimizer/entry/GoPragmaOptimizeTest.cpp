// A routine's settings from its #pragma optimize directives, in both modes, and the entry
// object's settings lookup.
#include "compiler_core/parser/tqf_specific/objects/PaSymbolPragmaIterator.h"
#include "tests/compiler_core/optimizer/entry/EntryFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <utility>

namespace {

class PragmaList final : public PaSymbolPragmaIterator {
public:
  explicit PragmaList(std::vector<std::pair<std::string, std::string>> pragmas) : pragmas_(std::move(pragmas)) {}
  // Reads the current entry without a bounds check, as Content() does, so AtEnd() must be false
  // before either is called.
  std::string Name() const override { return pragmas_[at_].first; }
  std::string Content() const override { return pragmas_[at_].second; }
  DiSourcePosition Position() const override { return {}; }
  bool AtEnd() const override { return at_ == pragmas_.size(); }
  void Next() override { ++at_; }
  // Text pragmas only.
  bool IsNumeric() const override { return false; }
  size_t ArgumentCount() const override { return 0; }
  DiSourcePosition ArgumentPosition(size_t) const override { return {}; }
  bool UnsignedIntegerValue(size_t, uint64_t&, bool) const override { return false; }
  bool SignedIntegerValue(size_t, int64_t&, bool) const override { return false; }

private:
  std::vector<std::pair<std::string, std::string>> pragmas_;
  size_t at_ = 0;
};

class GoPragmaOptimizeTest : public EntryFixture {
protected:
  void Default(int32_t levelClass, int32_t goal) {
    GoFlagArray flags;
    GoFlagFillAll(flags);
    GoMain::Instance().SetDefaultSettings(levelClass, goal, flags);
  }
  // The settings of a routine whose pragmas are "optimize" directives with these contents.
  GoOptimizeSettings Parse(std::vector<std::string> contents, bool report = true,
                           std::vector<std::string>* words = nullptr) {
    std::vector<std::pair<std::string, std::string>> pragmas;
    for (std::string& content : contents) pragmas.emplace_back("optimize", std::move(content));
    PragmaList list(std::move(pragmas));
    // The words pointer may be null, as it is in most of these tests; target words then have
    // nowhere to go.
    return GoMain::Instance().ApplyPragmaOptimize(list, report, words);
  }
};

TEST_F(GoPragmaOptimizeTest, LevelWordsLowerButNeverRaise) {
  Default(go_level_low, go_goal_balanced);
  GoOptimizeSettings raised = Parse({"optimize=high"});
  EXPECT_EQ(Messages(), std::vector<std::string>{"Warning[Go003]"});
  // A request above the default level is ignored with a warning, and the settings stay equal to
  // the defaults.
  EXPECT_EQ(raised, GoMain::Instance().DefaultSettings());
  // Blanks around the equals sign are accepted.
  GoOptimizeSettings none = Parse({"optimize = none"});
  EXPECT_EQ(none.Level(), go_level_none);
  EXPECT_EQ(none.Goal(), go_goal_balanced);
  EXPECT_FALSE(none.IsEnabled(3));

  Default(go_level_high, go_goal_size);
  GoOptimizeSettings medium = Parse({"optimize=medium"});
  EXPECT_EQ(medium.Level(), go_level_medium);
  // Leaving level high also gives up goal size, just as the option "-z5" ends with goal balanced.
  EXPECT_EQ(medium.Goal(), go_goal_balanced);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GoPragmaOptimizeTest, GoalWordsNeedHighLevel) {
  Default(go_level_medium, go_goal_balanced);
  // Below level high a goal word changes nothing, and the message check at the end shows that it
  // is dropped silently.
  EXPECT_EQ(Parse({"optimize=speed"}), GoMain::Instance().DefaultSettings());
  Default(go_level_high, go_goal_balanced);
  // One directive may hold several words. Naming the level that is already the default is not a
  // raise and gives no warning.
  GoOptimizeSettings settings = Parse({"optimize=high speed no_unroll"});
  EXPECT_EQ(settings.Level(), go_level_high);
  EXPECT_EQ(settings.Goal(), go_goal_speed);
  EXPECT_FALSE(settings.IsEnabled(4));
  // Later words win, within a directive and across directives: size from the first, then balanced,
  // then speed.
  EXPECT_EQ(Parse({"optimize=z", "optimize=b s"}).Goal(), go_goal_speed);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GoPragmaOptimizeTest, TransformationWords) {
  GoFlagArray start;
  GoFlagFillAll(start);
  // Flag 21 starts off because no_inline turns it on; in a full array that change could not be
  // seen.
  GoFlagClear(start, 21);
  GoMain::Instance().SetDefaultSettings(go_level_high, go_goal_balanced, start);
  struct Case {
    const char* word;
    std::vector<int32_t> cleared;
    std::vector<int32_t> set;
  };
  for (const Case& c : {Case{"no_cse", {2, 28}, {}}, Case{"no_inline", {5}, {21}}, Case{"no_relaxed_fp", {34}, {}},
                        Case{"no_code_motion", {6}, {}}, Case{"no_loop_opt", {10}, {}}, Case{"no_tbaa", {25}, {}},
                        Case{"no_static_to_auto_conversion", {26}, {}}, Case{"no_variable_shattering", {24}, {}}}) {
    GoFlagArray expected = start;
    for (int32_t n : c.cleared) GoFlagClear(expected, n);
    for (int32_t n : c.set) GoFlagSet(expected, n);
    // Compares the complete array, so a word that touched one flag too many would fail as well.
    EXPECT_EQ(Parse({std::string("optimize=") + c.word}).Flags(), expected) << c.word;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GoPragmaOptimizeTest, NoSizeConstraintsLiftsLimitsAtAnyLevel) {
  Default(go_level_low, go_goal_balanced);
  GoOptimizeSettings low = Parse({"optimize=no_size_constraints"});
  // The warning does not mean that the word was dropped: the goal stays balanced, yet flags 36 and
  // 37 come on. The flag option of the same name needs level high and goal speed for that.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Warning[Go003]"});
  EXPECT_EQ(low.Goal(), go_goal_balanced);
  EXPECT_TRUE(low.IsEnabled(36) && low.IsEnabled(37));
  Default(go_level_high, go_goal_size);
  // At level high the word also moves the goal, here from size to speed.
  EXPECT_EQ(Parse({"optimize=no_size_constraints"}).Goal(), go_goal_speed);
}

TEST_F(GoPragmaOptimizeTest, DigitsAreDeprecatedLevels) {
  Default(go_level_high, go_goal_size);
  GoOptimizeSettings seven = Parse({"optimize=7"});
  EXPECT_EQ(seven.Level(), go_level_high);
  // A digit chooses the level and leaves the goal alone: 7 stays at high with goal size, and 4
  // below gives medium.
  EXPECT_EQ(seven.Goal(), go_goal_size);
  EXPECT_TRUE(Messages().empty());  // no switch style
  target().SetSwitchStyle(0);
  EXPECT_EQ(Parse({"optimize=4"}).Level(), go_level_medium);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Warning[Go013]"});
  target().SetSwitchStyle(2);
  Parse({"optimize=2"});
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error[Go013]"});
  // With reporting off, a digit prints nothing even under a style that makes it an error.
  Parse({"optimize=2"}, false);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GoPragmaOptimizeTest, MissingEqualsEndsTheRoutinesPragmas) {
  Default(go_level_high, go_goal_balanced);
  // The second directive is well formed and would give level none, so a result of high shows that
  // reading stopped at the first.
  GoOptimizeSettings settings = Parse({"optimize none", "optimize=none"});
  EXPECT_EQ(Messages(), std::vector<std::string>{"Warning[Go002]"});
  EXPECT_EQ(settings.Level(), go_level_high);
  Parse({"optimize none"}, false);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GoPragmaOptimizeTest, TargetWordsAreCollectedOnlyWhenReporting) {
  Default(go_level_high, go_goal_balanced);
  target().AddPragmaWords({"no_cross_call"});
  std::vector<std::string> words;
  Parse({"optimize=no_cross_call bogus"}, true, &words);
  EXPECT_EQ(words, std::vector<std::string>{"no_cross_call"});
  // Kept in a variable because both searches below need the same text.
  std::string printed = Printed();
  EXPECT_NE(printed.find("Warning[Go001]: Unknown token \"bogus\" encountered"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("no_cross_call"), std::string::npos);
  // Emptied so that the next check shows that the silent parse adds nothing.
  words.clear();
  Parse({"optimize=no_cross_call bogus"}, false, &words);
  EXPECT_TRUE(words.empty());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GoPragmaOptimizeTest, OtherPragmasArePassedOverAndBadContentStops) {
  Default(go_level_high, go_goal_balanced);
  PragmaList others({{"inline", "inline=never"}, {"optimize", "optimize=low"}});
  EXPECT_EQ(GoMain::Instance().ApplyPragmaOptimize(others, true, nullptr).Level(), go_level_low);
  EXPECT_THAT(StopText([&] { Parse({"optimise=low"}); }), testing::HasSubstr(InternalErrorReport("pragma optimize not starting with optimize")));
}

TEST_F(GoPragmaOptimizeTest, SettingsForARoutineAreCached) {
  Default(go_level_medium, go_goal_size);
  GoMain& main = GoMain::Instance();
  // A null routine gets the defaults.
  EXPECT_EQ(main.SettingsFor(nullptr), main.DefaultSettings());
  EXPECT_TRUE(main.IsLowLevel(nullptr) == false);
  Default(go_level_low, go_goal_balanced);
  // The answer follows the new defaults, so settings cached for the earlier ones must not be
  // reused.
  EXPECT_TRUE(main.IsLowLevel(nullptr));
  // Comparing addresses shows that repeated calls hand out the same stored object.
  EXPECT_EQ(&main.SettingsFor(nullptr), &main.SettingsFor(nullptr));
}

}  // namespace
