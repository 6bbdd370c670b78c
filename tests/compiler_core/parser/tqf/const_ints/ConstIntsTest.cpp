// Target integer constants: mixed-signedness comparison, the folding operations and their
// overflow flags, the limits of 16-bit kinds and the choice of a kind by size.
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr uint64_t int64_min = uint64_t(1) << 63;
constexpr uint64_t all_ones = ~uint64_t(0);
constexpr uint64_t minus(uint64_t value) { return ~value + 1; }

TEST(IntegerValues, CompareWithSignedness) {
  struct Case {
    uint64_t a;
    bool a_signed;
    uint64_t b;
    bool b_signed;
    int result;
  };
  const Case cases[] = {
      {all_ones, true, all_ones, false, -1},  // -1 against 2^64-1
      {int64_min, false, all_ones, true, 1},  // 2^63 against -1
      {minus(2), true, minus(1), true, -1},
      {5, false, 5, true, 0},
      {0, true, int64_min, false, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compare_integer_values(c.a, c.a_signed, c.b, c.b_signed), c.result) << c.a << " vs " << c.b;
    EXPECT_EQ(compare_integer_values(c.b, c.b_signed, c.a, c.a_signed), -c.result) << c.b << " vs " << c.a;
  }
}

TEST(IntegerValues, FoldingOperationsAndTheirFlags) {
  using operation = void (*)(uint64_t*, uint64_t, bool, bool*);
  struct Case {
    const char* name;
    operation apply;
    uint64_t a;
    uint64_t b;
    bool is_signed;
    uint64_t result;
    bool flag;
  };
  const Case cases[] = {
      {"INT64_MIN / -1 keeps its value", divide_integer_values, int64_min, all_ones, true, int64_min, true},
      {"INT64_MIN % -1 is 0", remainder_integer_values, int64_min, all_ones, true, 0, false},
      {"division by zero", divide_integer_values, 7, 0, false, 0, true},
      {"remainder by zero", remainder_integer_values, 7, 0, true, 0, true},
      {"quotient truncates toward zero", divide_integer_values, minus(7), 2, true, minus(3), false},
      {"remainder takes the dividend's sign", remainder_integer_values, minus(7), 2, true, minus(1), false},
      {"unsigned carry", add_integer_values, all_ones, 1, false, 0, true},
      {"signed sum of opposite signs", add_integer_values, int64_min, all_ones >> 1, true, all_ones, false},
      {"signed sum overflows", add_integer_values, all_ones >> 1, 1, true, int64_min, true},
      {"unsigned borrow", subtract_integer_values, 1, 2, false, all_ones, true},
      {"signed difference overflows", subtract_integer_values, int64_min, 1, true, all_ones >> 1, true},
      {"unsigned product overflows", multiply_integer_values, uint64_t(1) << 32, uint64_t(1) << 32, false, 0, true},
      {"-1 times INT64_MIN overflows", multiply_integer_values, minus(1), int64_min, true, int64_min, true},
      {"signed product of -2^62 and 2", multiply_integer_values, minus(uint64_t(1) << 62), 2, true, int64_min, false},
  };
  for (const Case& c : cases) {
    uint64_t a = c.a;
    bool flag = !c.flag;
    c.apply(&a, c.b, c.is_signed, &flag);
    EXPECT_EQ(a, c.result) << c.name;
    EXPECT_EQ(flag, c.flag) << c.name;
  }
}

TEST(IntegerValues, ShiftsAndMasks) {
  struct Case {
    uint64_t a;
    uint32_t count;
    uint64_t result;
    bool overflow;
  };
  const Case cases[] = {
      {all_ones, 0, all_ones, false}, {1, 63, int64_min, false}, {2, 63, 0, true}, {3, 1, 6, false}, {5, 64, 0, true},
  };
  for (const Case& c : cases) {
    uint64_t a = c.a;
    bool overflow = !c.overflow;
    shift_left_integer_value(&a, c.count, &overflow);
    EXPECT_EQ(a, c.result) << c.a << " << " << c.count;
    EXPECT_EQ(overflow, c.overflow) << c.a << " << " << c.count;
  }
  uint64_t value = minus(8);
  shift_right_integer_value(&value, 2, true, true);
  EXPECT_EQ(value, minus(2));
  value = minus(8);
  shift_right_integer_value(&value, 2, true, false);
  EXPECT_EQ(value, minus(8) >> 2);
  low_bits_mask(&value, 64);
  EXPECT_EQ(value, all_ones);
  low_bits_mask(&value, 1);
  EXPECT_EQ(value, 1u);
}

// The true result decides, so a difference of 0 or a sum back into range is no overflow.
TEST(IntegerValues, MixedSignednessOverflowOnlyWhenTheTrueResultDoesNotFit) {
  struct Case {
    uint64_t a;
    bool a_signed;
    uint64_t b;
    bool b_signed;
    bool subtract;
    uint64_t result;
    bool overflow;
  };
  const Case cases[] = {
      {100, false, 0, true, true, 100, false},
      {100, false, minus(1), true, false, 99, false},
      {0, false, 1, true, true, all_ones, true},
      {100, false, minus(1), true, true, 101, false},
      {all_ones, false, 1, true, false, 0, true},
      {minus(5), true, 3, false, false, minus(2), false},
      {all_ones >> 1, true, 1, false, false, int64_min, true},
      {int64_min, true, 1, false, true, all_ones >> 1, true},
  };
  for (const Case& c : cases) {
    uint64_t a = c.a;
    bool overflow = !c.overflow;
    if (c.subtract) {
      subtract_mixed_signedness(&a, c.a_signed, c.b, c.b_signed, &overflow);
    } else {
      add_mixed_signedness(&a, c.a_signed, c.b, c.b_signed, &overflow);
    }
    EXPECT_EQ(a, c.result) << c.a << (c.subtract ? " - " : " + ") << c.b;
    EXPECT_EQ(overflow, c.overflow) << c.a << (c.subtract ? " - " : " + ") << c.b;
  }
  uint64_t a = int64_min;
  bool overflow = false;
  negate_integer_value(&a, &overflow);
  EXPECT_TRUE(overflow);
}

