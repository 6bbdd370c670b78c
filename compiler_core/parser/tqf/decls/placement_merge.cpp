/* How a declaration's placement reaches the variable or routine it declares: the target
   merges the object attributes, an "@" location and a routine's target set must agree with
   earlier ones, and the `#pragma required` entities and the data alignment are recorded. */
#include "compiler_core/parser/tqf/decls/placement.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

#include <string>

// An entity keeps its placement in the same kinds the declaration reads them in; a register
// name travels as the entity location's name.
static_assert(uint8_t(lk_absolute) == uint8_t(elk_absolute) && uint8_t(lk_segment) == uint8_t(elk_segment) &&
              uint8_t(lk_register) == uint8_t(elk_section));

// The name pointer is shared with the entity, not copied, and the position stays empty. The kind
// passes straight across, which relies on the matching values asserted above.
location_record recorded_location(const entity_location& location) {
  return location_record{location.kind, location.address, location.name, {}};
}

entity_location entity_location_of(const location_record& location) {
  return entity_location{location.kind, location.address,
                         location.name ? alloc_file_scope_string(location.name) : nullptr};
}

namespace {

// The number of slots tested for suitability, which are the bits of words 0 and 1 of a set.
constexpr uint32_t object_attribute_bits = 64;

bool has_object_attributes(const uint32_t* set) { return set[0] || set[1] || set[2] || set[3]; }

/* The target's merge; a target that never registered object attributes has nothing to merge
   for a declaration without them. */
bool object_attributes_conflict(uint32_t* entity_set, const uint32_t* declared_set, bool is_definition,
                                bool has_prior) {
  // Without the hook an empty set is no conflict; only a declaration that does carry object
  // attributes makes the missing hook a failure.
  if (!placement_hooks.merge_object_attributes) {
    if (has_object_attributes(declared_set)) hook_not_installed("merge_object_attributes");
    return false;
  }
  return placement_hooks.merge_object_attributes(entity_set, declared_set, is_definition, has_prior);
}

// These two fix the `routine` argument, because check_attribute_bits takes a predicate of the slot
// alone.
bool fits_routines(uint32_t slot) { return placement_hooks.object_attribute_fits(slot, true); }
bool fits_data_objects(uint32_t slot) { return placement_hooks.object_attribute_fits(slot, false); }

bool object_attributes_suit(const uint32_t* set, bool routine, const source_position* position) {
  // Tested before the hooks are, so a target without object attributes can leave them uninstalled.
  if (!has_object_attributes(set)) return true;
  if (!placement_hooks.object_attribute_fits || !placement_hooks.object_attribute_keyword)
    hook_not_installed("object_attribute_fits");
  return check_attribute_bits(set, object_attribute_bits, routine ? fits_routines : fits_data_objects,
                              placement_hooks.object_attribute_keyword, position);
}

/* The declaration's required entities go to the head of the entity's list, in their order. */
void record_required_entities(entry_list_element* required, bool allowed, entry_list_element** into,
                              const source_position* position) {
  if (!required) return;
  // The error does not stop the splice below; the entities are recorded either way.
  if (!allowed) diag_with_string_at(ds_error, ec_zrn_pragma_only_on_definition, position, "required");
  // The walk to the last element lets the whole chain be spliced in front: A, B declared on an
  // entity that holds C gives A, B, C. The elements are relinked, not copied, so the declaration's
  // list now runs on into the entity's.
  entry_list_element* last = required;
  while (last->next) last = last->next;
  last->next = *into;
  *into = required;
}

/* A routine keeps the target set of its first declaration that has one; a redeclaration with
   a different set is incompatible and its set is dropped. */
bool target_sets_conflict(void* declared, routine_entry* routine) {
  // A declaration without a target set agrees with whatever the routine has.
  if (!declared) return false;
  if (!routine->target_set) {
    routine->target_set = declared;
    return false;
  }
  if (!placement_hooks.target_sets_equal) hook_not_installed("placement_hooks.target_sets_equal");
  return !placement_hooks.target_sets_equal(routine->target_set, declared);
}

// Zero means that no alignment was asked for. The first alignment recorded stays: 16 after 8 draws
// the warning and leaves 8, and a repeated 8 passes silently.
void merge_data_alignment(uint64_t requested, variable_entry* variable, const source_position* position) {
  if (!requested) return;
  if (variable->declared_alignment && variable->declared_alignment != requested) {
    std::string asked = std::to_string(requested);
    std::string earlier = std::to_string(variable->declared_alignment);
    diag_with_strings_at(ds_warning, ec_zrn_alignment_different_from_previous_decl, position, asked.c_str(),
                         earlier.c_str());
    return;
  }
  variable->declared_alignment = requested;
}

}  // namespace

