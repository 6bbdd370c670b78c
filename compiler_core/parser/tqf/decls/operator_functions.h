/* C++ operator functions: the parameters and return types their operators allow. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/types.h"

/* The parameter list of a routine named by an operator-function-id, against the operator's
   rules (343-346, 500, 559, 898; for new and delete 351-354, 831, 2168, 2169); after an error
   the locator becomes the error locator. A nonstatic member's routine type names its class (its
   `this` counts as the first operand). Conversion functions are not built yet. */
void check_operator_function_params(type_entry* routine_type, id_locator* locator);
/* Where operator new and delete may be declared: not in a namespace (732, 733) unless the name
   is qualified by the global scope, not static (984). Answers the operator kind. */
int32_t check_allocation_function_scope(uint8_t storage_class, id_locator* locator, bool global_qualified);
