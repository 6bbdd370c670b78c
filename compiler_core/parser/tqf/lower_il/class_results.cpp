/* Class results through a hidden pointer. A class whose copy or destruction runs code has an
   identity: the callee must build the value in the very object that receives it, so the
   caller names that object by its address, and a copy from the call's own temporary into a
   declared object is elided. */
#include "compiler_core/parser/tqf/lower_il/class_results.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/cast_checks.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/class_copies.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/statement_expression_values.h"
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <unordered_set>
#include <vector>

namespace {

/* The calls the lowering of an initialization gives a destination. */
std::unordered_set<const expr_node*> destined_calls;
/* The call being inserted with its destination, and that destination's address. */
const expr_node* call_with_destination = nullptr;
expr_node* destination_address = nullptr;

/* The temporary a copy constructor's argument binds (as an lvalue), or null. */
expr_node* temporary_bound_by_argument(expr_node* argument) {
  if (argument->kind == enk_operation && argument->operation.op == eok_reference_value) argument = first_operand(argument);
  return argument->kind == enk_dynamic_init && argument->init ? argument : nullptr;
}

/* The value a copy constructor's argument binds to when it is a temporary that only carries
   that value to the copy. */
expr_node* value_carried_to_copy(expr_node* argument) {
  argument = temporary_bound_by_argument(argument);
  if (!argument) return nullptr;
  dynamic_init* temporary = argument->init;
  // (It may have been judged the call's own temporary already.)
  bool carries = temporary->kind == dik_expression || temporary->kind == dik_class_returning_call;
  if (!carries || temporary->lifetime) return nullptr;
  expr_node* value = temporary->expression;
  // A statement expression's value has a temporary of its own to be destroyed in, unless it is
  // built where it is copied.
  if (!value || (temporary->routine && value->kind != enk_statement)) return nullptr;
  if (!identical_types(unqualified_type(value->type), unqualified_type(argument->type))) return nullptr;
  return value;
}

/* A temporary built by a constructor for nothing but to be copied. */
dynamic_init* construction_of_temporary(expr_node* value) {
  if (value->kind != enk_dynamic_init || is_lvalue(value) || !value->init) return nullptr;
  dynamic_init* construction = value->init;
  if (construction->kind != dik_constructor || construction->lifetime || construction->routine) return nullptr;
  return construction;
}

/* The temporary a call builds, copied by a temporary that ends with it: the call can build
   the copy instead. */
dynamic_init* call_result_copied_by(const dynamic_init* copy, expr_node* value) {
  if (value->kind != enk_dynamic_init || is_lvalue(value) || !value->init) return nullptr;
  dynamic_init* call = value->init;
  if (call->kind != dik_class_returning_call || call->lifetime) return nullptr;
  if (!call->destructions_lifetime || call->destructions_lifetime != copy->destructions_lifetime) return nullptr;
  return call;
}

void become_class_returning_call(dynamic_init* record, expr_node* call) {
  set_dynamic_init_kind(record, dik_class_returning_call);
  record->expression = call;
  destined_calls.insert(call);
}

/* The class a constructor belongs to. */
type_entry* class_of_constructor(const routine_entry* constructor) {
  return f_skip_typerefs(constructor->type)->routine.supplement->member_class_type;
}

/* A record that copies the value of a statement expression (by its expression, or by its class's
   copy constructor from the temporary that carries it) ending in a call that can build it: the
   record is built by the statement expression, whose call builds the value in its object. */
bool build_statement_expression_value(dynamic_init* record) {
  expr_node* value = nullptr;
  if (record->kind == dik_expression) value = record->expression;
  expr_node* argument = record->kind == dik_constructor ? record->constructor.arguments : nullptr;
  if (argument && !argument->next && record->constructor.constructor) value = value_carried_to_copy(argument);
  if (!value || value->kind != enk_statement) return false;
  if (argument && !identical_types(class_of_constructor(record->constructor.constructor), unqualified_type(value->type)))
    return false;
  if (argument) copy_object_ending_statement_expression(value, record);
  expr_node* call = call_ending_statement_expression(value);
  if (!call) return false;
  // The temporary the copy would read is not built.
  expr_node* read = argument ? temporary_bound_by_argument(argument) : nullptr;
  if (read && read->init->destructions_lifetime) remove_from_destruction_list(read->init);
  become_class_returning_call(record, value);
  destined_calls.insert(call);
  receive_statement_expression_value(value, record);
  give_up_values_of_nested_statement_expressions(value);
  return true;
}

void build_statement_expression_value_of(dynamic_init* record, traversal_block*) {
  build_statement_expression_value(record);
}

void place_hidden_argument(expr_node* call, expr_node* address) {
  expr_node* callee = first_operand(call);
  address->next = callee->next;
  callee->next = address;
  call->type = cached_void_type();
}

/* The initialization of `*result` by a returned value: the temporaries its copy would read
   are built in the result itself; the full expression's other temporaries stay bound to the
   initialization, to be destroyed after it. A value no temporary or call builds is assigned. */
statement_entry* result_building(expr_node* value) {
  dynamic_init* record = alloc_dynamic_init(dik_expression);
  if (value->kind == enk_object_lifetime) {
    record->lifetime = value->lifetime.lifetime;
    value = value->lifetime.expression;
  }
  record->expression = value;
  elide_copy_of_temporary(record, value->type);
  build_call_result_in_place(record);
  record->variable = hidden_result_variable;
  statement_entry* init = alloc_statement(stmk_lowered_init);
  init->part_a = record;
  record->statement = init;
  return init;
}

/* The routine's named return value: the object its every return names, built in the result
   itself. Not in a routine with labels, where a jump back over its declaration would have to
   destroy it before it is built again. */
variable_entry* named_return_variable() {
  if (!hidden_result_variable || !lowering_routine_scope) return nullptr;
  if (lowering_routine_scope->labels) return nullptr;
  return lowering_routine_scope->variable;
}

/* The copy of the named return value that a return of it makes, or null. */
dynamic_init* copy_of_named_value(expr_node* value, const variable_entry* named) {
  if (value->kind == enk_object_lifetime) value = value->lifetime.expression;
  if (value->kind != enk_dynamic_init || is_lvalue(value) || !value->init) return nullptr;
  dynamic_init* copy = value->init;
  expr_node* source = nullptr;
  if (copy->kind == dik_expression) source = copy->expression;
  else if (copy->kind == dik_constructor && copy->constructor.arguments && !copy->constructor.arguments->next)
    source = copy->constructor.arguments;
  if (source && is_operation(source, eok_reference_value)) source = first_operand(source);
  return source && source->kind == enk_variable && source->variable == named ? copy : nullptr;
}

void build_returned_value(statement_entry* statement, traversal_block*) {
  if (statement->kind != stmk_return || !statement->expr || !type_is_class(statement->expr->type)) return;
  expr_node* value = statement->expr;
  statement_entry* inner = wrap_statement_in_block(statement);
  inner->expr = nullptr;
  if (dynamic_init* copy = copy_of_named_value(value, named_return_variable())) {
    // The result is the named object already.
    remove_from_destruction_list(copy);
    return;
  }
  statement_entry* building = result_building(value);
  building->start_position = inner->start_position;
  building->end_position = inner->end_position;
  building->next = inner;
  statement->part_a = building;
}

/* The named return value's declaration builds the result; every use of it is `*result`. */
void build_named_value_in_result(statement_entry* statement, traversal_block*) {
  if (statement->kind != stmk_lowered_init || !statement->part_a) return;
  auto record = static_cast<dynamic_init*>(statement->part_a);
  variable_entry* named = named_return_variable();
  if (record->variable != named) return;
  elide_copy_of_temporary(record, named->type);
  // The caller's object outlives the routine: no exit destroys it. An exception leaving the
  // routine once it is built does, before the caller owns it: the local destructions give it
  // only a cleanup.
  if (!type_language.exceptions_enabled) {
    remove_from_destruction_list(record);
    record->routine = nullptr;
  }
  record->variable = hidden_result_variable;
}

/* Every use of the named value is `*(T*)result`, T the variable's type: the expressions built
   on the variable carry its memory in their types (a `__near` automatic, where the result
   pointer is the default `__far` one in the large data model), and a member of `*result` is
   reached through a pointer of the memory its type names. The conversion keeps the address:
   the caller builds in writable data, which lies in the memory of the automatics. */
void use_result_for_named_value(expr_node* node, traversal_block*) {
  if (node->kind != enk_variable || node->variable != named_return_variable()) return;
  bool lvalue = is_lvalue(node);
  type_entry* type = node->type;
  expr_node* next = node->next;
  expr_node* result = make_variable_node(hidden_result_variable);
  result = make_cast_if_needed(result, make_pointer_type(type, false, false));
  copy_expr_node(node, indirection_of_pointer_expr(result));
  node->type = type;
  if (!lvalue) node->flags &= uint8_t(~enf_lvalue);
  node->next = next;
}

/* A temporary given the value of a comma whose value is a class temporary or call (a reference
   bound to `(a, f())`) is that comma: its value's own object is the one referred to. */
bool carries_comma_value(const expr_node* node) {
  const dynamic_init* record = node->init;
  if (record->kind != dik_expression || record->routine || record->lifetime || !record->expression) return false;
  if (!is_operation(record->expression, eok_comma)) return false;
  const expr_node* value = record->expression;
  while (is_operation(value, eok_comma)) value = second_operand(value);
  bool object = (value->kind == enk_dynamic_init && !is_lvalue(value)) || is_call_operation(value);
  return object && type_is_class(value->type) && identical_types(unqualified_type(value->type), unqualified_type(node->type));
}

/* The object a chain of member selections starts from. */
expr_node* object_selected_from(expr_node* selection) {
  while (is_operation(selection, eok_dot_field)) selection = first_operand(selection);
  return selection;
}

/* A temporary given the value of a member of a class temporary (or of a call's result built
   through the hidden pointer), of a class whose copy runs code (a reference bound to
   `make().member`), is that member: the reference refers to the temporary's subobject, which
   keeping the reference keeps whole. */
bool carries_member_of_temporary(const expr_node* node) {
  const dynamic_init* record = node->init;
  if (record->kind != dik_expression || record->routine || record->lifetime || !record->expression) return false;
  return !class_copies_bitwise(node->type) && selects_member_of_temporary(record->expression);
}

}  // namespace

