/* Array allocations and deletions. With the global allocation functions the run-time routines
   do all of it (their own operator new[] and delete[] calls included); a class's own functions
   are called here and the run-time routines only build or destroy the elements in the block.
   With a class's allocation function and a constructor that may throw, the routines take the
   class's allocation pair as well, to give the block back when a constructor throws; with no
   operator delete[] matching the allocation, the block is not given back. */
#include "compiler_core/parser/tqf/lower_il/array_allocations.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lower_il/array_constructions.h"
#include "compiler_core/parser/tqf/lower_il/array_cookies.h"
#include "compiler_core/parser/tqf/lower_il/cplusplus_runtime_names.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <initializer_list>

namespace {

/* A list of operands, linked in the order given. */
expr_node* linked(std::initializer_list<expr_node*> operands) {
  expr_node* first = nullptr;
  expr_node** tail = &first;
  for (expr_node* operand : operands) {
    *tail = operand;
    tail = &operand->next;
  }
  return first;
}

expr_node* array_routine_call(type_entry* void_pointer, type_entry* result, const char* name,
                              array_routine_family family, expr_node* arguments) {
  return make_memory_attribute_runtime_call(result, name, void_pointer, &runtime_routines.array_routines[family],
                                            arguments);
}

expr_node* routine_pointer(routine_entry* routine) {
  return routine_pointer_argument(routine, object_routine_pointer_type());
}

/* `(t = allocated, t ? built : t)`, `allocated` assigning the block to `t`: only an allocation
   function with an empty throw list answers null, as for an object, and then nothing is built
   or written. */
expr_node* unless_null(expr_node* allocated, variable_entry* block, expr_node* built, type_entry* void_pointer) {
  expr_node* test = make_boolean_test(make_variable_node(block));
  test->next = built;
  built->next = make_generated_cast(make_variable_node(block), void_pointer);
  return make_comma_operation_node(allocated, make_operator_node(eok_question, void_pointer, test));
}

/* A class's allocation function without constructors: the block of size plus cookie, the
   cookie written, the array after it. */
expr_node* inline_cookie_allocation(type_entry* void_pointer, expr_node* count, expr_node* size,
                                    routine_entry* allocation, expr_node* cookie, type_entry* element) {
  uint8_t size_kind = pa_size_int_kind_for_type(element);
  type_entry* words_type = pointer_like(void_pointer, cached_integer_type(size_kind));
  variable_entry* words = make_local_temp(words_type);
  uint64_t cookie_words = array_cookie_bytes(allocation, element) / integer_kind_size(size_kind);
  expr_node* allocated = make_variable_assignment(
      words, make_cast_if_needed(allocation_function_call(allocation, with_cookie(size, cookie)), words_type));
  expr_node* past_cookie = linked({make_variable_node(words), size_constant(cookie_words, size_kind)});
  expr_node* advance = make_variable_assignment(words, make_operator_node(eok_pointer_add, words_type, past_cookie));
  expr_node* written = make_comma_operation_node(
      make_comma_operation_node(advance, store_array_cookie(words, count, element)),
      make_generated_cast(make_variable_node(words), void_pointer));
  if (!routine_type_has_empty_throw_list(allocation->type)) return make_comma_operation_node(allocated, written);
  return unless_null(allocated, words, written, void_pointer);
}

/* A class's allocation function and a constructor that cannot throw: the routine builds the
   elements in the block (behind the cookie it writes, when there is one). The cookie routine
   answers null for a null block itself; the other would build on it, and is not called then. */
expr_node* construction_in_class_block(type_entry* void_pointer, expr_node* count, expr_node* size,
                                       routine_entry* allocation, routine_entry* constructor, expr_node* cookie,
                                       expr_node* element_size) {
  expr_node* block = make_generated_cast(allocation_function_call(allocation, with_cookie(size, cookie)), void_pointer);
  expr_node* rest = linked({routine_pointer(constructor), element_size, count});
  if (cookie) {
    block->next = rest;
    return array_routine_call(void_pointer, void_pointer, crr_name(crr_vec_ctor_cookie_nodtor), arf_ctor_cookie, block);
  }
  bool may_answer_null = routine_type_has_empty_throw_list(allocation->type);
  variable_entry* kept = may_answer_null ? make_local_temp(void_pointer) : nullptr;
  expr_node* arguments = may_answer_null ? make_variable_node(kept) : block;
  arguments->next = rest;
  expr_node* construction =
      make_memory_attribute_runtime_call(void_pointer, crr_name(crr_vec_ctor_nocookie_nodtor), void_pointer,
                                         &runtime_routines.array_constructor_routines, arguments);
  if (!may_answer_null) return construction;
  return unless_null(make_variable_assignment(kept, block), kept, construction, void_pointer);
}

/* A class's allocation function that no operator delete[] matches, and a constructor that may
   throw: nothing may give the block back, so it is allocated (the cookie written, when there is
   one) and the elements are built in it by the routine that destroys the ones built before a
   throwing one. */
expr_node* construction_in_unmatched_block(type_entry* void_pointer, expr_node* count, expr_node* size,
                                           routine_entry* allocation, routine_entry* constructor,
                                           routine_entry* destructor, expr_node* cookie, type_entry* element) {
  // The cookie takes the count first; the construction reads it again.
  expr_node* built_count = cookie ? make_value_copy(count, false) : count;
  expr_node* allocated = cookie ? inline_cookie_allocation(void_pointer, count, size, allocation, cookie, element)
                                : make_cast_if_needed(allocation_function_call(allocation, size), void_pointer);
  variable_entry* block = make_local_temp(void_pointer);
  expr_node* assigned = make_variable_assignment(block, allocated);
  expr_node* built = make_generated_cast(
      make_array_construction_in_place(make_variable_node(block), built_count, element, constructor, destructor),
      void_pointer);
  if (!routine_type_has_empty_throw_list(allocation->type)) return make_comma_operation_node(assigned, built);
  return unless_null(assigned, block, built, void_pointer);
}

/* A class's allocation function and a constructor that may throw: the run-time routine
   allocates through the pair, so that the block goes back by the matching operator delete[]
   (the class's, or the global one when the class declares none) when one element's constructor
   throws. */
expr_node* allocation_with_cleanup(type_entry* void_pointer, expr_node* count, routine_entry* allocation,
                                   routine_entry* constructor, routine_entry* destructor, routine_entry* deallocation,
                                   type_entry* element) {
  uint8_t size_kind = pa_size_int_kind_for_type(element);
  expr_node* arguments = linked({count, size_constant(element->size, size_kind), array_cookie_size(allocation, element, true),
                                 routine_pointer(constructor), routine_pointer(destructor),
                                 routine_pointer_argument(allocation, make_pointer_type(allocation->type, true, false)),
                                 routine_pointer_argument(deallocation, make_pointer_type(deallocation->type, true, false))});
  if (deallocation_takes_size(deallocation))
    return array_routine_call(void_pointer, void_pointer, crr_name(crr_cxa_vec_new3), arf_new_sized_cleanup, arguments);
  return array_routine_call(void_pointer, void_pointer, crr_name(crr_cxa_vec_new2), arf_new_cleanup, arguments);
}

}  // namespace

