// The value record: flag rules, the prefix of printed values, exact signed 64-bit assignment
// and the binary operation codes.
#include "ScalarTestSupport.h"

using namespace scalar_test;

namespace {

TEST(SsValue, ZeroOfEveryTypeIsCleared) {
  const SsPlainPointerType pointer(16, false, kS16);
  for (const SsAbstractType* type : std::initializer_list<const SsAbstractType*>{&kS8, &kU128, &kF32, &kF64Flush, &pointer}) {
    SsValue zero = SsValue::Zero(*type);
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(zero.Flags(), 0u);
  }
}

TEST(SsValue, FlagsOnlyAccumulateInTheLowByte) {
  SsValue v = Int(kS8, 127);
  v.AddAssign(Int(kS8, 1));
  v.DivAssign(Int(kS8, 0));
  EXPECT_EQ(v.Flags(), kSsOverflow | kSsDivisionByZero);
  // Results built from a copy of the left operand keep its flags.
  EXPECT_EQ(v.Add(Int(kS8, 1)).Flags(), kSsOverflow | kSsDivisionByZero);
  EXPECT_EQ(Int(kS8, 1).Add(v).Flags(), 0u);
  v.SetFlags(0x1F00 | kSsInexact);
  EXPECT_EQ(v.Flags(), kSsOverflow | kSsDivisionByZero | kSsInexact);
  // In-place assignments keep the flags, constructors start clean.
  v.AssignInt(3);
  EXPECT_EQ(v.Flags(), kSsOverflow | kSsDivisionByZero | kSsInexact);
  v.AssignS64(3);
  EXPECT_EQ(v.Flags(), 0u);
  EXPECT_EQ(SsValue::Convert(Int(kS16, 300), kS8).Flags(), 0u);
}

TEST(SsValue, PrefixedText) {
  SsValue v = Int(kU8, 255);
  EXPECT_EQ(Text(v, "x", true), "0xff");
  EXPECT_EQ(Text(v, "X", true), "0xFF");
  EXPECT_EQ(Text(v, "d", true), "255");
  EXPECT_EQ(Text(v, "o", true), "0377");
  EXPECT_EQ(Text(v, "b", true), "0b11111111");
  const SsPlainPointerType pointer(8, false, kS8);
  EXPECT_EQ(Text(SsValue::FromU64(pointer, 255), "d", true), "0xFF");
  // Digits that leave no room for the prefix stay without it.
  SsValue all = SsValue::Zero(kU32);
  all.SetMax();
  char buffer[34];
  all.ToString(buffer, sizeof buffer, "b", true);
  EXPECT_EQ(std::string(buffer), std::string(32, '1'));
  char roomy[35];
  all.ToString(roomy, sizeof roomy, "b", true);
  EXPECT_EQ(std::string(roomy), "0b" + std::string(32, '1'));
  char decimal[30];
  EXPECT_STREQ(Int(kS32, -42).ToDecimalString(decimal, sizeof decimal), "-42");
}

TEST(SsValue, AssignS64IsExactForEveryWidth) {
  SsValue v = SsValue::Zero(kS128);
  v.AssignS64(-1);
  EXPECT_EQ(Text(v, "x"), std::string(32, 'f'));
  EXPECT_EQ(v.Flags(), 0u);
  v.AssignS64(INT64_MIN);
  EXPECT_EQ(Text(v), "-9223372036854775808");
  SsValue narrow = SsValue::Zero(kU8);
  narrow.AssignS64(-1);
  EXPECT_EQ(Text(narrow), "255");
  EXPECT_EQ(narrow.Flags(), kSsOverflow);
  SsValue s64 = SsValue::Zero(kS64);
  s64.AssignS64(INT64_MIN);
  EXPECT_EQ(Text(s64), "-9223372036854775808");
  EXPECT_EQ(s64.Flags(), 0u);
  s64.AssignS64(INT64_MAX);
  EXPECT_EQ(Text(s64), "9223372036854775807");
  SsValue f = SsValue::Zero(kF64);
  f.AssignS64(-3);
  EXPECT_EQ(ToDouble(f), -3.0);
}

TEST(SsValue, ApplyBinaryCodes) {
  const char* expected[] = {"14", "10", "24", "6", "0", "48", "3", "0", "14", "14", "2"};
  for (int code = 0; code <= 10; ++code) {
    SsValue v = Int(kS32, 12);
    v.ApplyBinary(code, Int(kS32, 2));
    EXPECT_EQ(Text(v), expected[code]) << code;
  }
  SsValue f = FromFloat(1.5f);
  f.ApplyBinary(10, Int(kS32, -7));
  EXPECT_EQ(ToFloat(f), -7.0f);
}

}  // namespace
