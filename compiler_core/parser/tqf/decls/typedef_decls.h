/* Declarations that bypass the variable and routine declarations: typedef names and statement
   labels. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

struct label_entry;
struct type_entry;

/* Declares the typedef name of `locator` with the state's declared type; `parent_class` is
   the class of a member typedef (C++). The state's entity becomes the typedef symbol. */
void decl_typedef(id_locator* locator, decl_parse_state* state, type_entry* parent_class, const source_range* ranges);
/* The label named at the current token, entered when not yet known; `defining` for a label
   definition, `local` for a GNU `__label__` declaration, neither for a reference. The name
   is consumed. */
label_entry* label_symbol_for(bool defining, bool local);
