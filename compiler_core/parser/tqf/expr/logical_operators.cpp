/* The logical operators "&&" and "||": a left operand whose value is known decides the
   result and makes the right operand unevaluated (so that `0 && 1/0` is silent), and a result
   decided that way is a constant even when the right operand is not. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/expr/binary_operands.h"
#include "compiler_core/parser/tqf/expr/operator_overloading.h"
#include "compiler_core/parser/tqf/expr/operator_rules.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/expr/truth_values.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

// Enters with the operator as the current token and its left operand already scanned, reads the
// right operand itself and leaves the combined value in `result`. The left truth value is examined
// before the right operand is read, because it controls how that operand is scanned. Once both are
// known, an overloaded operator function is tried first. Otherwise both become conditions, and the
// outcome is an error operand, a folded truth value or an operation node. The expression stack
// entry's evaluation state is changed only around the scan of the right operand.
void scan_logical_operator(operand* left, operand* result) {
  uint16_t token = curr_token.code;
  if (token != tok_amp_amp && token != tok_bar_bar) assertion_failed("scan_logical_operator:", "bad operator token");
  bool is_and = token == tok_amp_amp;
  uint8_t code = is_and ? eok_land : eok_lor;
  // Code and position are copied now because get_token() replaces the current token.
  binary_operator_token op = {token, curr_token.start, false};
  record_operand_refs_now(left);
  check_logical_operand(left, code, false);
  bool decided = false;
  /* An operand that may still select an operator function keeps its form until the right
     operand is read. */
  bool may_select_function =
      cplusplus_mode() &&
      ((expr_stack->kind > ectx_constant && operator_function_declared(opname_kind_for_token(token))) ||
       is_class_kind(f_skip_typerefs(left->type)->kind));
  if (expr_stack->evaluated && !may_select_function) {
    prepare_operand_value(left, 0);
    // The equality serves both operators: `0 && x` compares true with true and `1 || x` false with
    // false, so both are decided; `1 && x` and `0 || x` are not.
    if (operand_truth_is_known(left)) decided = is_and == is_false_constant(&left->value.constant);
  }

  get_token();
  uint8_t saved_evaluated = expr_stack->evaluated;
  uint8_t saved_skipped = expr_stack->in_skipped_operand;
  if (decided) expr_stack->evaluated = 0;
  // Set even when nothing is decided, since an unknown left value may still skip the right operand
  // at run time.
  expr_stack->in_skipped_operand = 1;
  operand right;
  // "&&" binds tighter than "||", so `a || b && c` takes `b && c` as its right operand.
  scan_expr_full(&right, nullptr, is_and ? 5 : 4, 0);
  expr_stack->evaluated = saved_evaluated;
  expr_stack->in_skipped_operand = saved_skipped;
  check_logical_operand(&right, code, true);
  // Tried before the conversions below, which would lose the operand types that select the
  // function.
  if (binary_operator_overloaded(token, left, &right, op.position, result)) {
    set_binary_range(left, &right, result);
    return;
  }

  prepare_condition_operand(left);
  prepare_condition_operand(&right);
  bool usable = convert_operand_to_condition(left, true);
  // The call stands before `&& usable` so that the right operand is converted even when the left
  // one failed.
  usable = convert_operand_to_condition(&right, !is_and) && usable;
  uint8_t nonconstant = uint8_t(left->nonconstant_flags | right.nonconstant_flags);
  if (!usable || left->kind == opk_error || right.kind == opk_error) {
    make_error_result(left, &right, result);
    return;
  }
  bool keep_operation = expr_stack->kind > ectx_constant && (right.nonconstant_flags & nc_not_constant) &&
                        (lexical_settings.strict_warnings || !expr_stack->constant_context);
  if (decided && right.kind != opk_constant && !keep_operation) {
    // `0 && f()` gives false and `1 || f()` true, with a range still covering both operands.
    make_truth_value_operand(!is_and, left->start_position, right.end_position, result);
  } else if (operand_truth_is_known(left) && operand_truth_is_known(&right)) {
    // Also reached with `decided` false, as for `1 && 0` or in an unevaluated operand, so both
    // values are combined afresh.
    bool left_true = !is_false_constant(&left->value.constant);
    bool right_true = !is_false_constant(&right.value.constant);
    make_truth_value_operand(is_and ? left_true && right_true : left_true || right_true, left->start_position,
                             right.end_position, result);
  } else {
    build_binary_result(op, code, left, &right, logical_result_type(), nullptr, result);
  }
  // Set last, on the finished result: a folded `0 && f()` still carries the flags of `f()`.
  result->nonconstant_flags = nonconstant;
}
