// Floating constants computed in the target's types: the error and inexact flags read from
// the status of each operation, comparison with NaNs, conversion, hashing and text.
#include "compiler_core/parser/tqf_specific/floatconst/PaFloatConstants.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const SsFloatType target_float(32, 8, true, SsFloatType::kToNearest);
const SsFloatType target_double(64, 11, true, SsFloatType::kToNearest);

class FloatConstants : public testing::Test {
protected:
  FloatConstants() {
    pa_float_kind_types[0] = &target_float;
    pa_float_kind_types[1] = &target_double;
    pa_float_kind_types[2] = &target_double;
  }
  ~FloatConstants() override { pa_float_kind_types[0] = pa_float_kind_types[1] = pa_float_kind_types[2] = nullptr; }

  static pa_float_image parse(int kind, const char* text) {
    pa_float_image image;
    int error = 1;
    pa_float_from_text(kind, text, &image, &error);
    EXPECT_EQ(error, 0) << text;
    return image;
  }
};

TEST_F(FloatConstants, FlagsOfArithmetic) {
  using operation = void (*)(int, const pa_float_image&, const pa_float_image&, pa_float_image*, int*, int*);
  struct Case {
    int kind;
    operation apply;
    const char* left;
    const char* right;
    const char* result;
    int error;
    int inexact;
  };
  const Case cases[] = {
      {0, pa_fp_add, "1", "0.5", "1.5", 0, 0},
      {1, pa_fp_add, "1", "0.5", "1.5", 0, 0},
      {0, pa_fp_divide, "1", "3", "0.333333343", 0, 1},
      {0, pa_fp_multiply, "1e-30", "1e-30", "0", 1, 1},  // underflow to zero
      {0, pa_fp_multiply, "3e38", "10", "+INF", 1, 1},   // overflow
      {1, pa_fp_divide, "1", "0", "+INF", 1, 0},         // division by zero
      {0, pa_fp_subtract, "2", "0.5", "1.5", 0, 0},
  };
  for (const Case& c : cases) {
    pa_float_image result;
    int error = -1;
    int inexact = -1;
    c.apply(c.kind, parse(c.kind, c.left), parse(c.kind, c.right), &result, &error, &inexact);
    EXPECT_EQ(error, c.error) << c.left << " " << c.right;
    EXPECT_EQ(inexact, c.inexact) << c.left << " " << c.right;
    int unordered;
    EXPECT_EQ(pa_fp_compare(c.kind, result, parse(c.kind, c.result), &unordered), 0) << c.left << " " << c.right;
  }
}

// What an operand's own parse reported (overflow to infinity, an inexact or tiny value) is
// not part of the constant: every operation reports only what it did itself.
TEST_F(FloatConstants, OperandStatusNeverCarriesOn) {
  using operation = void (*)(int, const pa_float_image&, const pa_float_image&, pa_float_image*, int*, int*);
  struct Case {
    operation apply;
    const char* left;
    const char* right;
    int error;
    int inexact;
  };
  const Case cases[] = {
      {pa_fp_multiply, "1e-40", "0", 0, 0},          // a tiny operand, an exact zero result
      {pa_fp_add, "0.1", "0", 0, 0},                 // an inexact operand, an exact sum
      {pa_fp_multiply, "0x1p-140", "0.5", 0, 0},     // tiny and exact: underflow alone is harmless
      {pa_fp_multiply, "0x1p-140", "0x1p-20", 1, 1},  // underflow to zero is an error
      {pa_fp_multiply, "3e-45", "0.75", 0, 1},       // a tiny inexact result stays valid C
  };
  for (const Case& c : cases) {
    pa_float_image left;
    pa_float_image right;
    int error = -1;
    int inexact = -1;
    pa_float_from_text_inexact(0, c.left, &left, &error, &inexact);
    pa_float_from_text_inexact(0, c.right, &right, &error, &inexact);
    pa_float_image result;
    c.apply(0, left, right, &result, &error, &inexact);
    EXPECT_EQ(error, c.error) << c.left << " " << c.right;
    EXPECT_EQ(inexact, c.inexact) << c.left << " " << c.right;
  }

  pa_float_image huge;
  int error = 0;
  int inexact = 0;
  pa_float_from_text_inexact(0, "1e39", &huge, &error, &inexact);
  EXPECT_EQ(error, 1);  // the literal itself overflows
  pa_float_image negated;
  pa_fp_negate(0, huge, &negated, &error, &inexact);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(inexact, 0);

  // The rounded literal and the exact text of the same float are one constant.
  EXPECT_TRUE(pa_float_identical(0, parse(0, "0.1"), parse(0, "0.100000001490116119384765625")));
}

