/* Calls of overloaded names: the routine of the overload set that the call's arguments select,
   ranked argument by argument as an exact match, a promotion or a conversion. User-defined
   and derived-to-base conversions, rvalue references and function templates stop loudly. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* The routine symbol the arguments select, or null after message 304 (no routine matches) or
   308 (several match equally well), each with the argument types as a note. `object` is the
   object overloaded member functions are called for, else null. */
symbol_entry* resolve_call_with_arguments(symbol_entry* overload_set, const operand* object, operand_list* arguments,
                                          const source_position& position);
