/* Temporaries with destructors end with the full expression that made them. Before a body is
   lowered, each such temporary of an expression statement, a declaration's initializer, a
   returned scalar value, a controlling expression or a for loop's step gets a variable of its
   own (built where the expression builds it), and after the statement (before the return, or
   inside the controlling expression once its value is kept) the temporaries are destroyed, the
   newest first; one built only in an operand that may not be evaluated (of "&&", "||" or "?:")
   is destroyed only when a flag its construction sets says it was built. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* Makes the destruction of the temporaries of the statement's full expressions (a routine
   body's, nested statements included) explicit. Full expressions elsewhere (returned class
   values) and, with exceptions on, all of them are left for the checks to stop. */
void destroy_full_expression_temporaries(statement_entry* statement);
/* A class temporary whose destruction was made explicit: built like a plain temporary. */
bool temporary_destruction_is_explicit(const dynamic_init* record);
