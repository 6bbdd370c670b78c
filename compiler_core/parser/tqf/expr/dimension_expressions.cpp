/* An array bound that may be variable: a bound whose value is known comes back as that
   constant, any other integral bound as the expression that computes it when the declaration
   is reached. The bound is one full expression of its own, evaluated at run time; in C++ only
   the first bound of a new-expression's type may be variable, a part of that expression. */
#include "compiler_core/parser/tqf/expr/dimension_expressions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"

namespace {

/* The constant or expression the bound's value is. */
bool take_bound_value(operand* value, constant_entry* constant, expr_node** expression, bool full_expression) {
  prepare_operand_value(value, 0);
  if (value->kind != opk_error && !check_operand_integral(value)) operand_to_error(value);
  switch (value->kind) {
    case opk_error: make_error_constant(constant); return true;
    case opk_constant: operand_to_constant(value, constant); return true;
    case opk_expression: {
      expr_node* node = make_expr_node_from_operand(value);
      *expression = full_expression ? finish_expr_lifetime(node) : node;
      return false;
    }
    default: assertion_failed("scan_nonconstant_dimension_expression:", "bad operand kind");
  }
}

/* C++: the first bound of a new-expression's type, part of the expression around it. */
bool scan_new_bound(constant_entry* constant, expr_node** expression) {
  operand value;
  scan_expr_full(&value, nullptr, 0, 0);
  last_expr_end_position = value.end_position;
  return take_bound_value(&value, constant, expression, false);
}

}  // namespace

bool scan_nonconstant_dimension_expression(constant_entry* constant, expr_node** expression, bool must_be_constant,
                                           bool may_be_variable, bool) {
  *expression = nullptr;
  if (must_be_constant || !may_be_variable) {
    scan_integral_constant_expression(constant);
    return true;
  }
  if (cplusplus_mode()) return scan_new_bound(constant, expression);
  expr_stack_entry* saved = expr_stack;
  expr_stack = nullptr;
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_evaluated, &entry, false, false);
  inherit_from_outer_expr_context(saved, &entry);
  // A bound may name an earlier parameter (a variable-length array parameter).
  entry.no_call_lookup = 1;
  operand value;
  // A C99 bound is an assignment expression: a comma ends it.
  scan_expr_full(&value, nullptr, 0, c99_mode ? uint32_t(sef_comma_ends) : 0u);
  bool is_constant = take_bound_value(&value, constant, expression, true);
  pop_expr_stack_entry();
  expr_stack = saved;
  last_expr_end_position = value.end_position;
  return is_constant;
}
