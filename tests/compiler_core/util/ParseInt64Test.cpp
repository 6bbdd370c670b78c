// The radix-prefixed integer parser, narrow and wide: value and where it stopped.
#include "compiler_core/util/GeParseInt64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* text;
  int radix;
  int64_t value;
  size_t stop;  // offset of the end position
};

// Radix 0 lets the prefix decide: "0x" is hexadecimal, "0%" binary, a leading 0 octal, though "08"
// still reads as 8. A prefix that matches an explicit radix is skipped too. Signs and prefixes
// count as consumed even when no digit follows, so "-" stops at 1 and "0x" at 2. The last row is
// 2^64 + 1, which wraps to 1.
const Case kSignedCases[] = {
    {"  -0x1F", 0, -31, 7},
    {"0%101", 0, 5, 5},
    {"017", 0, 15, 3},
    {"08", 0, 8, 2},
    {"12abc", 10, 12, 2},
    {"+42", 0, 42, 3},
    {"0", 0, 0, 1},
    {"", 0, 0, 0},
    {"-", 0, 0, 1},
    {"zz", 36, 35 * 36 + 35, 2},
    {"0x", 16, 0, 2},
    {"ff", 16, 255, 2},
    {"0%12", 2, 1, 3},
    {"101", 2, 5, 3},
    {"\t\n7 8", 0, 7, 3},
    {"-9223372036854775808", 10, INT64_MIN, 20},
    {"9223372036854775808", 10, INT64_MIN, 19},  // wraps without notice
    {"18446744073709551617", 10, 1, 20},
};

// Widens char by char, which is enough because the table's texts are plain ASCII.
std::wstring Widen(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

TEST(GeParseInt64Test, ValuesAndEndPositions) {
  for (const Case& c : kSignedCases) {
    const char* end = nullptr;
    EXPECT_EQ(GeParseInt64(c.text, &end, c.radix), c.value) << c.text;
    EXPECT_EQ(static_cast<size_t>(end - c.text), c.stop) << c.text;

    const std::wstring wide = Widen(c.text);
    const wchar_t* wideEnd = nullptr;
    EXPECT_EQ(GeParseInt64(wide.c_str(), &wideEnd, c.radix), c.value) << c.text;
    EXPECT_EQ(static_cast<size_t>(wideEnd - wide.c_str()), c.stop) << c.text;
  }
  // The end pointer may be null; 7 * 8 + 7 is 63.
  EXPECT_EQ(GeParseInt64("77", nullptr, 8), 63);
}

TEST(GeParseUInt64Test, TakesNoMinusSign) {
  const char* end = nullptr;
  const char* text = " -5";
  EXPECT_EQ(GeParseUInt64(text, &end, 0), 0u);
  // The blank is skipped but the minus is not, so parsing ends on it with value 0.
  EXPECT_EQ(end, text + 1);
  EXPECT_EQ(GeParseUInt64("18446744073709551615", nullptr, 10), UINT64_MAX);
  EXPECT_EQ(GeParseUInt64("+0XfF", nullptr, 0), 255u);
  const wchar_t* wideEnd = nullptr;
  const wchar_t* wide = L"-5";
  EXPECT_EQ(GeParseUInt64(wide, &wideEnd, 10), 0u);
  EXPECT_EQ(wideEnd, wide);
}

TEST(GeDigitValueTest, DigitsAndLettersOfEitherCase) {
  struct DigitCase {
    char c;
    int value;
  };
  // The punctuation marks are the direct neighbours of the ranges 0-9, A-Z and a-z, where an
  // off-by-one bound would show.
  for (const DigitCase d : {DigitCase{'0', 0}, {'9', 9}, {'a', 10}, {'A', 10}, {'z', 35},
                            {'Z', 35}, {'/', -1}, {':', -1}, {'@', -1}, {'[', -1}, {'`', -1},
                            {'{', -1}, {' ', -1}, {'\xe9', -1}}) {
    EXPECT_EQ(GeDigitValue(d.c), d.value) << d.c;
    // Going through unsigned char keeps '\xe9' at 0xE9 where char is signed, instead of extending
    // its sign.
    EXPECT_EQ(GeDigitValue(static_cast<wchar_t>(static_cast<unsigned char>(d.c))), d.value) << d.c;
  }
  EXPECT_EQ(GeDigitValue(L'\u0131'), -1);  // a letter, but not a digit in any radix
}

}  // namespace