bool selects_member_of_temporary(expr_node* selection) {
  if (!is_operation(selection, eok_dot_field)) return false;
  const expr_node* object = object_selected_from(selection);
  if (returns_through_hidden_pointer(object)) return true;
  return object->kind == enk_dynamic_init && !is_lvalue(object) && object->init;
}

void select_member_as_object(expr_node* selection) {
  expr_node* object = object_selected_from(selection);
  if (is_call_operation(object)) {
    dynamic_init* record = alloc_dynamic_init(dik_class_returning_call);
    expr_node* call = alloc_expr_node(enk_operation);
    copy_expr_node(call, object);
    call->next = nullptr;
    become_class_returning_call(record, call);
    expr_node* temporary = alloc_expr_node(enk_dynamic_init);
    temporary->type = call->type;
    temporary->init = record;
    copy_expr_node(object, temporary);
  }
  for (expr_node* node = selection;; node = first_operand(node)) {
    node->flags |= enf_lvalue;
    if (!is_operation(node, eok_dot_field)) return;
  }
}

namespace {

void build_temporary_by_call(expr_node* node, traversal_block*) {
  if (node->kind == enk_dynamic_init && node->init && carries_comma_value(node))
    copy_expr_node(node, node->init->expression);
  if (node->kind == enk_dynamic_init && node->init && carries_member_of_temporary(node)) {
    select_member_as_object(node->init->expression);
    copy_expr_node(node, node->init->expression);
  }
  // A temporary copied from another of its class (an argument's copy of `T(...)`) is built in
  // its place.
  if (node->kind == enk_dynamic_init && node->init && !is_lvalue(node)) elide_copy_of_temporary(node->init, node->type);
  if (node->kind == enk_dynamic_init && node->init) build_call_result_in_place(node->init);
  // `new T(make())`, `new T(T(...))`: the new object is built in the temporary's place, as a
  // declared one is; before the temporaries pass would destroy that temporary.
  if (node->kind == enk_new_delete && (node->new_delete->flags & ndf_new) && !(node->new_delete->flags & ndf_array))
    if (dynamic_init* init = node->new_delete->inits[0]) elide_copy_of_temporary(init, node->new_delete->type);
}

}  // namespace

