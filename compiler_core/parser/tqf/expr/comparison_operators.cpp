/* The relational and equality operators: the common type of the compared operands, and the
   "pointless comparison" diagnostics, which compare the value ranges the operands can have
   (a constant's value, an integer type's limits, or the smaller type a value was widened
   from). */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/binary_operands.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

// Scans the right operand of a comparison, settles the type in which both sides meet, converts
// them to it and builds an operation whose result is a truth value. Facts about constants, signs
// and bools are collected before the conversion, which can change them, while the
// pointless-comparison checks run after it and use those facts together with the converted
// operands. Where pointers or nullptr take part the facts stay zeroed, which keeps these checks
// silent. A failure on the way makes the result an error operand and ends the scan.
constexpr int32_t rule_invariant_boolean = 139;
constexpr int32_t rule_floating_identity = 37;
constexpr int32_t rule_floating_identity_with_zero = 38;
constexpr int32_t rule_function_parens = 70;

using wide = __int128;

// Both ends are inclusive. 128 bits hold the limits of signed and unsigned 64-bit types side by
// side, so comparing two ranges can't wrap.
struct value_range {
  wide low;
  wide high;
};

/* A constant's value from the low bits of its type's width: negative values may be stored
   sign-extended to all 64 bits or truncated to the width, depending on the folding that made them. */
wide integer_value(constant_entry* constant) {
  uint32_t width = integer_type_width(constant->type);
  wide raw = wide(constant->integer.value);
  // Drops any sign extension, so both ways of storing a negative value look the same from here on.
  if (width < 64) raw &= (wide(1) << width) - 1;
  // In 8 bits, minus one is 255 after the mask, and 255 - 256 gives -1.
  if (integer_constant_sign(constant) < 0) return raw - (wide(1) << width);
  return raw;
}

value_range range_of_type(type_entry* type) {
  // Taken apart from the other types because a bool holds only 0 and 1, however wide its storage
  // is.
  if (type_is_bool(type)) return {0, 1};
  uint32_t width = integer_type_width(type);
  // For 8 bits this gives -128 to 127, and the unsigned case below 0 to 255.
  if (type_is_signed_integral(type)) return {-(wide(1) << (width - 1)), (wide(1) << (width - 1)) - 1};
  return {0, (wide(1) << width) - 1};
}

value_range operand_value_range(operand* value) {
  // An integer constant is a range of one value, which lets the checks treat constants and
  // variables alike.
  if (value->kind == opk_constant && value->value.constant.kind == ck_integer) {
    wide v = integer_value(&value->value.constant);
    return {v, v};
  }
  // Callers test that the common type is integral before they ask for a range.
  if (!type_is_integral(value->type)) assertion_failed("operand_value_range:", "operand not integral");
  value_range range = range_of_type(value->type);
  if (value->kind == opk_expression && is_operation(value->value.expr, eok_cast)) {
    type_entry* inner = first_operand(value->value.expr)->type;
    bool narrower = type_is_integral(inner) && f_skip_typerefs(inner)->size < f_skip_typerefs(value->type)->size;
    // A widened value keeps the limits of its smaller type: an unsigned char cast to int stays
    // within 0 to 255. A signed type cast to an unsigned one is left out, since -1 would become a
    // large positive number outside the inner range.
    if (narrower && (!type_is_signed_integral(inner) || type_is_signed_integral(value->type)))
      range = range_of_type(inner);
  }
  return range;
}

/* What the pointless-comparison checks need to know of the operands before they convert. */
struct comparison_facts {
  // Also false in an unevaluated operand, which silences the checks that depend on it.
  bool one_constant;          /* exactly one constant, the other integral */
  // Tells the side only when `one_constant` holds; with two constants it is true as well.
  bool constant_is_right;
  bool unsigned_against_constant;
  // Stays 0 when `one_constant` is false, so a 0 means a zero constant only together with
  // `unsigned_against_constant`.
  int constant_sign;
  bool left_bool_only;        /* the left operand is bool and the right one is not */
  bool right_bool_only;
};

