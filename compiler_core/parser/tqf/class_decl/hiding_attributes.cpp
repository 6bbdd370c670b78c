/* The `hiding` rules of a class marked base_check: hiding a base member must be said, and
   saying it must be true. A using-declaration of the name keeps the base member visible, so
   nothing of that name is hidden by this class. */
#include "compiler_core/parser/tqf/class_decl/hiding_attributes.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/class_decl/member_using_declarations.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

namespace {

/* The declared entity of a member symbol that can hide: a data member or a member function
   the user declared. */
source_corresp* hiding_candidate(symbol_entry* member) {
  switch (member->kind) {
    case sk_field: return static_cast<source_corresp*>(member->value.field);
    case sk_static_data_member: return &member->value.variable->header;
    case sk_member_function: {
      routine_entry* routine = member->value.routine;
      return (routine->flags[3] & routine_compiler_declared) ? nullptr : &routine->header;
    }
    default: return nullptr;
  }
}

/* The member of the name a direct base has (its own or inherited), or null. */
symbol_entry* hidden_base_member(type_entry* class_type, identifier_entry* name) {
  for (base_class_entry* record = class_type->class_type.supplement->base_classes; record; record = record->next) {
    if (!(record->base_flags & bcf_direct)) continue;
    id_locator locator = locator_template;
    locator.identifier = name;
    symbol_entry* found = lookup_in_class(&locator, f_skip_typerefs(record->base_class_type), 0);
    if (!found) continue;
    found = unwrapped_symbol(found);
    return found->kind == sk_overloaded_function ? found->value.first_overload : found;
  }
  return nullptr;
}

void check_member(type_entry* class_type, symbol_entry* member) {
  source_corresp* entity = hiding_candidate(member);
  if (!entity) return;
  symbol_entry* hidden = hidden_base_member(class_type, member->identifier);
  symbol_entry* using_declaration = hidden ? using_declared_member_named(class_type, member->identifier) : nullptr;
  if (attribute_entry* hiding = find_attribute_of_kind(ak_hiding, entity->attributes)) {
    if (!hidden)
      diag_with_symbol_at(ds_error, ec_hiding_attr_on_nonhiding_member, &hiding->position, member);
    else if (using_declaration)
      diag_with_symbol_and_position_at(ds_error, ec_hiding_attr_on_unhidden_member, &hiding->position, member,
                                       &using_declaration->position);
    return;
  }
  bool overrider = member->kind == sk_member_function && (member->value.routine->member_flags & rmf_overrider);
  if (hidden && !using_declaration && !overrider)
    diag_with_symbols_at(ds_error, ec_hiding_attr_required, &member->position, member, hidden);
}

}  // namespace

void check_hiding_attributes(class_def_state* state) {
  type_entry* class_type = state->class_type;
  if (!(class_type->header.attribute_marks & am_base_check)) return;
  for (symbol_entry* member = class_info_of(class_type)->pointers.first_symbol; member; member = member->scope_next) {
    if (member->kind != sk_overloaded_function) {
      check_member(class_type, member);
      continue;
    }
    for (symbol_entry* overload = member->value.first_overload; overload; overload = overload->next)
      check_member(class_type, overload);
  }
}
