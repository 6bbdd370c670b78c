/* The storage a new-expression allocated goes back when the initialization of the object in
   it throws: the initialization is protected by an expression with cleanup, whose cleanup
   calls the operator delete matching the allocation function. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

/* Copies of the placement arguments after the size argument `size`, in order, each evaluated
   once (an argument with side effects is rewritten in place to save its value). */
expr_node* copy_placement_arguments(expr_node* size);
/* The call of `deallocation` giving back the block at `block`: for a placement form
   (`placement`) the copied placement arguments follow the block; otherwise the size of
   `object_type` when the function takes the size. */
expr_node* new_cleanup_call(routine_entry* deallocation, type_entry* object_type, expr_node* block,
                            expr_node* placement_copies, bool placement);
/* `protected_expression`, whose value it keeps; when it ends by an exception, `cleanup` runs,
   then the exception goes on where it went. */
expr_node* with_new_cleanup(expr_node* protected_expression, expr_node* cleanup);
