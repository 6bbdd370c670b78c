/* The logical operators "&&" and "||" on operands whose values are known during translation
   (#if expressions and other constant expressions of C): a left operand that decides the
   result makes the right one unevaluated. Operands known only at run time need the operation
   nodes of the logical operators, which are not built yet. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/expr/truth_values.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

void scan_logical_operator(operand* left, operand* result) {
  uint16_t token = curr_token.code;
  if (token != tok_amp_amp && token != tok_bar_bar) assertion_failed("scan_logical_operator:", "bad operator token");
  if (cplusplus_mode()) not_built_yet("scan_logical_operator: C++ operands");
  bool is_and = token == tok_amp_amp;
  prepare_operand_value(left, 0);
  bool decided = false;
  if (expr_stack->evaluated && operand_truth_is_known(left))
    decided = is_and == is_false_constant(&left->value.constant);

  get_token();
  uint8_t saved_evaluated = expr_stack->evaluated;
  uint8_t saved_skipped = expr_stack->in_skipped_operand;
  if (decided) expr_stack->evaluated = 0;
  expr_stack->in_skipped_operand = 1;
  operand right;
  scan_expr_full(&right, nullptr, is_and ? 5 : 4, 0);
  expr_stack->evaluated = saved_evaluated;
  expr_stack->in_skipped_operand = saved_skipped;
  prepare_operand_value(&right, 0);

  source_position start = left->start_position;
  source_position end = right.end_position;
  uint8_t nonconstant = uint8_t(left->nonconstant_flags | right.nonconstant_flags);
  if (left->kind == opk_error || right.kind == opk_error) {
    make_error_operand(result);
    result->start_position = start;
    result->end_position = end;
    return;
  }
  if (decided) {
    make_truth_value_operand(!is_and, start, end, result);
  } else if (operand_truth_is_known(left) && operand_truth_is_known(&right)) {
    bool left_true = !is_false_constant(&left->value.constant);
    bool right_true = !is_false_constant(&right.value.constant);
    make_truth_value_operand(is_and ? left_true && right_true : left_true || right_true, start, end, result);
  } else {
    not_built_yet("scan_logical_operator: operands known only at run time");
  }
  result->nonconstant_flags = nonconstant;
}
