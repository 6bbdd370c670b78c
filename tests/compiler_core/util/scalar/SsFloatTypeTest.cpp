// Floating arithmetic of the target: IEEE special cases and flags, encodings with and without
// subnormals, rounding of the integer part, steps to the neighbouring values, comparisons and
// conversions to and from integers.
#include "ScalarTestSupport.h"

using namespace scalar_test;

namespace {

// The parameter is a float, so integer arguments such as F(1) are converted by the host before the
// value is built, and each literal has float precision from the start.
SsValue F(float f) { return FromFloat(f); }

TEST(SsFloatType, SpecialResultsAndFlags) {
  // Each result is computed while the table is built, so a row holds a finished value together
  // with the flags its operation left on it. PointerDifference serves as the subtraction.
  struct Case {
    const char* what;
    SsValue result;
    uint32_t bits;
    uint32_t flags;
  } cases[] = {
      {"1/0", F(1).Div(F(0)), 0x7F800000, kSsDivisionByZero},
      {"-1/0", F(-1).Div(F(0)), 0xFF800000, kSsDivisionByZero},
      {"0/0", F(0).Div(F(0)), 0x7FFFFFFF, kSsInvalid},
      {"inf-inf", F(INFINITY).PointerDifference(F(INFINITY)), 0x7FFFFFFF, kSsInvalid},
      {"inf*0", F(INFINITY).Mul(F(0)), 0x7FFFFFFF, kSsInvalid},
      {"inf/inf", F(-INFINITY).Div(F(INFINITY)), 0x7FFFFFFF, kSsInvalid},
      {"-0+0", F(-0.0f).Add(F(0.0f)), 0x00000000, 0},
      {"-0+-0", F(-0.0f).Add(F(-0.0f)), 0x80000000, 0},
      {"1-1", F(1).PointerDifference(F(1)), 0x00000000, 0},
      {"inf+1", F(INFINITY).Add(F(1)), 0x7F800000, 0},
      {"1/inf", F(-1).Div(F(INFINITY)), 0x80000000, 0},
      {"max*2", F(3.4028235e38f).Mul(F(2)), 0x7F800000, kSsOverflow | kSsInexact},
      {"max+max", F(3.4028235e38f).Add(F(3.4028235e38f)), 0x7F800000, kSsOverflow | kSsInexact},
      {"min*min", F(1.17549435e-38f).Mul(F(1.17549435e-38f)), 0x00000000, kSsUnderflow | kSsInexact},
      {"min/2", F(1.17549435e-38f).Div(F(2)), 0x00400000, 0},
      {"minsub/2", F(1.4e-45f).Div(F(2)), 0x00000000, kSsUnderflow | kSsInexact},
      {"3*minsub/2", F(4.2e-45f).Div(F(2)), 0x00000002, kSsUnderflow | kSsInexact},
      {"1/3", F(1).Div(F(3)), 0x3EAAAAAB, kSsInexact},
      {"1+2^-24", F(1).Add(F(5.9604645e-08f)), 0x3F800000, kSsInexact},
      {"1+2^-24+2^-47", F(1).Add(F(5.960465e-08f)), 0x3F800001, kSsInexact},
      {"16777217", Int(kF32, 16777217), 0x4B800000, kSsInexact},
      {"1", Int(kF32, 1), 0x3F800000, 0},
  };
  // Bits are compared instead of values because the sign of a zero and the pattern of a NaN are
  // part of the result. Ties show in the subnormal rows: three units halved is 1.5 and goes to the
  // even 2, while one unit halved is 0.5 and goes to 0. Halving the smallest normal number is
  // exact, so it raises no underflow.
  for (const Case& c : cases) {
    EXPECT_EQ(Bits32(c.result), c.bits) << c.what;
    EXPECT_EQ(c.result.Flags(), c.flags) << c.what;
  }
}

TEST(SsFloatType, NaNOperandsPropagateQuietly) {
  // This payload differs from the default NaN 0x7FFFFFFF, so the checks below can tell an operand
  // that was passed on from a NaN that was newly made. Passing it on raises no flag.
  SsValue nan = FromBits(kF32, 0x7FC00001);
  SsValue one = F(1);
  EXPECT_EQ(Bits32(nan.Add(one)), 0x7FC00001u);
  EXPECT_EQ(Bits32(one.Mul(nan)), 0x7FC00001u);
  EXPECT_EQ(one.Mul(nan).Flags(), 0u);
  // The left NaN wins; the right one's flags join the left operand's.
  SsValue flagged = F(1).Div(F(0)).Mul(F(0));
  // 1/0 gives infinity with the division flag, and multiplying that by zero makes a NaN and adds
  // the invalid flag.
  EXPECT_EQ(flagged.Flags(), kSsDivisionByZero | kSsInvalid);
  SsValue inexact = F(1).Div(F(3));
  // The left operand is an ordinary number, yet the flags of the right one are merged in because
  // the right one is a NaN. With an infinity on the right they are not, as
  // FlagsAccumulateThroughOperations checks.
  EXPECT_EQ(inexact.Add(flagged).Flags(), kSsInexact | kSsDivisionByZero | kSsInvalid);
  EXPECT_TRUE(inexact.Add(flagged).IsNaN());
}

TEST(SsFloatType, FlagsAccumulateThroughOperations) {
  // The inexact flag from this division has to survive the two assignments that follow, even
  // though adding infinity is itself exact.
  SsValue v = F(1).Div(F(3));
  v.MulAssign(F(3));
  v.AddAssign(F(1).Div(F(0)));  // the right operand's flags are not read
  EXPECT_EQ(v.Flags(), kSsInexact);
  EXPECT_TRUE(v.IsPlusInfinity());
  v.ClearFlags();
  EXPECT_EQ(v.Flags(), 0u);
}

TEST(SsFloatType, EncodingsAndSubnormals) {
  // Target bytes have the most significant byte first whatever the host order, so the sign and the
  // upper exponent bits of 0x3F800000 land in bytes[0].
  uint8_t bytes[4];
  F(1).ToTargetBytes(bytes);
  EXPECT_EQ(bytes[0], 0x3F);
  EXPECT_EQ(bytes[1], 0x80);
  EXPECT_EQ(bytes[2], 0x00);
  EXPECT_EQ(bytes[3], 0x00);
  SsValue tiny = FromBits(kF32, 0x00000001);
  EXPECT_EQ(Bits32(tiny), 1u);
  // Loading a subnormal pattern is exact in a format that has subnormals, so it raises nothing.
  EXPECT_EQ(tiny.Flags(), 0u);
  EXPECT_FALSE(tiny.IsNormal());
  EXPECT_EQ(Bits32(FromBits(kF32, 0x807FFFFF)), 0x807FFFFFu);
  // Without subnormals a subnormal pattern becomes zero or the smallest normal number.
  SsValue half = FromBits(kF32Flush, 0x00400000);
  // 0x00400000 is half the smallest normal number, a tie that goes to zero.
  EXPECT_EQ(Bits32(half), 0u);
  EXPECT_EQ(half.Flags(), kSsUnderflow | kSsInexact);
  SsValue threeQuarters = FromBits(kF32Flush, 0x00600000);
  EXPECT_EQ(Bits32(threeQuarters), 0x00800000u);
  // Three quarters of the smallest normal number rounds up to it. The result is normal, so it is
  // inexact but no underflow.
  EXPECT_EQ(threeQuarters.Flags(), kSsInexact);
  EXPECT_EQ(Bits32(F(1.17549435e-38f).Div(F(2))), 0x00400000u);
  SsValue flushed = FromBits(kF32Flush, 0x00800000);
  // The divisor is 2.0. The quotient is the same value that kF32 keeps as 0x00400000 just above,
  // but here there is no pattern for it and it becomes zero.
  flushed.DivAssign(FromBits(kF32Flush, 0x40000000));
  EXPECT_EQ(Bits32(flushed), 0u);
  EXPECT_EQ(flushed.Flags(), kSsUnderflow | kSsInexact);
  // NaN patterns keep their payload; the default NaN is all ones.
  EXPECT_EQ(Bits32(FromBits(kF32, 0xFFC00000)), 0xFFC00000u);
  EXPECT_EQ(Bits32(F(0).Div(F(0))), 0x7FFFFFFFu);
  EXPECT_EQ(Bits64(FromDouble(0).Div(FromDouble(0))), 0x7FFFFFFFFFFFFFFFull);
  EXPECT_EQ(Text(F(1), "x"), "3f800000");
  EXPECT_EQ(Text(F(-2), "X", true), "0xC0000000");
}

TEST(SsFloatType, FloorAndRoof) {
  struct Case {
    float in, floor, roof;
  } cases[] = {
      {-0.5f, -1.0f, -0.0f}, {2.5f, 2.0f, 3.0f},   {0.5f, 0.0f, 1.0f},     {-2.5f, -3.0f, -2.0f},
      {7.0f, 7.0f, 7.0f},     {-1.0f, -1.0f, -1.0f}, {1e30f, 1e30f, 1e30f}, {-1.5e-40f, -1.0f, -0.0f},
      {-0.0f, -0.0f, -0.0f},  {-8388607.5f, -8388608.0f, -8388607.0f},
  };
  for (const Case& c : cases) {
    SsValue v = F(c.in);
    // The comparison is on bits because -0.0f == 0.0f would hide a lost sign: the roof of -0.5
    // must be -0.0. At -8388607.5, the largest magnitude that still has a half, the floor carries
    // into the next exponent. 1e30 has no fraction bits left and comes back unchanged.
    EXPECT_EQ(Bits32(v.Floor()), Bits32(F(c.floor))) << c.in;
    EXPECT_EQ(Bits32(v.Roof()), Bits32(F(c.roof))) << c.in;
  }
  EXPECT_TRUE(FromBits(kF32, 0x7FC00000).Floor().IsNaN());
  EXPECT_TRUE(F(-INFINITY).Roof().IsMinusInfinity());
}

TEST(SsFloatType, StepsReachTheNeighbouringValues) {
  struct Case {
    uint32_t in, up, down;
  } cases[] = {
      {0x00000000, 0x00000001, 0x80000001},  // zero to the smallest subnormals
      {0x80000000, 0x00000001, 0x80000001},
      {0x3F800000, 0x3F800001, 0x3F7FFFFF},  // below a power of two the spacing halves
      {0xBF800000, 0xBF7FFFFF, 0xBF800001},
      {0x00800000, 0x00800001, 0x007FFFFF},  // across the subnormal boundary
      {0x007FFFFF, 0x00800000, 0x007FFFFE},
      {0x00000001, 0x00000002, 0x00000000},
      {0x7F7FFFFF, 0x7F800000, 0x7F7FFFFE},
      {0x7F800000, 0x7F800000, 0x7F800000},  // infinities stay
  };
  for (const Case& c : cases) {
    // Two copies are needed because each step changes its value in place. Up means toward plus
    // infinity, so for a negative number the pattern gets smaller: 0xBF800000 goes to 0xBF7FFFFF.
    // Both zeros have the same neighbours.
    SsValue up = FromBits(kF32, c.in), down = FromBits(kF32, c.in);
    up.Increment();
    down.Decrement();
    EXPECT_EQ(Bits32(up), c.up) << std::hex << c.in;
    EXPECT_EQ(Bits32(down), c.down) << std::hex << c.in;
  }
  // With no subnormals in between, a step from zero goes straight to the smallest normal number of
  // either sign.
  SsValue zero = FromBits(kF32Flush, 0);
  zero.Increment();
  EXPECT_EQ(Bits32(zero), 0x00800000u);
  SsValue negativeZero = FromBits(kF32Flush, 0);
  negativeZero.Decrement();
  EXPECT_EQ(Bits32(negativeZero), 0x80800000u);
  SsValue limit = SsValue::Zero(kF32);
  // The limits of a floating type are its infinities, not its largest finite numbers.
  limit.SetMin();
  EXPECT_TRUE(limit.IsMinusInfinity());
  limit.SetMax();
  EXPECT_TRUE(limit.IsPlusInfinity());
}

TEST(SsFloatType, ComparisonsOfZerosAndNaNs) {
  SsValue nan = F(NAN), negativeZero = F(-0.0f), zero = F(0.0f);
  EXPECT_FALSE(nan == nan);
  // A NaN is unequal even to itself, so != is the one operator that holds for it; each of the
  // others has to be false, and none may be derived by negating another.
  EXPECT_TRUE(nan != nan);
  EXPECT_FALSE(nan < F(1));
  EXPECT_FALSE(nan >= F(1));
  EXPECT_FALSE(nan <= nan);
  EXPECT_FALSE(F(1) > nan);
  EXPECT_TRUE(negativeZero == zero);
  EXPECT_FALSE(negativeZero < zero);
  EXPECT_FALSE(negativeZero.IsRepresentationEqual(zero));
  // The representation order is total: it puts -0 before +0 and a positive NaN after 1. It is not
  // the unsigned order of the patterns, because -2 (0xC0000000) must come before -1 (0xBF800000).
  EXPECT_TRUE(negativeZero.IsRepresentationLessThan(zero));
  EXPECT_TRUE(F(-2).IsRepresentationLessThan(F(-1)));
  EXPECT_FALSE(F(-1).IsRepresentationLessThan(F(-2)));
  EXPECT_TRUE(F(1).IsRepresentationLessThan(nan));
  // Ordered values compare as the host does, subnormals and infinities included.
  const float values[] = {-INFINITY, -3e38f, -1.0f, -1e-45f, -0.0f, 1e-45f, 1e-40f, 1.17549435e-38f, 1.0f, 3e38f, INFINITY};
  // All 121 ordered pairs run, including each value with itself. The host has to honour subnormals
  // here: if it flushed them, 1e-45f would equal -0.0f and the expected side would change.
  for (float a : values)
    for (float b : values) {
      EXPECT_EQ(F(a) < F(b), a < b) << a << " < " << b;
      EXPECT_EQ(F(a) <= F(b), a <= b) << a << " <= " << b;
      EXPECT_EQ(F(a) > F(b), a > b) << a << " > " << b;
      EXPECT_EQ(F(a) == F(b), a == b) << a << " == " << b;
    }
}

TEST(SsFloatType, ConversionToIntegers) {
  struct Case {
    float in;
    const SsIntegralType* type;
    const char* value;
    uint32_t flags;
  } cases[] = {
      {2147483648.0f, &kS32, "0", kSsInvalid},
      {-2147483648.0f, &kS32, "-2147483648", 0},
      {-0.7f, &kS32, "0", 0},
      {3.99f, &kS32, "3", 0},
      {-3.99f, &kS32, "-3", 0},
      {-1.5f, &kU32, "0", kSsInvalid},
      {-0.5f, &kU32, "0", 0},
      {4294967040.0f, &kU32, "4294967040", 0},
      {4294967296.0f, &kU32, "0", kSsInvalid},
      {128.0f, &kS8, "0", kSsInvalid},
      {-128.0f, &kS8, "-128", 0},
      {255.9f, &kU8, "255", 0},
      {INFINITY, &kS64, "0", kSsInvalid},
      {NAN, &kS64, "0", kSsInvalid},
      {1e-40f, &kS64, "0", 0},
      {-9.2233720e18f, &kS64, "-9223372036854775808", 0},
      {1.7014118e38f, &kU128, "170141183460469231731687303715884105728", 0},
  };
  // The fraction is cut off first and the range is checked afterwards, so -0.5 fits kU32 as 0 and
  // 255.9 fits kU8, but -1.5 becomes -1 and fails. A failure gives 0 with the invalid flag,
  // neither wrapped nor clamped. Losing a fraction raises nothing.
  for (const Case& c : cases) {
    SsValue v = SsValue::Convert(F(c.in), *c.type);
    EXPECT_EQ(Text(v), c.value) << c.in;
    EXPECT_EQ(v.Flags(), c.flags) << c.in;
  }
}

TEST(SsFloatType, ConversionFromIntegersAndBetweenWidths) {
  // 2^64 - 1 needs 64 bits of precision and a double has 53, so it rounds up to 2^64.
  EXPECT_EQ(ToDouble(SsValue::Convert(SsValue::FromU64(kU64, ~uint64_t{0}), kF64)), 18446744073709551616.0);
  EXPECT_EQ(ToDouble(SsValue::Convert(SsValue::FromU64(kS64, uint64_t{1} << 63), kF64)), -9223372036854775808.0);
  EXPECT_EQ(ToFloat(SsValue::Convert(Int(kS8, -1), kF32)), -1.0f);
  EXPECT_EQ(ToFloat(SsValue::Convert(Int(kU8, 255), kF32)), 255.0f);
  EXPECT_EQ(ToFloat(SsValue::Convert(Int(kS16, -32768), kF32)), -32768.0f);
  // A floating type reads the 64 bits as a signed number, so all ones is -1 and not 2^64.
  EXPECT_EQ(ToDouble(SsValue::FromU64(kF64, ~uint64_t{0})), -1.0);
  EXPECT_EQ(ToFloat(SsValue::FromU64(kF32, uint64_t{1} << 40)), 1099511627776.0f);
  EXPECT_EQ(ToFloat(SsValue::Zero(kF32)), 0.0f);
  EXPECT_TRUE(SsValue::Zero(kF32).IsZero());
  SsValue u = SsValue::Zero(kF32);
  // FromU32 writes straight into the data of the value, hence the cast; u itself is not declared
  // const. The argument counts as unsigned, and 4294967295 rounds up to 2^32.
  kF32.FromU32(const_cast<SsValueData&>(u.Data()), 0xFFFFFFFFu);
  EXPECT_EQ(ToFloat(u), 4294967296.0f);
  // Narrowing rounds once; widening is exact; a NaN stays a NaN even when its payload is lost.
  SsValue narrowed = SsValue::Convert(FromBits(kF64, 0x3FF0000010000001ull), kF32);
  // The double is 1 + 2^-24 + 2^-52, just above a tie. Its last bit has to count, or the result
  // would be 1.
  EXPECT_EQ(Bits32(narrowed), 0x3F800001u);
  EXPECT_EQ(narrowed.Flags(), kSsInexact);
  // Without that last bit it is an exact tie and goes to the even neighbour, 1.
  SsValue halfway = SsValue::Convert(FromBits(kF64, 0x3FF0000010000000ull), kF32);
  EXPECT_EQ(Bits32(halfway), 0x3F800000u);
  SsValue toSubnormal = SsValue::Convert(FromDouble(1e-40), kF32);
  EXPECT_EQ(ToFloat(toSubnormal), 1e-40f);
  EXPECT_EQ(toSubnormal.Flags(), kSsUnderflow | kSsInexact);
  EXPECT_EQ(ToDouble(SsValue::Convert(FromBits(kF32, 1), kF64)), 1.401298464324817e-45);
  EXPECT_TRUE(SsValue::Convert(FromDouble(1e300), kF32).IsPlusInfinity());
  EXPECT_EQ(SsValue::Convert(FromDouble(1e300), kF32).Flags(), kSsOverflow | kSsInexact);
  // The only payload bit is among the 29 that narrowing drops. A fraction of zero would encode
  // infinity, so the checks demand a non-zero one.
  SsValue lowPayload = SsValue::Convert(FromBits(kF64, 0x7FF0000000000001ull), kF32);
  EXPECT_TRUE(lowPayload.IsNaN());
  EXPECT_EQ(Bits32(lowPayload) & 0x7F800000u, 0x7F800000u);
  EXPECT_NE(Bits32(lowPayload) & 0x007FFFFFu, 0u);
}

TEST(SsFloatType, DirectedRoundingModes) {
  // The three types share one layout and differ only in the rounding mode.
  const SsFloatType towardZero(32, 8, true, SsFloatType::kTowardZero);
  const SsFloatType towardPlus(32, 8, true, SsFloatType::kTowardPlus);
  const SsFloatType towardMinus(32, 8, true, SsFloatType::kTowardMinus);
  struct Case {
    const SsFloatType* type;
    int32_t a, b;
    uint32_t quotient;
  } cases[] = {
      {&towardZero, 1, 3, 0x3EAAAAAA}, {&towardPlus, 1, 3, 0x3EAAAAAB}, {&towardMinus, 1, 3, 0x3EAAAAAA},
      {&towardZero, -1, 3, 0xBEAAAAAA}, {&towardPlus, -1, 3, 0xBEAAAAAA}, {&towardMinus, -1, 3, 0xBEAAAAAB},
      {&towardPlus, 2, 3, 0x3F2AAAAB},   {&kF32, 2, 3, 0x3F2AAAAB},       {&towardZero, 2, 3, 0x3F2AAAAA},
  };
  // One third lies between 0x3EAAAAAA and 0x3EAAAAAB. For -1/3 the plus and minus modes swap
  // magnitudes, while rounding toward zero takes the smaller one for both signs.
  for (const Case& c : cases)
    EXPECT_EQ(Bits32(Int(*c.type, c.a).Div(Int(*c.type, c.b))), c.quotient) << c.a << "/" << c.b;
  // Overflow saturates at the largest finite number when rounding points away from infinity.
  SsValue max = FromBits(towardZero, 0x7F7FFFFF);
  SsValue doubled = max.Add(max);
  EXPECT_EQ(Bits32(doubled), 0x7F7FFFFFu);
  EXPECT_EQ(doubled.Flags(), kSsOverflow | kSsInexact);
  EXPECT_TRUE(doubled == max);
  EXPECT_TRUE(FromBits(towardPlus, 0x7F7FFFFF).Add(FromBits(towardPlus, 0x7F7FFFFF)).IsPlusInfinity());
  // A quarter of the smallest subnormal is still above zero, so rounding toward plus must not
  // return zero.
  EXPECT_EQ(Bits32(FromBits(towardPlus, 0x00000001).Div(Int(towardPlus, 4))), 0x00000001u);
  // An exact zero from a subtraction is negative when rounding toward minus infinity; the other
  // modes give +0.
  EXPECT_EQ(Bits32(FromBits(towardMinus, 0x3F800000).PointerDifference(FromBits(towardMinus, 0x3F800000))), 0x80000000u);
  // A tiny subtrahend that falls off entirely still moves a result rounded toward zero.
  SsValue one = FromBits(towardZero, 0x3F800000);
  // The exact difference lies between 0x3F7FFFFF and 0x3F800000. Rounding to nearest would return
  // 1.
  EXPECT_EQ(Bits32(one.PointerDifference(FromBits(towardZero, 0x00000001))), 0x3F7FFFFFu);
}

}  // namespace