TEST_F(FloatConstants, ComparisonAndIdentity) {
  pa_float_image nan;
  EXPECT_EQ(pa_float_nan(&nan, 0), 1);
  EXPECT_TRUE(pa_float_is_nan(nan));
  int unordered = 0;
  EXPECT_EQ(pa_fp_compare(0, nan, parse(0, "1"), &unordered), 0);
  EXPECT_EQ(unordered, 1);
  EXPECT_EQ(pa_fp_compare(0, parse(0, "2"), parse(0, "1"), &unordered), 1);
  EXPECT_EQ(unordered, 0);
  EXPECT_EQ(pa_fp_compare(0, parse(0, "-2"), parse(0, "1"), &unordered), -1);

  // Equal values of two types are different constants.
  EXPECT_TRUE(pa_float_identical(0, parse(0, "1.5"), parse(0, "1.5")));
  EXPECT_FALSE(pa_float_identical(0, parse(0, "1.5"), parse(1, "1.5")));
  EXPECT_FALSE(pa_float_is_negative(0, nan));
  EXPECT_TRUE(pa_float_is_negative(0, parse(0, "-0.5")));
  EXPECT_TRUE(pa_constant_is_zero(0, parse(0, "-0")));
  EXPECT_EQ(pa_float_hash(parse(0, "1")), 0x3Fu + 0x80u);  // 1.0f is 3F800000
}

TEST_F(FloatConstants, ConversionsBetweenKindsAndIntegers) {
  pa_float_image source = parse(1, "0.1");
  pa_float_image copy;
  int error = 1;
  int inexact = 1;
  pa_float_convert(source, 1, &copy, 1, &error, &inexact);
  EXPECT_TRUE(pa_float_identical(1, copy, source));
  EXPECT_EQ(error, 0);
  EXPECT_EQ(inexact, 0);
  pa_float_image narrowed;
  pa_float_convert(source, 1, &narrowed, 0, &error, &inexact);
  EXPECT_EQ(narrowed.type, &target_float);
  EXPECT_EQ(inexact, 1);

  pa_float_image from_integer;
  pa_float_from_integer(0, 0xFFFFFFFEu, 0xFFFFFFFFu, &from_integer, &error);  // -2
  EXPECT_EQ(error, 0);
  uint32_t halves[2];
  int flag_a = 1;
  int flag_b = 1;
  pa_float_to_signed(0, from_integer, halves, &flag_a, &flag_b);
  EXPECT_EQ(halves[0], 0xFFFFFFFEu);
  EXPECT_EQ(halves[1], 0xFFFFFFFFu);
  EXPECT_EQ(flag_a + flag_b, 0);
  pa_float_from_unsigned(1, 0xFFFFFFFEu, 0xFFFFFFFFu, &from_integer, &error);
  EXPECT_FALSE(pa_float_is_negative(1, from_integer));
}

// A constant of thousands of digits is cut to the digits that can decide its rounding; what is
// cut still counts when it is not all zeros. Each long form must round as its short form does.
TEST_F(FloatConstants, LongConstantsRoundAsTheirShortForms) {
  const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";  // 1 + 2^-53
  const std::string zeros(3000, '0');
  const struct {
    int kind;
    std::string text;
    const char* same_as;
  } cases[] = {
      {1, "1." + zeros + "1", "1"},
      {1, halfway + zeros, "1"},  // exactly halfway: to even
      {1, halfway + zeros + "1", "1.0000000000000002220446049250313"},
      {1, "0." + std::string(300, '0') + "1" + std::string(1200, '3'), "1.3333333333333333333333333e-301"},
      {1, std::string(1200, '3') + "e-1500", "3.3333333333333333333333333e-301"},
      {1, "0" + zeros + "2.5", "2.5"},
      {0, "0." + std::string(40, '0') + "1" + std::string(300, '2'), "1.2222222222222222222e-41"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(pa_float_identical(c.kind, parse(c.kind, c.text.c_str()), parse(c.kind, c.same_as))) << c.same_as;
  }
}

TEST_F(FloatConstants, TextsAndMissingTypes) {
  pa_float_image minus_infinity;
  int error;
  int inexact;
  pa_float_image infinity;
  pa_float_plus_infinity(&infinity, 0);
  pa_fp_negate(0, infinity, &minus_infinity, &error, &inexact);
  int infinite = 0;
  int minus = 0;
  int nan = 1;
  std::string text = pa_float_to_decimal_text(0, minus_infinity, &infinite, &minus, &nan);
  EXPECT_EQ(infinite, 1);
  EXPECT_EQ(minus, 1);
  EXPECT_EQ(nan, 0);
  std::string half = pa_float_to_decimal_text(0, parse(0, "0.5"), nullptr, nullptr, nullptr);
  EXPECT_NE(text, half);  // the first text is still the caller's
  EXPECT_NE(half.find('5'), std::string::npos);
  EXPECT_EQ(pa_float_value(parse(0, "0.5")).Type(), &target_float);

  pa_float_kind_types[2] = nullptr;
  pa_float_image image;
  EXPECT_NE(StopReport([&] { pa_float_from_text(2, "1", &image, &error); })
                .find("Didn't get a scalar float type from PACreate"),
            std::string::npos);
  EXPECT_NE(StopReport([&] { pa_float_gnu_out_of_range(image, nullptr, nullptr); }).find("Implement this"),
            std::string::npos);
}

}  // namespace
