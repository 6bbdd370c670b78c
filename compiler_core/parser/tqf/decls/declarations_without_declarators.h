/* Declarations whose specifiers are followed by no declarator, and the anonymous-union objects
   they may declare. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

struct type_entry;

/* True when the declaration ends here (the caller then expects its terminator), false when
   declarators follow. */
bool declaration_without_declarator(decl_parse_state* state);
