/* MISRA C rule checks of operators and the nontype-template-argument check. The checks look
   at an operand's type and top node only; they never change an operand except to make it an
   error in a template argument. */
#include "compiler_core/parser/tqf/expr/operator_rules.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

// These numbers go to diag_at_if_enabled with each message. 29 and 116 stand for the same
// signed-operand check, and signed_bitwise_rule picks between them.
constexpr int32_t rule_side_effect_in_right_operand = 25;
constexpr int32_t rule_non_primary_logical_operand = 26;
constexpr int32_t rule_bitwise_and_boolean = 28;
constexpr int32_t rule_signed_bitwise = 29;
constexpr int32_t rule_signed_bitwise_2004 = 116;
constexpr int32_t rule_cast_to_underlying_type = 124;

// Null for constants, error operands and expressions whose top node is no operation, so callers
// must test the result before they read `operation`.
expr_node* operation_of(operand* value) {
  if (value->kind != opk_expression || value->value.expr->kind != enk_operation) return nullptr;
  return value->value.expr;
}

// The two range tests rely on the declaration order of the operator codes: a code inserted between
// the shifts and xor, or between their assignment forms, would count as bitwise.
bool is_bitwise_operator(uint8_t op) {
  return op == eok_complement || (op >= eok_shift_left && op <= eok_xor) ||
         (op >= eok_shift_left_assign && op <= eok_xor_assign);
}

}  // namespace

// The operator is looked at as well as the type because in C a comparison such as `a < b` has type
// int. `position` may be null and is written only when the answer is true.
bool is_boolean_expression(expr_node* node, source_position* position) {
  bool boolean = type_is_bool(node->type);
  if (!boolean && node->kind == enk_operation) {
    uint8_t op = node->operation.op;
    boolean = op == eok_bool_cast || op == eok_not || (op >= eok_eq && op <= eok_le) || op == eok_land ||
              op == eok_lor;
  }
  if (boolean && position) *position = node->range.end;
  return boolean;
}

bool operand_is_boolean_expression(operand* value, source_position* position) {
  return value->kind == opk_expression && is_boolean_expression(value->value.expr, position);
}

// `position` stays uninitialized unless the test succeeds, so it may be read only inside the
// branch.
void check_boolean_in_bitwise_operand(operand* value) {
  source_position position;
  if (operand_is_boolean_expression(value, &position))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_boolean_in_bitwise_op, rule_bitwise_and_boolean, &position);
}

void check_bitwise_in_logical_operand(operand* value) {
  expr_node* node = operation_of(value);
  if (node && is_bitwise_operator(node->operation.op))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_bitwise_in_logical_op, rule_bitwise_and_boolean,
                       &node->range.end);
}

// In `a && b && c` the left operand has the same operator and passes rule 26. The right operand of
// `a && b ^ c` gets both 26 and 28; written `(b ^ c)` it still gets 28, since parentheses satisfy
// only rule 26.
void check_logical_operand(operand* value, uint8_t logical_op, bool right_operand) {
  expr_node* node = operation_of(value);
  if (node && !(value->source_flags & src_parenthesized) && node->operation.op != logical_op)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_non_primary_in_logical_op, rule_non_primary_logical_operand,
                       &node->range.end);
  check_bitwise_in_logical_operand(value);
  // Only the right operand matters here, because && and || may skip its evaluation.
  if (right_operand && value->kind == opk_expression && expr_may_have_side_effects(value->value.expr, nullptr))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_side_effect_in_right_operand, rule_side_effect_in_right_operand,
                       &value->start_position);
}

int32_t signed_bitwise_rule() {
  bool rule_2004 = rule_is_active(rule_signed_bitwise_2004);
  if (rule_2004 && rule_is_active(rule_signed_bitwise))
    assertion_failed("signed_bitwise_rule:", "rules 29 and 116 both active");
  return rule_2004 ? rule_signed_bitwise_2004 : rule_signed_bitwise;
}

// Only the type is judged; the exemptions below are not consulted, so a caller that wants them
// must ask first.
void check_signed_bitwise_operand(type_entry* type, const source_position* position) {
  if (type_is_signed_integral(type))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_bitwise_op_on_signed, signed_bitwise_rule(), position);
}

// With 8-bit bytes and a 4-byte int, an unsigned char is exempt by its size and the constant 5 by
// its value. The constant 0x80000000 fails the value test, as it is not below 2^31.
bool operand_exempt_from_signed_bitwise_check(operand* value) {
  type_entry* type = f_skip_typerefs(value->type);
  if (type->kind == tk_integer && !type_is_signed_integral(type) && type->size < target_types.int_type.size)
    return true;
  if (value->kind == opk_constant && value->value.constant.kind == ck_integer && type->kind == tk_integer) {
    uint64_t raw = value->value.constant.integer.value;
    uint32_t int_bits = uint32_t(target_types.int_type.size * target_types.bits_per_byte);
    // The sign is read at the type's own width: a signed char constant held as 0xFF would pass the
    // range test below, and only bit 7 shows that it is negative.
    bool negative = type_is_signed_integral(type) && (raw >> (integer_type_width(type) - 1)) & 1;
    if (!negative && raw < (uint64_t(1) << (int_bits - 1))) return true;
  }
  return operand_is_boolean_expression(value, nullptr);
}

void check_unsigned_small_shift_cast(type_entry* type, uint32_t options, const source_position* position) {
  // Enumerations leave here too, so the integer kind read next belongs to a plain unsigned integer
  // type.
  if (!type_is_integral_non_enum(type) || type_is_signed_integral(type)) return;
  uint8_t kind = f_skip_typerefs(type)->integer.int_kind;
  // Each small type accepts only its own cast: an unsigned char result cast back to unsigned short
  // is still reported.
  bool needs_cast = (kind == ik_unsigned_char && !(options & sef_to_unsigned_char)) ||
                    (kind == ik_unsigned_short && !(options & sef_to_unsigned_short));
  if (needs_cast)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_must_cast_to_underlying_type, rule_cast_to_underlying_type,
                       position);
}

namespace {

// Error types pass, so an operand already in error draws no second message, and template
// parameters pass because their type is not known yet.
bool allowed_in_template_argument(type_entry* type) {
  return type_is_integral(type) || type_is_nullptr_t(type) || type_is_template_param(type) || type_is_error(type) ||
         (type_language.gnu_cplusplus_mode && type_is_floating(type));
}

}  // namespace

// When the answer is false, `result` is unwritten and both operands are untouched, so the caller
// goes on to build the operation. On failure the pending references of both operands are released,
// even if only one was at fault, since neither enters an expression.
bool reject_non_integral_template_arg_operands(operand* left, operand* right, const source_position* position,
                                               operand* result) {
  if (allowed_in_template_argument(left->type) && (!right || allowed_in_template_argument(right->type))) return false;
  report_non_integral_template_arg_operation(position);
  free_operand_pending_refs(left);
  if (right) free_operand_pending_refs(right);
  make_error_operand(result);
  return true;
}

void report_non_integral_template_arg_operation(const source_position* position) {
  report_expr_error(ec_non_integral_operation_in_templ_arg, position);
}