// Has to run before the operands convert: compared with an unsigned int, the constant -1 becomes
// 4294967295 and its sign is lost.
comparison_facts facts_before_conversion(operand* left, operand* right) {
  comparison_facts facts = {};
  // Without an expression stack the operands count as evaluated.
  bool evaluated = !expr_stack || expr_stack->evaluated;
  bool left_constant = left->kind == opk_constant, right_constant = right->kind == opk_constant;
  operand* other = left_constant ? right : left;
  operand* constant = left_constant ? left : right;
  facts.one_constant = evaluated && left_constant != right_constant && type_is_integral(other->type);
  facts.constant_is_right = right_constant;
  if (facts.one_constant) {
    facts.unsigned_against_constant = !type_is_signed_integral(other->type);
    bool integer = constant->value.constant.kind == ck_integer && type_is_integral(constant->type);
    // A constant that is not an integer gets the neutral sign 1, and the next line also keeps it
    // out of the unsigned checks.
    facts.constant_sign = integer ? integer_constant_sign(&constant->value.constant) : 1;
    if (!integer) facts.unsigned_against_constant = false;
  }
  facts.left_bool_only = type_is_bool(left->type) && !type_is_bool(right->type);
  facts.right_bool_only = type_is_bool(right->type) && !type_is_bool(left->type);
  return facts;
}

void report_invariant(const binary_operator_token& op) {
  diag_at_if_enabled(ds_discretionary_error, ec_misra_invariant_boolean, rule_invariant_boolean, &op.position);
}

void report_pointless(const binary_operator_token& op, bool always) {
  if (expr_errors_not_suppressed(ds_warning, ec_zrn_pointless_integer_compare, &op.position))
    diag_warning_with_string_at(ec_zrn_pointless_integer_compare, &op.position, always ? "true" : "false");
}

bool is_integer_zero_or_one(operand* value) {
  return value->kind == opk_constant && value->value.constant.kind == ck_integer &&
         value->value.constant.integer.value <= 1;
}

// The facts hold the types from before the conversion, as a bool may have become an int by now.
// Comparing a bool with the constant 0 or 1 is accepted, with an int variable it is reported.
void check_bool_mixing(const comparison_facts& facts, operand* left, operand* right, const source_position* position) {
  if ((facts.left_bool_only && !is_integer_zero_or_one(right)) || (facts.right_bool_only && !is_integer_zero_or_one(left)))
    report_expr_diag(ec_zrn_bool_int_compare, position);
}

/* 0 undecided, 1 always true, -1 always false. */
int decided_relation(uint16_t token, const value_range& l, const value_range& r) {
  switch (token) {
    // With 0 to 255 on the left and 256 on the right, 255 < 256 makes "less" always true; with 0
    // on the right, 0 >= 0 makes it always false. Ranges that overlap otherwise stay undecided.
    case tok_less: return l.high < r.low ? 1 : l.low >= r.high ? -1 : 0;
    case tok_greater: return l.low > r.high ? 1 : l.high <= r.low ? -1 : 0;
    case tok_less_equal: return l.high <= r.low ? 1 : l.low > r.high ? -1 : 0;
    case tok_greater_equal: return l.low >= r.high ? 1 : l.high < r.low ? -1 : 0;
    default: return 0;
  }
}

// The checks go from the most specific to the most general, and each one that reports returns, so
// a comparison gets one kind of complaint.
void check_pointless_relation(const binary_operator_token& op, const comparison_facts& facts, operand* left,
                              operand* right, type_entry* common) {
  if (facts.unsigned_against_constant && facts.constant_sign < 0) {
    report_expr_diag(ec_unsigned_compare_with_negative, &op.position);
    report_invariant(op);
    return;
  }
  if (facts.unsigned_against_constant && facts.constant_sign == 0) {
    // For an unsigned u, u >= 0 is always true and u < 0 always false, while u > 0 and u <= 0
    // still depend on u. With the zero on the left the same two cases read 0 <= u and 0 > u.
    bool zero_right_pointless = op.token == tok_greater_equal || op.token == tok_less;
    bool zero_left_pointless = op.token == tok_greater || op.token == tok_less_equal;
    if (facts.constant_is_right ? zero_right_pointless : zero_left_pointless) {
      report_expr_diag(ec_unsigned_compare_with_zero, &op.position);
      report_invariant(op);
      return;
    }
  }
  // The integral common type keeps operand_value_range from its assertion, and an operand the
  // conversion turned into an error has no range worth comparing.
  if (facts.one_constant && type_is_integral(common) && left->kind != opk_error && right->kind != opk_error) {
    int decided = decided_relation(op.token, operand_value_range(left), operand_value_range(right));
    if (decided) {
      report_pointless(op, decided > 0);
      report_invariant(op);
      return;
    }
  }
  check_bool_mixing(facts, left, right, &op.position);
}

