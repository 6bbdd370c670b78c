/* Following the named-return-value candidate of the function body being read. */
#include "compiler_core/parser/tqf/expr/named_return_values.h"

#include "compiler_core/parser/tqf/exprutil/operands.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

// Gates every later step: null outside a function body or once the flag is cleared, so the returns
// that follow a failed one change nothing.
scope_stack_entry* candidate_scope() {
  if (function_scope_depth < 0) return nullptr;
  scope_stack_entry& entry = scope_stack[function_scope_depth];
  return (entry.flags[3] & sf3_named_return_value_candidate) ? &entry : nullptr;
}

type_entry* return_type_of(const routine_entry* routine) {
  type_entry* type = f_skip_typerefs(routine->type);
  return type->kind == tk_routine ? type->routine.return_type : nullptr;
}

/* An automatic, non-volatile object of the routine's outermost block whose type is the
   routine's return type. */
bool is_candidate(variable_entry* variable, const scope_stack_entry& body) {
  if (variable->storage_kind != stk_automatic || variable->param || !type_is_class(variable->type)) return false;
  if (cumulative_type_qualifiers(variable->type, false).qualifiers & tq_volatile) return false;
  // A variable of a nested block has another parent scope and is refused, even when its type
  // matches.
  if (variable->header.parent_scope != body.il_scope_value) return false;
  type_entry* return_type = return_type_of(body.assoc_routine);
  // Qualifiers are stripped on both sides, so a const local still matches a plain return type.
  return return_type && identical_types(unqualified_type(variable->type), unqualified_type(return_type));
}

// Clearing the flag keeps a later return from recording a variable again; clearing the variable
// withdraws one already recorded.
void end_candidacy(scope_stack_entry* body) {
  body->flags[3] &= uint8_t(~sf3_named_return_value_candidate);
  body->il_scope_value->variable = nullptr;
}

}  // namespace

void begin_named_return_value(routine_entry* routine) {
  if (!cplusplus_mode() || function_scope_depth < 0) return;
  type_entry* return_type = return_type_of(routine);
  if (!return_type || !type_is_class(return_type)) return;
  scope_stack_entry& body = scope_stack[function_scope_depth];
  // The flag is set only past this check, which is why the other functions use the scope without
  // testing it for null.
  if (!body.il_scope_value) return;
  body.flags[3] |= sf3_named_return_value_candidate;
  // Flag set with a null variable means that no return has been seen yet.
  body.il_scope_value->variable = nullptr;
}

void note_named_return_value(const operand* value) {
  scope_stack_entry* body = candidate_scope();
  if (!body) return;
  expr_node* node = value->kind == opk_expression ? value->value.expr : nullptr;
  variable_entry* named = node && node->kind == enk_variable && is_lvalue(node) ? node->variable : nullptr;
  variable_entry*& recorded = body->il_scope_value->variable;
  // The first return must pass the full test; later ones need only name the same variable. With
  // "return a; return b; return a;" the first records a, the second ends the candidacy, and the
  // third finds no candidate scope.
  if (named && (recorded ? recorded == named : is_candidate(named, *body))) {
    recorded = named;
    return;
  }
  end_candidacy(body);
}

void drop_named_return_value() {
  if (scope_stack_entry* body = candidate_scope()) end_candidacy(body);
}