bool returns_through_hidden_pointer(const expr_node* call) {
  if (!is_call_operation(call)) return false;
  type_entry* routine_type = f_skip_typerefs(called_routine_type(call));
  settle_routine_type(routine_type);
  return routine_type->routine.supplement->routine_flags & rf_hidden_result;
}

void build_call_result_in_place(dynamic_init* record) {
  // The temporary a call builds, which the temporaries of its full expression destroy.
  if (record->kind == dik_class_returning_call) {
    destined_calls.insert(record->expression);
    return;
  }
  if (build_statement_expression_value(record)) return;
  if (record->kind == dik_expression && returns_through_hidden_pointer(record->expression)) {
    become_class_returning_call(record, record->expression);
    return;
  }
  // A temporary given the value of another one (a reference bound to a class rvalue) is that
  // one: built by its call or, when a copy would run code, by its constructor.
  if (record->kind == dik_expression && record->expression) {
    expr_node* value = record->expression;
    if (value->kind != enk_dynamic_init || is_lvalue(value) || !value->init) return;
    dynamic_init* inner = value->init;
    if (inner->lifetime || inner->routine) return;
    build_call_result_in_place(inner);
    if (inner->kind == dik_class_returning_call) {
      become_class_returning_call(record, inner->expression);
    } else if (dynamic_init* construction = construction_of_temporary(value);
               construction && !class_copies_trivially(value->type)) {
      set_dynamic_init_kind(record, dik_constructor);
      record->constructor = construction->constructor;
      record->payload_flags = construction->payload_flags;
    }
    return;
  }
  if (record->kind != dik_constructor || !record->constructor.constructor) return;
  expr_node* argument = record->constructor.arguments;
  if (!argument || argument->next) return;
  expr_node* value = value_carried_to_copy(argument);
  type_entry* own_class = class_of_constructor(record->constructor.constructor);
  if (!value || !own_class || !identical_types(own_class, unqualified_type(value->type))) return;
  if (returns_through_hidden_pointer(value)) {
    become_class_returning_call(record, value);
  } else if (dynamic_init* call = call_result_copied_by(record, value)) {
    become_class_returning_call(record, call->expression);
    remove_from_destruction_list(call);
  } else if (dynamic_init* construction = construction_of_temporary(value)) {
    record->constructor = construction->constructor;
    record->payload_flags = construction->payload_flags;
  }
}

