/* Member lookup in base classes: a name not declared in a class is looked for in its bases, the
   declarations found along different paths are merged (same entity, dominance, ambiguity), and
   the result becomes a projection symbol of the derived class with the access it is reached
   with. Also the per-class lists of namespaces in which operator functions are looked up. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

#include <cstdint>

/* Lookup options this module tests or adds; the rest belong to name lookup. */
inline constexpr uint32_t lo_class_names_only = 0x2;
inline constexpr uint32_t lo_own_name_searched = 0x20000;

struct lookup_result_node {
  lookup_result_node* next;
  symbol_entry* symbol;
  derivation_path_node* path; /* from the searched class towards the declaring class */
  uint8_t access;
};

struct operator_namespace_node {
  operator_namespace_node* next;
  namespace_entry* namespace_value; /* null: the global namespace */
};

/* What the base lookup asks of name lookup; installed by it. */
struct base_lookup_hook_table {
  /* Whether a symbol satisfies the lookup options. */
  bool (*symbol_matches_options)(symbol_entry* symbol, uint32_t options);
};
extern base_lookup_hook_table base_lookup_hooks;

/* The projection of `projected` into `derived`; `base` or else the path names the base it
   comes through. */
symbol_entry* make_projection_symbol(symbol_entry* projected, type_entry* derived, base_class_entry* base,
                                     derivation_path_node* path, bool ambiguous);

lookup_result_node* find_progenitor_in_base_class(base_class_entry* base, identifier_entry* identifier,
                                                  uint32_t options, bool flag);
lookup_result_node* lookup_in_direct_bases(type_entry* class_type, identifier_entry* identifier, uint32_t options,
                                           bool flag);
bool same_entity_in_results(const lookup_result_node* x, const lookup_result_node* y);
bool dominates(symbol_entry* y, symbol_entry* x, const derivation_path_node* x_path, type_entry* class_type);
symbol_entry* lookup_in_base_classes(type_entry* class_type, identifier_entry* identifier, uint32_t options, bool flag,
                                     derivation_path_node** path, uint8_t* access, bool* ambiguous,
                                     bool* ambiguity_accepted, bool* through_using);
/* Whether the name was found in a base; `*found` is the projection made for it (or the symbol
   itself with `unprojected`). Projections are entered unless `enter` is off. */
bool find_projected_symbol(type_entry* class_type, id_locator* locator, uint32_t options, bool flag, bool types_only,
                           bool template_names_only, bool unprojected, bool enter, symbol_entry** projection_list,
                           symbol_entry** found, bool allow_dependent_bases);
void free_lookup_results(lookup_result_node* first);

void deterine_operator_lookup_namespace(type_entry* class_type);
operator_namespace_node* operator_namespace_node_of(namespace_entry* namespace_value);
void add_operator_namespace(namespace_entry* namespace_value, class_symbol_supplement* supplement);

void base_lookup_one_time_init();
