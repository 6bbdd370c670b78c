/*
 * Checks the alignment that one declaration of a variable requests against what its earlier
 * declarations recorded. A request travels in the parse state and, once accepted, is kept in the
 * variable's declared_alignment, where zero stands for none so far. Errors are placed at the
 * attribute itself, found again in the variable's attribute list, so the attributes must already
 * be attached when the check runs.
 */
#include "compiler_core/parser/tqf/decls/requested_alignment.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <string>

namespace {

/* The last standard alignment attribute the variable's declarations wrote; the current
   declaration's come last. Null when there is none. */
attribute_entry* last_standard_alignment(variable_entry* variable) {
  attribute_entry* found = nullptr;
  for (attribute_entry* attribute = variable->header.attributes; attribute; attribute = attribute->next)
    if (attribute->kind == ak_aligned && attribute->syntax == as_standard) found = attribute;
  return found;
}

// Only the first accepted request is stored; later ones must equal it. With 16 recorded, a request
// for 16 passes silently and one for 32 is reported with both numbers, leaving 16 in place.
void record_request(decl_parse_state* state, variable_entry* variable, bool is_definition) {
  uint8_t requested = state->requested_alignment;
  attribute_entry* attribute = last_standard_alignment(variable);
  if (!attribute) {
    if (front_end_error_count == 0) diag_internal_error("check_requested_alignment: no alignment attribute");
    return;
  }
  // A request may raise the type's own alignment but not lower it: 2 on a type aligned to 4 is an
  // error and nothing is recorded.
  if (requested < type_alignment(variable->type)) {
    diag_at(ds_error, ec_invalid_alignment_reducing_attr, &attribute->position);
    return;
  }
  symbol_entry* symbol = state->entity;
  if (variable->declared_alignment == 0) {
    // The variable was defined without a request, so a later plain declaration cannot add one.
    if (!is_definition && (symbol->flags_a & sfa_defined))
      diag_with_position_at(ds_error, ec_variable_align_attr_not_on_definition, &attribute->position, &symbol->position);
    else
      variable->declared_alignment = requested;
    return;
  }
  if (variable->declared_alignment == requested) return;
  std::string asked = std::to_string(requested);
  std::string earlier = std::to_string(variable->declared_alignment);
  diag_with_strings_at(ds_error, ec_inconsistent_alignment, &attribute->position, asked.c_str(), earlier.c_str());
}

}  // namespace

void check_requested_alignment(decl_parse_state* state, bool is_definition) {
  symbol_entry* symbol = state->entity;
  if (!symbol || (symbol->kind != sk_variable && symbol->kind != sk_static_data_member)) return;
  variable_entry* variable = symbol->value.variable;
  if (state->requested_alignment) {
    record_request(state, variable, is_definition);
    // The request is used up whatever record_request decided, so the same state does not present
    // it twice.
    state->requested_alignment = 0;
    return;
  }
  // From here on the declaration requested nothing, which matters only for a definition that
  // follows a recorded request.
  if (!is_definition || variable->declared_alignment == 0) return;
  if (attribute_entry* earlier = last_standard_alignment(variable))
    diag_with_position_at(ds_error, ec_variable_align_attr_not_on_definition, &earlier->position, &symbol->position);
}
