/* The `carries_dependency` attributes of a declarator's parameters, checked once the
   declaration knows what it declares. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

/* A parameter may carry the attribute only in the declaration of a routine (1835 in a typedef,
   in a pointer's or array's function type, in a parameter's), and a redeclaration only where
   the routine's earlier declaration had it (1855). */
void check_parameter_dependency_attributes(decl_parse_state* state);
