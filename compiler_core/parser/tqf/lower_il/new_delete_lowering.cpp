/* New and delete expressions. `new T(args)` becomes `(u = (T *)operator new(size, placement),
   construction of *u, u)`; an allocation function that cannot throw may answer null, and
   then nothing is built: `(u = ...) != 0 ? (construction, u) : 0`. `delete p` becomes
   `operator delete(p)`, and for a class with a destructor `(v = p) != 0 ? (~T(v),
   operator delete(v)) : (void)0`. Arrays of objects that need construction or destruction,
   and virtual destructors, stop until the array run-time routines and deleting destructors
   take them. */
#include "compiler_core/parser/tqf/lower_il/new_delete_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"

namespace {

void lower_arguments(expr_node* arguments, statement_entry* statement) {
  for (expr_node* argument = arguments; argument; argument = argument->next) lower_c99_expr(argument, statement);
}

/* `u = call`, `u` a new temporary of the result's pointer type. */
expr_node* allocation_assignment(variable_entry* object, expr_node* call) {
  return build_assignment_node(make_variable_lvalue_node(object), eok_assign, make_cast_if_needed(call, object->type));
}

/* The initialization of the object through `u`, then `u`, added at the location. */
void insert_initialization(dynamic_init* init, variable_entry* object, insert_location* location) {
  init_target target;
  init_target_through_variable(&target, object);
  lower_dynamic_init(init, &target, nullptr, nullptr, 0, false, location, nullptr, nullptr);
  insert_expr(make_variable_node(object), location);
}

void lower_new_expression(expr_node* node, statement_entry* statement) {
  new_delete_record* record = node->new_delete;
  auto* allocation = static_cast<routine_entry*>(record->word);
  if (!allocation) assertion_failed("lower_new_expression:", "no allocation routine");
  dynamic_init* init = record->inits[0];
  if ((record->flags & ndf_array) && init) not_built_yet("lower_array_new: arrays of objects with initializers");
  lower_arguments(record->arguments, statement);
  expr_node* call = make_routine_call(allocation, record->arguments, false, nullptr);
  type_entry* pointer_type = node->type;
  if (!init) {
    copy_expr_node(node, make_cast_if_needed(call, pointer_type));
    return;
  }
  variable_entry* object = make_local_temp(pointer_type);
  insert_location location;
  set_empty_expr_insert_location(&location);
  // An allocation function with an empty throw list answers null when it cannot allocate.
  if (!routine_type_has_empty_throw_list(allocation->type)) {
    // `(u = call, initialization), u`
    insert_expr(allocation_assignment(object, call), &location);
    insert_initialization(init, object, &location);
    copy_expr_node(node, static_cast<expr_node*>(location.target));
    return;
  }
  // `(u = call) != 0 ? (initialization, u) : 0`: an allocation that answers null builds nothing.
  insert_initialization(init, object, &location);
  expr_node* condition = make_boolean_test(allocation_assignment(object, call));
  condition->next = static_cast<expr_node*>(location.target);
  condition->next->next = make_cast_if_needed(make_sized_int_constant(0, ik_int), pointer_type);
  reinit_as_operation(node, eok_question, pointer_type, false, condition);
}

/* The deallocation function's call for the pointer, converted to its first parameter. */
expr_node* deallocation_call(routine_entry* deallocation, expr_node* pointer) {
  param_type_entry* parameter = f_skip_typerefs(deallocation->type)->routine.supplement->param_types;
  if (!parameter) assertion_failed("make_dealloc_call:", "no parameter");
  if (parameter->next) not_built_yet("make_dealloc_call: deallocation functions that take the size");
  return make_routine_call(deallocation, make_cast_if_needed(pointer, parameter->type), false, nullptr);
}

routine_entry* destructor_of(type_entry* type) {
  if (!type_is_class(type)) return nullptr;
  symbol_entry* class_symbol = f_skip_typerefs(type)->header.symbol;
  symbol_entry* destructor = class_symbol ? class_symbol->word2.class_info->destructor : nullptr;
  return destructor ? unwrapped_symbol(destructor)->value.routine : nullptr;
}

void lower_delete_expression(expr_node* node, statement_entry* statement) {
  new_delete_record* record = node->new_delete;
  auto* deallocation = static_cast<routine_entry*>(record->word);
  if (!deallocation) assertion_failed("lower_delete_dispatch:", "no deallocation routine");
  expr_node* pointer = record->arguments;
  lower_c99_expr(pointer, statement);
  routine_entry* destructor = destructor_of(record->type);
  if (!destructor) {
    copy_expr_node(node, deallocation_call(deallocation, pointer));
    return;
  }
  if (record->flags & ndf_array) not_built_yet("lower_array_delete: arrays of objects with destructors");
  if (destructor->member_flags & rmf_virtual) not_built_yet("lower_delete_expression: virtual destructors");
  routine_entry* complete = get_ctor_dtor_variant(destructor, rvk_complete_object, false);
  variable_entry* object = make_local_temp(pointer->type);
  expr_node* assignment = build_assignment_node(make_variable_lvalue_node(object), eok_assign, pointer);
  expr_node* destruction = make_routine_call(
      complete, make_cast_if_needed(make_variable_node(object), this_pointer_type(complete->type)), false, nullptr);
  destruction->operation.flags_a |= eofa_compiler_generated;
  expr_node* both = make_comma_operation_node(destruction, deallocation_call(deallocation, make_variable_node(object)));
  expr_node* condition = make_boolean_test(assignment);
  condition->next = make_cast_if_needed(both, node->type);
  condition->next->next = make_void_zero();
  reinit_as_operation(node, eok_question, node->type, false, condition);
}

}  // namespace

void lower_new_or_delete(expr_node* node, statement_entry* statement) {
  if (node->new_delete->flags & ndf_new) lower_new_expression(node, statement);
  else lower_delete_expression(node, statement);
}
