/* C++ aggregates. A class read by a braced list must be an aggregate (the class definition
   records whether it is). What the list leaves out of plain old data is zero-filled as in C;
   once a left-out member or element needs its class's constructor, the level's remaining
   parts are appended as elements built at run time: default constructions, zero for the
   rest. */
#include "compiler_core/parser/tqf/decl_inits/cplusplus_aggregates.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/class_decl/implicit_members.h"
#include "compiler_core/parser/tqf/decl_inits/default_initialization.h"
#include "compiler_core/parser/tqf/decl_inits/initializer_parts.h"
#include "compiler_core/parser/tqf/decl_inits/pooled_constants.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/array_element_counts.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

class_symbol_supplement* class_info(type_entry* class_type) {
  symbol_entry* symbol = f_skip_typerefs(class_type)->header.symbol;
  if (!symbol || !symbol->word2.class_info) assertion_failed("class_info:", "class without symbol supplement");
  return symbol->word2.class_info;
}

/* A part of the level built at run time (zero-filled without a record), repeated `count`
   times. */
void append_run_time_part(initializer_cursor* cursor, type_entry* type, dynamic_init* record, uint64_t count) {
  if (cursor->repeat) assertion_failed("default_initialize_remaining_parts:", "a range designator is pending");
  constant_entry* element = alloc_constant(ck_dynamic_init);
  element->type = type;
  element->init = record ? record : alloc_dynamic_init(dik_zero);
  if (count >= 2) {
    constant_entry* repeat = alloc_constant(ck_init_repeat);
    repeat->type = type;
    repeat->repeat.element = element;
    repeat->repeat.count = count;
    element = repeat;
  }
  append_initializer_element(cursor, element);
  cursor->dynamic_element = true;
}

}  // namespace

bool class_is_aggregate(type_entry* class_type) { return class_summary(class_info(class_type), 1) & css1_aggregate; }

bool needs_class_construction(type_entry* type) {
  type_entry* element = f_skip_typerefs(type_or_innermost_element_type(type));
  if (!type_is_class(element)) return false;
  return !class_is_pod(element);
}

bool default_initialize_remaining_fields(initializer_cursor* cursor) {
  bool needed = false;
  for (field_entry* field = cursor->field; field; field = first_initializable_field(field->next))
    needed |= part_needs_construction(field->type);
  if (!needed) return false;
  for (field_entry* field = cursor->field; field; field = first_initializable_field(field->next)) {
    dynamic_init* record = part_needs_construction(field->type) ? part_construction(field->type, curr_token.start)
                                                                : nullptr;
    append_run_time_part(cursor, field->type, record, 1);
  }
  return true;
}

bool default_initialize_remaining_elements(type_entry* array_type, uint64_t next_index,
                                           initializer_scan_state* scan_state, initializer_cursor* cursor) {
  uint64_t bound = array_element_count(array_type);
  if (bound <= next_index) return false;
  type_entry* element = f_skip_typerefs(type_or_innermost_element_type(array_type));
  if (!type_is_class(element)) return false;
  if (!part_needs_construction(element)) {
    if (has_const_field(element)) scan_state->uninitialized_member = true;
    return false;
  }
  // The innermost elements of the elements left out, one construction repeated over them.
  uint64_t per_element = innermost_element_count(array_element_type(array_type));
  append_run_time_part(cursor, element, part_construction(element, curr_token.start), (bound - next_index) * per_element);
  return true;
}
