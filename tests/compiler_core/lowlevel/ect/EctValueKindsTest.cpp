// What constants answer about their value, and the widths operator nodes know of their
// results, each against values worked out by hand.
#include "compiler_core/lowlevel/ect/EctNamedKinds.h"
#include "tests/compiler_core/lowlevel/ect/EctValueTesting.h"

namespace {

// Checks constants and operator nodes against tables of expected answers. The constant tests cover
// bit patterns, conversion to 32 bits, extraction of low bits, ranges and resizing. The width
// tests build operands of a known unsigned or signed width, combine them with an operator and
// compare the bounds of the result. Constants are held as 64-bit patterns without a size, so
// whether a value is negative depends on the question asked.
constexpr uint64_t kAllOnes = ~uint64_t(0);

TEST(EctConstantTest, MaskWidthsAndPowersOfTwo) {
  struct Case {
    uint64_t value;
    int lowMaskWidth;
    int log2;
    int unsignedWidth;
  };
  // The value 6 is binary 110: no run of ones from bit 0, no power of two, and 3 bits wide. The
  // value 1 is both a mask of width 1 and the power 0. Zero is neither, and its width is 0.
  for (const Case& c : std::initializer_list<Case>{{0, -1, -1, 0},
                                                  {1, 1, 0, 1},
                                                  {2, -1, 1, 2},
                                                  {6, -1, -1, 3},
                                                  {0xFF, 8, -1, 8},
                                                  {0x8000000000000000, -1, 63, 64},
                                                  {0x7FFFFFFFFFFFFFFF, 63, -1, 63},
                                                  {kAllOnes, 64, -1, 64}}) {
    Ref constant = Constant(c.value);
    SCOPED_TRACE(constant.Text());
    EXPECT_EQ(constant.LowMaskWidth(), c.lowMaskWidth);
    EXPECT_EQ(constant.LowMaskWidth(), c.lowMaskWidth);  // from the cache
    EXPECT_EQ(constant.Log2(), c.log2);
    EXPECT_EQ(constant.UnsignedWidth(), c.unsignedWidth);
    // The signed width adds a zero sign bit above the unsigned value. For all ones that makes 65,
    // so the result can exceed 64.
    EXPECT_EQ(constant.SignedWidth(), c.unsignedWidth + 1);
  }
}

TEST(EctConstantTest, GetValueSaturatesOutsideTheThirtyTwoBitRange) {
  struct Case {
    uint64_t value;
    uint32_t answer;
    bool overflow;
  };
  // A value passes when it fits either an unsigned or a signed 32-bit integer, so 0xFFFFFFFF and
  // -5 are both returned unchanged. Otherwise the sign of the 64-bit value picks the limit.
  // 0xFFFFFFFF00000005 is negative and below the signed minimum, although its high word is all
  // ones, and gives 0x80000000.
  for (const Case& c : std::initializer_list<Case>{{0xFFFFFFFF, 0xFFFFFFFF, false},
                                                  {0x100000000, 0x7FFFFFFF, true},
                                                  {uint64_t(-(int64_t(1) << 40)), 0x80000000, true},
                                                  {uint64_t(-5), uint32_t(-5), false},
                                                  {0xFFFFFFFF00000005, 0x80000000, true},
                                                  {0, 0, false}}) {
    // Starts as the opposite of the expected flag, so the test fails if GetValue leaves it
    // unwritten.
    bool overflow = !c.overflow;
    EXPECT_EQ(uint32_t(Constant(c.value).GetValue(overflow)), c.answer) << std::hex << c.value;
    EXPECT_EQ(overflow, c.overflow) << std::hex << c.value;
  }
}

TEST(EctConstantTest, GetValue64ReadsTheLowBitsSignedOrNot) {
  Ref value = Constant(0x80);
  // Bit 7 is the sign bit of an 8-bit read and is copied upwards. A 7-bit read cuts that bit off
  // and gives 0.
  EXPECT_EQ(value.GetValue64(8, true), 0xFFFFFFFFFFFFFF80);
  EXPECT_EQ(value.GetValue64(8, false), 0x80u);
  EXPECT_EQ(value.GetValue64(7, true), 0u);
  // Reading no bits gives 0 in both modes, without any sign bit to look at.
  EXPECT_EQ(value.GetValue64(0, true), 0u);
  EXPECT_EQ(value.GetValue64(0, false), 0u);
  EXPECT_EQ(Constant(kAllOnes).GetValue64(64, false), kAllOnes);
  // Widths above 64 act like 64. A shift by the width itself would be undefined there, so this
  // needs its own case.
  EXPECT_EQ(Constant(kAllOnes).GetValue64(70, false), kAllOnes);
}

TEST(EctConstantTest, RangesAreSignedThirtyTwoBitQuestions) {
  // 99 marks the output as untouched. It must survive the three failed queries below.
  int32_t out = 99;
  EXPECT_FALSE(Constant(64).GetConstantInRange(out, 0, 63));
  // The low word alone is 5 and would lie in the range, so the high word has to be checked as
  // well.
  EXPECT_FALSE(Constant(0x100000005).GetConstantInRange(out, 0, 63));
  // As a 64-bit value this is +2147483648, one more than INT32_MAX, and so it is refused even by
  // the widest range.
  EXPECT_FALSE(Constant(0x80000000).GetConstantInRange(out, INT32_MIN, INT32_MAX));
  EXPECT_EQ(out, 99);
  EXPECT_TRUE(Constant(kAllOnes).GetConstantInRange(out, -1, 0));
  EXPECT_EQ(out, -1);
  EXPECT_TRUE(Constant(63).GetConstantInRange(out, 0, 63));
  EXPECT_EQ(out, 63);

  EXPECT_TRUE(Constant(kAllOnes).IsConstantInRange(-1, 0));
  // With a zero high word this is 4294967295, not -1. Only a value with all 64 bits set counts as
  // -1.
  EXPECT_FALSE(Constant(0xFFFFFFFF).IsConstantInRange(-1, 0));
  EXPECT_TRUE(Constant(kAllOnes).IsConstantEqual(-1));
  EXPECT_FALSE(Constant(0xFF).IsConstantEqual(-1));
  // The words are given low first: 3 is the low half and 5 the high half.
  EXPECT_TRUE(Constant(0x0000000500000003).IsConstantEqual64(3, 5));
  EXPECT_FALSE(Constant(3).IsConstantEqual64(3, 5));
}

TEST(EctConstantTest, ResizingKeepsTheLowBits) {
  EXPECT_TRUE(Constant(0x1FF)->ResizeConstant(8).SameValue(Constant(0xFF)));
  // Keeping no bits leaves the constant 0, not an empty value.
  EXPECT_TRUE(Constant(0x1FF)->ResizeConstant(0).SameValue(Constant(0)));
  EXPECT_TRUE(Constant(kAllOnes)->ResizeConstant(64).SameValue(Constant(kAllOnes)));
  // Constants carry no size of their own, which is why resizing is shown by the value alone.
  EXPECT_EQ(Constant(0x1FF).Size(), 0u);
}

// An operand of a given unsigned width: the low bits of an unknown.
Ref UnsignedOf(int width, uint32_t size) { return Node(Op::kAnd, size, Unknown(size), Ref::LowMask(width)); }
// An operand of a given signed width: a sign extension.
Ref SignedOf(int width, uint32_t size) { return Node(Op::kSCast, size, Unknown(size), Constant(width)); }

TEST(EctExpressionWidthTest, EachOperatorBoundsItsResult) {
  // An unknown shift amount, used to show what is still known when the distance is not: a left
  // shift falls back to the size, a right shift keeps its operand's 10 bits.
  Ref count = Unknown(16);
  struct Case {
    const char* what;
    Ref value;
    int unsignedWidth;
    int signedWidth;
  };
  // Unsigned bounds: a left shift adds its distance, 10 + 3 = 13, capped at the size 12 in the
  // second case. A right shift subtracts, 10 - 3 = 7, and stops at 0 for a distance of 12. A
  // product adds the widths, 4 + 5 = 9, an and takes the narrower operand, and or and xor take the
  // wider. An answer equal to the size means that nothing better is known.
  const std::vector<Case> cases = {
      {"shift left by 3 of 10 bits", Node(Op::kLSL, 16, UnsignedOf(10, 16), Constant(3)), 13, 16},
      {"the same at size 12", Node(Op::kLSL, 12, UnsignedOf(10, 16), Constant(3)), 12, 12},
      {"shift left by no constant", Node(Op::kLSL, 16, UnsignedOf(10, 16), count), 16, 16},
      {"shift right by 12 of 10 bits", Node(Op::kLSR, 16, UnsignedOf(10, 16), Constant(12)), 0, 16},
      {"shift right by 3 of 10 bits", Node(Op::kLSR, 16, UnsignedOf(10, 16), Constant(3)), 7, 16},
      {"shift right by no constant", Node(Op::kLSR, 16, UnsignedOf(10, 16), count), 10, 16},
      {"sum of 7 and 9 signed bits", Node(Op::kAdd, 16, SignedOf(7, 16), SignedOf(9, 16)), 16, 10},
      {"sum at a size it fills", Node(Op::kSub, 8, SignedOf(8, 8), SignedOf(3, 8)), 8, 8},
      {"product of 4 and 5 bits", Node(Op::kMul, 16, UnsignedOf(4, 16), UnsignedOf(5, 16)), 9, 11},
      {"mask of 12 bits by 0xF0", Node(Op::kAnd, 16, UnsignedOf(12, 16), Constant(0xF0)), 8, 9},
      {"or of 3 and 6 bits", Node(Op::kIor, 16, UnsignedOf(3, 16), UnsignedOf(6, 16)), 6, 7},
      {"xor of 3 and 6 bits", Node(Op::kXor, 16, UnsignedOf(3, 16), UnsignedOf(6, 16)), 6, 16},
      {"arithmetic shift by 2 of 9 signed bits", Node(Op::kASR, 16, SignedOf(9, 16), Constant(2)), 16, 7},
      {"arithmetic shift by 12 of 9 signed bits", Node(Op::kASR, 16, SignedOf(9, 16), Constant(12)), 16, 0},
      {"sign extension from 5", SignedOf(5, 16), 16, 5},
      {"zero extension from 5", Node(Op::kUCast, 16, Unknown(16), Constant(5)), 5, 16},
      {"division keeps the size", Node(Op::kDiv, 16, UnsignedOf(4, 16), Constant(3)), 16, 16},
      {"custom operator keeps the size", Ref::MakeCustomBinary(12, 1, UnsignedOf(4, 16), count), 12, 12},
  };
  for (const Case& c : cases) {
    // Signed bounds follow their own rules. A sum has one bit more than its wider operand, max(7,
    // 9) + 1 = 10, again capped at the size. The product adds the operands' signed widths, 5 + 6 =
    // 11. An arithmetic shift subtracts its distance, 9 - 2 = 7, but not below 0.
    EXPECT_EQ(c.value.UnsignedWidth(), c.unsignedWidth) << c.what;
    EXPECT_EQ(c.value.SignedWidth(), c.signedWidth) << c.what;
  }
}

TEST(EctExpressionWidthTest, LeavesWithoutInformationAreAsWideAsTheirSize) {
  // An uncommon size of 12 is used so that a fixed default such as 16 would not pass by chance.
  for (const Ref& leaf : {Unknown(12), Top(12), Ref::MakeString(12, "text", true),
                          Ref::MakeBaseAddress(12, "area", true), Ref::MakeSegment(12, "DATA", 2),
                          Ref::MakeLocation(12, PaLocation::ForNamedPlace("place", 0, 0))}) {
    EXPECT_EQ(leaf.UnsignedWidth(), 12);
    EXPECT_EQ(leaf.SignedWidth(), 12);
  }
}

}  // namespace
