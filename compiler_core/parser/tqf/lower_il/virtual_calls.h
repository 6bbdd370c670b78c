/* Calls of virtual functions: the function is fetched from the object's virtual table. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

#include <cstdint>

/* Rewrites a call (operator 85) of a member function whose first argument is the object
   pointer into a call through the entry of the function's slot in the object's table; an
   object pointer with side effects is evaluated once, into a temporary, ahead of the call. */
void lower_virtual_call(expr_node* call);
/* The rvalue of the entry `slot` entries past the address point of the object's table (negative
   slots reach the offset to top and the type information). */
expr_node* vtable_entry_of_object(expr_node* object, int32_t slot);
