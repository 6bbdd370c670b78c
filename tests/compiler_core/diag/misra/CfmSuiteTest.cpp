// The MISRA C rule suites through their options: active checks, rule references, start-up
// texts, list-file rows, the group of alternative suites and the refused old option.
#include "compiler_core/diag/misra/CfmSuite.h"

#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClLine.h"
#include "compiler_core/diag/listing/ListingHeader.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Collection final : public CfmSuiteCollection {
public:
  bool IsCheckImplemented(int32_t check) const override { return check != 17 && check != 19; }
};

// The suites of the given configuration after parsing the arguments.
class Suites {
public:
  Suites(uint8_t configuration, std::vector<const char*> arguments) {
    InstallMisraSuites(collection, CfmSuiteConfiguration{configuration});
    collection.DefineOptions(group);
    arguments.insert(arguments.begin(), "kvcstm8");
    ClLine line(int(arguments.size()), arguments.data(), nullptr);
    std::vector<ClItem> sources;
    line.Parse(sources, group, false);
    group.Check();
    collection.AfterOptions();
  }

  Collection collection;
  ClAny group;
};

std::string ParseErrorOf(uint8_t configuration, std::vector<const char*> arguments) {
  try {
    Suites suites(configuration, arguments);
  } catch (const ClArgParser::ParseError& error) {
    return error.message;
  } catch (const ClParser::ParseError& error) {
    return error.message;
  }
  return "accepted";
}

TEST(CfmSuites, RequiredMisraC2004RulesActivateTheirChecks) {
  Suites suites(12, {"--misrac2004=required"});
  EXPECT_TRUE(suites.collection.IsMisraC2004Enabled());
  EXPECT_FALSE(suites.collection.IsMisraC1998Enabled());
  EXPECT_TRUE(suites.collection.IsRuleActive(25));
  EXPECT_EQ(suites.collection.RuleText(25), " (MISRA C 2004 rule 12.4)");
  // 12.6 is advisory.
  EXPECT_FALSE(suites.collection.IsRuleActive(28));
  EXPECT_EQ(suites.collection.RuleText(28), "");
  // Checks without a rule are never active.
  EXPECT_FALSE(suites.collection.IsRuleActive(2));
}

TEST(CfmSuites, ChecksSharingARuleAreActiveTogether) {
  Suites suites(12, {"--misrac2004=13.3"});
  EXPECT_TRUE(suites.collection.IsRuleActive(37));
  EXPECT_TRUE(suites.collection.IsRuleActive(38));
  EXPECT_FALSE(suites.collection.IsRuleActive(27));
}

TEST(CfmSuites, UnimplementedChecksLeaveTheirRulesUnchecked) {
  Suites suites(12, {"--misrac2004"});
  ListingHeaderStyle style;
  suites.collection.AddListingRows(style);
  EXPECT_EQ(style.ValueOf("MISRA C version"), "2004");
  EXPECT_EQ(style.ValueOf("  Enabled"), "1-21");
  std::string checked = " " + style.ValueOf("  Checked") + " ";
  std::string notChecked = " " + style.ValueOf("  Not checked") + " ";
  EXPECT_NE(checked.find(" 6.3-8.3 8.5 8.6 8.11-11 "), std::string::npos) << checked;
  EXPECT_NE(notChecked.find(" 8.7-8.10 "), std::string::npos) << notChecked;
  // Nothing is printed at start-up without the verbose option.
  EXPECT_EQ(suites.collection.EnabledRulesText(), "");
}

TEST(CfmSuites, VerboseStartUpTextOfTheMisraC1998Suite) {
  Suites suites(12, {"--misrac1998=1-5,~3", "--misrac_verbose"});
  EXPECT_EQ(suites.collection.EnabledRulesText(),
            "\n  Enabled MISRA C 1998 rules: 1 2 4 5\n  Checked MISRA C 1998 rules: 1 5");
  EXPECT_EQ(suites.collection.RuleText(0), " (MISRA C 1998 rule 1)");
  ListingHeaderStyle style;
  suites.collection.AddListingRows(style);
  EXPECT_EQ(style.ValueOf("Enabled MISRA C rules"), "1 2 4 5");
  EXPECT_EQ(style.ValueOf("  Not checked"), "2 4");
}

TEST(CfmSuites, CheckWithoutAMisraC1998RuleIsNeverActive) {
  Suites suites(12, {"--misrac1998=all"});
  EXPECT_TRUE(suites.collection.IsRuleActive(103));
  EXPECT_FALSE(suites.collection.IsRuleActive(104));
  // The plain name is an alias of the long one when both are asked for.
  Suites aliased(6, {"--misrac=8"});
  EXPECT_TRUE(aliased.collection.IsRuleActive(4));
  EXPECT_TRUE(aliased.collection.IsMisraC1998Enabled());
}

TEST(CfmSuites, OptionRules) {
  EXPECT_EQ(ParseErrorOf(12, {"--misrac1998", "--misrac2004"}).substr(0, 19), "Illegal combination");
  EXPECT_EQ(ParseErrorOf(12, {"--misrac2004=5.3-5.1"}), "Range should be in low to high order");
  EXPECT_EQ(ParseErrorOf(13, {"--misrac"}),
            "The --misrac command-line option is no longer supported. Please use one the following instead: "
            "--misrac1998 --misrac2004");
  EXPECT_EQ(ParseErrorOf(12, {"--misrac2004=12.4", "--misrac2004=~12.4", "--misrac_verbose"}), "accepted");
}

TEST(CfmSuites, OldOptionAndPlainNameTogetherAreRefused) {
  Collection collection;
  EXPECT_EQ(StopReport([&] { InstallMisraSuites(collection, CfmSuiteConfiguration{3}); }),
            InternalErrorReport("Incorrect misra C setup") + " Fatal error detected, aborting.");
}

}  // namespace
