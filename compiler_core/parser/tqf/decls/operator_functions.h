/* C++ operator functions: the parameters and return types their operators allow. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/types.h"

/* The parameter list of a routine named by an operator-function-id, against the operator's
   rules (343-346, 500, 559, 898); after an error the locator becomes the error locator. A
   nonstatic member's routine type names its class (its `this` counts as the first operand).
   Allocation and deallocation functions and conversion functions are not built yet. */
void check_operator_function_params(type_entry* routine_type, id_locator* locator);
