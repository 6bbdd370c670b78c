/* Member functions in the lowered IL. The parse gives a member function body its `this`
   parameter first; the lowering keeps it there and makes the call sites pass the object's
   address in its place; a virtual call then goes through the object's table. Results returned
   through a hidden pointer stop until class results are lowered. */
#include "compiler_core/parser/tqf/lower_il/member_routines.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lower_il/class_rvalues.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/lowering_stops.h"
#include "compiler_core/parser/tqf/lower_il/virtual_calls.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"

#include <cstring>

namespace {

routine_supplement* supplement_of(type_entry* routine_type) {
  return f_skip_typerefs(routine_type)->routine.supplement;
}

/* The routine type a call's first operand calls: a routine, or a pointer to one. */
type_entry* called_routine_type(expr_node* callee) {
  type_entry* type = f_skip_typerefs(callee->type);
  if (type->kind == tk_pointer) type = f_skip_typerefs(type->pointer.pointed_to_type);
  if (type->kind != tk_routine) assertion_failed("lower_call:", "callee is not a routine");
  return type;
}

}  // namespace

bool is_this_parameter(const variable_entry* variable) {
  return variable && variable->header.name && std::strcmp(variable->header.name, "this") == 0;
}

void add_hidden_routine_parameters(il_scope* body_scope, routine_entry* routine) {
  routine_supplement* supplement = supplement_of(routine->type);
  if (supplement->routine_flags & rf_hidden_result)
    not_built_yet("add_hidden_routine_parameters: class results through a hidden pointer");
  if (!supplement->member_class_type) return;
  // Without a result pointer `this` is the first parameter, where the parse put it.
  if (!is_this_parameter(body_scope->parameters))
    assertion_failed("add_hidden_routine_parameters:", "member routine without this parameter");
}

void lower_member_function_call(expr_node* call) {
  expr_node* callee = first_operand(call);
  expr_node* object = callee->next;
  if (!object) assertion_failed("lower_call:", "member function call without object");
  type_entry* routine_type = called_routine_type(callee);
  type_entry* member_class = supplement_of(routine_type)->member_class_type;
  if (!member_class) assertion_failed("lower_call:", "this argument for a routine without this");
  expr_node* this_argument = object;
  if (call->operation.op == eok_dot_call && !is_lvalue(object)) {
    materialize_class_rvalue(object, make_pointer_type(object->type, true, false));
  } else if (call->operation.op == eok_dot_call) {
    expr_node* rest = object->next;
    object->next = nullptr;
    mark_lvalue_address_taken(object);
    this_argument = address_of_lvalue_expr(object);
    this_argument->next = rest;
  }
  if (!is_pointer_type(this_argument->type)) assertion_failed("lower_call:", "this argument is not a pointer");
  // A const member function takes a pointer to const; the object's own pointer converts to it.
  expr_node* rest = this_argument->next;
  this_argument->next = nullptr;
  this_argument = make_cast_if_needed(this_argument, this_pointer_type(routine_type));
  this_argument->next = rest;
  callee->next = this_argument;
  call->operation.op = eok_call;
  if (call->operation.flag_word & eow_virtual_call) lower_virtual_call(call);
}
