/* What a redeclaration of a variable or routine must agree on with the declaration it reuses:
   internal against external linkage, language linkage and type. The new information is folded
   into the existing entity (composite types), conflicts are reported. */
#pragma once

#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"

#include <cstdint>

/* `written` the storage class as written, `prior` the reused entity's storage kind; `linkage`
   and `storage` come from the linkage decision and take the reconciled result. */
void reconcile_linkage_with_prior(uint8_t written, bool error_reported, uint8_t prior,
                                  const source_position& position, int32_t* linkage, uint8_t* storage);
void reconcile_language_linkage(symbol_entry* external_symbol, linkage_info* info, symbol_entry* symbol,
                                source_corresp* entity, const source_position& position);
/* The declared type of the state's redeclared variable against its prior type; the state and
   the variable take their composite. False (after message 147) when they do not agree. */
bool reconcile_variable_type(decl_parse_state* state);
bool variable_types_compatible(type_entry* a, type_entry* b);
/* False when `a` keeps its language linkage as part of its identity and `b`'s differs. */
bool routine_types_linkage_compatible(type_entry* a, type_entry* b);
void reconcile_routine_types(routine_entry* routine, type_entry* new_type, bool keep_new, bool keep_old);
/* A routine redeclared in C with a type that does not agree with the prior one. `prior_type_out`
   receives the type to go on with; `error_out` asks for a new routine; `replaced_out` says the
   routine took the new type. */
void reconcile_c_routine_redeclaration(symbol_entry* prior, type_entry* new_type, bool is_definition,
                                       bool replace_type, int32_t message, const source_position& position,
                                       type_entry** prior_type_out, bool* error_out, bool* replaced_out);
void check_identical_redeclared_types(bool use_2004_check, type_entry* a, type_entry* b,
                                      const source_position& position, const source_position& prior_position);
void mark_symbol_referenced(symbol_entry* symbol);
/* The composite type of two declarations' types, without an unnamed level that adds no
   qualifiers. */
type_entry* declaration_composite_type(type_entry* a, type_entry* b);
