/* The arithmetic prefix operators on operands whose values are known during translation:
   "!" of a constant. The other forms, and operands known only at run time, need the operation
   nodes of the unary operators, which are not built yet. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/expr/truth_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

void scan_arith_prefix_operator(operand* result) {
  if (curr_token.code != tok_exclam) not_built_yet("scan_arith_prefix_operator: unary + - ~");
  if (cplusplus_mode()) not_built_yet("scan_arith_prefix_operator: C++ operands");
  source_position start = curr_token.start;
  get_token();
  operand value;
  scan_expr_full(&value, nullptr, prefix_operand_precedence, 0);
  prepare_operand_value(&value, 0);
  if (value.kind == opk_error) {
    *result = value;
    result->start_position = start;
    return;
  }
  if (!operand_truth_is_known(&value)) not_built_yet("scan_arith_prefix_operator: operands known only at run time");
  make_truth_value_operand(is_false_constant(&value.value.constant), start, value.end_position, result);
  result->nonconstant_flags = value.nonconstant_flags;
}
