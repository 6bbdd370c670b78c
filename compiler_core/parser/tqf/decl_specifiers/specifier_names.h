/* Finding the names that the specifiers refer to. In C a name's visible symbols are its
   identifier's chain, innermost scope first; C++ lookup belongs to name lookup. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

bool declared_in_current_scope(const symbol_entry* symbol);

/* `typename` and the qualified name after it, at the current token: the type the name
   designates, else the error type (after a message). `*symbol`, when given, gets the symbol
   the name found; the range of `positions`, when given, ends at the name, and the token after
   the name is read unless `keep_token` is set. */
type_entry* typename_specifier(symbol_entry** symbol, bool keep_token, decl_positions* positions);
