// Folding of unary and binary operators on integer and floating constants at the STM8 widths,
// and what happens to a raised message in a constant expression, in an optional fold and in
// a silent trial.
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "tests/compiler_core/parser/tqf/folding/FoldingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class FoldOperations : public FoldingFixture {
protected:
  constant_entry* Binary(uint8_t op, constant_entry* left, constant_entry* right, type_entry* type = nullptr,
                         const fold_request& request = {}) {
    constant_entry* result = alloc_constant(ck_error);
    binary_operation(op, left, right, type ? type : left->type, result, request, &outcome_);
    return result;
  }
  constant_entry* Unary(uint8_t op, constant_entry* operand, const fold_request& request = {}) {
    constant_entry* result = alloc_constant(ck_error);
    unary_operation(op, operand, operand->type, result, request, &outcome_);
    return result;
  }
  fold_outcome outcome_;
};

struct IntegerCase {
  const char* what;
  uint8_t op;
  int64_t left;
  uint8_t left_kind;
  int64_t right;
  int64_t result;
  Strings messages;
};

TEST_F(FoldOperations, IntegerOperatorsAtTheTargetWidths) {
  constexpr int64_t long_min = -2147483648LL;
  const IntegerCase cases[] = {
      {"32767 + 1 wraps", eok_add, 32767, ik_int, 1, -32768, {"Warning[Pe061]"}},
      {"65535u + 1u wraps silently", eok_add, 65535, ik_unsigned_int, 1, 0, {}},
      {"-32768 - 1", eok_subtract, -32768, ik_int, 1, 32767, {"Warning[Pe061]"}},
      {"200 * 200", eok_multiply, 200, ik_int, 200, -25536, {"Warning[Pe061]"}},
      {"200L * 200L fits long", eok_multiply, 200, ik_long, 200, 40000, {}},
      {"-7 / 2 truncates", eok_divide, -7, ik_int, 2, -3, {}},
      {"-7 % 2 keeps the sign", eok_remainder, -7, ik_int, 2, -1, {}},
      {"LONG_MIN % -1L", eok_remainder, long_min, ik_long, -1, 0, {}},
      {"LONG_MIN / -1L", eok_divide, long_min, ik_long, -1, long_min, {"Warning[Pe061]"}},
      {"1 << 15 reaches the sign bit", eok_shift_left, 1, ik_int, 15, -32768, {}},
      {"3 << 15 loses a bit", eok_shift_left, 3, ik_int, 15, -32768, {"Warning[Pe061]"}},
      {"0xFFFFu << 4 shifts ones out", eok_shift_left, 0xFFFF, ik_unsigned_int, 4, 0xFFF0, {}},
      {"-1 >> 1 is arithmetic", eok_shift_right, -1, ik_int, 1, -1, {}},
      {"-1 < 1", eok_lt, -1, ik_int, 1, 1, {}},
      {"5 >= 5", eok_ge, 5, ik_int, 5, 1, {}},
      {"6 & 3", eok_and, 6, ik_int, 3, 2, {}},
      {"6 ^ 3", eok_xor, 6, ik_int, 3, 5, {}},
      {"0 && x", eok_land, 0, ik_int, 7, 0, {}},
      {"2 || 0", eok_lor, 2, ik_int, 0, 1, {}},
      {"minimum", eok_min, -4, ik_int, 3, -4, {}},
  };
  for (const IntegerCase& c : cases) {
    constant_entry* result = Binary(c.op, Int(c.left, c.left_kind), Int(c.right, c.left_kind), IntType(c.left_kind));
    EXPECT_EQ(result->kind, ck_integer) << c.what;
    EXPECT_EQ(Value(result), c.result) << c.what;
    EXPECT_FALSE(outcome_.not_folded) << c.what;
    EXPECT_EQ(Messages(), c.messages) << c.what;
  }
}

TEST_F(FoldOperations, StrictModeMakesOverflowAnErrorAndTheResultAnErrorConstant) {
  strict_mode = true;
  EXPECT_EQ(Binary(eok_add, Int(32767), Int(1))->kind, ck_error);
  EXPECT_EQ(Messages(), Strings{"Error[Pe061]"});
  fold_settings.strict_mode_severity = ds_warning;  // "strict_warnings"
  EXPECT_EQ(Value(Binary(eok_add, Int(32767), Int(1))), -32768);
  EXPECT_EQ(Messages(), Strings{"Warning[Pe061]"});
}

