// The string functions: splitting, joining, counting, replacing, collapsing,
// trimming, case, quoting and command-line splitting.
#include "driver/framework/util/GeStrings.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// The cut falls at the first separator, so "a=b=c" gives "a" and "b=c". Without a separator the
// whole text becomes the head and the tail is emptied.
TEST(GeStrings, SplitAtFirstOf) {
  const struct {
    const char* text;
    const char* head;
    const char* tail;
    bool found;
  } cases[] = {
      {"name=value", "name", "value", true},
      {"name=", "name", "", true},
      {"name", "name", "", false},
      {"a=b=c", "a", "b=c", true},
  };
  for (const auto& c : cases) {
    // Both start as "x" so that an output the function fails to write shows up in the comparison.
    std::string head = "x", tail = "x";
    EXPECT_EQ(GeSplitAtFirstOf(c.text, "=", &head, &tail), c.found) << c.text;
    EXPECT_EQ(head, c.head);
    EXPECT_EQ(tail, c.tail);
  }
  // Either output may be null when only the return value matters.
  EXPECT_TRUE(GeSplitAtFirstOf("a=b", "=", nullptr, nullptr));
}

// Without a separator the whole text goes to the tail, the opposite of GeSplitAtFirstOf, so
// callers must not swap the two functions. Each character of the separator string counts by
// itself: "a/b\c" is cut at the backslash because it comes last.
TEST(GeStrings, SplitAtLastOf) {
  const struct {
    const char* text;
    const char* head;
    const char* tail;
    bool found;
  } cases[] = {
      {"dir\\file", "dir", "file", true},
      {"a/b\\c", "a/b", "c", true},
      {"file", "", "file", false},  // a path without a separator is a file name
      {"dir\\", "dir", "", true},
      {"\\file", "", "file", true},
      {"\xff\\x", "\xff", "x", true},  // bytes that are not UTF-8 are kept
  };
  for (const auto& c : cases) {
    std::string head = "x", tail = "x";
    EXPECT_EQ(GeSplitAtLastOf(c.text, "\\/", &head, &tail), c.found) << c.text;
    EXPECT_EQ(head, c.head);
    EXPECT_EQ(tail, c.tail);
    const std::string narrow = c.text;
    // Widening byte by byte is no UTF-8 decoding, so the row with a byte above ASCII is checked in
    // the narrow form only.
    if (narrow.find('\xff') != std::string::npos) continue;
    std::wstring wideHead, wideTail;
    EXPECT_EQ(GeSplitAtLastOf(std::wstring(narrow.begin(), narrow.end()), L"\\/", &wideHead, &wideTail), c.found);
    EXPECT_EQ(std::string(wideHead.begin(), wideHead.end()), c.head);
    EXPECT_EQ(std::string(wideTail.begin(), wideTail.end()), c.tail);
  }
  std::string head, tail;
  // A separator is matched as a whole UTF-8 character. Cutting at its last byte instead would
  // leave the bytes e2 82 at the end of the head.
  EXPECT_TRUE(GeSplitAtLastOf("a\xe2\x82\xac" "b\xc3\xa9", "\xe2\x82\xac", &head, &tail));
  EXPECT_EQ(head, "a");
  EXPECT_EQ(tail, "b\xc3\xa9");
  std::string path = "dir\\name";
  // Input and tail are the same string, so the function must not overwrite the output before it
  // has finished reading the text.
  GeSplitAtLastOf(path, "\\", nullptr, &path);
  EXPECT_EQ(path, "name");
}

TEST(GeStrings, SplitAppendsEveryPiece) {
  const struct {
    const char* text;
    Strings pieces;
  } cases[] = {
      {"", {""}},
      {"a,b", {"a", "b"}},
      {",", {"", ""}},
      {"a,", {"a", ""}},
      {"a;b,,c", {"a", "b", "", "c"}},
  };
  for (const auto& c : cases) {
    // Pieces are appended and existing entries kept. The return value is the new size of the
    // vector: "a;b,,c" adds four to the one present and returns 5.
    Strings pieces{"kept"};
    EXPECT_EQ(GeSplit(c.text, ",;", pieces), static_cast<int>(c.pieces.size()) + 1) << c.text;
    pieces.erase(pieces.begin());
    EXPECT_EQ(pieces, c.pieces) << c.text;
  }
}

