/* The arguments of a C call: each converted to its parameter's type as in an assignment
   (message 167 for an incompatible one), the ones that meet an ellipsis or an unprototyped
   routine given the default promotions, and one message for too many or too few. */
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/expression_lists.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/types.h"

expr_node* scan_call_arguments(type_entry* routine_type) {
  routine_supplement* routine = routine_type ? routine_type->routine.supplement : nullptr;
  bool prototyped = routine && (routine->routine_flags & rf_prototyped);
  bool ellipsis = routine && (routine->routine_flags & rf_ellipsis);
  param_type_entry* param = prototyped ? routine->param_types : nullptr;
  operand_list list = scan_expression_list(tok_rparen, true, false, param);
  expr_node* first = nullptr;
  expr_node** tail = &first;
  bool too_many_reported = false;
  operand argument;
  while (take_first_operand(&argument, &list)) {
    prepare_operand_value(&argument, 0);
    if (param) {
      convert_value_for_assignment(&argument, param->type, ec_incompatible_param, &argument.start_position);
      param = param->next;
    } else if (prototyped && !ellipsis) {
      if (!too_many_reported && argument.kind != opk_error) report_expr_error(ec_too_many_arguments, &argument.start_position);
      too_many_reported = true;
    } else {
      default_argument_promotion(&argument, false);
    }
    *tail = make_expr_node_from_operand(&argument);
    tail = &(*tail)->next;
  }
  if (param) report_expr_error(ec_too_few_arguments, &curr_token.start);
  return first;
}
