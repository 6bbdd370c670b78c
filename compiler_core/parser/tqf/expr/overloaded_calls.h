/* Calls of overloaded names: the routine of the overload set that the call's arguments select,
   ranked argument by argument as an exact match, a promotion or a conversion. User-defined
   and derived-to-base conversions, rvalue references and function templates stop loudly. */
#pragma once

#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <vector>

struct written_template_args;

/* The routine symbol the arguments select, or null after `no_match` (no routine matches) or
   `ambiguity` (several match equally well), each with the argument types as a note.
   `object` is the object overloaded member functions are called for, else null. */
symbol_entry* resolve_call_with_arguments(symbol_entry* overload_set, const operand* object, operand_list* arguments,
                                          const source_position& position,
                                          int32_t no_match = ec_no_matching_function,
                                          int32_t ambiguity = ec_ambiguous_overloaded_function);
/* The same among the given routines (a call whose candidates came from several lookups);
   `named` is the function the messages name, `written_args` the template arguments written
   with it, if any. */
symbol_entry* resolve_call_among(const std::vector<symbol_entry*>& routines, symbol_entry* named, const operand* object,
                                 operand_list* arguments, const source_position& position,
                                 int32_t no_match = ec_no_matching_function,
                                 int32_t ambiguity = ec_ambiguous_overloaded_function,
                                 const written_template_args* written_args = nullptr);
