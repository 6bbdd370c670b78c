// Number parsing with radix prefixes, grouped decimal and hexadecimal output, the
// per-stream saved format states, and the string dumps.
#include "driver/framework/util/GeDebugDump.h"
#include "driver/framework/util/GeNumberFormat.h"
#include "driver/framework/util/GeNumberParse.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

namespace {

// Runs the number parser, the formatters and the string dumps on fixed inputs and compares exact
// results. The parse table holds one row per text, and each row goes through the narrow and the
// wide overload, with the end pointer compared as an offset. The formatting tests first compare
// plain return values, then check that writing to a stream leaves its fill, base and case
// unchanged. The last stream tests interleave saves and restores, so their order matters: a state
// saved on one stream must come back on that stream alone.
struct ParseCase {
  const char* text;
  // Zero lets the prefix choose: "0x" gives 16, "0%" gives 2 and a leading "0" gives 8. An
  // explicit radix still accepts its own prefix, as "0%11" with radix 2 shows.
  int radix;
  // Selects GeParseInt64 or GeParseUInt64. The unsigned form takes a plus but uses nothing of
  // "-5", so it yields value 0 and end 0.
  bool isSigned;
  // Negative results are stored as their 64-bit two's complement pattern and cast back before the
  // signed comparison.
  uint64_t value;
  // Offset of the first unused character, counting leading blanks: "  -0x10" ends at 7.
  std::size_t end;
};

// Every case runs through the narrow and the wide form.
TEST(GeParse, RadixPrefixesSignsAndEnds) {
  // With radix 0, "017" is octal 15, but "08" and "09" read as decimal 8 and 9 because those
  // digits are not octal. With radix 10, "0x10" stops at the x and yields 0 with end 1. An
  // overflowing value wraps: 18446744073709551617 is 2^64 + 1 and gives 1.
  const ParseCase cases[] = {
      {"0x1A", 0, true, 26, 4},
      {"0X1a", 0, false, 26, 4},
      {"0%101", 0, true, 5, 5},
      {"017", 0, true, 15, 3},
      {"08", 0, true, 8, 2},
      {"09", 0, false, 9, 2},
      {"0", 0, true, 0, 1},
      {"  -0x10", 0, true, static_cast<uint64_t>(-16), 7},
      {"  -0x10", 16, true, static_cast<uint64_t>(-16), 7},
      {"0x10", 10, true, 0, 1},
      {"0%11", 2, false, 3, 4},
      {"-5", 0, false, 0, 0},
      {"+5", 0, false, 5, 2},
      {"zz", 36, true, 1295, 2},
      {"ZZ", 36, true, 1295, 2},
      {"12", 2, true, 1, 1},
      {"18446744073709551617", 10, false, 1, 20},
      {"-", 0, true, 0, 1},   // the sign is used even when no digit follows
      {"0x", 0, true, 0, 2},  // and so is the prefix
      {"\t\n 42z", 0, true, 42, 5},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string narrow = c.text;
    // Copying char by char is enough to widen the text, since the table holds only ASCII.
    const std::wstring wide(narrow.begin(), narrow.end());
    const char* end = nullptr;
    const wchar_t* wideEnd = nullptr;
    if (c.isSigned) {
      EXPECT_EQ(GeParseInt64(narrow.c_str(), &end, c.radix), static_cast<int64_t>(c.value));
      EXPECT_EQ(GeParseInt64(wide.c_str(), &wideEnd, c.radix), static_cast<int64_t>(c.value));
    } else {
      EXPECT_EQ(GeParseUInt64(narrow.c_str(), &end, c.radix), c.value);
      EXPECT_EQ(GeParseUInt64(wide.c_str(), &wideEnd, c.radix), c.value);
    }
    EXPECT_EQ(static_cast<std::size_t>(end - narrow.c_str()), c.end);
    EXPECT_EQ(static_cast<std::size_t>(wideEnd - wide.c_str()), c.end);
  }
  // The end pointer is optional. Here 7 * 8 + 7 = 63.
  EXPECT_EQ(GeParseInt64("77", nullptr, 8), 63);
}

TEST(GeFormat, GroupedDecimal) {
  EXPECT_EQ(GeFormatGroupedUnsigned(1234567), "1 234 567");
  EXPECT_EQ(GeFormatGroupedUnsigned(123456), "123 456");
  EXPECT_EQ(GeFormatGroupedUnsigned(0), "0");
  EXPECT_EQ(GeFormatGroupedSigned(-1000), "-1 000");
  EXPECT_EQ(GeFormatGroupedSigned(-1234567), "-1 234 567");
  // The cast wraps to 2^64 - 1234567, which shows that the unsigned form never prints a sign.
  EXPECT_EQ(GeFormatGroupedUnsigned(static_cast<uint64_t>(-1234567)), "18 446 744 073 708 317 049");
  // The magnitude 2^63 does not fit in int64_t, so negating the value as a signed number would
  // overflow.
  EXPECT_EQ(GeFormatGroupedSigned(INT64_MIN), "-9 223 372 036 854 775 808");
}

TEST(GeFormat, PlainDecimalOfACount) {
  EXPECT_EQ(UInt64ToString(0), "0");
  EXPECT_EQ(UInt64ToString(1000), "1000");
  EXPECT_EQ(UInt64ToString(18446744073709551615u), "18446744073709551615");
}

// A fresh stream for each call keeps fill, width and base of one case from reaching the next.
std::string Hex(uint64_t value, uint8_t flags, uint32_t width) {
  std::ostringstream out;
  out << GeHex(value, flags, width);
  return out.str();
}

TEST(GeFormat, Hexadecimal) {
  EXPECT_EQ(GeFormatHex(0), "0x0");
  EXPECT_EQ(GeFormatHex(0xABC), "0xabc");
  EXPECT_EQ(GeFormatHex(~uint64_t{0}), "0xffffffffffffffff");
  const struct {
    uint64_t value;
    uint8_t flags;
    // Counts bytes, so 2 stands for four digits. Zero padding turns 0x1F into "0x001f"; without it
    // blanks fill the same six columns, "  0x1f". With Signed and a non-zero width one more column
    // is kept for the sign, hence " 0x05" for a positive value. Width 0 pads nothing.
    uint32_t width;
    const char* text;
  } cases[] = {
      {0x1F, GeHex::ZeroPadded, 2, "0x001f"},
      {0x1F, 0, 2, "  0x1f"},  // the field width pads prefix and digits together
      {0, 0, 2, "   0x0"},
      {0xABC, GeHex::UpperCase, 0, "0xABC"},
      {static_cast<uint64_t>(-0x1F), GeHex::Signed, 0, "-0x1f"},
      {static_cast<uint64_t>(-0x1F), GeHex::Signed | GeHex::ZeroPadded, 2, "-0x001f"},
      {0x5, GeHex::Signed | GeHex::ZeroPadded, 1, " 0x05"},
      {0x5, GeHex::Signed | GeHex::ZeroPadded, 0, "0x5"},
      {static_cast<uint64_t>(-1), 0, 0, "0xffffffffffffffff"},  // unsigned unless asked
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(c.value, c.flags, c.width), c.text) << c.text;
}

TEST(GeFormat, HexLeavesTheStreamAsItFound) {
  std::ostringstream out;
  // If GeHex left its base, case or fill behind, 255 would not print in decimal or the 7 would not
  // be padded with stars.
  out << std::setfill('*') << GeHex(0x2A, GeHex::ZeroPadded | GeHex::UpperCase, 1) << ' ' << 255 << ' '
      << std::setw(4) << 7;
  EXPECT_EQ(out.str(), "0x2A 255 ***7");
  std::ostringstream padded;
  // With width 0 the stream's own setw applies to prefix and digits as one unit: three characters
  // and five blanks make eight columns.
  padded << std::left << std::setw(8) << GeHex(0xA, 0, 0) << '|';
  EXPECT_EQ(padded.str(), "0xa     |");
}

// Zero counts as non-negative and gets a plus sign.
TEST(GeFormat, WriteSigned) {
  std::ostringstream out;
  GeWriteSigned(out, 5);
  out << ' ';
  GeWriteSigned(out, 0);
  out << ' ';
  GeWriteSigned(out, -5);
  EXPECT_EQ(out.str(), "+5 +0 -5");
}

TEST(GeFormat, SavedStatesBelongToTheirStream) {
  std::ostringstream a, b;
  GeRestoreFormat(a);  // nothing saved: nothing changes
  EXPECT_EQ(a.flags(), std::ostringstream().flags());
  a << std::hex;
  // GeSaveFormat returns the stream, so the change can be chained; what it saves is the hex state
  // set just before.
  GeSaveFormat(a) << std::oct;
  b << std::showpos;
  GeSaveFormat(b) << std::noshowpos;
  // The restores run in the same order as the saves, not in reverse. One stack shared by both
  // streams would hand a the showpos state of b, and 255 would not print as "ff".
  GeRestoreFormat(a);
  GeRestoreFormat(b);
  a << 255;
  b << 5;
  EXPECT_EQ(a.str(), "ff");
  EXPECT_EQ(b.str(), "+5");
}

TEST(GeFormat, CopiedFormatKeepsItsOwnStack) {
  std::ostringstream a;
  a.precision(3);
  GeSaveFormat(a);
  a.precision(9);
  {
    std::ostringstream b;
    // The copy takes the saved precision 3 along with the current 9. If both streams shared one
    // saved entry, the restore on b would use it up and a would stay at 9.
    b.copyfmt(a);
    GeRestoreFormat(b);
    EXPECT_EQ(b.precision(), 3);
  }
  GeRestoreFormat(a);
  EXPECT_EQ(a.precision(), 3);
}

TEST(GeDump, CharactersWithTheirCodes) {
  testing::internal::CaptureStdout();
  // The byte e9 is negative where char is signed, so it is sign-extended and dumps as FFFFFFE9,
  // while "a" shows the minimum of four digits.
  GeDumpString("a\xe9");
  GeDumpWString(L"A\u20ac");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "--- string ---\nchar[0] = a (0061)\nchar[1] = \xe9 (FFFFFFE9)\n\n"
            "--- wstring --- \nchar[0] = 0041\nchar[1] = 20AC\n\n");
}

}  // namespace
