// Entities made weak by "#pragma weak name [= alias]": a declared variable or routine takes the
// mark at once; a name not declared yet is remembered, and its declaration takes the mark (and
// the alias) when it comes.
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

// Marks the entity of a variable or routine symbol weak; with an alias (a name in IL storage)
// the entity becomes an alias of it, as the GNU attribute makes it.
void pa_make_weak(symbol_entry* symbol, const char* alias, const source_position& position);

// Remembers a name the pragma named before any declaration of it.
void pa_remember_pending_weak(const char* name, const char* alias, const source_position& position);
// Whether the pragma named `name` before its declaration, with the alias (or null) and where.
bool pa_pending_weak(const char* name, const char** alias, source_position* position);
// The declaration of a remembered name takes the weak mark (a symbol of another kind is left
// alone).
void pa_apply_pending_weak(symbol_entry* symbol);