bool call_has_destination(const expr_node* call) { return destined_calls.count(call) != 0; }

void add_class_returning_call(expr_node* call, expr_node* destination, insert_location* location) {
  // A statement expression's value is built by the call that ends it; the statement expression
  // itself then has none.
  expr_node* destined = call->kind == enk_statement ? call_ending_statement_expression(call) : call;
  if (!destined) assertion_failed("lower_dynamic_init:", "statement expression built by no call");
  bool constructed = destined->kind == enk_dynamic_init;
  if (!constructed && !returns_through_hidden_pointer(destined)) {
    // A structure that copies trivially comes back by value and is stored whole.
    lower_c99_full_expr_unless_nested(call);
    expr_node* object = indirection_of_pointer_expr(destination);
    object->next = call;
    insert_expr_statement(make_operator_node(eok_assign, object->type, object), location);
    return;
  }
  // The arguments may hold calls that build temporaries of their own.
  const expr_node* outer_call = call_with_destination;
  expr_node* outer_destination = destination_address;
  call_with_destination = destined;
  destination_address = destination;
  lower_c99_full_expr_unless_nested(call);
  if (call_with_destination) assertion_failed("lower_dynamic_init:", "class-returning call not lowered as a call");
  call_with_destination = outer_call;
  destination_address = outer_destination;
  if (call != destined) call->type = cached_void_type();
  insert_expr_statement(call, location);
}

expr_node* take_destination_of(const expr_node* construction) {
  if (construction != call_with_destination) return nullptr;
  call_with_destination = nullptr;
  return destination_address;
}

void pass_hidden_result(expr_node* call) {
  if (!returns_through_hidden_pointer(call)) return;
  if (call == call_with_destination) {
    call_with_destination = nullptr;
    place_hidden_argument(call, make_cast_if_needed(destination_address, make_pointer_type(call->type, true, false)));
    return;
  }
  variable_entry* temporary = make_local_temp(unqualified_type(call->type));
  expr_node* own = alloc_expr_node(enk_operation);
  copy_expr_node(own, call);
  own->next = nullptr;
  expr_node* object = make_variable_lvalue_node(temporary);
  mark_lvalue_address_taken(object);
  place_hidden_argument(own, address_of_lvalue_expr(object));
  expr_node* value = make_variable_node(temporary);
  copy_expr_node(call, make_comma_operation_node(own, value));
}

namespace {

traversal_block* building_walk(traversal_block* block) {
  clear_walk_callbacks(block);
  block->expr_pre = build_temporary_by_call;
  // Before the statement expressions' full expressions end: their last call's temporary is
  // given up for the object that receives the value.
  block->dynamic_init_pre = build_statement_expression_value_of;
  return block;
}

}  // namespace

void build_call_results_in_place(statement_entry* statement) {
  traversal_block block;
  traverse_statement(statement, building_walk(&block));
}

void build_call_results_in_initialization(dynamic_init* record) {
  traversal_block block;
  traverse_dynamic_init(record, building_walk(&block));
}

void pass_hidden_result_of_lowered_call(expr_node* lowered) {
  std::vector<expr_node*> commas;
  expr_node* call = lowered;
  for (; is_operation(call, eok_comma); call = second_operand(call)) commas.push_back(call);
  if (!returns_through_hidden_pointer(call)) return;
  bool destined = lowered == call_with_destination;
  if (destined) call_with_destination = call;
  pass_hidden_result(call);
  // With a destination the value is the object the call built, no operand of the commas.
  if (destined)
    for (expr_node* comma : commas) comma->type = cached_void_type();
}

void build_returned_class_values(statement_entry* body) {
  if (!hidden_result_variable) return;
  traversal_block block;
  clear_walk_callbacks(&block);
  block.statement_pre = build_returned_value;
  traverse_statement(body, &block);
  if (!named_return_variable()) return;
  clear_walk_callbacks(&block);
  block.statement_pre = build_named_value_in_result;
  block.expr_pre = use_result_for_named_value;
  traverse_statement(body, &block);
}

void forget_call_destinations() {
  destined_calls.clear();
  forget_statement_expression_values();
}