// Separators are used in turn, starting with the first one for the first gap, wherever the range
// begins: ",;" gives "a,b;c" from item 0 and "b,c" from item 1. A count of -1 means up to the end,
// a count past the end is cut to it, and a start equal to the size adds nothing. The text is
// appended to what out already holds.
TEST(GeStrings, JoinRotatesSeparators) {
  const Strings items{"a", "b", "c"};
  const struct {
    const char* separators;
    int first;
    int count;
    const char* text;
  } cases[] = {
      {",;", 0, -1, "x:a,b;c"},
      {",;", 1, 1, "x:b"},
      {",;", 1, -1, "x:b,c"},
      {",", 1, 9, "x:b,c"},
      {",", 0, 0, "x:"},
      {",", 3, -1, "x:"},
      {"", 0, -1, "x:abc"},
  };
  for (const auto& c : cases) {
    std::string out = "x:";
    GeJoin(items, c.separators, out, c.first, c.count);
    EXPECT_EQ(out, c.text);
  }
}

// The flag decides whether delimiters at the two ends count: ",a,b," has one inside and three in
// all.
TEST(GeStrings, CountDelimiters) {
  EXPECT_EQ(GeCountDelimiters(",a,b,", ",", false), 1);
  EXPECT_EQ(GeCountDelimiters(",a,b,", ",", true), 3);
  EXPECT_EQ(GeCountDelimiters(L",a,b,", L",", false), 1);
  EXPECT_EQ(GeCountDelimiters("", ",", true), 0);
  // The two-byte delimiter counts once per character; counting its bytes would give 4.
  EXPECT_EQ(GeCountDelimiters("a\xc3\xa9" "b\xc3\xa9" "c", "\xc3\xa9", true), 2);
}

// The return value is the number of replacements. An empty search text matches nothing and leaves
// the text alone, where a plain search loop would find it at every position.
TEST(GeStrings, ReplaceAll) {
  const struct {
    const char* search;
    const char* replacement;
    const char* text;
    const char* result;
    int count;
  } cases[] = {
      {"a", "aa", "aXa", "aaXaa", 2},  // replacements are not searched again
      {"ab", "", "abab", "", 2},
      {"q", "z", "abc", "abc", 0},
      {"", "x", "abc", "abc", 0},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(GeReplaceAll(c.search, c.replacement, text), c.count) << c.search;
    EXPECT_EQ(text, c.result);
    const std::string s = c.search, r = c.replacement, t = c.text;
    std::wstring wide(t.begin(), t.end());
    EXPECT_EQ(GeReplaceAll(std::wstring(s.begin(), s.end()), std::wstring(r.begin(), r.end()), wide), c.count);
  }
}

// A run shrinks to one copy and the result is the number of copies removed: four underscores lose
// three. Replacing pairs in a single pass would still leave two.
TEST(GeStrings, CollapseDoubled) {
  std::string text = "a____b";
  EXPECT_EQ(GeCollapseDoubled("_", text), 3);
  EXPECT_EQ(text, "a_b");
  text = "xabababy";
  EXPECT_EQ(GeCollapseDoubled("ab", text), 2);
  EXPECT_EQ(text, "xaby");
  text = "aa";
  EXPECT_EQ(GeCollapseDoubled("", text), 0);
  EXPECT_EQ(text, "aa");
}

TEST(GeStrings, TrimBlanksAndTabs) {
  const struct {
    const char* text;
    const char* result;
    // Bit 1 reports trimming on the left, bit 2 on the right. Text made only of blanks is used up
    // from the left and reports 1. Newlines are not trimmed.
    int bits;
  } cases[] = {
      {"\tx ", "x", 3}, {"  x", "x", 1}, {"x\t", "x", 2}, {" \t ", "", 1},
      {"", "", 0},      {"x", "x", 0},   {"\nx\n", "\nx\n", 0},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(GeTrim(text), c.bits) << c.text;
    EXPECT_EQ(text, c.result);
    const std::string t = c.text;
    std::wstring wide(t.begin(), t.end());
    EXPECT_EQ(GeTrim(wide), c.bits);
  }
}

