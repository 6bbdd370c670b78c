/*
 * Walks nested array types one level at a time, looking through typedefs at every step, and either
 * multiplies the bounds (`int[2][3]` gives 6) or stops at the first zero bound.
 */
#include "compiler_core/parser/tqf/types/array_element_counts.h"

#include "compiler_core/parser/tqf/types/type_predicates.h"

uint64_t innermost_element_count(type_entry* type) {
  uint64_t count = 1;
  for (type_entry* level = f_skip_typerefs(type); level->kind == tk_array;
       level = f_skip_typerefs(level->array.element_type))
    count *= level->array.element_count;
  return count;
}

bool array_holds_no_elements(type_entry* type) {
  for (type_entry* level = f_skip_typerefs(type); level->kind == tk_array;
       level = f_skip_typerefs(level->array.element_type))
    if (level->array.element_count == 0) return true;
  return false;
}
