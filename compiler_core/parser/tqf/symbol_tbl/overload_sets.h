/* Overload sets: the symbol that stands for all routines of one name in one scope. Its members
   are in reverse order of declaration, the first declaration last. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <functional>
#include <vector>

/* Adds `added` to the set that `existing` is, or replaces `existing` by a new set of both. */
symbol_entry* add_symbol_to_overload_list(symbol_entry* added, symbol_entry* existing, bool namespace_scope,
                                          namespace_entry* namespace_value);
/* A routine symbol for another declaration of `existing`'s name, added to its overload set
   (`*overload_set`; null after error 405). */
symbol_entry* make_overload_set_member(id_locator* locator, uint8_t kind, symbol_entry* existing, bool in_class,
                                       symbol_entry** overload_set);
void remove_from_overload_set(symbol_entry* member, symbol_entry* overload_set);
/* The symbols `symbol` stands for: the members of an overload set, else itself (none for null). */
std::vector<symbol_entry*> overload_members(symbol_entry* symbol);
/* The routines of the member functions among them. */
std::vector<routine_entry*> member_function_routines(symbol_entry* symbol);
/* Takes out of a name's symbols `existing` (one symbol, or an overload set) every one that
   `hidden` picks: a lone symbol leaves the symbol table, a set member leaves its set. Answers
   what is left of `existing` (null when the lone symbol went). */
symbol_entry* remove_hidden_overloads(symbol_entry* existing, const std::function<bool(symbol_entry*)>& hidden);

/* Namespace projections: a name made visible in another scope by a using-declaration or a
   friend declaration, standing for `symbol` unwrapped. `depth` -1 leaves the scope number. */
symbol_entry* make_namespace_projection(symbol_entry* symbol, const source_position& position, int32_t depth);
void copy_symbol_target(symbol_entry* projection, symbol_entry* symbol, int32_t depth);
symbol_entry* enter_namespace_projection(symbol_entry* symbol, id_locator* locator, int32_t depth, bool quiet);
