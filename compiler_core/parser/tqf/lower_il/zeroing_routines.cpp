/* Zeroes spelled out for objects holding pointers to data members. A run of them (an array,
   new[] of such elements, a count known at run time) is zeroed element by element by a routine
   the unit makes for the element type, since no memset can store the -1 of each null. */
#include "compiler_core/parser/tqf/lower_il/zeroing_routines.h"

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/constant_lowering.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/generated_routines.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <map>
#include <utility>

namespace {

/* The unit's zeroing routines by element type and the memory their pointer points into. */
std::map<std::pair<const type_entry*, uint32_t>, routine_entry*> zeroing_routines;

/* The element pointer of the routine's parameter: into the address's memory, without its const
   or volatile (the objects are written). */
type_entry* element_pointer_type(type_entry* element, expr_node* address) {
  qualifier_set pointee = cumulative_type_qualifiers(f_skip_typerefs(address->type)->pointer.pointed_to_type, false);
  pointee = remove_qualifiers(pointee, tq_cvr);
  type_entry* target = no_qualifiers(pointee) ? element : qualified_type_of(element, pointee.qualifiers, pointee.extended);
  return make_pointer_type(target, true, false);
}

/* `void (T* p, size_t n) { while (n--) *p++ = zero; }`. */
routine_entry* make_zeroing_routine(type_entry* element, type_entry* pointer_type, type_entry* count_type) {
  generated_routine_frame frame;
  insert_location body;
  routine_entry* routine = make_generated_routine(pointer_type, nullptr, &body, &frame, count_type);
  variable_entry* objects = frame.context.scope->parameters;
  variable_entry* count = objects->next;
  statement_entry* loop = alloc_statement(stmk_while);
  loop->expr = make_boolean_test(make_operator_node(eok_post_decrement, count_type, make_variable_lvalue_node(count)));
  expr_node* next_object = make_operator_node(eok_post_increment, pointer_type, make_variable_lvalue_node(objects));
  loop->part_a = make_expr_statement(explicit_zero_assignment(element, next_object, true));
  insert_statement_full(loop, &body, false);
  finish_generated_routine(&frame, frame.context.scope);
  return routine;
}

}  // namespace

expr_node* explicit_zero_assignment(type_entry* type, expr_node* address, bool complete_object) {
  variable_entry* zero = make_unnamed_local_static_variable(unqualified_type(type), false);
  constant_entry* value = make_zero_value(zero->type);
  lower_constant(value);
  zero->init_kind = vik_constant;
  zero->initializer = value;
  uint8_t op = value->kind == ck_aggregate ? uint8_t(eok_array_assign) : uint8_t(eok_assign);
  expr_node* source = op == eok_array_assign ? make_variable_lvalue_node(zero) : make_variable_node(zero);
  return build_init_assignment(indirection_of_pointer_expr(address), op, source, complete_object);
}

expr_node* zeroing_routine_call(type_entry* element, expr_node* address, expr_node* count) {
  type_entry* pointer_type = element_pointer_type(unqualified_type(element), address);
  uint32_t memory = memory_attribute_of(cumulative_type_qualifiers(type_pointed_to(pointer_type), false));
  routine_entry*& routine = zeroing_routines[{f_skip_typerefs(element), memory}];
  if (!routine) routine = make_zeroing_routine(unqualified_type(element), pointer_type, count->type);
  expr_node* arguments = make_cast_if_needed(address, pointer_type);
  arguments->next = count;
  expr_node* call = make_routine_call(routine, arguments, nullptr);
  call->operation.flags_a |= eofa_compiler_generated;
  return call;
}

void zeroing_routines_reset_unit() { zeroing_routines.clear(); }