expr_node* make_array_allocation(type_entry* pointer_type, expr_node* count, expr_node* size,
                                 routine_entry* allocation, routine_entry* constructor, routine_entry* destructor,
                                 routine_entry* deallocation) {
  type_entry* element = f_skip_typerefs(type_or_innermost_element_type(f_skip_typerefs(pointer_type)->pointer.pointed_to_type));
  type_entry* void_pointer = pointer_like(pointer_type, cached_void_type());
  uint8_t size_kind = pa_size_int_kind_for_type(element);
  expr_node* element_size = size_constant(element->size, size_kind);
  expr_node* cookie = array_cookie_size(allocation, element, false);
  bool class_allocation = is_class_allocation_function(allocation);
  if (!constructor) {
    if (!cookie) assertion_failed("make_array_construction:", "no constructor and no cookie");
    if (class_allocation) return inline_cookie_allocation(void_pointer, count, size, allocation, cookie, element);
    return array_routine_call(void_pointer, void_pointer, crr_name(crr_vec_new_cookie_noctor), arf_new_cookie_noctor,
                              linked({element_size, count}));
  }
  bool can_throw = routine_can_throw(constructor);
  if (class_allocation) {
    if (can_throw && !deallocation)
      return construction_in_unmatched_block(void_pointer, count, size, allocation, constructor, destructor, cookie,
                                             element);
    if (can_throw) return allocation_with_cleanup(void_pointer, count, allocation, constructor, destructor, deallocation,
                                                  element);
    return construction_in_class_block(void_pointer, count, size, allocation, constructor, cookie, element_size);
  }
  if (!can_throw || !destructor) {
    expr_node* arguments = linked({element_size, count, routine_pointer(constructor)});
    if (cookie)
      return array_routine_call(void_pointer, void_pointer, crr_name(crr_vec_new_cookie_nodtor), arf_new_cookie_nodtor,
                                arguments);
    return array_routine_call(void_pointer, void_pointer, crr_name(crr_vec_new_nocookie), arf_new_nocookie, arguments);
  }
  return array_routine_call(void_pointer, void_pointer, crr_name(crr_vec_new_cookie), arf_new_cookie,
                            linked({element_size, count, routine_pointer(constructor), routine_pointer(destructor)}));
}

expr_node* make_array_deletion(expr_node* array, type_entry* element_type, routine_entry* destructor,
                               routine_entry* deallocation) {
  type_entry* element = f_skip_typerefs(type_or_innermost_element_type(element_type));
  expr_node* pointer = as_array_pointer(array);
  type_entry* void_pointer = pointer->type;
  type_entry* void_type = cached_void_type();
  if (deallocation_takes_size(deallocation)) {
    expr_node* deallocator =
        routine_pointer_argument(deallocation, make_pointer_type(deallocation->type, true, false));
    if (destructor)
      return array_routine_call(void_pointer, void_type, crr_name(crr_vec_delete3), arf_delete_sized,
                                linked({pointer, routine_pointer(destructor), deallocator}));
    return array_routine_call(void_pointer, void_type, crr_name(crr_vec_delete3_nodtor), arf_delete_sized_nodtor,
                              linked({pointer, deallocator}));
  }
  if (destructor) {
    if (!is_class_allocation_function(deallocation))
      return array_routine_call(void_pointer, void_type, crr_name(crr_vec_delete), arf_delete,
                                linked({pointer, routine_pointer(destructor)}));
    // The routine destroys the elements and answers the block's start (null for a null array).
    return allocation_function_call(
        deallocation, array_routine_call(void_pointer, void_pointer, crr_name(crr_vec_dtor_cookie), arf_dtor_cookie,
                                         linked({pointer, routine_pointer(destructor)})));
  }
  // The block starts at the cookie; a null array has none, and nothing is given back.
  variable_entry* kept = make_local_temp(pointer->type);
  expr_node* test = make_boolean_test(make_variable_assignment(kept, pointer));
  test->next = allocation_function_call(deallocation, cookie_address(make_variable_node(kept), element));
  test->next->next = make_void_zero();
  return make_operator_node(eok_question, void_type, test);
}
