/* The alignment a variable's declaration asks for with a standard alignment attribute. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

/* After the declarator of a variable: the request agrees with the variable's earlier
   declarations and is recorded (1881, 1886, 1887), and a definition without one repeats the
   standard alignment attribute of an earlier declaration (1887 otherwise). */
void check_requested_alignment(decl_parse_state* state, bool is_definition);
