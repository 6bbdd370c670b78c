/* `dynamic_cast` of polymorphic objects: to `void*` the object's top, found through the offset
   its table keeps; to a class, the run-time library's search of the object's type information,
   which fails to a null pointer, or for a reference to a call of "__cxa_bad_cast". */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

/* Rewrites a `dynamic_cast` to a pointer (17) or a reference (18) in place, its operand lowered. */
void lower_dynamic_cast(expr_node* node);

/* Each unit declares the run-time routines afresh. */
void dynamic_casts_reset_unit();
