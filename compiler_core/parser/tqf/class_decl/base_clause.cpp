/* The base clause of a class head. Every direct base gets a record, and so does every base it
   brings along, with the derivation that reaches it from the class; a class reached through
   two direct bases has one record with two derivations and is ambiguous. What a base needs
   from construction, copying and destruction, the derived class needs too, and what its
   virtual functions are overridden by. A class reached through several virtual derivations is
   one subobject: its record is not ambiguous. */
#include "compiler_core/parser/tqf/class_decl/base_clause.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/class_decl/implicit_members.h"
#include "compiler_core/parser/tqf/class_decl/virtual_functions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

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

/* The class a base specifier of `derived` names, or null after its message. */
type_entry* named_base_class(type_entry* derived, const source_position& position) {
  id_locator locator = curr_token.locator;
  if (locator.state_flags & lsf_erroneous) return nullptr;  // the scanner reported its qualifier
  bool qualified = locator.name_flags & gnf_qualified;
  symbol_entry* found =
      qualified ? generalized_identifier_lookup.lookup_name(&locator, locator.qualifier,
                                                            (locator.state_flags & lsf_class_qualified) != 0)
                : lookup_locator_in_scopes(&locator, 0);
  if (!found) {
    diag_at(ds_error, ec_not_a_class_or_struct_name, &position);
    return nullptr;
  }
  type_entry* type = found->kind == sk_type || is_tag_kind(found->kind) ? f_skip_typerefs(found->value.type) : nullptr;
  // A type parameter is a base only in its template; each instance names the real class.
  if (type && type->kind == tk_template_param && !type_is_auto_placeholder(type)) {
    if (!template_context_in_effect()) {
      diag_at(ds_error, ec_bad_base_class, &position);
      return nullptr;
    }
    return dependent_class_type_for(type);
  }
  if (!type || !is_class_kind(type->kind)) {
    diag_at(ds_error, ec_not_a_class_or_struct_name, &position);
    return nullptr;
  }
  // A nested class or member typedef named as a base must be accessible to the derived class.
  if ((unwrapped_symbol(found)->flags_a & sfa_class_member) && !symbol_is_accessible_to_class(found, derived))
    record_or_report_access_error(found, nullptr, nullptr, &position, nullptr, ds_note, 0, nullptr);
  return type;
}

/* Whether `type` is a template's own class, being read from its kept definition. */
bool class_definition_being_read(const type_entry* type) {
  const symbol_entry* symbol = type->header.symbol;
  return symbol && symbol->word2.class_info && symbol->word2.class_info->being_instantiated;
}