class IntegerConstants : public TypeSystemFixture {};

TEST_F(IntegerConstants, LimitsOfTheTargetKinds) {
  WidenLongLong();
  EXPECT_EQ(int64_t(integer_kind_minimum[ik_int]), -32768);
  EXPECT_EQ(integer_kind_maximum[ik_int], 32767u);
  EXPECT_EQ(integer_kind_minimum[ik_unsigned_short], 0u);
  EXPECT_EQ(integer_kind_maximum[ik_unsigned_short], 65535u);
  EXPECT_EQ(integer_kind_maximum[ik_unsigned_long_long], all_ones);
  EXPECT_EQ(integer_kind_minimum[ik_long_long], int64_min);
  EXPECT_EQ(integer_kind_maximum[ik_char], 255u);  // plain char is unsigned here

  constant_entry* low = alloc_constant(ck_integer);
  constant_entry* high = alloc_constant(ck_integer);
  integer_limits_constants(ik_int, low, high);
  EXPECT_EQ(integer_constant_to_text(low), "-32768");
  EXPECT_EQ(integer_constant_to_text(high), "32767");
  EXPECT_TRUE(constant_fits_integer_kind(low, high, ik_int));
  EXPECT_FALSE(constant_fits_integer_kind(low, low, ik_unsigned_int));
  EXPECT_TRUE(constant_is_kind_maximum(high, ik_int));
  set_integer_constant_of_kind(high, 32768, ik_long);
  EXPECT_FALSE(constant_fits_integer_kind(high, high, ik_int));
  EXPECT_TRUE(value_fits_kind_maximum(65535, false, ik_unsigned_int));
  EXPECT_FALSE(value_fits_kind_maximum(65536, false, ik_unsigned_int));
}

TEST_F(IntegerConstants, ReadingTextAndBits) {
  constant_entry* constant = alloc_constant(ck_integer);
  struct Case {
    uint64_t value;
    uint8_t kind;
    const char* text;
    uint32_t bits;
  };
  const Case cases[] = {
      {minus(1), ik_int, "-1", 1},           {minus(2), ik_int, "-2", 2},
      {minus(3), ik_long, "-3", 3},          {0, ik_int, "0", 1},
      {all_ones, ik_unsigned_long_long, "18446744073709551615", 64},
      {255, ik_unsigned_char, "255", 8},
  };
  for (const Case& c : cases) {
    set_integer_constant_of_kind(constant, c.value, c.kind);
    EXPECT_EQ(integer_constant_to_text(constant), c.text);
    EXPECT_EQ(bits_needed_for_constant(constant), c.bits) << c.text;
  }
  // Texts stay valid after the next call.
  set_integer_constant_of_kind(constant, 7, ik_int);
  std::string first = integer_constant_to_text(constant);
  set_integer_constant_of_kind(constant, 8, ik_int);
  integer_constant_to_text(constant);
  EXPECT_EQ(first, "7");

  bool flag;
  set_integer_constant_of_kind(constant, all_ones, ik_unsigned_int);
  EXPECT_EQ(signed_value_of_integer_constant(constant, &flag), -1);
  EXPECT_TRUE(flag);
  set_integer_constant_of_kind(constant, all_ones, ik_int);
  EXPECT_EQ(unsigned_value_of_integer_constant(constant, &flag), all_ones);
  EXPECT_TRUE(flag);
  EXPECT_EQ(compare_integer_constant_with_value(constant, -1), 0);
  EXPECT_EQ(compare_integer_constant_with_words(constant, 0xFFFFFFFFu, 0xFFFFFFFFu), -1);
}

TEST_F(IntegerConstants, KindsBySize) {
  EXPECT_EQ(integer_kind_of_size(16, true), ik_short);  // short comes before int of the same size
  EXPECT_EQ(integer_kind_of_size(32, false), ik_unsigned_long);
  EXPECT_EQ(integer_kind_of_size(128, true), integer_kind_count);
  int_kind_is_signed[ik_char] = 1;
  EXPECT_EQ(integer_kind_of_size(8, true), ik_char);
  type_language.gnu_c_mode = true;
  EXPECT_EQ(integer_kind_of_size(8, true), ik_signed_char);
  EXPECT_EQ(int_kind_for_size_and_alignment(4, 1, true), ik_long);
  EXPECT_NE(StopReport([] { int_kind_for_size_and_alignment(16, 1, true); })
                .find("int_kind_for_size_and_alignment: no integer of right size/alignment"),
            std::string::npos);
  uint64_t size;
  uint8_t alignment;
  EXPECT_NE(StopReport([&] { get_integer_size_and_alignment(23, &size, &alignment); })
                .find("get_integer_size_and_alignment: bad integer kind"),
            std::string::npos);
}

}  // namespace
