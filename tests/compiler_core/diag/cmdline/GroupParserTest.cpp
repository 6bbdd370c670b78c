// Option groups: the parse phase (unknown options, separate parameters, "---"), repetition
// rules of ClOnce, and the combination rules with their exact error texts.
#include "compiler_core/diag/cmdline/ClFlagArg.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClLine.h"
#include "compiler_core/diag/cmdline/ClMMultiVal.h"
#include "compiler_core/diag/cmdline/ClStringArg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class GroupParserTest : public testing::Test {
protected:
  // Runs both phases; answers the error text, empty when there was none.
  std::string Run(std::vector<const char*> args, ClParser& root) {
    args.insert(args.begin(), "prog");
    ClLine line(int(args.size()), args.data(), nullptr);
    unmatched.clear();
    try {
      line.Parse(unmatched, root, false);
      root.Check();
    } catch (const ClParser::ParseError& error) {
      return error.message;
    } catch (const ClArgParser::ParseError& error) {
      return error.message;
    } catch (const ClLine::UnmatchedError& error) {
      std::string text = "unmatched:";
      for (const ClItem& item : error.items) text += " " + item.text;
      return text;
    } catch (const ClLine::ParaBeginsWithMinusError& error) {
      return "minus: " + error.option.text + " " + error.parameter.text;
    }
    return {};
  }

  std::vector<ClItem> unmatched;
  ClStringArg file{nullptr, 'f', true, "file", "Read"};
  ClFlagArg a{"a", 0, "A"};
  ClFlagArg b{"b", 0, "B"};
  ClFlagArg c{"c", 0, "C"};
};

TEST_F(GroupParserTest, PlainArgumentsAndUnknownOptions) {
  ClAny root;
  root.AddArg(a, false);
  EXPECT_EQ(Run({"-", "x.c", "--", "--zz", "-q"}, root), "unmatched: -- --zz -q");
  ClAny again;
  again.AddArg(a, false);
  EXPECT_EQ(Run({"-", "x.c", "--a"}, again), "");
  ASSERT_EQ(unmatched.size(), 2u);
  EXPECT_EQ(unmatched[0].text, "-");
  EXPECT_EQ(unmatched[1].text, "x.c");
}

TEST_F(GroupParserTest, SeparateParameters) {
  struct Case {
    std::vector<const char*> args;
    std::string error;
    std::string value;
  };
  const Case cases[] = {
      {{"-f", "-x"}, "minus: -f -x", ""},
      {{"-f", "---x"}, "", "-x"},
      {{"-f", "-"}, "", "-"},
      {{"-f"}, "Option requires a separate parameter: -f", ""},
  };
  for (const Case& test : cases) {
    ClStringArg option(nullptr, 'f', true, "file", "Read");
    ClAny root;
    root.AddArg(option, false);
    EXPECT_EQ(Run(test.args, root), test.error) << test.args[0];
    EXPECT_EQ(option.Value(), test.value);
  }
}

TEST_F(GroupParserTest, OnceAcceptsOnlyRepeatsOfTheSameValue) {
  ClAny same;
  same.AddArg(file, false);
  EXPECT_EQ(Run({"-f", "x", "-fx"}, same), "");
  EXPECT_EQ(file.Value(), "x");

  ClStringArg other(nullptr, 'f', true, "file", "Read");
  ClAny different;
  different.AddArg(other, false);
  EXPECT_EQ(Run({"-f", "x", "-f", "y"}, different), "Option -f does not match previous occurrence");

  ClAny flags;
  flags.AddArg(a, false);
  EXPECT_EQ(Run({"--a", "--a"}, flags), "");

  ClFuncArg callback("call", 0, true, "text", "Call", [](const std::string&) {});
  ClAny noCompare;
  noCompare.AddArg(callback, false);
  EXPECT_EQ(Run({"--call=1", "--call=1"}, noCompare), "Option can only occur once: --call");
}

