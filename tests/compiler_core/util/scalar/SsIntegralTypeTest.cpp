// Integer arithmetic of the target: wrap-around with the overflow flag, truncating division,
// shifts, text and byte conversions, and the limits of every width.
#include "ScalarTestSupport.h"

using namespace scalar_test;

namespace {

// The numbers are passed to ApplyBinary as they are, so changing one here would select another
// operation there.
enum Op { kAdd = 0, kSub = 1, kMul = 2, kDiv = 3, kRem = 4, kShl = 5, kShr = 6, kAnd = 7, kOr = 8, kXor = 9 };

// Both operands are 32-bit for every type and are turned into values of that type by the test. The
// result is text because it can be wider, as the kS64 product is.
struct BinaryCase {
  const SsIntegralType* type;
  int32_t a;
  Op op;
  int32_t b;
  const char* result;
  uint32_t flags;
};

TEST(SsIntegralType, BinaryOperationsWrapAndFlag) {
  // Overflow means that the true result does not fit: 100 * -2 is -200, which wraps to 56, while
  // -64 * 2 is exactly -128 and raises nothing. Dividing the minimum by -1 returns the minimum
  // without a flag. Division or remainder by zero returns the left operand and sets its own flag.
  // The remainder takes the sign of the left operand. Shift counts are not reduced to the width,
  // so 1 << 200 is 0 with overflow, and a signed right shift fills with the sign.
  const BinaryCase cases[] = {
      {&kS8, 127, kAdd, 1, "-128", kSsOverflow},
      {&kS8, -128, kSub, 1, "127", kSsOverflow},
      {&kS8, -128, kDiv, -1, "-128", 0},
      {&kS8, -7, kDiv, 2, "-3", 0},
      {&kS8, -7, kRem, 2, "-1", 0},
      {&kS8, 7, kRem, -2, "1", 0},
      {&kS8, 100, kMul, -2, "56", kSsOverflow},
      {&kS8, -64, kMul, 2, "-128", 0},
      {&kS8, 5, kDiv, 0, "5", kSsDivisionByZero},
      {&kS8, -5, kRem, 0, "-5", kSsDivisionByZero},
      {&kU8, 0, kSub, 1, "255", kSsOverflow},
      {&kU8, 200, kMul, 2, "144", kSsOverflow},
      {&kU8, 1, kShl, 8, "0", kSsOverflow},
      {&kU8, 1, kShl, 7, "128", 0},
      {&kU8, 255, kShr, 9, "0", 0},
      {&kU8, 0xF0, kAnd, 0x3C, "48", 0},
      {&kU8, 0xF0, kOr, 0x0F, "255", 0},
      {&kU8, 0xFF, kXor, 0x0F, "240", 0},
      {&kS16, -1, kShr, 20, "-1", 0},
      {&kS16, -32768, kShr, 15, "-1", 0},
      {&kS16, -32768, kShl, 1, "0", kSsOverflow},
      {&kS16, -16384, kShl, 1, "-32768", 0},
      {&kS16, 1, kShl, 200, "0", kSsOverflow},
      {&kS16, 0, kShl, 200, "0", 0},
      {&kS32, 0x40000000, kShl, 1, "-2147483648", kSsOverflow},
      {&kS32, -2147483647 - 1, kDiv, -1, "-2147483648", 0},
      {&kU32, 65536, kMul, 65536, "0", kSsOverflow},
      {&kS64, 0x7FFFFFFF, kMul, 0x7FFFFFFF, "4611686014132420609", 0},
      {&kU16, 0xFFFF, kShr, 4, "4095", 0},
  };
  for (const BinaryCase& c : cases) {
    SsValue v = Int(*c.type, c.a);
    // Int can set the overflow flag itself, as it does for -1 in a kU16, so the left operand
    // starts without flags and c.flags describes the operation alone.
    v.ClearFlags();
    v.ApplyBinary(c.op, Int(*c.type, c.b));
    EXPECT_EQ(Text(v), c.result) << c.a << " op" << c.op << " " << c.b << " width " << int(c.type->BitWidth());
    EXPECT_EQ(v.Flags(), c.flags) << c.a << " op" << c.op << " " << c.b;
  }
}

TEST(SsIntegralType, WideProductsAndQuotientsAreExact) {
  // 2^64 - 1 squared and divided back, in 128 bits; the product overflows 64 bits.
  SsValue a = SsValue::FromText(kU128, "0xFFFFFFFFFFFFFFFF");
  // The square is 2^128 - 2^65 + 1, which just fits an unsigned 128-bit value, so both halves of
  // the product must be right.
  SsValue square = a.Mul(a);
  EXPECT_EQ(Text(square, "x"), "fffffffffffffffe0000000000000001");
  EXPECT_EQ(square.Flags(), 0u);
  EXPECT_EQ(Text(square.Div(a)), "18446744073709551615");
  EXPECT_TRUE(square.Rem(a).IsZero());
  SsValue wrapped = SsValue::FromText(kU64, "0xFFFFFFFFFFFFFFFF");
  // In 64 bits the same square keeps its low half, which is 1.
  EXPECT_EQ(Text(wrapped.Mul(wrapped), "x"), "1");
  EXPECT_EQ(wrapped.Mul(wrapped).Flags(), kSsOverflow);
  // A product beyond 128 bits overflows even when its low bits happen to look valid.
  SsValue top = SsValue::FromText(kS128, "0x4000000000000000000000000000000");
  SsValue big = top.Shl(Int(kS128, 4));
  EXPECT_EQ(big.Mul(big).Flags(), kSsOverflow);
  EXPECT_TRUE(big.Mul(big).IsZero());
  SsValue minimum = SsValue::Zero(kS128);
  minimum.SetMin();
  EXPECT_EQ(Text(minimum), "-170141183460469231731687303715884105728");
  EXPECT_EQ(Text(minimum.Div(Int(kS128, -1))), "-170141183460469231731687303715884105728");
  // The quotient is cut off toward zero and the remainder keeps the sign of the dividend, so
  // quotient * 10 - 8 gives the minimum back.
  EXPECT_EQ(Text(minimum.Div(Int(kS128, 10))), "-17014118346046923173168730371588410572");
  EXPECT_EQ(Text(minimum.Rem(Int(kS128, 10))), "-8");
}

TEST(SsIntegralType, UnaryOperations) {
  SsValue minimum = Int(kS8, -128);
  EXPECT_EQ(Text(minimum.Negate()), "-128");
  // +128 does not exist in 8 signed bits, so the value stays the same and the flag reports it. For
  // an unsigned 5 the result is 256 - 5 = 251, flagged as well.
  EXPECT_EQ(minimum.Negate().Flags(), kSsOverflow);
  EXPECT_EQ(Text(Int(kU8, 5).Negate()), "251");
  EXPECT_EQ(Int(kU8, 5).Negate().Flags(), kSsOverflow);
  EXPECT_EQ(Text(Int(kS8, -5).Abs()), "5");
  EXPECT_EQ(Text(Int(kU8, 5).Complement()), "250");
  EXPECT_EQ(Text(Int(kS8, 5).Complement()), "-6");
  // The argument is the number of low bits that count; the top one of them is copied upward. 0x80
  // becomes 0xFF80, which reads as -128 in kS16 and as 65408 in kU16.
  EXPECT_EQ(Text(Int(kS16, 0x80).SignExtended(8)), "-128");
  EXPECT_EQ(Text(Int(kS16, 0x7F).SignExtended(8)), "127");
  EXPECT_EQ(Text(Int(kU16, 0x80).SignExtended(8)), "65408");
  // Floor and roof of an integer do nothing.
  EXPECT_EQ(Text(Int(kS8, -3).Floor()), "-3");
}

TEST(SsIntegralType, FromTextBasesSignsAndStops) {
  // The prefix picks the base: 0x or 0X, a lower-case 0b, or a leading 0 for octal. Reading stops
  // at the first character that is no digit of the base, so "12ab" is 12, "089" is 0 and "0B101"
  // is 0. A plus sign is not accepted here, although the floating parser takes one. The kU8 rows
  // with 49 digits are 2^160 and 2^160 + 1, whose low bits are 0 and 1.
  struct Case {
    const SsIntegralType* type;
    const char* text;
    const char* value;
    uint32_t flags;
  } cases[] = {
      {&kS8, "0x1F", "31", 0},    {&kS8, "017", "15", 0},       {&kS8, "0b101", "5", 0},
      {&kS8, "0B101", "0", 0},    {&kS8, "12ab", "12", 0},      {&kU8, "-5", "251", kSsOverflow},
      {&kU8, "300", "44", kSsOverflow}, {&kS8, "-128", "-128", 0}, {&kS8, "128", "-128", kSsOverflow},
      {&kS8, "0", "0", 0},        {&kS8, "", "0", 0},           {&kS8, "+5", "0", 0},
      {&kS16, "0XfFfF", "-1", kSsOverflow}, {&kS16, "089", "0", 0},
      {&kU128, "340282366920938463463374607431768211455", "340282366920938463463374607431768211455", 0},
      // Beyond 128 bits the low bits still wrap correctly, and the flag is set.
      {&kU128, "340282366920938463463374607431768211456", "0", kSsOverflow},
      {&kU8, "1461501637330902918203684832716283019655932542976", "0", kSsOverflow},
      {&kU8, "1461501637330902918203684832716283019655932542977", "1", kSsOverflow},
  };
  for (const Case& c : cases) {
    SsValue v = SsValue::FromText(*c.type, c.text);
    EXPECT_EQ(Text(v), c.value) << c.text;
    EXPECT_EQ(v.Flags(), c.flags) << c.text;
  }
}

TEST(SsIntegralType, FromIntAndFromU64Truncate) {
  EXPECT_EQ(Text(Int(kS32, -1)), "-1");
  EXPECT_EQ(Int(kS32, -1).Flags(), 0u);
  EXPECT_EQ(Text(Int(kU16, -1)), "65535");
  EXPECT_EQ(Int(kU16, -1).Flags(), kSsOverflow);
  // The 32-bit pattern of -1 is extended with zeros in kU64, not with the sign, so it does not
  // become the maximum.
  EXPECT_EQ(Text(Int(kU64, -1)), "4294967295");
  EXPECT_EQ(Int(kU64, -1).Flags(), 0u);
  EXPECT_EQ(Text(SsValue::FromU64(kU64, ~uint64_t{0})), "18446744073709551615");
  // All ones is above the largest kS64 value, so the flag is set although no bit is lost.
  EXPECT_EQ(SsValue::FromU64(kS64, ~uint64_t{0}).Flags(), kSsOverflow);
}

TEST(SsIntegralType, ToStringFormatsAndLimits) {
  EXPECT_EQ(Text(Int(kU32, 0)), "0");
  // Formats other than decimal print the two's complement pattern at the width of the type,
  // without a sign: -1 has eight hexadecimal digits in kS32 and the octal form 377 in kS8.
  EXPECT_EQ(Text(Int(kS32, -1), "x"), "ffffffff");
  EXPECT_EQ(Text(Int(kS32, -1), "X"), "FFFFFFFF");
  EXPECT_EQ(Text(Int(kS32, -1), "D"), "-1");
  EXPECT_EQ(Text(Int(kS8, -1), "b"), "11111111");
  EXPECT_EQ(Text(Int(kS8, -1), "o"), "377");
  EXPECT_EQ(Text(Int(kU16, 0xABC), "x"), "abc");
  SsValue all = SsValue::Zero(kU128);
  all.SetMax();
  char small[30];
  all.ToString(small, sizeof small, "b", false);
  EXPECT_STREQ(small, "Error");
  // 128 binary digits and the terminator take 129 characters, and ToString accepts a buffer of
  // 130.
  char exact[130];
  all.ToString(exact, sizeof exact, "b", false);
  EXPECT_EQ(std::string(exact), std::string(128, '1'));
  // At 129 bytes the answer is already "Error", so callers have to leave one byte to spare beyond
  // the terminator.
  char tooShort[129];
  all.ToString(tooShort, sizeof tooShort, "b", false);
  EXPECT_STREQ(tooShort, "Error");
}

TEST(SsIntegralType, TargetBytesMostSignificantFirst) {
  uint8_t bytes[2] = {};
  Int(kU16, 0x1234).ToTargetBytes(bytes);
  EXPECT_EQ(bytes[0], 0x12);
  EXPECT_EQ(bytes[1], 0x34);
  // Widths that are no multiple of 8 occupy whole bytes, rounded up, and the value sits in the low
  // bits.
  const SsIntegralType u12(12, false), bit(1, false), s12(12, true);
  EXPECT_EQ(u12.ByteWidth(), 2u);
  EXPECT_EQ(bit.ByteWidth(), 1u);
  SsValue v = SsValue::Zero(u12);
  uint8_t in[2] = {0x0A, 0xBC};
  v.AssignTargetBytes(in);
  EXPECT_EQ(Text(v, "x"), "abc");
  EXPECT_EQ(v.Flags(), 0u);
  // The upper four bits lie outside the 12-bit type. They are dropped, which gives the same value
  // as before but sets the overflow flag.
  uint8_t wide[2] = {0xFA, 0xBC};
  v.AssignTargetBytes(wide);
  EXPECT_EQ(Text(v, "x"), "abc");
  EXPECT_EQ(v.Flags(), kSsOverflow);
  SsValue negative = SsValue::Zero(s12);
  // 0x800 has only bit 11 set, the sign bit of a 12-bit type, so the value is -2048.
  uint8_t pattern[2] = {0x08, 0x00};
  negative.AssignTargetBytes(pattern);
  EXPECT_EQ(Text(negative), "-2048");
  uint8_t w32[4];
  Int(kS32, -2).ToTargetBytes(w32);
  EXPECT_EQ(w32[0], 0xFF);
  EXPECT_EQ(w32[3], 0xFE);
  EXPECT_EQ(Int(kS32, -2).ToValue(0), 0xFFFFFFFEu);
}

TEST(SsIntegralType, LimitsAndSteps) {
  for (const SsIntegralType* type : {&kS8, &kU8, &kS16, &kU16, &kS32, &kU32, &kS64, &kU64, &kS128, &kU128}) {
    SsValue max = SsValue::Zero(*type), min = SsValue::Zero(*type);
    max.SetMax();
    min.SetMin();
    EXPECT_TRUE(min < max);
    // A copy is stepped so that max stays available for the comparison with previous. Integers
    // wrap from one limit to the other and set the flag, unlike floats, where infinity stays put.
    SsValue next = max;
    next.Increment();
    EXPECT_TRUE(next == min) << int(type->BitWidth());
    EXPECT_EQ(next.Flags(), kSsOverflow);
    SsValue previous = min;
    previous.Decrement();
    EXPECT_TRUE(previous == max);
    EXPECT_EQ(previous.Flags(), kSsOverflow);
  }
  SsValue max = SsValue::Zero(kS64);
  max.SetMax();
  EXPECT_EQ(Text(max), "9223372036854775807");
  const SsIntegralType boolean(1, false);
  SsValue one = SsValue::Zero(boolean);
  one.SetMax();
  EXPECT_EQ(Text(one), "1");
}

TEST(SsIntegralType, ComparisonsFollowSignedness) {
  // Int(kS8, -1) and Int(kU8, 255) have the same pattern 0xFF; only the signedness of the type
  // decides on which side of zero they fall.
  EXPECT_TRUE(Int(kS8, -1) < Int(kS8, 0));
  EXPECT_FALSE(Int(kU8, 255) < Int(kU8, 0));
  EXPECT_TRUE(Int(kU8, 0) < Int(kU8, 255));
  SsValue min = SsValue::Zero(kS128), max = SsValue::Zero(kS128);
  min.SetMin();
  max.SetMax();
  // The two limits differ in the top bit, so an unsigned comparison of the 128 bits would turn
  // this order around.
  EXPECT_TRUE(min < max);
  EXPECT_FALSE(max < min);
  EXPECT_TRUE(max >= max);
  EXPECT_TRUE(min <= max);
  EXPECT_TRUE(max > min);
  EXPECT_TRUE(min != max);
  EXPECT_TRUE(Int(kS8, -1).IsNegative());
  EXPECT_FALSE(Int(kU8, 255).IsNegative());
  EXPECT_FALSE(Int(kS8, 0).IsNaN());
  EXPECT_TRUE(Int(kS8, 0).IsNormal());
}

TEST(SsIntegralType, CastsReinterpretThroughBothWidths) {
  // The source type decides how the value is widened, with sign bits for kS8 and zeros for kU8,
  // and the target type then keeps its low bits.
  EXPECT_EQ(Text(SsValue::Convert(Int(kS8, -1), kU16)), "65535");
  EXPECT_EQ(Text(SsValue::Convert(Int(kU8, 255), kS16)), "255");
  EXPECT_EQ(Text(SsValue::Convert(Int(kS16, 0x1FF), kS8)), "-1");
  // 0x1FF loses its ninth bit here, but a conversion between integers raises no overflow, unlike
  // building a value with Int.
  EXPECT_EQ(SsValue::Convert(Int(kS16, 0x1FF), kS8).Flags(), 0u);
  // The value comes from the argument; the 0 in the receiver is not used.
  EXPECT_EQ(Text(Int(kS32, 0).Cast(Int(kS8, -100))), "-100");
}

}  // namespace
