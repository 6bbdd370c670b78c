// Range-list values of the number and chapter.rule option kinds: items, exclusions, open
// ends, errors, and the compact range text.
#include "compiler_core/diag/cmdline/ClNumberRange.h"
#include "compiler_core/diag/misra/ClMisraHelpers.h"

#include "tests/support/InvalidArgumentText.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Bounds 1 to 10 for the range text.
class TenHelper final : public ClNumberRange::TyHelper {
public:
  uint32_t First() const override { return 1; }
  uint32_t Last() const override { return 10; }
};

// Chapters 1 to 6 of three rules each.
class PairHelper final : public ClNumberPairRange::TyHelper {
public:
  uint32_t FirstChapter() const override { return 1; }
  uint32_t LastChapter() const override { return 6; }
  uint32_t FirstRule(uint32_t) const override { return 0; }
  uint32_t LastRule(uint32_t) const override { return 3; }
};

std::string Members(const ClNumberRange& set, uint32_t last) {
  std::string text;
  for (uint32_t n = 0; n <= last; ++n)
    if (set.Contains(n)) text += std::to_string(n) + " ";
  return text;
}

TEST(NumberRange, ItemsApplyInOrder) {
  const TenHelper helper;
  struct Case {
    std::vector<const char*> values;
    const char* members;
  };
  for (const Case& c : std::vector<Case>{
           {{"1-5,~3"}, "1 2 4 5 "},
           {{",2"}, "2 "},
           {{""}, "0 1 2 3 4 5 6 7 8 9 10 11 12 "},
           {{"all", "~4-"}, "0 1 2 3 "},
           {{"7-", "~-8"}, "9 10 11 12 "},
           {{"5-3"}, ""},
           {{"-"}, ""},
           {{"3", "~3"}, ""},
           {{"all", "~2", "-5"}, "0 1 2 3 4 5 6 7 8 9 10 11 12 "},
       }) {
    ClNumberRange set(helper);
    for (const char* value : c.values) set.Parse(value);
    EXPECT_EQ(Members(set, 12), c.members) << c.values.front();
  }
}

TEST(NumberRange, OpenEndsKeepTheMembershipOnTheOtherSide) {
  ClNumberRange set;
  set.Parse("2,4");
  set.EnableFrom(6);
  EXPECT_EQ(Members(set, 8), "2 4 6 7 8 ");
  EXPECT_TRUE(set.Contains(4000000000u));
  set.DisableFrom(3);
  EXPECT_EQ(Members(set, 8), "2 ");
  // Huge bounds cost nothing.
  set.Parse("-4294967295");
  EXPECT_TRUE(set.Contains(4294967295u));
  set.Parse("~99999999999999999999");
  EXPECT_FALSE(set.Contains(4294967295u));
}

TEST(NumberRange, BadItemsAreRefusedAfterTheGoodOnes) {
  const TenHelper helper;
  ClNumberRange set(helper);
  EXPECT_EQ(InvalidArgumentText([&] { set.Parse("1,"); }), "Unknown item type in range option");
  EXPECT_TRUE(set.Contains(1));
  EXPECT_EQ(InvalidArgumentText([&] { set.Parse("1, 2"); }), "Unknown item type in range option");
  EXPECT_EQ(InvalidArgumentText([&] { set.Parse("w"); }), "Unknown argument 'w'");
  EXPECT_EQ(InvalidArgumentText([&] { set.Parse("~all"); }), "'~' can only be applied to number or range.");
  ClNumberPairRange pairs;
  EXPECT_EQ(InvalidArgumentText([&] { pairs.Parse("~all"); }), "'~' can only be applied to value or range.");
  EXPECT_EQ(InvalidArgumentText([&] { pairs.Parse("5."); }), "Missing number after dot");
  EXPECT_EQ(InvalidArgumentText([&] { pairs.Parse("5.3-5.1"); }), "Range should be in low to high order");
}

TEST(NumberRange, RangeTextListsRunsWithinTheBounds) {
  const TenHelper helper;
  ClNumberRange set(helper);
  set.Parse("0,1-3,5,7,8,11");
  EXPECT_EQ(set.RangeText(), "1-3 5 7 8");
  set.Parse("all");
  EXPECT_EQ(set.RangeText(), "1-10");
}

TEST(NumberPairRange, RangesAcrossChapters) {
  const PairHelper helper;
  struct Case {
    std::vector<const char*> values;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{
           {{"5.3-6.1"}, "5.3-6.1"},  // 5.3 is the last rule of chapter 5
           {{"2.2-4.1"}, "2.2-4.1"},
           {{"all", "~2"}, "1 3-6"},
           {{"all", "~1-"}, ""},
           {{"all", "~3.2", "-3"}, "1-6"},
           {{"all", "~3.2"}, "1-3.1 3.3-6"},
           {{"3-4", "~3.1-3.2"}, "3.0 3.3 4"},
           {{"-2.1"}, "1-2.1"},
           {{"-2.1", "~1.2"}, "1.0 1.1 1.3-2.1"},
           {{"4.2-"}, "4.2-6"},
           {{"6-2"}, ""},
       }) {
    ClNumberPairRange set(helper);
    for (const char* value : c.values) set.Parse(value);
    EXPECT_EQ(set.RangeText(), c.text) << c.values.back();
  }
}

TEST(NumberPairRange, RequiredMisraC2004Rules) {
  const ClMisrac2004Helper helper;
  ClNumberPairRange set(helper);
  set.Parse("required");
  EXPECT_TRUE(set.Contains(12, 4));
  EXPECT_FALSE(set.Contains(12, 6));
  EXPECT_TRUE(set.Contains(21, 1));
  EXPECT_EQ(set.RangeText().substr(0, 23), "1.1-1.4 2.1-2.3 3.1 3.2");
}

}  // namespace
