/* One name found in several scopes at once: the namespaces that using-directives nominate can
   each declare it. Functions from several of them form one overload set; the same entity found
   twice is one result; a class name beside a non-type name of its own scope is hidden; anything
   else is ambiguous, and the user of the name reports it. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* Whether the symbol is a routine, a member function, an overload set or a function template. */
bool is_function_like(const symbol_entry* symbol);
/* Whether `a` and `b` (projections resolved) stand for one entity: the same symbol; variables or
   routines with one IL entry; identical types. Unless `strict` (and outside GNU C++), two
   declarations of one extern "C" routine are one entity too. */
bool symbols_denote_same_entity(symbol_entry* a, symbol_entry* b, bool strict);
/* Whether `symbol` is `set` or, for an overload set, one of its routines. */
bool overload_set_contains(symbol_entry* set, symbol_entry* symbol);
/* Whether the two symbols were declared in one scope; an overload set counts only when all its
   routines were. */
bool same_declaring_scope(symbol_entry* a, symbol_entry* b);

/* The running result of a lookup (null at first) merged with one more candidate. An ambiguous
   result is a namespace projection flagged sfb_ambiguous that stands for the first meaning. */
symbol_entry* merge_lookup_results(symbol_entry* current, symbol_entry* candidate, uint32_t options);
