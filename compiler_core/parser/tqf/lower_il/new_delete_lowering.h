/* New and delete expressions as C: the allocation function's call, the new object initialized
   through the pointer it returns; the destructor's call and the deallocation function's. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* The new or delete expression (kind enk_new_delete) in place, its operands lowered first. */
void lower_new_or_delete(expr_node* node, statement_entry* statement);
/* The deallocation function's call for the pointer, converted to its first parameter; a usual
   deallocation function taking the size gets the size of `object_type` after it. */
expr_node* make_dealloc_call(routine_entry* deallocation, type_entry* object_type, expr_node* pointer);
