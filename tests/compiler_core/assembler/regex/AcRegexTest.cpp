// The regular-expression engine under the syntaxes it offers: what compiles, what a match
// returns and which registers it fills, the refusals, and the bound on backtracking.
#include "compiler_core/assembler/regex/AcRegex.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The syntax the macro processor uses: plain groups and bars, context-free operators, no word
// operators.
constexpr int32_t kMacroSyntax = kRegexPlainParens | kRegexPlainBar | kRegexContextFree | kRegexNoWordOperators;

class AcRegexTest : public ::testing::Test {
protected:
  ~AcRegexTest() override { AcRegexSetSyntax(0); }

  const char* Compile(const std::string& pattern, int32_t syntax) {
    AcRegexSetSyntax(syntax);
    return AcRegexCompile(pattern.data(), pattern.size(), buffer);
  }
  int32_t Match(const std::string& text, size_t position = 0) {
    return AcRegexMatch(buffer, text.data(), text.size(), position, &registers);
  }

  AcRegexPattern buffer;
  AcRegexRegisters registers{};
};

TEST_F(AcRegexTest, MatchesAtThePositionAndTellsWhichGroupTookPart) {
  ASSERT_EQ(Compile("(^x)|(^y)", kMacroSyntax), nullptr);
  EXPECT_EQ(Match("y"), 1);
  EXPECT_EQ(registers.start[1], -1);
  EXPECT_EQ(registers.start[2], 0);
  EXPECT_EQ(registers.end[2], 1);
  EXPECT_EQ(Match("z"), -1);

  const struct {
    const char* pattern;
    int32_t syntax;
    const char* text;
    size_t position;
    int32_t length;
  } cases[] = {
      // The first alternative that leads to a match wins, not the longest.
      {"a|ab", kMacroSyntax, "ab", 0, 1},
      {"a*b", kMacroSyntax, "aaab", 0, 4},
      {"[^,;]*", kMacroSyntax, "x, y", 0, 1},
      {"[a-c]+", kMacroSyntax, "cabd", 0, 3},
      {"[]x]*", kMacroSyntax, "]x]y", 0, 3},
      {"ab?c", kMacroSyntax, "ac", 0, 2},
      {"x", kMacroSyntax, "yx", 1, 1},
      // Anchored at the position: no search.
      {"x", kMacroSyntax, "yx", 0, -1},
      {"(a|b)*", kMacroSyntax, "abba,", 0, 4},
      {"(a*)*", kMacroSyntax, "aaa", 0, 3},
      {"(ab)\\1", kMacroSyntax, "abab", 0, 4},
      {"(ab)\\1", kMacroSyntax, "abac", 0, -1},
      {"x$", kMacroSyntax, "x", 0, 1},
      {"x$", kMacroSyntax, "xy", 0, -1},
      // Without the plain-group bits the backslash forms group and alternate.
      {"\\(a\\|b\\)c", 0, "bc", 0, 2},
      {"(a|b)", 0, "(a|b)", 0, 5},
      // "+" and "?" behind a backslash under the quoted-plus syntax.
      {"a+", kRegexQuotedPlusQuery, "a+", 0, 2},
      {"a\\+", kRegexQuotedPlusQuery, "aaa", 0, 3},
      // Without context-free operators a leading star is a character.
      {"*a", 0, "*a", 0, 2},
      {"a^", 0, "a^", 0, 2},
      {"a\nb", kRegexNewlineBar, "b", 0, 1},
      {"\\x41\\t", kRegexCEscapes, "A\t", 0, 2},
      {"\\bx\\>", 0, "x", 0, 1},
      {"\\w\\W", 0, "a,", 0, 2},
      {"\\<", kMacroSyntax, "<", 0, 1},
      // A tight bar lets the anchors hold the whole alternation.
      {"^a|b", kRegexPlainBar | kRegexTightBar, "xb", 1, -1},
      {"^a|b", kRegexPlainBar, "xb", 1, 1},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Compile(c.pattern, c.syntax), nullptr) << c.pattern;
    EXPECT_EQ(Match(c.text, c.position), c.length) << c.pattern << " on " << c.text;
  }
}

