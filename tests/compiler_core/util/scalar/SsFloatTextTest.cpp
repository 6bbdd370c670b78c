// Floating literals and printed constants: decimal and hexadecimal parsing with the IEEE
// flags, the short decimal form, and round trips of boundary values through that form.
#include "ScalarTestSupport.h"

using namespace scalar_test;

namespace {

// One expected parse: text read as type must give exactly these bits and exactly these flags. The
// bits field is 64 bits wide so that both formats fit in one table; rows of a 32-bit type use the
// low half and leave the rest zero.
struct ParseCase {
  const SsFloatType* type;
  const char* text;
  uint64_t bits;
  uint32_t flags;
};

// The width of the type decides whether the result is compared as 32 or 64 bits, so a new row
// needs no other setup. Flags are compared as a whole set, so a superfluous flag fails as surely
// as a missing one. The checks are non-fatal, and the text in the message tells which row failed.
void ExpectParses(const ParseCase& c) {
  SsValue v = SsValue::FromText(*c.type, c.text);
  if (c.type->BitWidth() == 32)
    EXPECT_EQ(Bits32(v), c.bits) << c.text;
  else
    EXPECT_EQ(Bits64(v), c.bits) << c.text;
  EXPECT_EQ(v.Flags(), c.flags) << c.text;
}

TEST(SsFloatText, DecimalLiterals) {
  // In these tables a tiny or huge result raises two flags together, because it is also inexact.
  // An exact result raises neither, even when it is subnormal, as 0x1p-149 shows in
  // HexadecimalLiterals.
  const uint32_t kTiny = kSsUnderflow | kSsInexact, kHuge = kSsOverflow | kSsInexact;
  // Rounding is to nearest with ties to even. 16777217 lies midway between 16777216 and 16777218
  // and goes down to 0x4B800000, while 16777219 lies midway between 16777218 and 16777220 and goes
  // up to 0x4B800002. A long tail of zeros ending in 1 must still break such a tie. Exponents
  // beyond 32 bits must not wrap: 1e2147483648 is infinity, yet a zero mantissa stays zero without
  // flags whatever its exponent.
  const ParseCase cases[] = {
      {&kF32, "0.1", 0x3DCCCCCD, kSsInexact},
      {&kF32, "1", 0x3F800000, 0},
      {&kF32, "+1.", 0x3F800000, 0},
      {&kF32, ".5", 0x3F000000, 0},
      {&kF32, "-0", 0x80000000, 0},
      {&kF32, "0.000", 0x00000000, 0},
      {&kF32, "", 0x00000000, 0},
      {&kF32, "3.4028235e38", 0x7F7FFFFF, kSsInexact},
      {&kF32, "340282346638528859811704183484516925440", 0x7F7FFFFF, 0},
      {&kF32, "3.4028235677e38", 0x7F7FFFFF, kSsInexact},  // just below the overflow threshold
      {&kF32, "3.40282357e38", 0x7F800000, kHuge},
      {&kF32, "3.4028236e38", 0x7F800000, kHuge},
      {&kF32, "1e39", 0x7F800000, kHuge},
      {&kF32, "-1e39", 0xFF800000, kHuge},
      {&kF32, "1e-46", 0x00000000, kTiny},
      {&kF32, "1e-45", 0x00000001, kTiny},
      {&kF32, "7.006492321624085e-46", 0x00000000, kTiny},  // exactly half the smallest subnormal
      {&kF32, "7.0064923216240854e-46", 0x00000001, kTiny},
      {&kF32, "1.1754942e-38", 0x007FFFFF, kTiny},
      {&kF32, "1.1754943508222875079687365372222456778186655567720875215087517062784172594547271728515625e-38",
       0x00800000, 0},
      {&kF32, "1e70000", 0x7F800000, kHuge},
      {&kF32, "-1e-70000", 0x80000000, kTiny},
      {&kF32, "1e2147483648", 0x7F800000, kHuge},
      {&kF32, "0e99999999999", 0x00000000, 0},
      {&kF32, "0.0000000000000000000000000000000000000000000000000001e52", 0x3F800000, 0},
      {&kF32, "16777217", 0x4B800000, kSsInexact},
      {&kF32, "16777219", 0x4B800002, kSsInexact},
      {&kF32, "1.00000005960464477539062500000000000000000000000000001", 0x3F800001, kSsInexact},
      {&kF32, "1.000000059604644775390625", 0x3F800000, kSsInexact},
      {&kF64, "123456789012345678901234567890123456789012345", 0x491624DB949EB59E, kSsInexact},
      {&kF32, "1e", 0x3F800000, 0},
      {&kF32Flush, "1e-45", 0x00000000, kTiny},
      {&kF32Flush, "1e-40", 0x00000000, kTiny},
      {&kF32Flush, "1.1754944e-38", 0x00800000, kSsInexact},
      {&kF64, "0.1", 0x3FB999999999999A, kSsInexact},
      {&kF64, "1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF, kSsInexact},
      {&kF64, "1.8e308", 0x7FF0000000000000, kHuge},
      {&kF64, "4.9406564584124654e-324", 0x0000000000000001, kTiny},
      {&kF64, "2.4703282292062328e-324", 0x0000000000000001, kTiny},
      {&kF64, "2.4703282292062327e-324", 0x0000000000000000, kTiny},
      {&kF64, "2.2250738585072011e-308", 0x000FFFFFFFFFFFFF, kTiny},
      {&kF64, "9007199254740993", 0x4340000000000000, kSsInexact},
      {&kF64, "1e23", 0x44B52D02C7E14AF6, kSsInexact},
      {&kF64, "1e22", 0x4480F0CF064DD592, 0},
  };
  for (const ParseCase& c : cases) ExpectParses(c);
}

// Case does not matter, and both the bare words and the "0." forms that the printer writes are
// accepted. A sign before a NaN is dropped, so "-NaN" gives the same all-ones pattern as "nan",
// whereas an infinity keeps its sign.
TEST(SsFloatText, NaNAndInfinitySpellings) {
  for (const char* text : {"nan", "NaN", "0.NaN", "-NaN", "NAN", "0.nan"}) {
    SsValue v = SsValue::FromText(kF32, text);
    EXPECT_EQ(Bits32(v), 0x7FFFFFFFu) << text;
    EXPECT_EQ(v.Flags(), 0u) << text;
  }
  for (const char* text : {"-inf", "-0.Infinity", "-INF", "-0.INFINITY"}) EXPECT_EQ(Bits32(SsValue::FromText(kF32, text)), 0xFF800000u) << text;
  EXPECT_EQ(Bits32(SsValue::FromText(kF32, "inf")), 0x7F800000u);
  EXPECT_EQ(Bits32(SsValue::FromText(kF32, "+0.Infinity")), 0x7F800000u);
}

TEST(SsFloatText, HexadecimalLiterals) {
  // 0x1p-150 is half the smallest subnormal, so the tie goes to zero with underflow. 0x1.000001p0
  // is 1 + 2^-24, a tie that goes down to 1, but a single set bit far to the right pushes it up to
  // 0x3F800001, so digits past the precision may not be discarded unseen. The binary exponent is
  // optional: 0x10.8 is 16.5.
  const ParseCase cases[] = {
      {&kF32, "0x1.8p1", 0x40400000, 0},
      {&kF32, "0x.8", 0x3F000000, 0},
      {&kF32, "0x", 0x00000000, 0},
      {&kF32, "-0x0", 0x80000000, 0},
      {&kF32, "0X1P-149", 0x00000001, 0},
      {&kF32, "0x1p-150", 0x00000000, kSsUnderflow | kSsInexact},
      {&kF32, "0x1.000001p0", 0x3F800000, kSsInexact},
      {&kF32, "0x1.0000010000000000000000000000000000000001p0", 0x3F800001, kSsInexact},
      {&kF32, "0x1.fffffep127", 0x7F7FFFFF, 0},
      {&kF32, "0x1p128", 0x7F800000, kSsOverflow | kSsInexact},
      {&kF32, "0x0.0001p16", 0x3F800000, 0},
      {&kF32, "0x10.8", 0x41840000, 0},
      {&kF32, "0x1p99999999999", 0x7F800000, kSsOverflow | kSsInexact},
      {&kF32, "0xABCDEFabcdef", 0x572BCDF0, kSsInexact},
      {&kF64, "0x1.fffffffffffffp1023", 0x7FEFFFFFFFFFFFFF, 0},
      {&kF64, "0x0.0000000000001p-1022", 0x0000000000000001, 0},
  };
  for (const ParseCase& c : cases) ExpectParses(c);
}

// At most 9 significant digits are printed for a float and 17 for a double, which is enough to
// tell neighbouring values apart. Trailing zeros go, but one digit stays after the point. The
// choice of exponent form depends on the digits as well as the size: 1000 prints as 1000.0 and
// 1234 as 1.234E+3. A NaN loses its sign and payload, so its bits do not survive printing.
TEST(SsFloatText, ShortDecimalForm) {
  struct Case {
    const SsFloatType* type;
    uint64_t bits;
    const char* text;
  } cases[] = {
      {&kF32, 0x3F000000, "0.5"},
      {&kF32, 0x3F800000, "1.0"},
      {&kF32, 0x42C80000, "100.0"},
      {&kF32, 0x449A4000, "1.234E+3"},
      {&kF32, 0xC0000000, "-2.0"},
      {&kF32, 0x00000000, "0.0"},
      {&kF32, 0x80000000, "-0.0"},
      {&kF32, 0x3A83126F, "1.00000005E-3"},
      {&kF32, 0x3F2AAAAB, "6.66666687E-1"},
      {&kF32, 0x7FC00000, "0.NaN"},
      {&kF32, 0xFFC00000, "0.NaN"},
      {&kF32, 0xFF800000, "-0.Infinity"},
      {&kF32, 0x7F800000, "0.Infinity"},
      {&kF32, 0x3E800000, "0.25"},
      {&kF32, 0x3A800000, "9.765625E-4"},
      {&kF32, 0x3C23D70A, "9.99999978E-3"},
      {&kF32, 0x41480000, "12.5"},
      {&kF32, 0x447A0000, "1000.0"},
      {&kF32, 0x461C4000, "1.0E+4"},
      {&kF32, 0x3DCCCCCD, "1.00000001E-1"},
      {&kF32, 0x3D800000, "0.0625"},
      {&kF32, 0x3B800000, "3.90625E-3"},
      {&kF32, 0x3C000000, "7.8125E-3"},
      {&kF32, 0x7F7FFFFF, "3.40282347E+38"},
      {&kF32, 0x00000001, "1.40129846E-45"},
      {&kF32, 0x4B189680, "1.0E+7"},
      {&kF32, 0x4CBEBC20, "1.0E+8"},
      {&kF32, 0x4B7FFFFF, "1.6777215E+7"},
      {&kF64, 0x3FB999999999999A, "1.0000000000000001E-1"},
      {&kF64, 0x7FEFFFFFFFFFFFFF, "1.7976931348623157E+308"},
      {&kF64, 0x0000000000000001, "4.9406564584124654E-324"},
      {&kF64, 0x3FF0000000000000, "1.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(FromBits(*c.type, c.bits)), c.text) << std::hex << c.bits;
}

// Every boundary value printed in the short form reads back to the same bits.
TEST(SsFloatText, BoundaryValuesRoundTrip) {
  // Many entries sit beside a power of two, where the spacing of floats changes: below 0x3F800000
  // it is 2^-24 and above it 2^-23. Too few digits, or a wrong tie, would show there first.
  const uint32_t floats[] = {
      0x00000001, 0x00000002, 0x00000003, 0x007FFFFF, 0x00800000, 0x00800001, 0x00FFFFFF, 0x01000000,
      0x3F7FFFFF, 0x3F800000, 0x3F800001, 0x3FFFFFFF, 0x40000000, 0x4B7FFFFF, 0x4B800000, 0x4B800001,
      0x7F000000, 0x7F7FFFFE, 0x7F7FFFFF, 0x3DCCCCCD, 0x3EAAAAAB, 0x3A83126F, 0x5F5E1000, 0x501502F9,
      0x2F7FFFFF, 0x0A000000, 0x7E967699, 0x3F7FFFFE};
  for (uint32_t bits : floats)
    for (uint32_t sign : {0u, 0x80000000u}) {
      SsValue v = FromBits(kF32, bits | sign);
      // The temporary string made by Text lives until the end of this full expression, so the
      // pointer is valid for the whole FromText call.
      SsValue back = SsValue::FromText(kF32, Text(v).c_str());
      EXPECT_EQ(Bits32(back), bits | sign) << Text(v);
    }
  // 0x433FFFFFFFFFFFFF is 2^53 - 1 and 0x4340000000000001 is 2^53 + 2, on either side of the point
  // where doubles stop holding every integer.
  const uint64_t doubles[] = {0x0000000000000001, 0x000FFFFFFFFFFFFF, 0x0010000000000000, 0x3FEFFFFFFFFFFFFF,
                              0x3FF0000000000001, 0x433FFFFFFFFFFFFF, 0x4340000000000001, 0x7FEFFFFFFFFFFFFF,
                              0x3FB999999999999A, 0x44B52D02C7E14AF6, 0x0000000000000002, 0x7FE0000000000000};
  for (uint64_t bits : doubles) {
    SsValue v = FromBits(kF64, bits);
    EXPECT_EQ(Bits64(SsValue::FromText(kF64, Text(v).c_str())), bits) << Text(v);
  }
  // Every power of two of the float format.
  for (int e = -149; e <= 127; ++e) {
    // Hexadecimal text gives each power exactly, from the smallest subnormal at -149 to the top
    // exponent 127, so any rounding in the comparison comes from the decimal form.
    SsValue v = SsValue::FromText(kF32, ("0x1p" + std::to_string(e)).c_str());
    EXPECT_EQ(Bits32(SsValue::FromText(kF32, Text(v).c_str())), Bits32(v)) << e;
  }
}

TEST(SsFloatText, PrefixAndBufferLimits) {
  char buffer[30];
  FromFloat(1234.0f).ToString(buffer, sizeof buffer, "d", true);
  EXPECT_STREQ(buffer, "1.234E+3");
  // The "x" format shows the encoding, not a hexadecimal literal of the value. Reading this text
  // back would give 1065353216, not 1. The last argument adds the 0x here and leaves the decimal
  // form above unchanged.
  FromFloat(1.0f).ToString(buffer, sizeof buffer, "x", true);
  EXPECT_STREQ(buffer, "0x3f800000");
}

}  // namespace
