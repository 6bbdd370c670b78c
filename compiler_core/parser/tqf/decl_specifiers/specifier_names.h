/* Finding the names that the specifiers refer to. In C a name's visible symbols are its
   identifier's chain, innermost scope first; C++ lookup belongs to name lookup. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

bool declared_in_current_scope(const symbol_entry* symbol);
