// The printed forms of 64-bit integers, and that printing leaves the stream's format alone.
#include "compiler_core/util/GeNumberText.h"
#include "compiler_core/util/GeStreamFormat.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

namespace {

constexpr uint8_t kSigned = GeHex64Request::kSigned;
constexpr uint8_t kZero = GeHex64Request::kZeroPadded;
constexpr uint8_t kUpper = GeHex64Request::kUpperCase;

// size counts bytes, two digits each, and sets a minimum width. With kZeroPadded, 255 in 2 bytes
// gives "0x00ff"; without it blanks go before the prefix, so 0 in 2 bytes fills 2 + 4 columns as "
// 0x0". A padded signed value that is not negative shows a blank where the minus would stand.
TEST(GePrintHex64Test, Forms) {
  struct Case {
    uint64_t value;
    uint8_t flags;
    uint32_t size;
    const char* expected;
  };
  const Case cases[] = {
      {255, kZero, 2, "0x00ff"},
      {static_cast<uint64_t>(-1), kSigned | kZero, 2, "-0x0001"},
      {1, kSigned | kZero, 1, " 0x01"},
      {0, 0, 0, "0x0"},
      {0, kZero, 2, "0x0000"},
      {0, 0, 2, "   0x0"},
      {0x1f, 0, 0, "0x1f"},
      {0xabc, kUpper, 0, "0xABC"},
      {0xabc, 0, 4, "     0xabc"},
      {static_cast<uint64_t>(-16), kSigned, 0, "-0x10"},
      {static_cast<uint64_t>(-16), 0, 0, "0xfffffffffffffff0"},
      {static_cast<uint64_t>(INT64_MIN), kSigned, 0, "-0x8000000000000000"},
      {0x12345, kZero, 1, "0x12345"},  // digits are never cut
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    GePrintHex64(out, {c.value, c.flags, c.size});
    EXPECT_EQ(out.str(), c.expected) << c.expected;
  }
}

// The first value is padded as one piece: "-0x2" takes 4 of 8 columns and the left-aligned fill
// adds 4 dots. With kZeroPadded the width is met by zeros between prefix and digits instead, so 5
// gives "0x000005". The 17 in between shows that the stream is still decimal.
TEST(GePrintHex64Test, TheStreamsWidthPadsTheWholeTextAndItsFormatSurvives) {
  std::ostringstream out;
  out << std::left << std::setfill('.') << std::dec << std::setw(8);
  GePrintHex64(out, {.value = static_cast<uint64_t>(-2), .flags = kSigned});
  out << "|" << 17 << "|" << std::setw(8);
  GePrintHex64(out, {.value = 5, .flags = kZero});
  EXPECT_EQ(out.str(), "-0x2....|17|0x000005");
  EXPECT_EQ(out.fill(), '.');
}

// INT64_MIN is the edge case: its magnitude, 2^63, does not fit in int64_t.
TEST(GePrintGrouped64Test, GroupsOfThreeFromTheRight) {
  struct Case {
    uint64_t value;
    bool isSigned;
    const char* expected;
  };
  const Case cases[] = {
      {0, false, "0"},
      {999, false, "999"},
      {1000, false, "1 000"},
      {1234567, false, "1 234 567"},
      {static_cast<uint64_t>(-12345), true, "-12 345"},
      {static_cast<uint64_t>(INT64_MIN), true, "-9 223 372 036 854 775 808"},
      {UINT64_MAX, false, "18 446 744 073 709 551 615"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    GePrintGrouped64(out, {c.value, c.isSigned});
    EXPECT_EQ(out.str(), c.expected);
  }
  std::ostringstream padded;
  // The hex setting must not affect the digits, and the width counts the separators: "12 345" has
  // 6 characters, so 2 blanks come first.
  padded << std::setw(8) << std::hex;
  GePrintGrouped64(padded, {12345, false});
  EXPECT_EQ(padded.str(), "  12 345");
}

// Zero counts as positive, and the stream's hex mode is ignored: 17 does not become 11.
TEST(GePrintSigned64Test, AlwaysCarriesASign) {
  std::ostringstream out;
  out << std::hex;
  GePrintSigned64(out, 0);
  GePrintSigned64(out, 17);
  GePrintSigned64(out, -3);
  EXPECT_EQ(out.str(), "+0+17-3");
}

TEST(GeToStringTest, TextForms) {
  EXPECT_EQ(GeToStringHex64(0), "0x0");
  EXPECT_EQ(GeToStringHex64(0x1f), "0x1f");
  EXPECT_EQ(GeToStringGrouped64(1000), "1 000");
  // The unsigned form reads the bits of -1 as 2^64 - 1; negative values need the signed variant
  // below.
  EXPECT_EQ(GeToStringGrouped64(static_cast<uint64_t>(-1)), "18 446 744 073 709 551 615");
  EXPECT_EQ(GeToStringGroupedSigned64(-1000), "-1 000");
}

// Formats nest like a stack. The first pop brings back what the second Push saw (hex, fill '0'),
// and the second pop what the first Push saw (octal, lower case, precision 3, fill '*').
TEST(GeStreamFormatTest, PopRestoresTheNestedFormats) {
  std::ostringstream out;
  out << std::oct << std::setprecision(3) << std::setfill('*');
  GeStreamFormat::Push(out);
  out << std::hex << std::uppercase << std::setfill('0');
  GeStreamFormat::Push(out);
  out << std::dec << std::setprecision(9);
  GeStreamFormat::PopInto(out);
  EXPECT_EQ(out.flags() & std::ios::basefield, std::ios::hex);
  EXPECT_EQ(out.fill(), '0');
  GeStreamFormat::PopInto(out);
  EXPECT_EQ(out.flags() & std::ios::basefield, std::ios::oct);
  EXPECT_FALSE(out.flags() & std::ios::uppercase);
  EXPECT_EQ(out.precision(), 3);
  EXPECT_EQ(out.fill(), '*');
}

}  // namespace
