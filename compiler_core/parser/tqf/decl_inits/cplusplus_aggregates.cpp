/* C++ aggregates. A class read by a braced list must be an aggregate (the class definition
   records whether it is). What the list leaves out of plain old data is zero-filled as in C;
   left-out members whose class needs a constructor or destructor call wait for class
   construction and stop here. */
#include "compiler_core/parser/tqf/decl_inits/cplusplus_aggregates.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/decl_inits/pooled_constants.h"
#include "compiler_core/parser/tqf/decl_inits/required_initializers.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

class_symbol_supplement* class_info(type_entry* class_type) {
  symbol_entry* symbol = f_skip_typerefs(class_type)->header.symbol;
  if (!symbol || !symbol->word2.class_info) assertion_failed("class_info:", "class without symbol supplement");
  return symbol->word2.class_info;
}

}  // namespace

bool class_is_aggregate(type_entry* class_type) { return class_summary(class_info(class_type), 1) & css1_aggregate; }

bool needs_class_construction(type_entry* type) {
  type_entry* element = f_skip_typerefs(type_or_innermost_element_type(type));
  if (!type_is_class(element)) return false;
  if (!layout_hooks.class_is_pod) not_built_yet("class_is_pod");
  return !layout_hooks.class_is_pod(element);
}

void default_initialize_remaining_fields(initializer_cursor* cursor) {
  for (field_entry* field = cursor->field; field; field = first_initializable_field(field->next))
    if (needs_class_construction(field->type))
      not_built_yet("default_initialize_remaining_fields: members whose class needs construction");
}

void default_initialize_remaining_elements(type_entry* array_type, uint64_t next_index,
                                           initializer_scan_state* scan_state) {
  if (array_element_count(array_type) <= next_index) return;
  type_entry* element = f_skip_typerefs(type_or_innermost_element_type(array_type));
  if (!type_is_class(element)) return;
  if (needs_class_construction(element))
    not_built_yet("default_initialize_remaining_elements: elements whose class needs construction");
  if (has_const_field(element)) scan_state->uninitialized_member = true;
}
