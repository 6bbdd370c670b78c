/* Class rvalues where an object is needed: the `this` of a member function called on the
   value, or a reference bound to it. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

/* Rewrites the (lowered) class rvalue in place into the address, of `pointer_type`, of an
   object holding its value. A temporary built by a constructor is that object already; any
   other value is copied into a new temporary, which a class that copies trivially allows. */
void materialize_class_rvalue(expr_node* value, type_entry* pointer_type);
