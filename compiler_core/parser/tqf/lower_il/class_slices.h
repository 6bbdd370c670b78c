/* A derived class value used as a value of one of its bases: only the base's part is taken,
   from an object that holds the derived value. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* Operator 9 in place, its (lowered) operand a class rvalue of a class derived from the node's:
   the value of the base subobject of the object holding the operand's value (a variable's own
   object, else a temporary). */
void lower_class_rvalue_retype(expr_node* node);
/* A temporary of a base class that copies by its constructor, given the value of a derived
   class rvalue (a reference bound to that rvalue, a copy constructor's argument among them),
   becomes in place the base subobject of the derived value's own temporary: the reference
   binds to it and no copy of the base is made. Only where neither temporary has a destructor
   to run; any other node is left as it is. */
void bind_to_base_subobject(expr_node* node);
