/* Member functions in the lowered IL: a routine whose type has a `this` or a hidden result
   pointer gets the parameter variables for them, and a call of a member function becomes an
   ordinary call whose first argument is the object's address. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"

/* The hidden result pointer and `this` in front of the declared parameters of a routine
   body. */
void add_hidden_routine_parameters(il_scope* body_scope, routine_entry* routine);
/* A routine type the lowering makes in a member routine's form (`this`, then the declared
   parameters) takes the hidden result pointer the model's type has, where the model's has it,
   and returns nothing. */
void take_hidden_result_of(type_entry* made_type, type_entry* model_type);
/* The routine type's first parameter is its hidden result pointer. */
bool hidden_result_comes_first(type_entry* routine_type);
/* The declared parameters the arguments match: a lowered routine type has its hidden ones (the
   result pointer, `this`) in front. */
param_type_entry* parameters_of(type_entry* routine_type);
/* How many hidden parameters of a lowered routine type a call passes before the declared ones:
   all but the result pointer, which the call gets later. */
uint32_t hidden_arguments_passed(type_entry* routine_type);
/* A member function's object parameter, which the parse names "this". */
bool is_this_parameter(const variable_entry* variable);
/* Rewrites a call of a member function on an object (`.`) or through a pointer (`->`), its
   operands already lowered, into a call (operator 85) with the object pointer as `this`. */
void lower_member_function_call(expr_node* call);