TEST_F(GroupParserTest, RequiredOptionsAndRepeatedValues) {
  ClAny required;
  required.AddGroup(new ClOnce(file, 1), true);
  EXPECT_EQ(Run({"x.c"}, required), "Missing option: -f");

  ClStringArg many(nullptr, 'f', true, "file", "Read");
  ClMultiVal<ClStringArg> values(many, 0);
  EXPECT_EQ(Run({"-f", "one", "-ftwo"}, values), "");
  EXPECT_EQ(values.Values(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(GroupParserTest, OnlyOneNamesBothOptions) {
  ClOnlyOne root;
  root.AddArg(a, false).AddArg(b, false);
  EXPECT_EQ(Run({"--a", "--b"}, root), "Illegal combination\n  --a\nand\n  --b");

  ClFlagArg a2("a", 0, "A");
  ClOnlyOne once;
  once.AddArg(a2, false).AddArg(b, false);
  EXPECT_EQ(Run({"--a", "--a"}, once), "");
}

TEST_F(GroupParserTest, OnlyOneWithANestedGroupSaysAnyOf) {
  ClAny pair;
  pair.AddArg(b, false).AddArg(c, false);
  ClOnlyOne root;
  root.AddGroup(&pair, false).AddArg(a, false);
  EXPECT_EQ(Run({"--b", "--c", "--a"}, root), "Illegal combination\nAny of\n  --b\n  --c\nand\n  --a");
}

TEST_F(GroupParserTest, OnlyIfNeedsItsCondition) {
  ClOnlyIf root(c, false);
  root.AddArg(a, false);
  EXPECT_EQ(Run({"--a"}, root),
            "Illegal combination\n"
            "     --a\n"
            "   may not be used unless\n"
            "     --c\n"
            "   is used");
  for (std::vector<const char*> order : {std::vector<const char*>{"--a", "--c"}, {"--c", "--a"}}) {
    ClFlagArg a2("a", 0, "A");
    ClFlagArg c2("c", 0, "C");
    ClOnlyIf accepted(c2, false);
    accepted.AddArg(a2, false);
    EXPECT_EQ(Run(order, accepted), "");
    EXPECT_TRUE(a2.Value());
  }
}

TEST_F(GroupParserTest, TheGroupAddedFirstTakesAnOption) {
  ClFlagArg first("a", 0, "A");
  ClFlagArg second("a", 0, "A");
  ClAny one;
  one.AddArg(first, false);
  ClAny two;
  two.AddArg(second, false);
  ClAny root;
  root.AddGroup(&one, false).AddGroup(&two, false);
  EXPECT_EQ(Run({"--a"}, root), "");
  EXPECT_TRUE(first.WasGiven());
  EXPECT_FALSE(second.WasGiven());
}

TEST_F(GroupParserTest, ClonesCopyOwnedChildren) {
  auto root = std::make_unique<ClAny>();
  root->AddArg(a, false).AddArg(b, false);
  std::unique_ptr<ClParser> copy = root->Clone();
  root.reset();
  EXPECT_EQ(Run({"--b"}, *copy), "");
  EXPECT_TRUE(b.WasGiven());
  EXPECT_EQ(copy->Description(), "Any combination of\n   --a\n   --b");
}

TEST_F(GroupParserTest, KeyedStringSetsKeepCommandLineOrder) {
  ClStringSetArg suppress("diag_suppress", 0, "tag,tag,...", "S", ',');
  ClStringSetArg error("diag_error", 0, "tag,tag,...", "E", ',');
  ClMMultiVal<int, ClStringSetArg> levels;
  levels.Add(6, suppress).Add(3, error);
  EXPECT_EQ(Run({"--diag_suppress=Pe117,,Pe550", "--diag_error", "Pe550"}, levels), "");
  std::vector<std::pair<int, std::string>> expected{{6, "Pe117"}, {6, "Pe550"}, {3, "Pe550"}};
  EXPECT_EQ(levels.Pairs(), expected);
  EXPECT_EQ(levels.Description(), "--diag_suppress/--diag_error");
}

}  // namespace
