/* The base clause of a class head. Every direct base gets a record, and so does every base it
   brings along, with the derivation that reaches it from the class; a class reached through
   two direct bases has one record with two derivations and is ambiguous. What a base needs
   from construction, copying and destruction, the derived class needs too, and what its
   virtual functions are overridden by. Virtual bases are not read yet and stop. */
#include "compiler_core/parser/tqf/class_decl/base_clause.h"

#include "compiler_core/parser/tqf/class_decl/implicit_members.h"
#include "compiler_core/parser/tqf/class_decl/virtual_functions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

struct base_specifier {
  uint8_t access;
  bool access_given;
  bool virtual_base;
};

/* `public`, `protected`, `private` and `virtual` in any order; a second access is 242, a
   second `virtual` 240. */
base_specifier parse_base_access_and_virtual(uint8_t default_access) {
  base_specifier specifier{default_access, false, false};
  for (;;) {
    if (curr_token.code == tok_kw_virtual) {
      if (specifier.virtual_base) diag_at(ds_error, ec_dupl_decl_specifier, &curr_token.start);
      specifier.virtual_base = true;
      get_token();
      continue;
    }
    uint8_t access;
    if (!access_keyword(curr_token.code, &access)) return specifier;
    if (specifier.access_given) {
      diag_at(ds_error, ec_access_already_specified, &curr_token.start);
    } else {
      specifier.access = access;
      specifier.access_given = true;
    }
    get_token();
  }
}

/* The class a base specifier names, or null after its message. */
type_entry* named_base_class(const source_position& position) {
  id_locator locator = curr_token.locator;
  symbol_entry* found = lookup_locator_in_scopes(&locator, 0);
  if (!found) {
    diag_at(ds_error, ec_not_a_class_or_struct_name, &position);
    return nullptr;
  }
  type_entry* type = found->kind == sk_type || is_tag_kind(found->kind) ? f_skip_typerefs(found->value.type) : nullptr;
  if (!type || !is_class_kind(type->kind)) {
    diag_at(ds_error, ec_not_a_class_or_struct_name, &position);
    return nullptr;
  }
  return type;
}

/* A union cannot be a base, nor can a class that is not complete. */
bool check_base_class_type(type_entry* base, const source_position& position) {
  if (base->kind == tk_union) {
    diag_at(ds_error, ec_bad_base_class, &position);
    return false;
  }
  if (type_is_incomplete(base)) {
    diag_at(ds_error, ec_incomplete_type_not_allowed, &position);
    return false;
  }
  return true;
}

derivation* new_derivation(base_class_entry* first, derivation_path_node* rest, uint8_t access) {
  auto* node = static_cast<derivation_path_node*>(alloc_local_il(sizeof(derivation_path_node)));
  node->base = first;
  node->next = rest;
  auto* way = static_cast<derivation*>(alloc_local_il(sizeof(derivation)));
  way->next = nullptr;
  way->path = node;
  way->flags = rest ? 0 : drf_direct;
  way->access = access;
  return way;
}

/* The record of `base` in the derived class with one more derivation; a record made for it
   is appended, a second derivation makes the existing one ambiguous. */
base_class_entry* record_for(class_def_state* state, base_class_entry** tail, type_entry* base) {
  type_entry* derived = state->class_type;
  for (base_class_entry* record = derived->class_type.supplement->base_classes; record; record = record->next) {
    if (record->base_class_type != base) continue;
    record->base_flags |= bcf_ambiguous;
    return record;
  }
  base_class_entry* record = alloc_base_class();
  record->base_class_type = base;
  record->derived_class_type = derived;
  if (*tail) (*tail)->next = record;
  else derived->class_type.supplement->base_classes = record;
  *tail = record;
  return record;
}

void append_derivation(base_class_entry* record, derivation* way) {
  derivation** end = &record->derivations;
  while (*end) end = &(*end)->next;
  *end = way;
}