// Unlike the relational check, this one has no case for zero, because comparing an unsigned value
// with 0 for equality depends on the value.
void check_pointless_equality(const binary_operator_token& op, const comparison_facts& facts, operand* left,
                              operand* right, type_entry* common) {
  if (facts.unsigned_against_constant && facts.constant_sign < 0) {
    report_expr_diag(ec_unsigned_compare_with_negative, &op.position);
    return;
  }
  if (facts.one_constant && type_is_integral(common) && left->kind != opk_error && right->kind != opk_error) {
    value_range l = operand_value_range(left), r = operand_value_range(right);
    // Ranges without a common value can't be equal: 0 to 255 against 300 makes == always false and
    // != always true.
    if (l.low > r.high || r.low > l.high) {
      report_pointless(op, op.token == tok_not_equal);
      return;
    }
  }
  check_bool_mixing(facts, left, right, &op.position);
}

bool is_function_designator_expression(operand* value) {
  return value->kind == opk_expression && value->value.expr->kind == enk_routine;
}

// Constants answer false whatever their type, so a null pointer constant does not count as a
// function to compare with.
bool has_routine_or_pointer_type(operand* value) {
  if (value->kind != opk_expression) return false;
  type_entry* type = value->type;
  return type_is_routine(type) || (is_pointer_type(type) && type_is_routine(type_pointed_to(type)));
}

// True means the operand is refused. Arithmetic types, pointers and nullptr pass at once; what
// remains is left to check_operand_scalar.
bool rejects_non_arithmetic_left(operand* left, bool relational) {
  if (type_is_arithmetic(left->type) || is_pointer_type(left->type)) return false;
  // Pointers to members are only equal or unequal.
  if (type_is_ptr_to_member(left->type) && !relational) return false;
  if (type_is_nullptr_t(left->type)) return false;
  return !check_operand_scalar(left);
}

// Stops at the first complex operand, so two of them give one error.
bool reject_complex_operands(operand* left, operand* right) {
  for (operand* value : {left, right}) {
    if (!type_is_imaginary_or_complex(value->type)) continue;
    report_operand_error(ec_complex_type_not_allowed, value);
    return true;
  }
  return false;
}

/* Both operands as values; false (after making the result an error) when either failed. */
bool prepare_compared_operands(operand* left, operand* right, bool relational, operand* result) {
  prepare_operand_value(left, 0);
  bool left_failed = rejects_non_arithmetic_left(left, relational);
  prepare_operand_value(right, 0);
  // The right operand is prepared even when the left one failed. The complex check comes last, so
  // it never looks at an operand that is already an error.
  bool failed = left_failed || left->kind == opk_error || right->kind == opk_error ||
                (relational && reject_complex_operands(left, right));
  if (failed) make_error_result(left, right, result);
  return !failed;
}

/* The compared operands meet in the common type: that is the conversion each undergoes, so
   the MISRA checks measure the operands against it (the int result is not their target). The
   result is a truth value, whatever the operands' underlying types were. */
void convert_compared_operands(const binary_operator_token& op, operand* left, operand* right, type_entry* common) {
  convert_binary_operands(op, left, right, common, common);
}

}  // namespace

void check_function_designator_comparison(operand* value) {
  if (!is_function_designator_expression(value)) return;
  // When this diagnostic is issued it replaces the warning below, so one comparison is not
  // reported twice.
  if (diag_at_if_enabled(ds_discretionary_error, ec_misra_function_parens, rule_function_parens,
                         &value->start_position))
    return;
  routine_entry* routine = value->value.expr->routine;
  // A weak function that is never defined has a null address, so comparing it is a meaningful test
  // and gets no warning.
  bool undefined_weak = routine->body_region == 0 && fold_entity_is_weak(routine, true);
  if (!undefined_weak) report_expr_diag(ec_zrn_function_parens, &value->start_position);
}

// A function compared with another function or a function pointer is deliberate and stays silent:
// for f == g neither side is checked. In f == 0 the left side is checked, in 0 == f the right one.
void check_function_designator_operands(operand* left, operand* right) {
  if (!is_function_designator_expression(left) &&
      !(is_function_designator_expression(right) && has_routine_or_pointer_type(left)))
    check_function_designator_comparison(right);
  if (!has_routine_or_pointer_type(right)) check_function_designator_comparison(left);
}

