/* The cleanup of a new-expression's storage. The exception-handling conversion makes a landing
   for the protected expression's calls that runs the cleanup and goes on to the landing in
   force; where nothing unwinds only the protected expression is converted. */
#include "compiler_core/parser/tqf/lower_il/new_cleanups.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/new_delete_lowering.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

expr_node* copy_placement_arguments(expr_node* size) {
  expr_node* first = nullptr;
  expr_node** tail = &first;
  for (expr_node* argument = size->next; argument; argument = argument->next) {
    bool copied = false;
    expr_node* copy = make_reusable_copy(argument, true, &copied);
    copy->next = nullptr;
    *tail = copy;
    tail = &copy->next;
  }
  return first;
}

expr_node* new_cleanup_call(routine_entry* deallocation, type_entry* object_type, expr_node* block,
                            expr_node* placement_copies, bool placement) {
  if (!placement) return make_dealloc_call(deallocation, object_type, block);
  param_type_entry* parameter = f_skip_typerefs(deallocation->type)->routine.supplement->param_types;
  if (!parameter) assertion_failed("end_new_cleanup:", "deallocation function without parameters");
  expr_node* arguments = make_cast_if_needed(block, parameter->type);
  expr_node* last = arguments;
  for (expr_node* copy = placement_copies; copy;) {
    expr_node* next = copy->next;
    parameter = parameter->next;
    if (!parameter) assertion_failed("end_new_cleanup:", "more placement arguments than parameters");
    copy->next = nullptr;
    last->next = make_cast_if_needed(copy, parameter->type);
    last = last->next;
    copy = next;
  }
  expr_node* call = make_routine_call(deallocation, arguments, nullptr);
  call->operation.flags_a |= eofa_compiler_generated;
  return call;
}

expr_node* with_new_cleanup(expr_node* protected_expression, expr_node* cleanup) {
  expr_node* node = alloc_lowered_eh_construct_node(lek_expression_with_cleanup);
  node->type = protected_expression->type;
  node->position = protected_expression->position;
  node->lowered_eh.operands[0] = protected_expression;
  node->lowered_eh.operands[1] = cleanup;
  return node;
}
