/* Queries about types that a builtin-query node asks and folding answers at translation time:
   the compatibility of two types (__builtin_types_compatible_p) and the offset of a member
   (__builtin_offsetof, whose operand is the member designated in an object at address 0). */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"

/* Query codes beyond the ones the IL names. */
inline constexpr uint8_t bqc_types_compatible = 21;

/* A type operand of a query: a node of the entity kind holding the type. */
expr_node* make_type_argument_node(type_entry* type);

/* The answer to the query `node` in `result`, of the node's type; an erroneous operand gives the
   error constant. With `keep_expression` the result carries the node. */
void fold_builtin_query(expr_node* node, constant_entry* result, bool keep_expression);
