/* Handlers of the C++0x attributes that mark classes and their member routines: `base_check`,
   `final`, `hiding` and `override`. */
#include "compiler_core/parser/tqf/attribute/attribute_handlers.h"

#include "compiler_core/parser/tqf/attribute/attribute_handler_support.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

// Typerefs are skipped first, so an attribute that reaches a class through a typedef marks the
// class itself and not the alias.
void mark_class(void* entity, uint8_t mark) { f_skip_typerefs(static_cast<type_entry*>(entity))->header.attribute_marks |= mark; }

/* The class whose member list is being read in the innermost scope; null outside one. */
type_entry* class_being_defined() {
  const scope_stack_entry& scope = scope_stack[scope_depth];
  // The kind is tested before the cast below, since the word is read as a class_def_state for
  // class scopes alone.
  if (scope.kind != sk_class || !scope.class_decl_word) return nullptr;
  return static_cast<class_def_state*>(scope.class_decl_word)->class_type;
}

/* 1848 and the attribute disabled; false. */
bool refuse_outside_class_definition(attribute_entry* attribute) {
  diag_with_string_at(ds_error, ec_attr_must_appear_in_class_definition, &attribute->position, attribute->name);
  disable_attribute(attribute);
  return false;
}

/* Whether the routine replaces a virtual function of one of its class's bases. */
bool overrides_a_base_member(const routine_entry* routine, type_entry* class_type) {
  // Routines are compared by identity, not by name or type, so the override entries of the bases
  // must already be filled in when a handler asks.
  for (base_class_entry* base = class_type->class_type.supplement->base_classes; base; base = base->next)
    for (override_entry* entry = base->overrides; entry; entry = entry->next)
      if (entry->overrider == routine) return true;
  return false;
}

}  // namespace

void* apply_base_check_attribute(attribute_entry*, void* entity, uint8_t) {
  mark_class(entity, am_base_check);
  return entity;
}

// Any entity that is not a routine is taken to be a class and marked without a check. A routine is
// marked only while its class is still being defined.
void* apply_final_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (entity_kind != iek_routine) {
    mark_class(entity, am_final);
    return entity;
  }
  auto* routine = static_cast<routine_entry*>(entity);
  symbol_entry* symbol = routine->header.symbol;
  auto* owner = symbol ? static_cast<type_entry*>(symbol->parent) : nullptr;
  // An incomplete owner means the class body is still open. A routine with no symbol, with no
  // parent, or whose class is already complete gets the error and stays unmarked.
  if (!owner || !type_is_incomplete(owner)) {
    refuse_outside_class_definition(attribute);
    return entity;
  }
  routine->header.attribute_marks |= am_final;
  return entity;
}

void* apply_hiding_attribute(attribute_entry* attribute, void* entity, uint8_t) {
  type_entry* class_type = class_being_defined();
  if (!class_type) {
    refuse_outside_class_definition(attribute);
    return entity;
  }
  decl_parse_state* state = attribute_declaration_state(attribute);
  // A friend is declared inside the class without being its member, so it must not mark the class.
  if (state && (state->specifier_flags & dsf_friend)) {
    reject_attribute_here(attribute, ds_error);
    return entity;
  }
  // The mark goes on the class being defined, not on the member that carries the attribute.
  class_type->header.attribute_marks |= am_hiding_members;
  return entity;
}

// Sets no mark: the attribute only asks for a check against the bases of the class being defined.
void* apply_override_attribute(attribute_entry* attribute, void* entity, uint8_t) {
  type_entry* class_type = class_being_defined();
  if (!class_type) {
    refuse_outside_class_definition(attribute);
    return entity;
  }
  if (!overrides_a_base_member(static_cast<routine_entry*>(entity), class_type)) {
    decl_parse_state* state = attribute_declaration_state(attribute);
    // The message points at the end of the declarator when the declaration is known, otherwise at
    // the attribute.
    diag_at(ds_error, ec_override_member_does_not_override, state ? &state->declarator_end_position : &attribute->position);
  }
  return entity;
}
