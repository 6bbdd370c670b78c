/* Call nodes from the function expression and the argument nodes. A class result that a
   destructor must end is a temporary of the full expression, built by the call; the result of
   a member function and of a reference are the other C++ forms. */
#include "compiler_core/parser/tqf/exprutil/call_nodes.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/exprutil/references.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

expr_node* make_plain_call_node(type_entry* routine_type, expr_node* function, expr_node* arguments,
                                bool member_pointer_form, uint8_t call_flags) {
  type_entry* routine = f_skip_typerefs(routine_type);
  if (routine->kind != tk_routine) assertion_failed("make_call_node:", "not a routine type");
  uint8_t op = eok_call;
  if (type_is_ptr_to_member(function->type))
    op = member_pointer_form ? eok_arrow_member_pointer_call : eok_dot_member_pointer_call;
  else if (routine->routine.supplement->member_class_type)
    op = arguments && is_pointer_type(arguments->type) ? eok_arrow_call : eok_dot_call;
  expr_node* node = make_operator_node(op, call_result_type(routine_type), function);
  function->next = arguments;
  node->operation.flags_b |= call_flags;
  return node;
}

/* A class result whose end runs a destructor: the temporary the call builds, bound to the full
   expression's lifetime; any other result is the call itself. */
expr_node* call_result_node(expr_node* call, const source_position& position) {
  if (!cplusplus_mode() || !type_is_class(call->type)) return call;
  dynamic_init* record = alloc_temp_dynamic_init(dik_class_returning_call);
  lookup_temporary_destructor(record, call->type, position);
  if (!record->routine) return call;
  record->expression = call;
  return make_temporary_reference_node(unqualified_type(call->type), record, false, false);
}

}  // namespace

expr_node* make_call_node(type_entry* routine_type, expr_node* function, expr_node* arguments, bool member_pointer_form,
                          uint8_t call_flags, const source_position& position) {
  return call_result_node(make_plain_call_node(routine_type, function, arguments, member_pointer_form, call_flags),
                          position);
}

void make_call_operand_from_node(expr_node* function, type_entry* routine_type, expr_node* arguments,
                                 const source_position& start, const source_position& end, operand* result,
                                 uint32_t word_flags, bool member_pointer_form) {
  expr_node* call = make_plain_call_node(routine_type, function, arguments, member_pointer_form, 0);
  call->operation.flag_word |= word_flags;
  call->range.start = start;
  call->range.end = end;
  make_operand_from_expr(call_result_node(call, start), result);
  if (is_reference_type(result->type)) {
    bool rvalue_reference = type_is_rvalue_reference(result->type);
    add_reference_indirection(result);
    if (rvalue_reference) make_rvalue_reference_result(result);
  }
  result->start_position = start;
  result->end_position = end;
}

namespace {

/* A member function bound to its object: the object (an lvalue, or the pointer to it), taken as
   the subobject of the member's class, goes before the arguments, and the member function
   itself is the callee. */
void make_member_call_operand(operand* function, expr_node* arguments, const source_position& start,
                              const source_position& end, operand* result) {
  operand* object = &function->bound_object->value;
  bool through_pointer = function->state_flags & sf_object_pointer;
  prepare_operand_value(object, through_pointer ? 0 : uint32_t(pov_keep_lvalue));
  // ".*" and "->*" took the object as the subobject of the pointer's class already.
  bool through_member_pointer = type_is_ptr_to_member(function->type);
  type_entry* routine_type = through_member_pointer ? pm_member_type(function->type) : function->type;
  type_entry* member_class = f_skip_typerefs(routine_type)->routine.supplement->member_class_type;
  // A member function a using-declaration names is called as a member of the class naming it.
  if (object->kind != opk_error && !through_member_pointer && function->selected_member_class)
    convert_operand_through_naming_class(object, function->selected_member_class, member_class);
  else if (object->kind != opk_error && !through_member_pointer)
    convert_operand_to_base_class(object, member_class);
  if (object->kind == opk_error) {
    make_error_operand(result);
    return;
  }
  // The object is bound to "this": its address is taken, which is a use of it.
  replace_unset_pending_refs_kind(object->pending_refs, prk_plain, prk_address_taken);
  expr_node* object_node = make_expr_node_from_operand(object);
  object_node->next = arguments;
  uint32_t word_flags = (function->state_flags & sf_virtual_call) ? eow_virtual_call : 0;
  make_call_operand_from_node(make_expr_node_from_operand(function), routine_type, object_node, start, end, result,
                              word_flags, through_member_pointer && through_pointer);
}

}  // namespace

void make_call_operand(operand* function, expr_node* arguments, const source_position& start,
                       const source_position& end, operand* result) {
  if (function->kind == opk_error) {
    make_error_operand(result);
    return;
  }
  if (function->state_flags & sf_bound_function) {
    make_member_call_operand(function, arguments, start, end, result);
    return;
  }
  type_entry* routine_type = type_pointed_to(function->type);
  make_call_operand_from_node(make_expr_node_from_operand(function), routine_type, arguments, start, end, result);
}
