/* The binary arithmetic operators: multiplicative, additive (with pointer arithmetic),
   shifts, bitwise operators and the GNU minimum and maximum. Each checks its operands, finds
   the result type and hands the operation to the node builder, which folds constants. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/binary_operands.h"
#include "compiler_core/parser/tqf/expr/operator_rules.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/exprutil/underlying_types.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

constexpr int32_t rule_boolean_in_bitwise = 28;

bool gnu_mode_on() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }
// With no expression stack entry the operand counts as evaluated, so expr_stack may be null here.
bool evaluated() { return !expr_stack || expr_stack->evaluated; }

/* The operation when the C99 rules of imaginary operands decide it. */
bool finish_imaginary_operation(const binary_operator_token& op, operand* left, operand* right, operand* result) {
  // False means nothing was built and the caller goes on with the usual arithmetic conversions;
  // true means the result is complete.
  if (!c99_mode) return false;
  type_entry* type = nullptr;
  uint8_t code = 0;
  if (!complex_arithmetic_conversion(op.token, left, right, &op.position, &type, &code)) return false;
  // The start is copied before the build, so the result's range does not depend on what the
  // builder leaves in the left operand.
  source_position start = left->start_position;
  make_binary_operation_operand(code, left, right, type, false, result, type, &op.position);
  result->start_position = start;
  result->end_position = right->end_position;
  return true;
}

// Warns only for a nonconstant dividend in evaluated code: x / 0 is reported at the zero, while 1
// / 0 and an unevaluated x / 0 get nothing from here.
void warn_division_by_zero(uint16_t token, operand* left, operand* right) {
  if (evaluated() && left->kind != opk_constant && operand_is_constant_zero(right))
    report_expr_diag(token == tok_slash ? ec_divide_by_zero : ec_mod_by_zero, &right->start_position);
}

/* A pointer that arithmetic may move: to a complete object type, or to void or a function
   with a warning in the GNU modes. */
bool check_arithmetic_pointer(operand* pointer, const source_position* position) {
  type_entry* pointed = type_pointed_to(pointer->type);
  if (type_language.gnu_c_mode || type_language.gnu_cplusplus_mode) {
    // Decided before the completeness test below, which void and function types are not meant to
    // reach in these modes: the pointer is accepted once the diagnostic is given.
    if (type_is_void(pointed) || type_is_routine(pointed)) {
      report_expr_diag(ec_nonobject_pointer_arithmetic, position);
      return true;
    }
  }
  // A class template instance may not be defined yet. Defining it must come before the
  // completeness test, or a pointer to a usable instance would be refused as incomplete.
  f_instantiate_template_class(pointed);
  if (type_is_complete_object(pointed)) return true;
  report_operand_error(type_is_incomplete(pointed) ? ec_expr_not_object_pointer : ec_expr_not_pointer_to_object,
                       pointer);
  // The error is already reported; the caller only has to make the error result.
  return false;
}

// Takes the operands by role, not by place: for 1 + p the pointer is the right operand, the
// integer the left one, and integer_first is true. The callers pass integer_first only for a plus,
// so a subtraction has its pointer on the left.
void finish_pointer_offset(const binary_operator_token& op, operand* pointer, operand* integer, bool integer_first,
                           operand* result) {
  if (!check_arithmetic_pointer(pointer, &op.position)) {
    make_error_result(integer_first ? integer : pointer, integer_first ? pointer : integer, result);
    return;
  }
  // Back to source order, for the positions only: 1 + p must start at the 1 although the node is
  // built with the pointer first.
  operand* left = integer_first ? integer : pointer;
  operand* right = integer_first ? pointer : integer;
  source_position start = left->start_position;
  source_position end = right->end_position;
  // The pointer's list of pending references is saved before the build and put back on the result
  // below, so that the result still carries the references made through the pointer.
  pending_symbol_ref* refs = pointer->pending_refs;
  pending_symbol_ref* refs_tail = pointer->pending_refs_tail;
  uint8_t code = op.token == tok_plus ? eok_pointer_add : eok_pointer_subtract;
  make_binary_operation_operand(code, pointer, integer, pointer->type, false, result, pointer->type, &op.position);
  result->start_position = start;
  result->end_position = end;
  result->pending_refs = refs;
  result->pending_refs_tail = refs_tail;
  // A folded result is no expression and has no node to take the operator's position or the order
  // flag.
  if (result->kind == opk_expression) {
    result->value.expr->position = op.position;
    // The node holds the pointer first in either case, so this flag is what tells 1 + p from p + 1
    // later.
    if (integer_first) result->value.expr->operation.flag_word |= eow_index_first;
    set_node_range_from_operand(result->value.expr, result);
  }
}