TEST_F(FoldOperations, ShiftCounts) {
  EXPECT_EQ(Binary(eok_shift_left, Int(1), Int(-1))->kind, ck_error);
  EXPECT_EQ(Messages(), Strings{"Error[Pe062]"});
  EXPECT_EQ(Binary(eok_shift_left, Int(1), Int(16))->kind, ck_error);
  EXPECT_EQ(Messages(), Strings{"Error[Pe063]"});
  // The width is the left operand's: 16 is a fine count for a long.
  EXPECT_EQ(Value(Binary(eok_shift_left, Int(1, ik_long), Int(16), IntType(ik_long))), 65536);
  EXPECT_EQ(Messages(), Strings{});

  type_language.gnu_c_mode = true;
  EXPECT_EQ(Value(Binary(eok_shift_left, Int(1), Int(16))), 0);
  EXPECT_EQ(Value(Binary(eok_shift_right, Int(-1), Int(20))), -1);
  EXPECT_EQ(Messages(), (Strings{"Warning[Pe063]", "Warning[Pe063]"}));
  EXPECT_EQ(Binary(eok_shift_left, Int(1), Int(-1))->kind, ck_error);
  EXPECT_EQ(Messages(), Strings{"Error[Pe062]"});
  fold_settings.shift_counts_wrap = true;
  EXPECT_EQ(Value(Binary(eok_shift_left, Int(1), Int(17))), 2);
  EXPECT_EQ(Messages(), Strings{"Warning[Pe063]"});
}

TEST_F(FoldOperations, RightShiftsOfSignedValuesFollowTheTargetSetting) {
  fold_settings.signed_right_shift_is_arithmetic = false;
  EXPECT_EQ(Value(Binary(eok_shift_right, Int(-1), Int(1))), 32767);
  EXPECT_EQ(Value(Binary(eok_shift_right, Int(-1, ik_long), Int(1), IntType(ik_long))), 2147483647);
}

TEST_F(FoldOperations, DivisionByZeroInEachSetting) {
  EXPECT_EQ(Binary(eok_divide, Int(5), Int(0))->kind, ck_error);
  EXPECT_EQ(Binary(eok_remainder, Int(5), Int(0))->kind, ck_error);
  EXPECT_EQ(Messages(), (Strings{"Error[Pe039]", "Error[Pe179]"}));

  fold_request optional;
  optional.in_constant_expression = false;
  Binary(eok_divide, Int(5), Int(0), nullptr, optional);
  EXPECT_TRUE(outcome_.not_folded);
  EXPECT_EQ(Messages(), Strings{"Warning[Pe039]"});

  fold_request trial;
  trial.diagnostics_wanted = false;
  Binary(eok_divide, Int(5), Int(0), nullptr, trial);
  EXPECT_TRUE(outcome_.not_folded);
  EXPECT_EQ(Messages(), Strings{});

  int32_t message = -1;
  fold_request handed_back;
  handed_back.message_or_null = &message;
  EXPECT_EQ(Binary(eok_divide, Int(5), Int(0), nullptr, handed_back)->kind, ck_error);
  EXPECT_EQ(message, ec_divide_by_zero);
  EXPECT_EQ(Messages(), Strings{});
}

TEST_F(FoldOperations, UnsignedWrapAroundIsReportedOnlyUnderTheMisraRule) {
  fe_console_hooks.rule_active = [](int32_t check) { return check == 39; };
  EXPECT_EQ(Value(Binary(eok_add, Int(65535, ik_unsigned_int), Int(1, ik_unsigned_int))), 0);
  EXPECT_EQ(Messages(), Strings{"Error[Pm047]"});
  EXPECT_EQ(Value(Unary(eok_negate, Int(1, ik_unsigned_int))), 0xFFFF);
  EXPECT_EQ(Messages(), Strings{"Error[Pm047]"});
  fe_console_hooks.rule_active = [](int32_t) { return false; };
}

