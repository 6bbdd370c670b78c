/* Type and memory attributes on declarations, checked against the kind of type they qualify
   and handed to the target. */
#include "compiler_core/parser/tqf/decl_specifiers/declared_type_attributes.h"

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

// Checks the type attributes and the memory attribute independently: a misfit clears `suit` but
// does not end the check, so one call can report several messages. A set with neither flag suits
// either kind of type.
bool attributes_suit(qualifier_set qualifiers, const source_position* position, bool routine) {
  bool suit = true;
  if (qualifiers.qualifiers & tq_extended) {
    // One bit per slot: with bits 1 and 2 set and only slot 1 fitting, `misfits` is 4 and only
    // slot 2 is reported.
    uint32_t misfits = qualifiers.extended & ~type_attribute_slots_fitting(qualifiers.extended, routine);
    for (uint32_t slot = 0; slot < 32; ++slot) {
      if (!(misfits >> slot & 1u)) continue;
      diag_with_string_at(ds_discretionary_error, ec_zrn_attribute_invalid_for_this_decl, position,
                          pa_extended_qualifier_keyword(slot));
      suit = false;
    }
  }
  if (qualifiers.qualifiers & tq_memory) {
    // The memory is a single number, not a mask, so this part adds at most one message.
    uint32_t memory = memory_attribute_of(qualifiers);
    // Data memories hold objects, the others routines.
    if (pa_memory_holds_data(memory) == routine) {
      diag_with_string_at(ds_discretionary_error, ec_zrn_attribute_invalid_for_this_decl, position,
                          pa_memory_attribute_keyword(memory));
      suit = false;
    }
  }
  return suit;
}

}  // namespace

bool check_function_type_attributes(qualifier_set qualifiers, const source_position* position) {
  return attributes_suit(qualifiers, position, true);
}

bool check_data_type_attributes(qualifier_set qualifiers, const source_position* position) {
  return attributes_suit(qualifiers, position, false);
}

// `attributes` must not be null. One misfit keeps the target hook from running, so the attributes
// that do suit are not applied either.
void apply_declared_type_attributes(type_entry*& type, entity_attribute_record* attributes,
                                    const source_position* position, int storage_category) {
  qualifier_set declared = attributes->declaration_qualifiers;
  if (type_is_routine(type)) {
    // The hook gets the address of the caller's own type pointer, so a type it stores there
    // reaches the caller.
    if (check_function_type_attributes(declared, position)) pa_process_function_object_type(&type, attributes);
  } else if (check_data_type_attributes(declared, position)) {
    pa_process_data_object_type(&type, attributes, storage_category);
  }
}