bool check_attribute_bits(const uint32_t* bits, uint32_t count, bool (*valid)(uint32_t bit),
                          const char* (*name)(uint32_t bit), const source_position* position) {
  bool suit = true;
  for (uint32_t bit = 0; bit < count; ++bit) {
    // Bit 37, for example, is bit 5 of word 1. Clear bits are skipped before `valid` is asked, and
    // the loop runs on after a rejection so that each unsuitable attribute gets its own report.
    if (!(bits[bit / 32] >> (bit % 32) & 1u) || valid(bit)) continue;
    diag_with_string_at(ds_discretionary_error, ec_zrn_attribute_invalid_for_this_decl, position, name(bit));
    suit = false;
  }
  return suit;
}

void merge_variable_placement(decl_parse_state* state, variable_entry* variable, const source_position* position,
                              bool is_definition, bool has_prior) {
  entity_attribute_record& record = state->attribute_record;
  if (record.link) diag_internal_error("merge_variable_placement: a routine's placement on a variable");
  // The result is not used: unsuitable attributes are reported and the merge goes on.
  object_attributes_suit(record.object_attributes, false, position);
  bool conflict = object_attributes_conflict(variable->object_attributes, record.object_attributes, is_definition,
                                             has_prior);
  // A working copy, so that merge_location can compare without touching the variable. The entity
  // itself is written further down, where the name is copied to storage that lasts.
  location_record location = recorded_location(variable->location);
  bool locations_differ = merge_location(record.location, &location);
  if (conflict || (has_prior && locations_differ))
    diag_at(ds_discretionary_error, ec_decl_modifiers_incompatible_with_previous_decl, position);
  // An earlier location is kept even when the new one differs: 0x100 followed by 0x200 leaves
  // 0x100.
  if (variable->location.kind == elk_none) variable->location = entity_location_of(record.location);
  if (record.target_set) diag_at(ds_error, ec_zrn_illegal_declaration, &curr_token.start);
  // An automatic variable does not qualify even when this is its definition.
  record_required_entities(record.required_entities, is_definition && variable->storage_kind != dsc_auto,
                           &variable->entries, position);
  merge_data_alignment(record.data_alignment, variable, position);
}

void merge_routine_placement(entity_attribute_record* attributes, routine_entry* routine,
                             const source_position* position, bool is_definition, bool has_prior) {
  // A set link counts as an internal error only while no error has been reported; after one, the
  // merge carries on.
  if (attributes->link && front_end_error_count == 0)
    diag_internal_error("merge_routine_placement: the placement was merged before");
  object_attributes_suit(attributes->object_attributes, true, position);
  location_record location = recorded_location(routine->location);
  // Called ahead of the tests below because it also records the routine's first target set. Placed
  // inside the `||`, it would be skipped whenever the attributes or the locations already
  // conflict.
  bool sets_differ = target_sets_conflict(attributes->target_set, routine);
  // At most one incompatibility is reported here: an object attribute conflict hides a differing
  // location or target set.
  if (object_attributes_conflict(routine->object_attributes, attributes->object_attributes, is_definition,
                                 has_prior)) {
    diag_at(ds_discretionary_error, ec_decl_modifiers_incompatible_with_previous_decl, position);
  } else if (merge_location(attributes->location, &location) || sets_differ) {
    // The symbol may be null, and then the message that names no earlier declaration is used.
    if (routine->header.symbol)
      diag_with_symbol_at(ds_discretionary_error, ec_not_compatible_with_previous_decl, position,
                          routine->header.symbol);
    else diag_at(ds_discretionary_error, ec_decl_modifiers_incompatible_with_previous_decl, position);
  }
  // A register is refused for a routine, and the location the routine already has is left alone.
  if (attributes->location.kind == lk_register) {
    diag_at(ds_error, ec_zrn_no_regvar_routines, position);
  } else if (attributes->location.kind != lk_none) {
    // Unlike a variable, a routine takes the newest location, even after a conflict was reported:
    // 0x100 followed by 0x200 ends as 0x200. A declaration without "@" leaves the earlier location
    // in place.
    routine->location = entity_location_of(attributes->location);
  }
  record_required_entities(attributes->required_entities, is_definition, &routine->required_entities, position);
}