TEST_F(AcRegexTest, RefusalsNameTheFault) {
  const struct {
    std::string pattern;
    int32_t syntax;
    const char* message;
  } cases[] = {
      {"(^a|^b)*", kMacroSyntax, nullptr},
      {"*a", kMacroSyntax, "Badly placed special character"},
      {"(a", kMacroSyntax, "Badly placed parenthesis"},
      {"a)", kMacroSyntax, "Badly placed parenthesis"},
      {"[ab", kMacroSyntax, "Regular expression ends prematurely"},
      {"a\\", kMacroSyntax, "Regular expression ends prematurely"},
      {"(a)\\0", kMacroSyntax, "Bad match register number"},
      {"\\x4g", kRegexCEscapes, "Bad hexadecimal number"},
      {"(a)\\1", kRegexPlainParens | kRegexCEscapes, "Regular expression ends prematurely"},
      {"(a)\\01", kRegexPlainParens | kRegexCEscapes, nullptr},
      {"(a)\\10", kRegexPlainParens | kRegexCEscapes, "Bad match register number"},
      {std::string(101, '(') + std::string(101, ')'), kMacroSyntax, "Regular expression too complex"},
      {std::string(100, '(') + std::string(100, ')'), kMacroSyntax, nullptr},
      {"a" + std::string(101, '|'), kMacroSyntax, "Regular expression too complex"},
      {"a" + std::string(100, '|'), kMacroSyntax, nullptr},
  };
  for (const auto& c : cases) {
    const char* message = Compile(c.pattern, c.syntax);
    if (c.message) {
      ASSERT_NE(message, nullptr) << c.pattern;
      EXPECT_STREQ(message, c.message) << c.pattern;
    } else {
      EXPECT_EQ(message, nullptr) << c.pattern << ": " << message;
    }
  }
}

TEST_F(AcRegexTest, BacktrackingIsBounded) {
  ASSERT_EQ(Compile(".*", kMacroSyntax), nullptr);
  EXPECT_EQ(Match(std::string(kAcRegexMaxStack - 1, 'a')), int32_t(kAcRegexMaxStack - 1));
  EXPECT_EQ(Match(std::string(kAcRegexMaxStack + 1, 'a')), -2);
  EXPECT_EQ(AcRegexSetSyntax(0), kMacroSyntax);
}

// Under the macro syntax anchors, bracket classes, the three repetitions, groups and bars mean
// what they mean to the host's ECMAScript engine, and both take the first alternative that
// leads to a match: anchored at the start, every text over a small alphabet gets the same
// match length from both.
TEST_F(AcRegexTest, AgreesWithTheHostEngineWhereBothDefineTheSameLanguage) {
  const char* patterns[] = {"a*",       "a+b",     "ab?c",     "^a|b",    "(a|ab)(c|bcd)", "[ab]*c",
                            "[^a]+",    "[a-b]c$", "(ab|a)*",  "a|b|c",   "(a*)b",         "c$",
                            "a(b|c)*a", "[b-c]+a", "(a|b)+c?", "^(ab)+$", "a?b*c+",        "(c|a*)b"};
  std::vector<std::string> texts{""};
  for (size_t first = 0; first < texts.size() && texts[first].size() < 5; ++first)
    for (char c : {'a', 'b', 'c', ']'}) texts.push_back(texts[first] + c);
  for (const char* pattern : patterns) {
    ASSERT_EQ(Compile(pattern, kMacroSyntax), nullptr) << pattern;
    const std::regex host(pattern);
    for (const std::string& text : texts) {
      std::smatch match;
      int32_t expected =
          std::regex_search(text, match, host, std::regex_constants::match_continuous) ? int32_t(match.length(0)) : -1;
      EXPECT_EQ(Match(text), expected) << pattern << " on \"" << text << "\"";
    }
  }
}

}  // namespace
