/* The fields of every IL entry kind in the order the walks visit them: which fields own a
   sub-entry, which only refer to one, which hold owned lists and which hold texts. One table
   serves every walk; each walk supplies a visitor that decides what to do with a field. */
#pragma once

#include <cstddef>
#include <cstdint>

/* The kinds that tag texts; no entry has them. */
inline constexpr uint8_t iek_text_identifier = 23;
inline constexpr uint8_t iek_text_string = 24;
inline constexpr uint8_t iek_text_other = 25;
inline constexpr uint8_t last_il_entry_kind = 71;

/* Where a list element keeps the link to the next one. */
using il_next_link = void** (*)(void* element);
template <class Record>
void** il_next_of(void* element) {
  return reinterpret_cast<void**>(&static_cast<Record*>(element)->next);
}
inline void** il_first_word(void* element) { return static_cast<void**>(element); }

/* Fields that the marking walks treat differently from the other walks; every other field
   is ifr_plain. */
enum il_field_role : uint8_t {
  ifr_plain = 0,
  /* Parent scope, enclosing routine, declaration ranges and attributes of a header. */
  ifr_header_context,
  ifr_header_qualifier,
  ifr_default_argument,
  ifr_derived_types,
  ifr_parameter_record,
  ifr_routine_type_list,
  ifr_second_related_routine,
  ifr_labelled_statement,
  ifr_switch_statement,
  ifr_lifetime,
  ifr_routine_of_routine_type,
  ifr_class_fields,
  ifr_statement_reference,
  ifr_namespace_scope,
  ifr_dynamic_init_reference,
  ifr_supplement_scope,
  ifr_pragma_entity,
  /* A member of a class supplement that only a needed class contributes. */
  ifr_needed_class_part,
  /* A base class record that a derivation of another one passes through. */
  ifr_derivation_step,
  /* The entity lists of a scope, which the tree walk filters by scope kind. */
  ifr_scope_types,
  ifr_scope_variables,
  ifr_scope_routines,
};

class il_field_visitor {
public:
  /* A field that owns the entry it designates (walk K). */
  virtual void owned(void** field, uint8_t kind, il_field_role role) = 0;
  /* A field that only refers to an entry (ref K). */
  virtual void reference(void** field, uint8_t kind, il_field_role role) = 0;
  /* The head of a list that the entry owns, elements linked through `next`. */
  virtual void list(void** head, uint8_t kind, il_next_link next, il_field_role role) = 0;
  /* The head of a list that is not followed here (link K). */
  virtual void link(void** head, uint8_t kind) = 0;
  /* A text the entry owns; `length` counts the terminating NUL (0: take strlen plus one). */
  virtual void text(const char** field, uint8_t text_kind, size_t length) = 0;
  /* The entry's own next link, through which the list that holds it goes on. */
  virtual void own_next_link(void** /*field*/, uint8_t /*kind*/) {}

protected:
  ~il_field_visitor() = default;
};

/* Visits the fields of `entry`, of entry kind `kind`, in walk order. Codes out of range inside
   the entry are internal errors of walk_entry_and_subtree. */
void visit_il_entry_fields(void* entry, uint8_t kind, il_field_visitor& visitor);

/* Whether `kind` is an entry kind (1 to 71, not a text kind). */
inline bool is_il_entry_kind(uint8_t kind) {
  return kind >= 1 && kind <= last_il_entry_kind && (kind < iek_text_identifier || kind > iek_text_other);
}
