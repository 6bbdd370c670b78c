/* The shared skeleton of the binary-operator scanners. */
#include "compiler_core/parser/tqf/expr/binary_operands.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/operator_overloading.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/underlying_types.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"

#include <string>

namespace {

constexpr int32_t rule_shift_count = 30;

}  // namespace

// The result serves as an identity to compare, with typedefs skipped; it is null for an integer
// type that is linked to no enumeration.
void* enumeration_of(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  if (type_is_enum(skipped)) return skipped;
  return skipped->kind == tk_integer ? skipped->integer.int_entity : nullptr;
}

namespace {

bool is_comparison(uint16_t token) {
  switch (token) {
    case tok_equal_equal:
    case tok_not_equal:
    case tok_less:
    case tok_greater:
    case tok_less_equal:
    case tok_greater_equal: return true;
    default: return false;
  }
}

/* Two values of one scoped enumeration compare; nothing else takes a scoped enumeration. */
bool rejects_scoped_enum_operands(const binary_operator_token& op, operand* left, operand* right) {
  if (!cplusplus_mode()) return false;
  bool left_scoped = type_is_scoped_enum(left->type), right_scoped = type_is_scoped_enum(right->type);
  if (!left_scoped && !right_scoped) return false;
  // Typedefs are skipped, so two names of one enumeration still match. With `e1` and `e2` of one
  // scoped type, `e1 < e2` passes here, while `e1 + e2` and `e1 == 1` go on to be rejected.
  if (is_comparison(op.token) && f_skip_typerefs(left->type) == f_skip_typerefs(right->type)) return false;
  // Each operand reports its own, the left one first.
  bool rejected = reject_scoped_enum_operand(left, &op.position);
  // The call stands before `||` so that it runs even when the left operand was already rejected;
  // the other order would drop the right operand's message.
  return reject_scoped_enum_operand(right, &op.position) || rejected;
}

}  // namespace

// The operator's code and position are copied before get_token replaces curr_token. When the
// returned `overloaded` is set, `result` is already complete, possibly as an error operand, and
// the caller must not build the operation again.
binary_operator_token scan_right_operand(int32_t precedence, uint32_t options, operand* left, operand* right,
                                         operand* result) {
  binary_operator_token op = {curr_token.code, curr_token.start, false};
  get_token();
  scan_expr_full(right, nullptr, precedence, options);
  op.overloaded = binary_operator_overloaded(op.token, left, right, op.position, result);
  if (op.overloaded) {
    set_binary_range(left, right, result);
  } else if (rejects_scoped_enum_operands(op, left, right)) {
    make_error_result(left, right, result);
    op.overloaded = true;
  }
  return op;
}

void make_error_result(operand* left, operand* right, operand* result) {
  make_error_operand(result);
  set_binary_range(left, right, result);
}

void set_binary_range(operand* left, operand* right, operand* result) {
  result->start_position = left->start_position;
  result->end_position = right->end_position;
  // An expression's node keeps a range of its own, which has to follow the operand's; other
  // operand kinds have no node in value.expr.
  if (result->kind == opk_expression) set_node_range_from_operand(result->value.expr, result);
}

// The operator code is chosen from the type the operands are converted to, not from the result
// type, as the two can differ.
void finish_arithmetic_operation(const binary_operator_token& op, operand* left, operand* right,
                                 type_entry* operands_type, type_entry* result_type, operand* result) {
  type_entry* underlying = convert_binary_operands(op, left, right, operands_type, result_type);
  build_binary_result(op, which_binary_operator(op.token, operands_type), left, right, result_type, underlying, result);
}

type_entry* convert_binary_operands(const binary_operator_token& op, operand* left, operand* right,
                                    type_entry* operands_type, type_entry* result_type) {
  // The underlying type and the checks need the operands as written, so the cast comes last. Once
  // an enumeration operand is cast to int, for example, check_mixed_enum_operands could no longer
  // see which enumeration it had.
  type_entry* underlying = binary_result_underlying_type(left, right, result_type);
  check_operand_misra_conversion(underlying, left, &op.position, mcs_complex);
  check_operand_misra_conversion(underlying, right, &op.position, mcs_complex);
  check_mixed_enum_operands(left, right, &op.position);
  cast_operands_to_type(operands_type, left, right);
  return underlying;
}

void build_binary_result(const binary_operator_token& op, uint8_t code, operand* left, operand* right,
                         type_entry* result_type, type_entry* underlying, operand* result) {
  // Both ends are copied before the operation is made, so the range does not depend on what that
  // call does to the operands or to `result`.
  source_position start = left->start_position;
  source_position end = right->end_position;
  make_binary_operation_operand(code, left, right, result_type, false, result, underlying, &op.position);
  result->start_position = start;
  result->end_position = end;
  // A folded result has no node to update. A node's position is the operator token, while its
  // range runs from the start of the left operand to the end of the right one.
  if (result->kind == opk_expression) {
    result->value.expr->position = op.position;
    set_node_range_from_operand(result->value.expr, result);
  }
}

void check_mixed_enum_operands(operand* left, operand* right, const source_position* position) {
  if (!type_is_integral(left->type) || !type_is_integral(right->type)) return;
  void* left_enum = enumeration_of(left->type);
  void* right_enum = enumeration_of(right->type);
  // An enumeration mixed with a plain integer passes silently, because one side is then null.
  if (left_enum && right_enum && left_enum != right_enum) report_expr_diag(ec_zrn_mixed_enum_types, position);
}

void check_shift_count_operand(operand* right, operand* left) {
  // A shift that is not evaluated gets no message, and neither does a count that is not an integer
  // constant.
  if (!expr_stack || !expr_stack->evaluated || right->kind != opk_constant ||
      right->value.constant.kind != ck_integer || type_is_error(left->type))
    return;
  int32_t message = 0;
  // The first check uses the left operand's type before promotion, the second its promoted type.
  // With an 8-bit char and a 32-bit int, `c << 10` is out of range for the first only: it is
  // reported if the MISRA message is enabled and otherwise passes, while `c << 40` fails both.
  check_shift_count(&right->value.constant, left->type, &message);
  if (!message) return;
  if (diag_at_if_enabled(ds_discretionary_error, ec_misra_shift_count_out_of_bounds, rule_shift_count,
                         &right->start_position))
    return;
  // Cleared so that the message of the first check cannot be reported for a count that fits the
  // promoted type.
  message = 0;
  check_shift_count(&right->value.constant, operand_promoted_type(left), &message);
  if (message) report_expr_diag(message, &right->start_position);
}

// The zero must be an integer constant, so a floating 0.0 answers false, as does an expression
// that has not been folded.
bool operand_is_constant_zero(operand* value) {
  if (value->kind == opk_constant)
    return value->value.constant.kind == ck_integer && is_zero_constant(&value->value.constant);
  return value->kind == opk_expression && value->value.expr->kind == enk_constant &&
         value->value.expr->constant->kind == ck_integer && is_zero_constant(value->value.expr->constant);
}

int integer_constant_sign(constant_entry* constant) {
  uint64_t value = constant->integer.value;
  if (value == 0) return 0;
  bool is_signed = type_is_signed_integral(constant->type);
  uint32_t width = integer_type_width(constant->type);
  // The sign is the top bit at the type's own width, not bit 63 of the stored value. For an 8-bit
  // type holding 0xFF, bit 7 is set: a signed type gives -1, an unsigned one 1.
  return is_signed && ((value >> (width - 1)) & 1) ? -1 : 1;
}