TEST_F(FoldOperations, UnaryOperatorsAndTheBitPatternFlag) {
  EXPECT_EQ(Value(Unary(eok_negate, Int(-32768))), -32768);
  EXPECT_EQ(Messages(), Strings{"Warning[Pe061]"});
  constant_entry* minus_one_u = Unary(eok_negate, Int(1, ik_unsigned_int));
  EXPECT_EQ(Value(minus_one_u), 0xFFFF);
  EXPECT_TRUE(minus_one_u->flags_b & cfb_bit_pattern_value);
  constant_entry* complement = Unary(eok_complement, Int(0));
  EXPECT_EQ(Value(complement), -1);
  EXPECT_TRUE(complement->flags_b & cfb_bit_pattern_value);
  EXPECT_EQ(Value(Unary(eok_not, Int(0))), 1);
  EXPECT_EQ(Value(Unary(eok_not, Float("0.5"))), 0);
  EXPECT_EQ(Messages(), Strings{});
}

TEST_F(FoldOperations, ResultsOfConvertedOperandsAreNoLongerPlainIntegers) {
  constant_entry* plain = Binary(eok_add, Int(0), Int(0));
  EXPECT_FALSE(plain->flags_b & cfb_derived_from_conversion);
  constant_entry* converted = Int(0);
  converted->flags_a |= cfa_is_converted;
  EXPECT_TRUE(Binary(eok_add, converted, Int(0))->flags_b & cfb_derived_from_conversion);
  constant_entry* literal = Int(2);
  literal->flags_b |= cfb_from_literal;
  EXPECT_TRUE(Binary(eok_multiply, Int(3), literal)->flags_b & cfb_from_literal);
}

TEST_F(FoldOperations, FloatingOperatorsInTheTargetFloat) {
  // The STM8 double is the 32-bit float: 0.1 + 0.2 rounds as float does.
  constant_entry* sum = Binary(eok_add, Float("0.1"), Float("0.2"));
  EXPECT_EQ(sum->kind, ck_float);
  EXPECT_EQ(FloatText(sum->floating), FloatText(Float("0.3")->floating));

  constant_entry* nan = Binary(eok_divide, Float("0"), Float("0"));
  EXPECT_TRUE(pa_float_is_nan(nan->floating));
  EXPECT_EQ(Value(Binary(eok_ne, Float("1"), nan, IntType())), 1);
  EXPECT_EQ(Value(Binary(eok_eq, nan, nan, IntType())), 0);
  EXPECT_EQ(Value(Binary(eok_lt, Float("1"), Float("2"), IntType())), 1);
  EXPECT_EQ(Messages(), Strings{});

  EXPECT_EQ(Binary(eok_multiply, Float("3e38"), Float("10"))->kind, ck_error);
  EXPECT_EQ(Messages(), Strings{"Error[Pe222]"});

  fold_settings.float_division_by_zero_allowed = false;
  EXPECT_EQ(Binary(eok_divide, Float("0"), Float("0"))->kind, ck_error);
  EXPECT_EQ(Messages(), Strings{"Error[Pe039]"});
}

TEST_F(FoldOperations, ComplexValues) {
  auto complex = [](const char* real, const char* imaginary) {
    constant_entry* constant = alloc_constant(ck_complex);
    constant->type = cached_complex_type(fk_double);
    constant->complex->real = Float(real)->floating;
    constant->complex->imaginary = Float(imaginary)->floating;
    return constant;
  };
  constant_entry* product = Binary(eok_multiply, complex("1", "2"), complex("3", "4"));
  EXPECT_EQ(FloatText(product->complex->real), FloatText(Float("-5")->floating));
  EXPECT_EQ(FloatText(product->complex->imaginary), FloatText(Float("10")->floating));
  constant_entry* quotient = Binary(eok_divide, product, complex("3", "4"));
  EXPECT_EQ(FloatText(quotient->complex->real), FloatText(Float("1")->floating));
  EXPECT_EQ(FloatText(quotient->complex->imaginary), FloatText(Float("2")->floating));
  EXPECT_EQ(Value(Binary(eok_eq, complex("1", "2"), complex("1", "2"), IntType())), 1);
  EXPECT_EQ(Value(Binary(eok_ne, complex("1", "2"), complex("1", "3"), IntType())), 1);
  EXPECT_EQ(Messages(), Strings{});
}

TEST_F(FoldOperations, AnErrorOperandGivesAnErrorResult) {
  constant_entry* error = alloc_constant(ck_error);
  error->type = cached_error_type();
  EXPECT_EQ(Binary(eok_add, error, Int(1), IntType())->kind, ck_error);
  EXPECT_FALSE(outcome_.not_folded);
}

}  // namespace
