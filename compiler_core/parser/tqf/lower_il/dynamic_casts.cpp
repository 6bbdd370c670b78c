/* `dynamic_cast`. The operand's pointer is used twice (tested, then passed on), so it is made
   reusable first. The search is "__dynamic_cast"(object, source type information, target
   type information, -1): the last argument says nothing is known of how the classes relate. */
#include "compiler_core/parser/tqf/lower_il/dynamic_casts.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lower_il/cplusplus_runtime_names.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/type_info_objects.h"
#include "compiler_core/parser/tqf/lower_il/virtual_calls.h"
#include "compiler_core/parser/tqf/lower_il/virtual_tables.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

// Counted in table entries from the address the object's table pointer holds: in the Itanium C++
// ABI the type information sits at -1 and the offset to the top at -2, both before the first
// virtual function.
constexpr int32_t offset_to_top_slot = -2;
constexpr uint64_t no_hint = uint64_t(-1);

// Passed by address to the call builder, so that the calls in a unit share one declaration of each
// routine.
struct dynamic_cast_routines {
  routine_entry* search = nullptr;
  routine_entry* bad_cast = nullptr;
};
dynamic_cast_routines routines;

type_entry* class_pointed_to(type_entry* pointer_type) { return f_skip_typerefs(type_pointed_to(pointer_type)); }

/* `p ? value : 0`, the node's type. */
void reinit_as_null_checked(expr_node* node, expr_node* pointer, expr_node* value) {
  // The three operands are chained through `next` in the order condition, value, null. `pointer`
  // itself goes into the condition, so `value` has to be built from copies of it.
  expr_node* condition = make_boolean_test(pointer);
  condition->next = make_cast_if_needed(value, node->type);
  condition->next->next = make_cast_if_needed(make_sized_int_constant(0, ik_int), node->type);
  reinit_as_operation(node, eok_question, node->type, false, condition);
}

/* The offset from the object to the top of its complete object, from the object's table. */
expr_node* offset_to_top(expr_node* pointer) {
  // This reads through the pointer, so it may only be evaluated where the pointer is known not to
  // be null.
  expr_node* entry = vtable_entry_of_object(indirection_of_pointer_expr(pointer), offset_to_top_slot);
  return make_generated_cast(entry, cached_integer_type(target_config.vtable_entry_int_kind));
}

// The result is a `void*`, null when the search fails; callers cast it to their target type.
// `pointer` must not be null at run time, since the search starts from the object's table.
expr_node* search_call(expr_node* pointer, type_entry* source, type_entry* target) {
  expr_node* arguments = make_generated_cast(pointer, void_pointer_type());
  arguments->next = typeinfo_address_node(source, tik_class);
  arguments->next->next = typeinfo_address_node(target, tik_class);
  arguments->next->next->next = make_sized_int_constant(no_hint, target_config.vtable_entry_int_kind);
  return make_runtime_routine_call(crr_name(crr_dynamic_cast), &routines.search, void_pointer_type(), arguments);
}

void lower_pointer_cast(expr_node* node, expr_node* pointer) {
  expr_node* again = make_value_copy(pointer, false);
  type_entry* source = class_pointed_to(pointer->type);
  type_entry* target = f_skip_typerefs(type_pointed_to(node->type));
  expr_node* value = nullptr;
  // No search is needed for `void*`. If the operand points to a base 16 bytes into its complete
  // object, the table holds -16, and adding that many bytes gives the object's start.
  if (type_is_void(target)) {
    expr_node* bytes = cast_to_byte_pointer(again);
    bytes->next = offset_to_top(make_value_copy(pointer, false));
    value = make_operator_node(eok_pointer_add, bytes->type, bytes);
  } else {
    value = search_call(again, source, target);
  }
  // A null operand yields null without reading a table or calling the search, because `value` sits
  // in the arm taken only for a non-null pointer.
  reinit_as_null_checked(node, pointer, value);
}

/* `r ? *(D*)r : (__cxa_bad_cast(), *(D*)0)`, an lvalue of the target class. */
void lower_reference_cast(expr_node* node, expr_node* object) {
  // A reference has no null to let through, so the operand goes untested and the test falls on the
  // search's result instead.
  type_entry* source = f_skip_typerefs(object->type);
  type_entry* target = f_skip_typerefs(node->type);
  type_entry* target_pointer = make_pointer_type(node->type, true, false);
  expr_node* result = search_call(address_of_lvalue_expr(object), source, target);
  // The result is both tested and dereferenced; the copy lets the search run only once.
  expr_node* again = make_value_copy(result, false);
  expr_node* failure =
      make_runtime_routine_call(crr_name(crr_bad_cast), &routines.bad_cast, cached_void_type(), nullptr);
  // Never evaluated, since `__cxa_bad_cast` does not return. It gives the comma an lvalue of the
  // target type, so that both arms of the conditional match.
  failure->next = indirection_of_pointer_expr(make_cast_if_needed(make_sized_int_constant(0, ik_int), target_pointer));
  expr_node* otherwise = make_lvalue_operator_node(eok_comma, node->type, failure);
  expr_node* condition = make_boolean_test(result);
  condition->next = indirection_of_pointer_expr(make_generated_cast(again, target_pointer));
  condition->next->next = otherwise;
  reinit_as_operation(node, eok_question, node->type, true, condition);
}

}  // namespace

void lower_dynamic_cast(expr_node* node) {
  // Taken before either path overwrites the node, whose operand list is replaced by that of the
  // conditional.
  expr_node* operand = make_wrapping_expr_node(first_operand(node));
  if (node->operation.op == eok_dynamic_cast) {
    if (is_lvalue(operand) || !is_pointer_type(operand->type))
      assertion_failed("lower_dynamic_cast:", "operand is not a pointer rvalue");
    lower_pointer_cast(node, operand);
  } else if (node->operation.op == eok_dynamic_cast_reference) {
    lower_reference_cast(node, operand);
  } else {
    assertion_failed("lower_dynamic_cast:", "not a dynamic_cast");
  }
}

// Declarations kept from an earlier unit would otherwise be used by the next unit's calls.
void dynamic_casts_reset_unit() { routines = dynamic_cast_routines{}; }
