/* Array constructions in place: the run-time routine takes the array, the constructor as a
   routine of one pointer, the element size and the count, and returns the array; when the
   constructor may throw and the elements have a destructor, the routine that destroys the
   elements already built takes the destructor as well. The constructor passed is the
   complete-object variant, which takes only `this`, or for one whose parameters have defaults
   its default version; a copy passes the source array and the copy constructor, which takes
   the element and its source. Destructions pass the same, with the destructor's
   complete-object variant; every destructor call of the lowering is made here. */
#include "compiler_core/parser/tqf/lower_il/array_constructions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/lower_il/array_cookies.h"
#include "compiler_core/parser/tqf/lower_il/constructor_calls.h"
#include "compiler_core/parser/tqf/lower_il/cplusplus_runtime_names.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/element_default_arguments.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The innermost element type of an array type; any other type as it is. */
type_entry* innermost_element_type(type_entry* type) {
  type = f_skip_typerefs(type);
  while (type->kind == tk_array) type = f_skip_typerefs(type->array.element_type);
  return type;
}

}  // namespace

expr_node* as_array_pointer(expr_node* array_address) {
  return make_generated_cast(array_address, pointer_like(array_address->type, cached_void_type()));
}

expr_node* routine_pointer_argument(routine_entry* routine, type_entry* pointer_type) {
  if (!routine) return make_routine_pointer_constant(nullptr, pointer_type);
  routine->symbol_marks |= rmk_called_by_runtime;
  return make_generated_cast(make_address_taken_routine_node(routine), pointer_type);
}

expr_node* make_array_construction_in_place(expr_node* array_address, expr_node* count, type_entry* element_type,
                                            routine_entry* constructor, routine_entry* destructor) {
  type_entry* element = f_skip_typerefs(element_type);
  uint8_t size_kind = pa_size_int_kind_for_type(element);
  expr_node* array = as_array_pointer(array_address);
  type_entry* array_pointer = array->type;
  expr_node* constructor_pointer = routine_pointer_argument(constructor, object_routine_pointer_type());
  // The elements built before one whose constructor throws are destroyed by the routine.
  if (destructor && routine_can_throw(constructor)) {
    array->next = count;
    count->next = size_constant(element->size, size_kind);
    count->next->next = constructor_pointer;
    constructor_pointer->next = routine_pointer_argument(destructor, object_routine_pointer_type());
    return make_memory_attribute_runtime_call(array_pointer, crr_name(crr_cxa_vec_ctor), array_pointer,
                                              &runtime_routines.array_routines[arf_ctor_with_dtor], array);
  }
  array->next = constructor_pointer;
  constructor_pointer->next = size_constant(element->size, size_kind);
  constructor_pointer->next->next = count;
  return make_memory_attribute_runtime_call(array_pointer, crr_name(crr_vec_ctor_nocookie_nodtor), array_pointer,
                                            &runtime_routines.array_constructor_routines, array);
}

expr_node* make_array_copy_construction(expr_node* array_address, expr_node* source_address, expr_node* count,
                                        type_entry* element_type, routine_entry* copy_constructor,
                                        routine_entry* destructor) {
  type_entry* element = f_skip_typerefs(element_type);
  uint8_t size_kind = pa_size_int_kind_for_type(element);
  expr_node* array = as_array_pointer(array_address);
  type_entry* array_pointer = array->type;
  expr_node* source = make_cast_if_needed(source_address, array_pointer);
  array->next = source;
  expr_node* copier = routine_pointer_argument(copy_constructor, copy_routine_pointer_type());
  type_entry* void_type = cached_void_type();
  // The copies made before one whose copy constructor throws are destroyed by the routine.
  if (destructor && routine_can_throw(copy_constructor)) {
    source->next = count;
    count->next = size_constant(element->size, size_kind);
    count->next->next = copier;
    copier->next = routine_pointer_argument(destructor, object_routine_pointer_type());
    return make_memory_attribute_runtime_call(void_type, crr_name(crr_cxa_vec_cctor), array_pointer,
                                              &runtime_routines.array_routines[arf_copy_with_dtor], array);
  }
  source->next = size_constant(element->size, size_kind);
  source->next->next = count;
  count->next = copier;
  return make_memory_attribute_runtime_call(void_type, crr_name(crr_vec_cctor_nocookie_nodtor), array_pointer,
                                            &runtime_routines.array_routines[arf_copy], array);
}

