/* A parameter named inside the prototype that declares it: in a variable-length array bound of
   a later parameter, or in an operand that is never evaluated. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

struct symbol_entry;

/* The operand for parameter symbol `symbol` (kind 18) named at `start`..`end`: in a bound of
   the prototype the parameter's own variable (registered so the definition can rebind it to
   the real parameter), in an unevaluated operand a reference by position; message 411 and an
   error operand anywhere else. */
void prototype_parameter_reference(symbol_entry* symbol, const source_position& start, const source_position& end,
                                   operand* result);
