/* Member functions in the lowered IL. The parse gives a member function body its `this`
   parameter first; the lowering keeps it there and makes the call sites pass the object's
   address in its place; a virtual call then goes through the object's table. A routine that
   returns a class through a hidden pointer gets that pointer as a parameter of its own. */
#include "compiler_core/parser/tqf/lower_il/member_routines.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/class_rvalues.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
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

/* The pointer type of a routine's hidden result: a lowered type holds it as a hidden
   parameter; before that the pointer to the return type stands for it. */
type_entry* result_pointer_type(type_entry* routine_type) {
  routine_supplement* supplement = routine_type->routine.supplement;
  if (!is_lowered(routine_type)) return make_pointer_type(routine_type->routine.return_type, true, false);
  param_type_entry* result = supplement->param_types;
  if (result && supplement->member_class_type && (supplement->routine_flags2 & rf2_this_first)) result = result->next;
  if (!result || !(result->flags_a & ptf_hidden)) assertion_failed("add_hidden_routine_parameters:", "no result pointer");
  return result->type;
}

}  // namespace

void take_hidden_result_of(type_entry* made_type, type_entry* model_type) {
  type_entry* model = f_skip_typerefs(model_type);
  settle_routine_type(model);
  if (!(supplement_of(model)->routine_flags & rf_hidden_result)) return;
  type_entry* made = f_skip_typerefs(made_type);
  routine_supplement* supplement = supplement_of(made);
  // The made type copied the model's flags before settling could move `this` after the result.
  supplement->routine_flags2 = uint8_t((supplement->routine_flags2 & ~rf2_this_first) |
                                       (supplement_of(model)->routine_flags2 & rf2_this_first));
  param_type_entry** place = &supplement->param_types;
  if (!hidden_result_comes_first(model)) place = &(*place)->next;
  param_type_entry* result = alloc_param_type(result_pointer_type(model));
  result->flags_a |= ptf_hidden;
  result->next = *place;
  *place = result;
  made->routine.return_type = cached_void_type();
  supplement->routine_flags |= rf_hidden_result;
}

bool hidden_result_comes_first(type_entry* routine_type) {
  routine_supplement* supplement = supplement_of(routine_type);
  return (supplement->routine_flags & rf_hidden_result) &&
         !(supplement->member_class_type && (supplement->routine_flags2 & rf2_this_first));
}

param_type_entry* parameters_of(type_entry* routine_type) {
  param_type_entry* parameter = f_skip_typerefs(routine_type)->routine.supplement->param_types;
  while (parameter && (parameter->flags_a & ptf_hidden)) parameter = parameter->next;
  return parameter;
}

uint32_t hidden_arguments_passed(type_entry* routine_type) {
  routine_supplement* supplement = f_skip_typerefs(routine_type)->routine.supplement;
  uint32_t hidden = 0;
  for (param_type_entry* parameter = supplement->param_types; parameter && (parameter->flags_a & ptf_hidden);
       parameter = parameter->next)
    ++hidden;
  if (hidden && (supplement->routine_flags & rf_hidden_result)) --hidden;
  return hidden;
}

bool is_this_parameter(const variable_entry* variable) {
  return variable && variable->header.name && std::strcmp(variable->header.name, "this") == 0;
}

void add_hidden_routine_parameters(il_scope* body_scope, routine_entry* routine) {
  type_entry* routine_type = f_skip_typerefs(routine->type);
  routine_supplement* supplement = routine_type->routine.supplement;
  hidden_result_variable = nullptr;
  variable_entry** result_place = &body_scope->parameters;
  if (supplement->member_class_type) {
    // `this` is the first parameter, where the parse put it; the result pointer goes in front
    // of it unless the type asks for `this` first.
    if (!is_this_parameter(body_scope->parameters))
      assertion_failed("add_hidden_routine_parameters:", "member routine without this parameter");
    if (supplement->routine_flags2 & rf2_this_first) result_place = &body_scope->parameters->next;
  }
  if (!(supplement->routine_flags & rf_hidden_result)) return;
  variable_entry* result = make_lowered_parameter(result_pointer_type(routine_type));
  result->flags[3] |= vf3_result_pointer;
  result->next = *result_place;
  *result_place = result;
  hidden_result_variable = result;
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
