// Option kinds: how items name an option and carry its parameter, the values and the error
// texts of each kind, and usage entries.
#include "compiler_core/diag/cmdline/ClFlagArg.h"
#include "compiler_core/diag/cmdline/ClFlagSetArg.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClIntegerArg.h"
#include "compiler_core/diag/cmdline/ClLine.h"
#include "compiler_core/diag/cmdline/ClStringArg.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

struct Parsed {
  std::vector<std::string> unmatched;
  std::optional<std::string> error;  // the text of a parse or value error
};

// Parses the arguments against a group holding the options (each applied once).
Parsed ParseWith(std::vector<const char*> args, std::vector<ClArg*> options) {
  args.insert(args.begin(), "prog");
  ClLine line(int(args.size()), args.data(), nullptr);
  ClAny root;
  for (ClArg* option : options) root.AddArg(*option, false);
  Parsed parsed;
  std::vector<ClItem> unmatched;
  try {
    line.Parse(unmatched, root, false);
    root.Check();
  } catch (const ClParser::ParseError& error) {
    parsed.error = error.message;
  } catch (const ClArgParser::ParseError& error) {
    parsed.error = error.message;
  } catch (const ClLine::UnmatchedError& error) {
    parsed.error = "unknown " + error.items.front().text;
  }
  for (const ClItem& item : unmatched) parsed.unmatched.push_back(item.text);
  return parsed;
}

TEST(ClIntegerArgTest, EveryFormOfGivingTheParameter) {
  for (std::vector<const char*> args : std::vector<std::vector<const char*>>{
           {"--vregs=20"}, {"--vregs#20"}, {"--vregs", "20"}, {"-v20"}, {"-v", "20"}}) {
    ClIntegerArg vregs("vregs", 'v', "setting", "Number of virtual byte registers to use", 0, 100);
    Parsed parsed = ParseWith(args, {&vregs});
    EXPECT_FALSE(parsed.error) << args[0];
    EXPECT_TRUE(parsed.unmatched.empty()) << args[0];
    EXPECT_EQ(vregs.Value(), 20) << args[0];
  }
}

TEST(ClIntegerArgTest, EmptyOrLongerNamesAreNotTheValue) {
  ClIntegerArg vregs("vregs", 'v', "setting", "help", 12, 32);
  EXPECT_EQ(ParseWith({"--vregs="}, {&vregs}).error, "Expected an integer between 12 and 32: ''");
  ClIntegerArg other("vregs", 'v', "setting", "help", 12, 32);
  Parsed parsed = ParseWith({"--vregsx"}, {&other});
  EXPECT_FALSE(other.WasGiven());
  EXPECT_EQ(parsed.error, "unknown --vregsx");
}

