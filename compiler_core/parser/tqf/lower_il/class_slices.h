/* A derived class value used as a value of one of its bases: only the base's part is taken,
   from an object that holds the derived value. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* Operator 9 in place, its (lowered) operand a class rvalue of a class derived from the node's:
   the value of the base subobject of the object holding the operand's value (a variable's own
   object, else a temporary). */
void lower_class_rvalue_retype(expr_node* node);
/* A constructor's argument that is a temporary of a base class copied by its constructor,
   given the value of a derived class rvalue (`B b = make();` calling B's copy constructor),
   becomes the base subobject of the temporary holding the derived value: the constructor
   reads the base part of that value, and no copy of the base is made to be read. Not a
   temporary that a reference keeps, or that has a destruction of its own: those are left as
   they are. */
void copy_from_base_subobjects(dynamic_init* construction);