void scan_relational_operator(operand* left, operand* result) {
  operand right;
  binary_operator_token op = scan_right_operand(11, 0, left, &right, result);
  // An overloaded operator was dealt with during the scan, which was handed `result`, so no
  // built-in comparison is built.
  if (op.overloaded) return;
  if (!prepare_compared_operands(left, &right, true, result)) return;
  type_entry* common;
  comparison_facts facts = {};
  if (is_pointer_type(left->type) || is_pointer_type(right.type)) {
    common = composite_pointer_type(left, &right, &op.position, true);
    if (type_is_error(common)) {
      make_error_result(left, &right, result);
      return;
    }
    diag_at(ds_note, ec_zrn_pointer_comparison, &op.position);
  } else if (type_is_nullptr_t(left->type) || type_is_nullptr_t(right.type)) {
    // The right operand passes the check the left one passed, so both orders agree.
    common = rejects_non_arithmetic_left(&right, true) ? cached_error_type()
                                                        : nullptr_operands_result_type(left, &right, &op.position);
    if (type_is_error(common)) {
      make_error_result(left, &right, result);
      return;
    }
  } else {
    if (!check_operand_arithmetic(&right)) {
      make_error_result(left, &right, result);
      return;
    }
    // Only this arithmetic branch fills the facts. The next call just computes the common type;
    // the operands convert further down.
    facts = facts_before_conversion(left, &right);
    common = usual_arithmetic_conversion_type(left, nullptr, &right, nullptr);
    bool signed_variable = (left->kind != opk_constant && type_is_signed_integral(left->type)) ||
                           (right.kind != opk_constant && type_is_signed_integral(right.type));
    bool no_constant = left->kind != opk_constant && right.kind != opk_constant;
    // For int i and unsigned u, i < u compares as unsigned, so -1 counts as 4294967295. An
    // unsigned char against an int meets in int and gets no remark.
    if (type_is_integral(common) && !type_is_signed_integral(common) && no_constant && signed_variable)
      report_expr_diag_with_severity(ds_remark, ec_signed_unsigned_comparison, &op.position);
  }
  type_entry* result_type = logical_result_type();
  convert_compared_operands(op, left, &right, common);
  // Follows the conversion because the range of a widened operand is read from the cast around it.
  if (!is_pointer_type(common)) check_pointless_relation(op, facts, left, &right, common);
  build_binary_result(op, which_binary_operator(op.token, common), left, &right, result_type, result_type, result);
}

void scan_equality_operator(operand* left, operand* result) {
  operand right;
  binary_operator_token op = scan_right_operand(10, 0, left, &right, result);
  if (op.overloaded) return;
  // Comes before the operands are prepared as values, while a function name can still be told from
  // a pointer to it.
  check_function_designator_operands(left, &right);
  if (!prepare_compared_operands(left, &right, false, result)) return;
  type_entry* common;
  comparison_facts facts = {};
  // The order of the branches matters: a pointer or member pointer compared with nullptr is
  // settled by its own branch, and the nullptr branch gets only what is left.
  if (is_pointer_type(left->type) || is_pointer_type(right.type)) {
    common = composite_pointer_type(left, &right, &op.position, true);
  } else if (type_is_ptr_to_member(left->type) || type_is_ptr_to_member(right.type)) {
    common = common_member_pointer_type(left, &right, &op.position);
  } else if (type_is_nullptr_t(left->type) || type_is_nullptr_t(right.type)) {
    common = nullptr_operands_result_type(left, &right, &op.position);
  } else if (!check_operand_arithmetic(&right)) {
    // The check has failed here, so the type only fills `common`; the test below catches the
    // failure through the error type or the operand's kind.
    common = right.type;
  } else {
    facts = facts_before_conversion(left, &right);
    common = usual_arithmetic_conversion_type(left, nullptr, &right, nullptr);
  }
  if (type_is_error(common) || right.kind == opk_error) {
    make_error_result(left, &right, result);
    return;
  }
  type_entry* result_type = logical_result_type();
  // Worked out before the conversion, from the operands as written. For a floating x, x == 0 is
  // reported under rule 38 and x == 0.5 under rule 37.
  bool floating_zero = operand_is_constant_zero(left) || operand_is_constant_zero(&right) ||
                       (left->kind == opk_constant && is_zero_constant(&left->value.constant)) ||
                       (right.kind == opk_constant && is_zero_constant(&right.value.constant));
  convert_compared_operands(op, left, &right, common);
  if (type_is_floating(common))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_floating_point_identity,
                       floating_zero ? rule_floating_identity_with_zero : rule_floating_identity, &op.position);
  // For a floating common type the range test inside is skipped, but the check for mixing bool
  // with other types still applies.
  if (!is_pointer_type(common)) check_pointless_equality(op, facts, left, &right, common);
  build_binary_result(op, which_binary_operator(op.token, common), left, &right, result_type, result_type, result);
}