TEST(ClIntegerArgTest, ParsingBasesBoundsAndErrorTexts) {
  struct Case {
    const char* text;
    int32_t least;
    int32_t greatest;
    std::ios::fmtflags base;
    std::optional<int32_t> value;
    const char* error;
  };
  constexpr int32_t kMin = INT32_MIN;
  constexpr int32_t kMax = INT32_MAX;
  const Case cases[] = {
      {"ff", kMin, kMax, std::ios::hex, 255, nullptr},
      {"0x10", kMin, kMax, {}, 16, nullptr},
      {"010", kMin, kMax, {}, 8, nullptr},
      {" 7", kMin, kMax, {}, 7, nullptr},
      {"20 ", kMin, kMax, {}, std::nullopt, "Expected an integer: '20 '"},
      {"40", 12, 32, {}, std::nullopt, "Expected an integer between 12 and 32: '40'"},
      {"abc", 0, kMax, {}, std::nullopt, "Expected an integer greater than or equal to 0: 'abc'"},
      {"9", kMin, 8, std::ios::dec, std::nullopt, "Expected a decimal integer less than or equal to 8: '9'"},
      {"9", 0, 7, std::ios::oct, std::nullopt, "Expected an octal integer between 0 and 7: '9'"},
      {"100", 16, 255, std::ios::hex, std::nullopt, "Expected a hexadecimal integer between 10 and ff: '100'"},
      // Beyond 32 bits is an error, not a value clamped to the largest int.
      {"4294967296", kMin, kMax, {}, std::nullopt, "Expected an integer: '4294967296'"},
      {"-2147483648", kMin, kMax, {}, kMin, nullptr},
  };
  for (const Case& c : cases) {
    if (c.value) {
      EXPECT_EQ(ParseInteger(c.text, c.least, c.greatest, c.base), *c.value) << c.text;
      continue;
    }
    try {
      ParseInteger(c.text, c.least, c.greatest, c.base);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

TEST(ClFlagArgTest, AttachedTextIsAnErrorButAnEmptyOneIsNot) {
  ClFlagArg leaf("no_leaf_opt", 'X', "help");
  EXPECT_EQ(ParseWith({"--no_leaf_opt=x"}, {&leaf}).error, "Illegal characters");
  ClFlagArg alias("no_leaf_opt", 'X', "help");
  EXPECT_EQ(ParseWith({"-Xabc"}, {&alias}).error, "Illegal characters");
  ClFlagArg empty("no_leaf_opt", 'X', "help");
  EXPECT_FALSE(ParseWith({"--no_leaf_opt="}, {&empty}).error);
  EXPECT_TRUE(empty.Value());
  ClFlagArg twice("no_leaf_opt", 'X', "help");
  EXPECT_FALSE(ParseWith({"-X", "--no_leaf_opt"}, {&twice}).error);
  EXPECT_TRUE(twice.Value());
}

TEST(ClStringArgTest, SeparateParameterOnlyWhenAllowed) {
  ClStringArg joined("out", 0, false, "file", "help");
  Parsed parsed = ParseWith({"--out", "x.c"}, {&joined});
  EXPECT_EQ(joined.Value(), "");
  EXPECT_TRUE(joined.WasGiven());
  EXPECT_EQ(parsed.unmatched, std::vector<std::string>{"x.c"});

  ClStringArg separate("out", 0, true, "file", "help");
  parsed = ParseWith({"--out", "x.c"}, {&separate});
  EXPECT_EQ(separate.Value(), "x.c");
  EXPECT_TRUE(parsed.unmatched.empty());
}

TEST(ClStringSetArgTest, EmptyPiecesAreSkipped) {
  ClStringSetArg set("diag_suppress", 0, "tag,tag,...", "help", ',');
  ParseWith({"--diag_suppress=a,,b,"}, {&set});
  std::vector<std::string> items;
  set.Items(items);
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));
}

TEST(ClFlagSetArgTest, SetsKnownFlagsUntilAnUnknownOne) {
  static const ClFlagSetArg::Flag kFlags[] = {{'c', "code"}, {'n', "names"}, {'l', "lines"}, {0, nullptr}};
  ClFlagSetArg good("list", 'l', kFlags, "List", true);
  EXPECT_FALSE(ParseWith({"--list=cl"}, {&good}).error);
  EXPECT_TRUE(good.IsSet(0));
  EXPECT_FALSE(good.IsSet(1));
  EXPECT_TRUE(good.IsSet(2));

  ClFlagSetArg bad("list", 'l', kFlags, "List", true);
  EXPECT_EQ(ParseWith({"--list=cq"}, {&bad}).error, "Unknown flag: 'q'");
  EXPECT_TRUE(bad.IsSet(0));
  ClFlagSetArg empty("list", 'l', kFlags, "List", true);
  EXPECT_EQ(ParseWith({"--list="}, {&empty}).error, "Missing characters");

  EXPECT_EQ(good.ParameterName(), "{cln}");
  // Both names come first, each on its own line; the help follows once.
  EXPECT_EQ(good.UsageEntry(),
            "--list={cln}\n"
            "-l{cln}         List\n"
            "                  c: code\n"
            "                  n: names\n"
            "                  l: lines");
}

TEST(ClArgTest, NamesAndUsageEntries) {
  ClIntegerArg vregs("vregs", 0, "setting", "Number of virtual byte registers to use", 0, 16);
  EXPECT_EQ(vregs.Name(), "--vregs");
  EXPECT_EQ(vregs.UsageEntry(), "--vregs setting Number of virtual byte registers to use");
  ClFlagArg both("debug", 'r', "Generate debug information\nfor the debugger");
  EXPECT_EQ(both.Name(), "--debug/-r");
  EXPECT_EQ(both.UsageEntry(),
            "--debug\n"
            "-r              Generate debug information\n"
            "                for the debugger");
  ClStringArg longOne("diagnostics_tables", 0, true, "file|directory", "Dump");
  longOne.SetHidden(true);
  EXPECT_EQ(longOne.UsageEntry(),
            "--diagnostics_tables file|directory \n"
            "                *** ONLY VISIBLE IN DEBUG VERSION ***\n"
            "                Dump");
  ClStringArg joined("output", 'o', false, "file", "Out");
  EXPECT_EQ(joined.UsageEntry(), "--output=file\n-ofile          Out");
}

}  // namespace
