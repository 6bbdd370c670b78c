/* The arithmetic prefix operators "+", "-", "~" and "!". Each prepares its operand, checks its
   type and hands the promoted operand to the node builder, which folds constants. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/expr/operator_overloading.h"
#include "compiler_core/parser/tqf/expr/operator_rules.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/expr/truth_values.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/underlying_types.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

constexpr int32_t rule_minus_of_unsigned = 31;

/* Integral promotion, then the operation on the promoted operand. */
void finish_promoted_operation(uint8_t op, operand* value, const source_position* position, operand* result) {
  // Promotion changes the operand in place and must come first: the type read on the next line
  // becomes the type of the result.
  promote_operand(value);
  make_unary_operation_operand(op, value, value->type, result, position);
}

}  // namespace

void scan_arith_prefix_operator(operand* result, uint32_t options) {
  // Operator and position are saved before the token is consumed, since scanning the operand moves
  // the current token on.
  uint16_t token = curr_token.code;
  source_position position = curr_token.start;
  get_token();
  operand value;
  // At level 17 only postfix operators (18) still join the operand: `-a[0]` negates the element,
  // while `-a * b` negates a before multiplying.
  scan_expr_full(&value, nullptr, prefix_operand_precedence, 0);
  // Overloading is tried on the operand as scanned, before the preparation and checks for built-in
  // operators. When it succeeds the result is already made, and only its range is left to set.
  if (cplusplus_mode() && operand_may_overload(&value) &&
      check_for_operator_overloading({opname_kind_for_token(token), true, false, true, true}, &value, nullptr,
                                     position, result)) {
    result->start_position = position;
    result->end_position = value.end_position;
    return;
  }
  prepare_operand_value(&value, 0);
  // "!" skips this test and leaves its operand to the conversion to a condition below.
  if (token != tok_exclam && reject_scoped_enum_operand(&value, &position)) {
    *result = value;
    return;
  }
  // Type and end are taken now because the promotion or conversion in the cases below alters the
  // operand.
  type_entry* underlying = operand_underlying_type(&value);
  source_position end = value.end_position;
  switch (token) {
    case tok_plus:
      // In C++ a pointer operand of "+" keeps its own type and is not promoted; in C it goes
      // through the arithmetic check like any other operand.
      if (cplusplus_mode() && is_pointer_type(value.type))
        make_unary_operation_operand(eok_unary_plus, &value, value.type, result, &position);
      else if (check_operand_arithmetic(&value))
        finish_promoted_operation(eok_unary_plus, &value, &position, result);
      else
        *result = value;
      break;
    case tok_minus:
      if (!check_operand_arithmetic(&value)) {
        *result = value;
        break;
      }
      // The test looks at the type before promotion: an unsigned char would usually be an int
      // afterwards and no longer count as unsigned. The general message is given only when the
      // discretionary one reports false.
      if (type_is_integral(value.type) && !type_is_signed_integral(value.type) &&
          !diag_at_if_enabled(ds_discretionary_error, ec_misra_minus_of_unsigned, rule_minus_of_unsigned, &position))
        report_expr_diag(ec_zrn_minus_of_unsigned, &position);
      finish_promoted_operation(eok_negate, &value, &position, result);
      break;
    case tok_tilde: {
      if (!check_operand_integral(&value)) {
        *result = value;
        break;
      }
      if (!operand_exempt_from_signed_bitwise_check(&value)) check_signed_bitwise_operand(value.type, &position);
      /* The widening of every #if operand is no promotion to int. */
      bool in_directive = expr_stack && expr_stack->kind == ectx_preprocessor;
      // Compares sizes before and after promotion, since the complement also sets the added high
      // bits: with a 32-bit int, `~` of an unsigned char 0x0F gives 0xFFFFFFF0, not 0xF0.
      type_entry* promoted = operand_promoted_type(&value);
      if (!in_directive && f_skip_typerefs(promoted)->size > f_skip_typerefs(value.type)->size)
        report_expr_diag(ec_zrn_possibly_unexpected_promotion, &position);
      check_unsigned_small_shift_cast(value.type, options, &position);
      finish_promoted_operation(eok_complement, &value, &position, result);
      break;
    }
    case tok_exclam: {
      // Kept from before the conversion, because a known truth value is made as a new operand
      // below and gets these flags copied back.
      uint8_t nonconstant = value.nonconstant_flags;
      if (!convert_operand_to_condition(&value, true)) {
        *result = value;
        break;
      }
      if (operand_truth_is_known(&value)) {
        // Being a false constant is itself the negated value: `!0` yields true and `!5` yields
        // false.
        make_truth_value_operand(is_false_constant(&value.value.constant), position, end, result);
        result->nonconstant_flags = nonconstant;
      } else {
        make_unary_operation_operand(eok_not, &value, logical_result_type(), result, &position);
      }
      // The result has the logical type, so the operand's underlying type must not be carried over
      // to it.
      underlying = nullptr;
      break;
    }
    default:
      assertion_failed("scan_arith_prefix_operator:", "bad operator");
  }
  // Cases that failed their check also arrive here: an error operand gets no underlying type but
  // still the range from the operator to the operand's end.
  if (result->kind != opk_error) result->underlying_type = underlying;
  result->start_position = position;
  result->end_position = end;
  // Must follow the two assignments above, as the node takes its range from the finished operand.
  if (result->kind == opk_expression) set_node_range_from_operand(result->value.expr, result);
}