/* A union cannot be a base, nor can a class marked final or one that is not complete. */
bool check_base_class_type(type_entry* base, const source_position& position) {
  if (base->kind == tk_union) {
    diag_at(ds_error, ec_bad_base_class, &position);
    return false;
  }
  if (f_skip_typerefs(base)->header.attribute_marks & am_final) {
    diag_at(ds_error, ec_final_base_class, &position);
    return false;
  }
  // A base that depends on the template's parameters is complete only in each instance, which
  // names it again with the instance's arguments; but a class being defined is complete in none.
  if (type_is_template_dependent(base) && !class_definition_being_read(base)) return true;
  // A class template instance named as a base is defined here, where it is first needed whole.
  f_instantiate_template_class(base);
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

void append_derivation(base_class_entry* record, derivation* way) {
  derivation** end = &record->derivations;
  while (*end) end = &(*end)->next;
  *end = way;
}

/* The last step of a path that goes to a virtual base: the subobject is the one that virtual
   base (or the part of the path after it) stands for, whoever reaches it. Null when the path
   has no virtual step. */
const derivation_path_node* last_virtual_step(const derivation_path_node* path) {
  const derivation_path_node* last = nullptr;
  for (; path; path = path->next)
    if (path->base->base_flags & bcf_virtual) last = path;
  return last;
}

/* Whether two derivations reach one subobject: both through the same virtual base and from
   there along the same classes. */
bool same_subobject(const derivation_path_node* a, const derivation_path_node* b) {
  a = last_virtual_step(a);
  b = last_virtual_step(b);
  if (!a || !b) return false;
  for (; a && b; a = a->next, b = b->next)
    if (f_skip_typerefs(a->base->base_class_type) != f_skip_typerefs(b->base->base_class_type)) return false;
  return !a && !b;
}

/* A record for `base` at the end of the derived class's list, without derivations yet. */
base_class_entry* new_record(class_def_state* state, base_class_entry** tail, type_entry* base) {
  type_entry* derived = state->class_type;
  base_class_entry* record = alloc_base_class();
  record->base_class_type = base;
  record->derived_class_type = derived;
  if (*tail) (*tail)->next = record;
  else derived->class_type.supplement->base_classes = record;
  *tail = record;
  return record;
}

/* The record the class being defined has so far for `base` as a virtual base, or for its
   non-virtual subobjects (the class lookups find nothing before the class has members). */
base_class_entry* existing_record(class_def_state* state, type_entry* base, bool virtual_base) {
  for (base_class_entry* record = state->class_type->class_type.supplement->base_classes; record; record = record->next)
    if (record->base_class_type == base && bool(record->base_flags & bcf_virtual) == virtual_base) return record;
  return nullptr;
}

/* The record of `base` of the kind asked for, made at the end of the list when there is none
   (`made`). A class reached both as a virtual base and as a non-virtual one has a record for
   each, so that each subobject has a place of its own; both are ambiguous. */
base_class_entry* record_of_kind(class_def_state* state, base_class_entry** tail, type_entry* base, bool virtual_base,
                                 bool* made) {
  base_class_entry* record = existing_record(state, base, virtual_base);
  *made = !record;
  if (record) return record;
  record = new_record(state, tail, base);
  if (virtual_base) record->base_flags |= bcf_virtual;
  if (base_class_entry* other = existing_record(state, base, !virtual_base)) {
    other->base_flags |= bcf_ambiguous;
    record->base_flags |= bcf_ambiguous;
  }
  return record;
}

/* The record of `base` in the derived class, to which `way` is appended. A second derivation
   that reaches another subobject makes the record ambiguous. */
base_class_entry* record_for(class_def_state* state, base_class_entry** tail, type_entry* base, derivation* way,
                             bool virtual_base) {
  bool made = false;
  base_class_entry* record = record_of_kind(state, tail, base, virtual_base, &made);
  bool shared = made;
  for (const derivation* other = record->derivations; other && !shared; other = other->next)
    shared = same_subobject(other->path, way->path);
  if (!shared) record->base_flags |= bcf_ambiguous;
  append_derivation(record, way);
  return record;
}

/* The access through a base of what the base reaches with `inner`: the more restrictive. */
uint8_t combined_access(uint8_t outer, uint8_t inner) { return outer > inner ? outer : inner; }

/* The derived class needs of construction, copying and destruction what its base needs; a
   virtual base must be found at run time, which neither construction nor copying can leave to
   a plain copy. */
void inherit_base_properties(class_def_state* state, type_entry* base, bool virtual_base) {
  // A class with bases is neither an aggregate nor plain old data.
  state->flags |= cdf_not_aggregate | cdf_not_pod;
  note_subobject_needs(state, base);
  if (virtual_base) state->second_flags |= cdf2_member_needs_default_constructor;
}

/* A polymorphic class is polymorphic through its bases too. The first direct non-virtual base
   with a table pointer shares the class's, and its table's slots are the first of the
   class's. */
void inherit_virtual_functions(type_entry* derived, base_class_entry* direct, bool may_be_primary) {
  type_entry* base = f_skip_typerefs(direct->base_class_type);
  bool polymorphic = base->class_type.class_flags[1] & cf2_polymorphic;
  if (polymorphic) derived->class_type.class_flags[1] |= cf2_polymorphic;
  // A base with a table pointer (for its virtual functions or its virtual bases) may share it.
  if (!polymorphic && !class_has_virtual_bases(base)) return;
  class_supplement* supplement = derived->class_type.supplement;
  if (supplement->primary_base || !may_be_primary) return;
  supplement->primary_base = direct;
  supplement->virtual_function_count = base->class_type.supplement->virtual_function_count;
}

/* The direct base's record, then a record (or one more derivation) for every base it has. A
   virtual base of the base is a virtual base of the class too. */
void add_base_class(class_def_state* state, base_class_entry** tail, type_entry* base, const base_specifier& specifier,
                    const source_position& position) {
  // A base reached already is another subobject of its class, unless both are virtual.
  bool made = false;
  base_class_entry* direct = record_of_kind(state, tail, base, specifier.virtual_base, &made);
  if (!made && !specifier.virtual_base) direct->base_flags |= bcf_ambiguous;
  append_derivation(direct, new_derivation(direct, nullptr, specifier.access));
  direct->base_flags |= bcf_direct;
  direct->position = position;
  for (base_class_entry* inner = base->class_type.supplement->base_classes; inner; inner = inner->next) {
    for (derivation* way = inner->derivations; way; way = way->next) {
      derivation* through = new_derivation(direct, way->path, combined_access(specifier.access, way->access));
      base_class_entry* record =
          record_for(state, tail, inner->base_class_type, through, inner->base_flags & bcf_virtual);
      merge_override_lists(record, inner);
    }
  }
  inherit_base_properties(state, base, specifier.virtual_base);
  // A virtual base shares the table pointer only when the base clause's end chooses it.
  inherit_virtual_functions(state->class_type, direct, !specifier.virtual_base);
}

/* A polymorphic class with no data but its one table pointer besides what its virtual bases
   hold: no own fields, and of its direct non-virtual bases at most one of the same kind and the
   others empty. The virtual bases lie outside the part a class sharing the pointer overlays, so
   their data does not count. An empty base adds nothing as long as it shares the class's
   address; one pushed past the pointer, because a subobject of its type is there already, makes
   the class larger than the pointer. A `: 0` member holds no data. */
bool nearly_empty(type_entry* class_type) {
  type_entry* type = f_skip_typerefs(class_type);
  if (!(type->class_type.class_flags[1] & cf2_polymorphic)) return false;
  for (field_entry* field = type->class_type.fields; field; field = field->next)
    if (!is_zero_width_bit_field(field)) return false;
  int nonvirtual_bases = 0;
  for (base_class_entry* base = type->class_type.supplement->base_classes; base; base = base->next) {
    if (!(base->base_flags & bcf_direct) || (base->base_flags & bcf_virtual)) continue;
    type_entry* base_type = f_skip_typerefs(base->base_class_type);
    if (base_type->class_type.supplement->layout_flags & clf_empty) {
      if (base->offset != 0) return false;
    } else if (!nearly_empty(base_type) || ++nonvirtual_bases > 1) {
      return false;
    }
  }
  return true;
}

/* Of the derivations of a virtual base, the one with the most open access, a direct one among
   equals, is the one its conversions and access follow. */
void mark_preferred_derivation(base_class_entry* base) {
  derivation* preferred = nullptr;
  for (derivation* way = base->derivations; way; way = way->next) {
    bool better = !preferred || way->access < preferred->access ||
                  (way->access == preferred->access && (way->flags & drf_direct) && !(preferred->flags & drf_direct));
    if (better) preferred = way;
  }
  if (preferred) preferred->flags |= drf_preferred;
}

/* After the base clause: each virtual base's preferred derivation, and without a primary base a
   nearly empty virtual base shares the class's table pointer. */
void finish_base_clause(type_entry* class_type) {
  class_supplement* supplement = class_type->class_type.supplement;
  for (base_class_entry* base = supplement->base_classes; base; base = base->next) {
    if (!(base->base_flags & bcf_virtual)) continue;
    mark_preferred_derivation(base);
    if (!supplement->primary_base && !(base->base_flags & bcf_ambiguous) && nearly_empty(base->base_class_type))
      inherit_virtual_functions(class_type, base, true);
  }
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
    if (!figis(0, nullptr)) {
      diag_error_then_recover(ec_exp_identifier);
      break;
    }
    bool embedded = front_end_settings.embedded_cplusplus && !front_end_settings.extended_embedded_cplusplus;
    if (embedded && (count > 1 || specifier.virtual_base))
      diag_at(ds_discretionary_error, ec_multiple_inheritance_in_embedded_cplusplus, &position);
    source_position name_position = curr_token.start;
    type_entry* base = named_base_class(class_type, name_position);
    get_token();
    if (base && !is_union && check_base_class_type(base, name_position)) {
      if (!specifier.access_given)
        diag_with_string_at(ds_remark, ec_missing_access_specifier, &name_position,
                            default_access == ma_private ? "private" : "public");
      if (find_direct_base_class(class_type, base))
        diag_at(ds_error, ec_dupl_base_class_name, &name_position);
      else
        add_base_class(state, &tail, base, specifier, position);
    }
    if (!consume_token_if(tok_comma)) break;
  }
  finish_base_clause(class_type);
}
