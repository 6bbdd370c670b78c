/* The arguments of a C call: each converted to its parameter's type as in an assignment
   (message 167 for an incompatible one), the ones that meet an ellipsis or an unprototyped
   routine given the default promotions, and one message for too many or too few. A routine
   known only from its old-style definition has its arguments compared with the parameters it
   was defined with (message 180). */
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/expression_lists.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* A null integer constant passed for a pointer of the same size and alignment. */
bool null_integer_for_pointer(type_entry* parameter, operand* argument) {
  if (!is_pointer_type(parameter) || argument->kind != opk_constant || !type_is_integral(argument->type)) return false;
  type_entry* pointer = f_skip_typerefs(parameter);
  type_entry* integer = f_skip_typerefs(argument->type);
  return is_null_pointer_constant(&argument->value.constant) && pointer->size == integer->size &&
         pointer->alignment == integer->alignment;
}

/* An argument for a parameter of an old-style definition, both promoted: compatible, of the
   same representation, or neither; as the severity of message 180. */
diag_severity argument_agreement_severity(type_entry* parameter, operand* argument) {
  if (parameter == argument->type || types_are_compatible(parameter, argument->type, 3)) return ds_note;
  if (types_have_same_representation(parameter, argument->type)) return ds_remark;
  if (!strict_mode && null_integer_for_pointer(parameter, argument)) return ds_remark;
  return ds_warning;
}

void check_old_style_argument(type_entry* parameter, operand* argument) {
  if (argument->kind == opk_error || type_is_error(parameter)) return;
  diag_severity severity = argument_agreement_severity(default_argument_promoted_type(parameter), argument);
  if (severity != ds_note) report_expr_diag_with_severity(severity, ec_old_style_incompatible_param, &argument->start_position);
}

}  // namespace

expr_node* scan_call_arguments(type_entry* routine_type) {
  routine_supplement* routine = routine_type ? routine_type->routine.supplement : nullptr;
  bool prototyped = routine && (routine->routine_flags & rf_prototyped);
  bool ellipsis = routine && (routine->routine_flags & rf_ellipsis);
  param_type_entry* param = routine ? routine->param_types : nullptr;
  operand_list list = scan_expression_list(tok_rparen, true, false, prototyped ? param : nullptr);
  expr_node* first = nullptr;
  expr_node** tail = &first;
  bool too_many_reported = false;
  operand argument;
  while (take_first_operand(&argument, &list)) {
    prepare_operand_value(&argument, 0);
    if (prototyped && param) {
      convert_value_for_assignment(&argument, param->type, ec_incompatible_param, &argument.start_position);
    } else if (prototyped && !ellipsis) {
      if (!too_many_reported && argument.kind != opk_error) report_expr_error(ec_too_many_arguments, &argument.start_position);
      too_many_reported = true;
    } else {
      default_argument_promotion(&argument, false);
      if (param) check_old_style_argument(param->type, &argument);
    }
    if (param) param = param->next;
    *tail = make_expr_node_from_operand(&argument);
    tail = &(*tail)->next;
  }
  if (param) report_expr_diag_with_severity(prototyped ? ds_error : ds_warning, ec_too_few_arguments, &curr_token.start);
  return first;
}