expr_node* make_array_destruction(expr_node* array_address, routine_entry* destructor, type_entry* array_type) {
  type_entry* element = innermost_element_type(array_type);
  uint8_t size_kind = pa_size_int_kind_for_type(element);
  routine_entry* complete = get_ctor_dtor_variant(destructor, rvk_complete_object, false);
  // The routine's pointer is the destructor's `this`: an array in other memory than the class's
  // (a stack array in the large data model, a __tiny one in the small) is passed as one.
  type_entry* array_pointer = pointer_like(this_pointer_type(complete->type), cached_void_type());
  expr_node* arguments = make_generated_cast(array_address, array_pointer);
  arguments->next = routine_pointer_argument(complete, object_routine_pointer_type());
  arguments->next->next = size_constant(element->size, size_kind);
  arguments->next->next->next = size_constant(num_array_elements(array_type), size_kind);
  expr_node* call = make_memory_attribute_runtime_call(array_pointer, crr_name(crr_vec_dtor), array_pointer,
                                                       &runtime_routines.array_destructor_routines, arguments);
  call->operation.flags_a |= eofa_compiler_generated;
  return call;
}

expr_node* make_destructor_call(expr_node* address, type_entry* object_type, routine_entry* destructor,
                                routine_variant_kind variant) {
  if (type_is_array(object_type)) return make_array_destruction(address, destructor, object_type);
  routine_entry* called = get_ctor_dtor_variant(destructor, variant, false);
  expr_node* call = make_routine_call(called, make_cast_if_needed(address, this_pointer_type(called->type)), nullptr);
  call->operation.flags_a |= eofa_compiler_generated;
  return call;
}

element_routines array_element_routines(dynamic_init* record, bool with_destructor) {
  record->lifetime = nullptr;
  element_routines routines;
  routines.constructor = get_ctor_dtor_variant(record->constructor.constructor, rvk_complete_object, false);
  if (record->routine && with_destructor)
    routines.destructor = get_ctor_dtor_variant(record->routine, rvk_complete_object, false);
  // The run-time routine passes `this` alone (and a copy's source): default arguments go
  // through a default version.
  routines.constructor = default_version_of_routine(routines.constructor, take_element_default_arguments(record),
                                                    record->payload_flags & ctor_copies_source);
  record->constructor.arguments = nullptr;
  if (zeroes_before_construction(record)) routines.constructor = zeroing_version_of_constructor(routines.constructor);
  return routines;
}

void add_array_constructor_call(dynamic_init* record, expr_node* array_address, copy_source_descr* source,
                                init_target* target, insert_location* location) {
  if (record->kind != dik_constructor) assertion_failed("add_array_constructor_call:", "not dik_constructor");
  // A run repeats innermost elements: the initializers that leave elements out, and the
  // defaults of whole arrays, count them one by one, and ranges of elements built at run time
  // are refused as they are written.
  if (target->is_repeat && type_is_array(target->element_type))
    assertion_failed("add_array_constructor_call:", "a run of arrays");
  type_entry* element = innermost_element_type(init_target_type(target));
  uint8_t size_kind = pa_size_int_kind_for_type(element);
  expr_node* count = element_count_expr(target, size_kind);
  if (!count) assertion_failed("add_array_constructor_call:", "no element count");
  bool copies = record->payload_flags & ctor_copies_source;
  if (copies) {
    if (record->payload_flags & ctor_zero_first) assertion_failed("add_array_constructor_call:", "a copy zeroed first");
    if (!source) assertion_failed("add_array_constructor_call:", "copy without a source");
  }
  element_routines routines = array_element_routines(record, type_language.exceptions_enabled);
  if (copies) {
    expr_node* from = address_of_lvalue_expr(copy_source_lvalue(source, nullptr, false, true));
    insert_positioned_expr_statement(
        make_array_copy_construction(array_address, from, count, element, routines.constructor, routines.destructor),
        location);
    return;
  }
  insert_positioned_expr_statement(
      make_array_construction_in_place(array_address, count, element, routines.constructor, routines.destructor),
      location);
}
