/* Member functions in the lowered IL: a routine whose type has a `this` or a hidden result
   pointer gets the parameter variables for them, and a call of a member function becomes an
   ordinary call whose first argument is the object's address. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"

/* The hidden result pointer and `this` in front of the declared parameters of a routine
   body. */
void add_hidden_routine_parameters(il_scope* body_scope, routine_entry* routine);
/* A member function's object parameter, which the parse names "this". */
bool is_this_parameter(const variable_entry* variable);
/* Rewrites a call of a member function on an object (`.`) or through a pointer (`->`), its
   operands already lowered, into a call (operator 85) with the object pointer as `this`. */
void lower_member_function_call(expr_node* call);
