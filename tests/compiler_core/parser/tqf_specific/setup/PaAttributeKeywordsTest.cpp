// The attribute keywords a description gives: the target's entries before the built-in ones,
// the switched keyword modes, the weak and packed switches and the object flag sets.
#include "compiler_core/parser/tqf_specific/setup/PaAttributeKeywords.h"

#include "tests/compiler_core/parser/tqf_specific/setup/Stm8LikeDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class PaAttributeKeywordsTest : public testing::Test, protected Stm8LikeDescription {
protected:
  // "class keyword number available enabled" per entry, in registration order.
  std::vector<std::string> Keywords(const std::function<void(PaInit&)>& describe) {
    PaInit setup = Fresh();
    describe(setup);
    std::vector<std::string> lines;
    for (const PaKeywordEntry& entry : PaAttributeKeywords(setup.Description())) {
      const PaAttributeEntry& a = entry.attribute;
      lines.push_back(std::to_string(entry.attributeClass) + " " + a.keyword + " " + std::to_string(a.number) + " " +
                      std::to_string(a.available) + std::to_string(a.enabled));
    }
    return lines;
  }
};

TEST_F(PaAttributeKeywordsTest, TheStm8Lists) {
  std::vector<std::string> lines = Keywords([](PaInit& s) {
    s.InitFunctionObjectAttr("__ramfunc", 1, true, nullptr);
    s.InitFunctionObjectAttr("__no_div_workaround", 2, true, nullptr);
    s.SetNoInitMode(true, true);
    s.SetInterruptMode(true, true);
    s.SetMonitorMode(true, true);
    s.SetTaskMode(true, true);
  });
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1 __interrupt 0 01", "1 __monitor 1 01", "1 __task 3 01",
                       "2 __no_init 0 01", "2 __root 1 11", "2 __weak_test 2 11",
                       "3 __ramfunc 6 11", "3 __no_div_workaround 7 11", "3 __intrinsic 0 01", "3 __root 1 11",
                       "3 __noreturn 2 01", "3 __nounwind 4 01", "3 __weak_test 3 11"}));
}

TEST_F(PaAttributeKeywordsTest, SwitchesAndModes) {
  struct Case {
    std::function<void(PaInit&)> describe;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  for (const Case& c : std::vector<Case>{
           {[](PaInit&) {}, {"2 __weak_test 2 11", "3 __weak_test 3 11"}, {"2 __weak 2 11", "0 __packed 0 11"}},
           {[](PaInit& s) { s.EnableWeak(); }, {"2 __weak 2 11", "3 __weak 3 11", "3 __weak_test 3 11"}, {}},
           {[](PaInit& s) { s.EnablePacked(); }, {"0 __packed 0 11"}, {}},
           {[](PaInit& s) { s.ClearRootFlag(); }, {"2 __root 1 10", "3 __root 1 10"}, {"3 __root 1 11"}},
           // Enabled without "__": the plain word, usable; not enabled: the plain word, reported.
           {[](PaInit& s) { s.SetInterruptMode(true, false); }, {"1 interrupt 0 01"}, {"1 __interrupt 0 01"}},
           {[](PaInit& s) { s.SetTrapMode(false, true); }, {"1 trap 2 00"}, {"1 __trap 2 01"}},
           {[](PaInit& s) { s.InitDataTypeAttr("__near_data", 3, false, "why"); }, {"0 __near_data 4 10"}, {}},
           {[](PaInit& s) { s.InitDataObjectAttr("", 3, true, nullptr); }, {}, {"2  8 11"}},
       }) {
    std::vector<std::string> lines = Keywords(c.describe);
    for (const std::string& line : c.present)
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    for (const std::string& line : c.absent)
      EXPECT_EQ(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

TEST_F(PaAttributeKeywordsTest, ObjectFlagSets) {
  PaInit setup = Fresh();
  setup.InitDataObjectAttr("__a", 1, true, nullptr);
  setup.AddDataObjectAttrFlagA(1);
  setup.InitFunctionObjectAttr("__b", 1, true, nullptr);
  setup.AddFunctionObjectAttrFlagB(1);
  setup.SetRoPlacementMode(true, true);
  for (const PaKeywordEntry& entry : PaAttributeKeywords(setup.Description())) {
    const std::string& keyword = entry.attribute.keyword;
    if (keyword == "__a" || keyword == "__ro_placement") {
      EXPECT_TRUE(entry.inFlagSetA) << keyword;
    }
    if (keyword == "__b") {
      EXPECT_FALSE(entry.inFlagSetA);
      EXPECT_FALSE(entry.notInFlagSetB);
    }
    if (keyword == "__root") {
      EXPECT_FALSE(entry.inFlagSetA);
      EXPECT_TRUE(entry.notInFlagSetB);
    }
  }
}

}  // namespace