// Subtracts two pointers. Incompatible pointed-to types are not refused at once: if the two
// pointers have a composite type, the difference is still built, with a diagnostic outside the
// cfront modes.
void finish_pointer_difference(const binary_operator_token& op, operand* left, operand* right, operand* result) {
  type_entry* left_pointed = type_pointed_to(left->type);
  type_entry* right_pointed = type_pointed_to(right->type);
  bool compatible = left_pointed == right_pointed || types_are_compatible(left_pointed, right_pointed, 3);
  if (!compatible && type_is_error(composite_pointer_type(left, right, &op.position, true))) {
    make_error_result(left, right, result);
    return;
  }
  // Looking at the left type is enough, since the result is used only when the two pointed-to
  // types are compatible.
  bool nonobject = type_is_void(left_pointed) || type_is_routine(left_pointed);
  if (gnu_mode_on() && compatible && nonobject) {
    // Subtracting the addresses of labels (&&a - &&b) is an ordinary GNU idiom on void pointers,
    // so one label address on either side silences the diagnostic.
    bool label_addresses = (left->kind == opk_constant && left->value.constant.kind == ck_address &&
                            left->value.constant.address.address_kind == ak_label) ||
                           (right->kind == opk_constant && right->value.constant.kind == ck_address &&
                            right->value.constant.address.address_kind == ak_label);
    if (!label_addresses) report_expr_diag(ec_nonobject_pointer_arithmetic, &op.position);
  } else if (!check_arithmetic_pointer(left, &op.position) || !check_arithmetic_pointer(right, &op.position)) {
    make_error_result(left, right, result);
    return;
  }
  // Reached with incompatible types only when a composite pointer type was found above. The
  // difference is still computed; strict mode only changes the severity.
  if (!compatible && !lexical_settings.cfront_2_1 && !front_end_settings.cfront_3_0) {
    diag_severity severity = lexical_settings.strict_warnings ? fold_settings.strict_mode_severity : ds_warning;
    if (expr_errors_not_suppressed(severity, ec_nonstandard_ptr_minus_ptr, &op.position))
      diag_with_types_at(severity, ec_nonstandard_ptr_minus_ptr, &op.position, left->type, right->type);
  }
  type_entry* difference =
      installed_hook(operand_adapter_hooks.pointer_difference_type, "pa_pointer_difference_type")(left->type, right->type);
  source_position start = left->start_position;
  make_binary_operation_operand(eok_pointer_difference, left, right, difference, false, result, difference,
                                &op.position);
  result->start_position = start;
  result->end_position = right->end_position;
}

}  // namespace

// Precedence numbers grow with tighter binding: 14 here, 13 for additive, 12 for shifts, 9 for
// minimum and maximum, then 8, 7 and 6 for &, ^ and |. The scanner of the right operand needs the
// number to know where that operand ends.
void scan_multiplicative_operator(operand* left, operand* result) {
  operand right;
  binary_operator_token op = scan_right_operand(14, 0, left, &right, result);
  // An overloaded operator has already filled the result, so nothing may be checked or converted
  // after it. The other scanners here rely on the same rule.
  if (op.overloaded) return;
  prepare_operand_value(left, 0);
  bool remainder = op.token == tok_percent;
  // The remainder needs integral operands, so 5.0 % 2 is refused where 5.0 / 2 is not. Each
  // operand is checked before either outcome is acted on, so both faults are reported.
  bool left_ok = remainder ? check_operand_integral(left) : check_operand_arithmetic(left);
  prepare_operand_value(&right, 0);
  bool right_ok = remainder ? check_operand_integral(&right) : check_operand_arithmetic(&right);
  if (!left_ok || !right_ok) {
    make_error_result(left, &right, result);
    return;
  }
  // Tried before the usual conversions, because these rules choose their own operation code and
  // result type.
  if (finish_imaginary_operation(op, left, &right, result)) return;
  type_entry* type = usual_arithmetic_conversion_type(left, nullptr, &right, nullptr);
  if (op.token != tok_star) warn_division_by_zero(op.token, left, &right);
  finish_arithmetic_operation(op, left, &right, type, type, result);
}

