/* References in the lowered IL are pointers: binding a reference takes the address of the
   object it refers to, and using one reads through the pointer. Reference types of variables,
   parameters and routine results stay as they are (the back end takes them as pointers). */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

/* A reference bound to the (lowered) operand: the operand's address; an rvalue is kept in a
   temporary first. */
void lower_reference_value(expr_node* node);
/* The object a (lowered) reference operand refers to: the indirection of the pointer. */
void lower_reference_indirect(expr_node* node);
/* A node of reference type that the lowering turns into a pointer. */
bool reference_node_is_lowered(const expr_node* node);
