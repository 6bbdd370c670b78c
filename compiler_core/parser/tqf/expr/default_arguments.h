/* The copies a call makes of the default arguments of the parameters it leaves out: each call
   evaluates its own copy of the expression declared with the parameter. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

struct param_type_entry;
struct routine_entry;

/* The copy of one parameter's default argument (the error expression when it has none),
   marked as a default-argument copy; the temporaries the default made are made again. */
expr_node* copy_default_arg_expr(routine_entry* routine, param_type_entry* parameter, bool in_template_context);
/* The copies for `first` and every parameter after it, linked in parameter order; a parameter
   of the error type ends the list. */
expr_node* copy_default_arg_expr_list(routine_entry* routine, param_type_entry* first, bool in_template_context);
