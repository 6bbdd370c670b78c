/* Class parameters whose copy or end runs code: the parameter object is the temporary the
   caller builds (by the copy constructor, or by the call or constructor whose copy is elided)
   and destroys after the call; the routine gets its address, so what the routine does to its
   parameter is done to the object the caller's destructor ends. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"

/* The routine's parameters of such classes become pointers, and every use of one in the body
   (and in a constructor's initializers) reads the object through it; before the body is
   lowered. */
void address_class_parameters(il_scope* body_scope);
/* Each argument of a lowered call (its hidden arguments placed) that such a parameter takes
   becomes the address of the object that holds it. */
void pass_class_arguments_by_address(expr_node* call);
