/* Member declarations: one declaration inside a class body, its specifiers and each of its
   declarators, entered into the class. */
#pragma once

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* Parses the member declaration at the current token; answers the symbol of the last member
   declared (null when none). `*done` is set when the declaration consumed its ";" itself or
   failed; otherwise the caller expects ";". */
symbol_entry* class_member_declaration(class_def_state* class_state, bool* done);