TEST(GeStrings, Case) {
  EXPECT_EQ(GeToUpper("aBc1"), "ABC1");
  EXPECT_EQ(GeToLower("aBc1"), "abc1");
  EXPECT_EQ(GeToUpper(L"aBc1"), L"ABC1");
  EXPECT_EQ(GeToLower(L"aBc1"), L"abc1");
  EXPECT_EQ(GeCompareNoCase("ABC", "abc"), 0);
  EXPECT_LT(GeCompareNoCase("abc", "ABD"), 0);
  EXPECT_GT(GeCompareNoCase(L"b", L"A"), 0);
  EXPECT_TRUE(GeLessNoCase("ab", "ABC"));
  EXPECT_FALSE(GeLessNoCase("ABC", "ab"));
  // Texts that differ only in case are equal, and a strict ordering must return false for them in
  // both directions.
  EXPECT_FALSE(GeLessNoCase("a", "A"));
  // Less compares upper-case letters, Compare lower-case ones: "_" lies between.
  EXPECT_TRUE(GeLessNoCase("a", "_"));
  // In ASCII "A" is 0x41, "_" 0x5F and "a" 0x61. The two functions therefore order "a" and "_" in
  // opposite ways, so a sequence sorted with one must not be searched with the other.
  EXPECT_LT(GeCompareNoCase("_", "a"), 0);
}

// Only a blank causes quoting; a tab does not, and text already in quotes is left as it is. Inner
// quotes get a backslash, and a trailing backslash is doubled so that it does not escape the
// closing quote.
TEST(GeStrings, Quote) {
  const struct {
    const char* text;
    const char* quoted;
  } cases[] = {
      {"ab", "ab"},
      {"", ""},
      {"\"a b\"", "\"a b\""},
      {"a\tb", "a\tb"},
      {"a b\\", "\"a b\\\\\""},
      {"say \"hi\" now", "\"say \\\"hi\\\" now\""},
  };
  for (const auto& c : cases) EXPECT_EQ(GeQuote(c.text), c.quoted) << c.text;
}

// Only blanks separate arguments, so a tab stays inside one. Quotes that open an argument are
// removed, and text straight after the closing quote still belongs to it. Within quotes a
// backslash escapes only a quote or another backslash; before any other character it is kept. A
// missing closing quote ends the argument at the end of the line, and an empty pair of quotes
// yields an empty argument.
TEST(GeStrings, SplitArgs) {
  const struct {
    const char* line;
    Strings arguments;
  } cases[] = {
      {"a b  c", {"a", "b", "c"}},
      {"\"a b\" c", {"a b", "c"}},
      {"\"\" x", {"", "x"}},
      {"\"unterminated rest", {"unterminated rest"}},
      {"a\"b c\"d", {"a\"b c\"d"}},  // a quoted part inside an argument keeps its quotes
      {"\"a\\\"b\"", {"a\"b"}},
      {"\"a\\nb\"", {"a\\nb"}},
      {"\"a\\\\b\"", {"a\\b"}},
      {"\"a\\ b\"", {"a\\ b"}},
      {"\"x\"\\y", {"x\\y"}},
      {"\"ends\\", {"ends\\"}},
      {"a\"q\\\"r\"", {"a\"q\"r\""}},
      {"a\\b", {"a\\b"}},
      {"a\tb", {"a\tb"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) {
    Strings arguments{"kept"};
    // As with GeSplit, the result counts the entry that was already there.
    EXPECT_EQ(GeSplitArgs(c.line, arguments), static_cast<int>(c.arguments.size()) + 1) << c.line;
    arguments.erase(arguments.begin());
    EXPECT_EQ(arguments, c.arguments) << c.line;
  }
}

}  // namespace