void scan_additive_operator(operand* left, operand* result) {
  operand right;
  binary_operator_token op = scan_right_operand(13, 0, left, &right, result);
  if (op.overloaded) return;
  prepare_operand_value(left, 0);
  // Arithmetic and pointer operands pass without a check; anything else must at least be a scalar,
  // and one that passes still has to fit a branch below.
  if (!type_is_arithmetic(left->type) && !is_pointer_type(left->type)) check_operand_scalar(left);
  prepare_operand_value(&right, 0);
  if (left->kind == opk_error || right.kind == opk_error) {
    make_error_result(left, &right, result);
    return;
  }
  bool plus = op.token == tok_plus;
  // The branches below depend on their order: p + 1 and p - 1 first, then p - q, then other
  // operands after a left pointer such as p + q, then 1 + p, and plain arithmetic last. 1 - p fits
  // no pointer branch and fails the arithmetic check of its right operand.
  bool left_pointer = is_pointer_type(left->type), right_pointer = is_pointer_type(right.type);
  if (left_pointer && type_is_integral(right.type)) {
    finish_pointer_offset(op, left, &right, false, result);
  } else if (left_pointer && right_pointer && !plus) {
    finish_pointer_difference(op, left, &right, result);
  } else if (left_pointer) {
    if (!plus || !check_operand_integral(&right)) {
      if (right.kind != opk_error) check_operand_integral(&right);
      make_error_result(left, &right, result);
    } else {
      finish_pointer_offset(op, left, &right, false, result);
    }
  } else if (plus && right_pointer && type_is_integral(left->type)) {
    finish_pointer_offset(op, &right, left, true, result);
  } else if (type_is_arithmetic(left->type) && check_operand_arithmetic(&right)) {
    if (finish_imaginary_operation(op, left, &right, result)) return;
    type_entry* type = usual_arithmetic_conversion_type(left, nullptr, &right, nullptr);
    finish_arithmetic_operation(op, left, &right, type, type, result);
  } else {
    // The guard avoids a second report when an earlier check has already turned the right operand
    // into an error.
    if (right.kind != opk_error) check_operand_arithmetic(&right);
    make_error_result(left, &right, result);
  }
}

void scan_shift_operator(operand* left, uint32_t options, operand* result) {
  source_position boolean_end;
  if (operand_is_boolean_expression(left, &boolean_end))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_boolean_in_bitwise_op, rule_boolean_in_bitwise, &boolean_end);
  // Asked while the operand is still as written; value preparation and promotion below may change
  // what the answer rests on.
  bool left_exempt = operand_exempt_from_signed_bitwise_check(left);
  operand right;
  binary_operator_token op = scan_right_operand(12, 0, left, &right, result);
  if (op.overloaded) return;
  prepare_operand_value(left, 0);
  bool left_ok = check_shift_operand_integral(left);
  prepare_operand_value(&right, 0);
  bool right_ok = check_operand_integral(&right);
  if (!left_ok || !right_ok) {
    make_error_result(left, &right, result);
    return;
  }
  // The options come from the surrounding expression and tell that the shifted value is cast back
  // to a small unsigned type.
  if (op.token == tok_lshift) check_unsigned_small_shift_cast(rvalue_type(left->type), options, &op.position);
  // Taken before the promotion below: an unsigned char promoted to int would look signed to the
  // check of signed operands further down.
  type_entry* underlying = operand_underlying_type(left);
  check_operand_misra_conversion(underlying, left, &op.position, mcs_complex);
  type_entry* type;
  // Old C shifts in the common type of both operands and then reads the count as an int. Otherwise
  // the left operand alone decides the type: a char shifted by a long gives an int.
  if (language_dialect == ld_old_c) {
    type = usual_arithmetic_conversion_type(left, nullptr, &right, nullptr);
    cast_operands_to_type(type, left, &right);
    cast_operand_simple(cached_integer_type(ik_int), &right, true);
  } else {
    type = operand_promoted_type(left);
    promote_operand(left);
    promote_operand(&right);
  }
  if (left->kind != opk_constant) check_shift_count_operand(&right, left);
  if (!left_exempt) check_signed_bitwise_operand(underlying, &op.position);
  source_position start = left->start_position;
  uint8_t code = op.token == tok_lshift ? eok_shift_left : eok_shift_right;
  make_binary_operation_operand(code, left, &right, type, false, result, underlying, &op.position);
  result->start_position = start;
  result->end_position = right.end_position;
}

