/* A default argument of a function declarator: one full expression on a fresh stack that
   inherits nothing from the declaration around it, converted to the parameter's type as an
   initialization. Uses it makes are marked only when a call takes the default; such a call
   evaluates a copy of its own. */
#include "compiler_core/parser/tqf/expr/default_arguments.h"

#include "compiler_core/parser/tqf/decls/default_arguments.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/expr/full_expression_entries.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

expr_node* scan_default_argument(param_type_entry* parameter) {
  if (scope_depth < 0 || scope_stack[scope_depth].kind != sk_prototype)
    assertion_failed("scan_default_argument:", "not in a prototype scope");
  /* GNU C++ sets the declarator's default-argument mode around the scan; nothing in the front end
     reads that mode, so the scan is the same in every mode. */
  expr_stack_entry* saved = expr_stack;
  expr_stack = nullptr;
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_evaluated, &entry, true, false);
  entry.use_marking_deferred = 1;
  operand value;
  scan_expr_full(&value, nullptr, 0, sef_comma_ends);
  prepare_operand_value(&value, 0);
  if (parameter) convert_value_for_assignment(&value, parameter->type, ec_bad_default_arg_type, &value.start_position);
  expr_node* node = make_expr_node_from_operand(&value);
  /* Without a parameter, or inside a template whose IL is not kept, nothing will evaluate the
     expression: its temporaries are dropped. */
  if (!parameter || (!type_language.keep_template_il && template_decl_scope_depth != -1)) discard_expr_lifetime();
  node = finish_expr_lifetime(node);
  pop_expr_stack_entry();
  expr_stack = saved;
  last_expr_end_position = value.end_position;
  if (parameter) {
    parameter->default_arg = node;
    if (function_scope_depth == -1)
      register_default_argument_with_scope(parameter);
  }
  return node;
}

namespace {

/* The routines a default names were only marked referenced when it was read; a call that takes
   it uses them, and a member of a class template instance is defined only when used. A copy made
   inside a template's definition or inside another default is no use yet: the outer call that
   takes the whole copy marks it. */
void mark_default_argument_uses(expr_node* copy, bool in_template_context) {
  if (in_template_context || (expr_stack && (!expr_stack->marks_use || expr_stack->use_marking_deferred))) return;
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = [](expr_node* node, traversal_block*) {
    if (node->kind == enk_routine) mark_routine_used(node->routine);
  };
  traverse_expr(copy, &block);
}

}  // namespace

expr_node* copy_default_arg_expr(routine_entry* routine, param_type_entry* parameter, bool in_template_context) {
  if (!routine && front_end_error_count == 0) assertion_failed("copy_default_arg_expr:", "rout NULL, no error");
  expr_node* expression = parameter->default_arg;
  if (!expression) return make_error_node();
  /* A default that made temporaries has them made again for each call, bound to the call's
     lifetime, never the declaration's; any other is copied as it is. */
  bool temporaries = expression->kind == enk_object_lifetime;
  if (temporaries) expression = expression->lifetime.expression;
  uint32_t options = temporaries && in_template_context ? cpo_unbound_inits | cpo_mark_copied_init : cpo_unbound_inits;
  expr_node* copy = copy_expr_tree(expression, options);
  if (temporaries) bind_copied_temporaries(copy);
  mark_default_argument_uses(copy, in_template_context);
  copy->flags |= enf_default_arg_copy;
  return copy;
}

expr_node* copy_default_arg_expr_list(routine_entry* routine, param_type_entry* first, bool in_template_context) {
  expr_node* head = nullptr;
  expr_node** tail = &head;
  for (param_type_entry* parameter = first; parameter; parameter = parameter->next) {
    if (type_is_error(parameter->type)) {
      if (front_end_error_count == 0) assertion_failed("copy_default_arg_expr_list:", "error parameter, no error");
      break;
    }
    if (!parameter->default_arg) assertion_failed("copy_default_arg_expr_list:", "param has no default arg");
    *tail = copy_default_arg_expr(routine, parameter, in_template_context);
    tail = &(*tail)->next;
  }
  return head;
}
