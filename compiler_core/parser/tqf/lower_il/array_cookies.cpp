/* Array cookies. The cookie is what lets delete[] and the run-time routines find the count of
   an array they did not allocate; a class whose elements need no destruction and whose
   operator delete[] needs no size keeps none, and neither does an array placed by the reserved
   placement form, whose storage the program manages itself. */
#include "compiler_core/parser/tqf/lower_il/array_cookies.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

param_type_entry* params_of(routine_entry* routine) {
  return f_skip_typerefs(routine->type)->routine.supplement->param_types;
}

type_entry* innermost_class(type_entry* type) {
  type_entry* element = f_skip_typerefs(type_or_innermost_element_type(type));
  return is_class_kind(element->kind) ? element : nullptr;
}

}  // namespace

routine_entry* class_usual_deallocation(type_entry* class_type, uint8_t operator_kind) {
  class_supplement* supplement = f_skip_typerefs(class_type)->class_type.supplement;
  bool declared = false;
  routine_entry* one_parameter = nullptr;
  routine_entry* two_parameters = nullptr;
  for (routine_entry* routine = supplement->scope ? supplement->scope->routines : nullptr; routine;
       routine = routine->next) {
    if (routine->special_kind != rsk_operator || routine->special.operator_kind != operator_kind) continue;
    declared = true;
    if (!is_usual_deallocation_form(routine)) continue;
    (params_of(routine)->next ? two_parameters : one_parameter) = routine;
  }
  if (declared) return one_parameter ? one_parameter : two_parameters;
  for (base_class_entry* base = supplement->base_classes; base; base = base->next)
    if (routine_entry* found = class_usual_deallocation(base->base_class_type, operator_kind)) return found;
  return nullptr;
}

namespace {

/* The non-member operator new[] taking a void pointer after the size, which places the array
   in storage the program already has. */
bool is_reserved_placement_form(routine_entry* allocation) {
  if (!allocation || is_class_allocation_function(allocation)) return false;
  if (allocation->special_kind != rsk_operator || allocation->special.operator_kind != aok_array_new) return false;
  param_type_entry* second = params_of(allocation) ? params_of(allocation)->next : nullptr;
  if (!second || second->next) return false;
  type_entry* type = f_skip_typerefs(second->type);
  return type->kind == tk_pointer && type_is_void(type->pointer.pointed_to_type);
}

uint8_t size_kind_of(type_entry* element_type) { return pa_size_int_kind_for_type(element_type); }

}  // namespace

expr_node* size_constant(uint64_t value, uint8_t size_kind) {
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, value, size_kind);
  return make_unshared_constant_node(constant);
}

bool type_needs_array_cookie(type_entry* type) {
  type_entry* class_type = innermost_class(type);
  class_symbol_supplement* info = class_type ? class_info_of(class_type) : nullptr;
  if (!info) return false;
  routine_entry* deallocation = class_usual_deallocation(class_type, aok_array_delete);
  return info->destructor || (deallocation && deallocation_takes_size(deallocation));
}

uint64_t array_cookie_bytes(routine_entry* allocation, type_entry* element_type) {
  type_entry* element = f_skip_typerefs(type_or_innermost_element_type(element_type));
  if (!type_needs_array_cookie(element) || is_reserved_placement_form(allocation)) return 0;
  uint64_t size = 2 * integer_kind_size(size_kind_of(element));
  uint64_t alignment = type_alignment(element);
  return alignment > size ? alignment : size;
}

expr_node* array_cookie_size(routine_entry* allocation, type_entry* element_type, bool force) {
  uint64_t bytes = array_cookie_bytes(allocation, element_type);
  if (!bytes && !force) return nullptr;
  return size_constant(bytes, size_kind_of(f_skip_typerefs(type_or_innermost_element_type(element_type))));
}

expr_node* with_cookie(expr_node* size, expr_node* cookie) {
  if (!cookie) return size;
  size->next = make_cast_if_needed(cookie, size->type);
  return make_operator_node(eok_add, size->type, size);
}

expr_node* cookie_address(expr_node* array, type_entry* element_type) {
  type_entry* size_type = cached_integer_type(size_kind_of(f_skip_typerefs(element_type)));
  expr_node* words = make_generated_cast(array, pointer_like(array->type, size_type));
  words->next = size_constant(2, size_kind_of(f_skip_typerefs(element_type)));
  return make_operator_node(eok_pointer_subtract, words->type, words);
}

expr_node* store_array_cookie(variable_entry* array, expr_node* count, type_entry* element_type) {
  type_entry* element = f_skip_typerefs(element_type);
  uint8_t size_kind = size_kind_of(element);
  type_entry* size_type = cached_integer_type(size_kind);
  // The word `index` places in front of the array.
  auto word = [&](uint64_t index) {
    expr_node* words = make_generated_cast(make_variable_node(array), pointer_like(array->type, size_type));
    words->next = size_constant(index, size_kind);
    return indirection_of_pointer_expr(make_operator_node(eok_pointer_subtract, words->type, words));
  };
  expr_node* size_store = build_assignment_node(word(2), eok_assign, size_constant(element->size, size_kind));
  expr_node* count_store = build_assignment_node(word(1), eok_assign, make_cast_if_needed(count, size_type));
  return make_comma_operation_node(size_store, count_store);
}

bool deallocation_takes_size(routine_entry* deallocation) {
  param_type_entry* first = params_of(deallocation);
  return first && first->next && is_usual_deallocation_form(deallocation);
}

expr_node* allocation_function_call(routine_entry* routine, expr_node* argument, std::optional<uint64_t> size) {
  param_type_entry* first = params_of(routine);
  if (!first) assertion_failed("allocation_function_call:", "no parameter");
  expr_node* arguments = make_cast_if_needed(argument, first->type);
  if (size) {
    if (!first->next) assertion_failed("allocation_function_call:", "no size parameter");
    arguments->next = size_constant(*size, f_skip_typerefs(first->next->type)->integer.int_kind);
  }
  return make_routine_call(routine, arguments, nullptr);
}

bool is_class_allocation_function(routine_entry* routine) { return routine->header.flags_b & header_class_member; }

bool routine_can_throw(routine_entry* routine) {
  return type_language.exceptions_enabled && !routine_type_has_empty_throw_list(routine->type);
}