/* The access through a base of what the base reaches with `inner`: the more restrictive. */
uint8_t combined_access(uint8_t outer, uint8_t inner) { return outer > inner ? outer : inner; }

/* The derived class needs of construction, copying and destruction what its base needs. */
void inherit_base_properties(class_def_state* state, type_entry* base) {
  // A class with bases is neither an aggregate nor plain old data.
  state->flags |= cdf_not_aggregate | cdf_not_pod;
  note_subobject_needs(state, base);
}

/* A polymorphic class is polymorphic through its bases too. The first polymorphic direct base
   shares the class's table pointer, and its table's slots are the first of the class's. */
void inherit_virtual_functions(type_entry* derived, base_class_entry* direct) {
  type_entry* base = f_skip_typerefs(direct->base_class_type);
  if (!(base->class_type.class_flags[1] & cf2_polymorphic)) return;
  derived->class_type.class_flags[1] |= cf2_polymorphic;
  class_supplement* supplement = derived->class_type.supplement;
  if (supplement->primary_base) return;
  supplement->primary_base = direct;
  supplement->virtual_function_count = base->class_type.supplement->virtual_function_count;
}

/* The direct base's record, then a record (or one more derivation) for every base it has. */
void add_base_class(class_def_state* state, base_class_entry** tail, type_entry* base, uint8_t access,
                    const source_position& position) {
  base_class_entry* direct = record_for(state, tail, base);
  direct->base_flags |= bcf_direct;
  direct->position = position;
  append_derivation(direct, new_derivation(direct, nullptr, access));
  for (base_class_entry* inner = base->class_type.supplement->base_classes; inner; inner = inner->next) {
    for (derivation* way = inner->derivations; way; way = way->next) {
      derivation* through = new_derivation(direct, way->path, combined_access(access, way->access));
      base_class_entry* record = record_for(state, tail, inner->base_class_type);
      append_derivation(record, through);
      merge_override_lists(record, inner);
    }
  }
  inherit_base_properties(state, base);
  inherit_virtual_functions(state->class_type, direct);
}

}  // namespace

bool access_keyword(uint16_t code, uint8_t* access) {
  switch (code) {
    case tok_kw_public: *access = ma_public; return true;
    case tok_kw_protected: *access = ma_protected; return true;
    case tok_kw_private: *access = ma_private; return true;
    default: return false;
  }
}

void parse_base_clause(class_def_state* state) {
  type_entry* class_type = state->class_type;
  bool is_union = class_type->kind == tk_union;
  if (is_union) diag_at(ds_error, ec_base_class_not_allowed_for_union, &curr_token.start);
  get_token();
  uint8_t default_access = class_type->kind == tk_class ? ma_private : ma_public;
  base_class_entry* tail = nullptr;
  for (int count = 1;; ++count) {
    source_position position = curr_token.start;
    base_specifier specifier = parse_base_access_and_virtual(default_access);
    if (curr_token.code != tok_identifier && !figis(0, nullptr)) {
      diag_error_then_recover(ec_exp_identifier);
      return;
    }
    bool embedded = front_end_settings.embedded_cplusplus && !front_end_settings.extended_embedded_cplusplus;
    if (embedded && (count > 1 || specifier.virtual_base))
      diag_at(ds_discretionary_error, ec_multiple_inheritance_in_embedded_cplusplus, &position);
    source_position name_position = curr_token.start;
    type_entry* base = named_base_class(name_position);
    get_token();
    if (base && !is_union && check_base_class_type(base, name_position)) {
      if (specifier.virtual_base) not_built_yet("parse_base_clause: virtual base classes");
      if (!specifier.access_given)
        diag_with_string_at(ds_remark, ec_missing_access_specifier, &name_position,
                            default_access == ma_private ? "private" : "public");
      if (find_direct_base_class(class_type, base))
        diag_at(ds_error, ec_dupl_base_class_name, &name_position);
      else
        add_base_class(state, &tail, base, specifier.access, position);
    }
    if (!consume_token_if(tok_comma)) return;
  }
}