void scan_bitwise_operator(operand* left, operand* result) {
  // Read before the right operand is scanned, since the token selects the precedence and the
  // checks of the left operand come first.
  uint16_t token = curr_token.code;
  if (token != tok_amp && token != tok_caret && token != tok_bar)
    assertion_failed("scan_bitwise_operator:", "bad operator token");
  int32_t rule = signed_bitwise_rule();
  // Under rule 29 the type of the whole operation is checked once, at the operator; otherwise each
  // operand is checked by its own underlying type, at its own position.
  bool rule_2004 = rule != 29;
  check_boolean_in_bitwise_operand(left);
  bool left_exempt = operand_exempt_from_signed_bitwise_check(left);
  bool reported = false;
  // Done before the right operand is read, so that diagnostics come in source order.
  if (!left_exempt && rule_2004) {
    check_signed_bitwise_operand(operand_underlying_type(left), &left->start_position);
    reported = true;
  }
  operand right;
  int32_t precedence = token == tok_amp ? 8 : token == tok_caret ? 7 : 6;
  binary_operator_token op = scan_right_operand(precedence, 0, left, &right, result);
  if (op.overloaded) return;
  check_boolean_in_bitwise_operand(&right);
  bool right_exempt = operand_exempt_from_signed_bitwise_check(&right);
  if (!right_exempt && rule_2004) {
    check_signed_bitwise_operand(operand_underlying_type(&right), &right.start_position);
    reported = true;
  }
  prepare_operand_value(left, 0);
  bool left_ok = check_operand_integral(left);
  prepare_operand_value(&right, 0);
  bool right_ok = check_operand_integral(&right);
  if (!left_ok || !right_ok) {
    make_error_result(left, &right, result);
    return;
  }
  type_entry* type = usual_arithmetic_conversion_type(left, nullptr, &right, nullptr);
  // Takes effect only under rule 29: under the other rule, any operand that is not exempt has
  // already set reported.
  if ((!left_exempt || !right_exempt) && !reported) check_signed_bitwise_operand(type, &op.position);
  finish_arithmetic_operation(op, left, &right, type, type, result);
}

void scan_min_max_operator(operand* left, operand* result) {
  operand right;
  binary_operator_token op = scan_right_operand(9, 0, left, &right, result);
  if (op.overloaded) return;
  // The result can stay an lvalue only if both operands are lvalues of the same type, since either
  // object may be the one chosen. An int and a long, or two arrays, are compared as values
  // instead.
  bool lvalues = left->value_class == vc_lvalue && right.value_class == vc_lvalue &&
                 (left->type == right.type || f_identical_types(left->type, right.type, 0)) &&
                 !type_is_array(left->type);
  uint32_t keep = lvalues ? uint32_t(pov_keep_lvalue) : 0;
  prepare_operand_value(left, keep);
  prepare_operand_value(&right, keep);
  // The comma reports the fault and yields false; an operand that is already an error is not
  // reported again.
  bool left_ok = type_is_arithmetic_or_pointer(left->type) ||
                 (left->kind != opk_error && !type_is_error(left->type) &&
                  (report_operand_error(ec_expr_not_arithmetic_or_enum_or_pointer, left), false));
  if (!left_ok || right.kind == opk_error) {
    make_error_result(left, &right, result);
    return;
  }
  // Complex and imaginary values have no order, so neither a minimum nor a maximum exists for
  // them.
  for (operand* value : {left, &right}) {
    if (type_is_imaginary_or_complex(value->type)) {
      report_operand_error(ec_complex_type_not_allowed, value);
      make_error_result(left, &right, result);
      return;
    }
  }
  if (lvalues) {
    /* The minimum of two objects of one type is one of them. */
    pending_symbol_ref* refs = concat_pending_refs(left->pending_refs, right.pending_refs);
    source_position start = left->start_position;
    uint8_t code = op.token == tok_min ? eok_min : eok_max;
    make_binary_node(left, &right, code, left->type, true, result);
    // An lvalue must remain an expression naming an object; a folded constant here would have lost
    // it.
    if (result->kind != opk_error && result->kind != opk_expression)
      assertion_failed("scan_min_max_operator:", "lvalue result is no expression");
    // Either object may be the result, so the references of both operands stay pending on it.
    result->pending_refs = refs;
    result->start_position = start;
    result->end_position = right.end_position;
    return;
  }
  type_entry* type;
  if (type_is_arithmetic(left->type) && type_is_arithmetic(right.type)) {
    type = usual_arithmetic_conversion_type(left, nullptr, &right, nullptr);
  } else {
    // Two pointers, or a pointer and a null pointer constant, are compared in their composite
    // type; without one there is no result.
    type = composite_pointer_type(left, &right, &op.position, true);
    if (type_is_error(type)) {
      make_error_result(left, &right, result);
      return;
    }
  }
  bool left_constant = left->kind == opk_constant, right_constant = right.kind == opk_constant;
  // Only one constant operand is of interest here, compared with an unsigned value: the minimum of
  // u and 0 is always 0, and with -1 the conversion to unsigned int makes the constant the largest
  // value.
  if (left_constant != right_constant) {
    operand* constant = left_constant ? left : &right;
    operand* other = left_constant ? &right : left;
    if (type_is_integral(other->type) && !type_is_signed_integral(other->type) && type_is_integral(constant->type) &&
        constant->value.constant.kind == ck_integer) {
      if (is_zero_constant(&constant->value.constant)) report_expr_diag(ec_unsigned_compare_with_zero, &op.position);
      else if (integer_constant_sign(&constant->value.constant) < 0)
        report_expr_diag(ec_unsigned_compare_with_negative, &op.position);
    }
  }
  finish_arithmetic_operation(op, left, &right, type, type, result);
}
