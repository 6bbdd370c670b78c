/* Variable-length arrays removed for the back end, which knows only fixed sizes: every run-time
   dimension is computed once into a temporary, a variable-length array variable becomes a
   pointer to storage from the run-time library, the array types become their innermost element
   type at the end of the unit, and every operation that depends on the element size (pointer
   arithmetic, subscripts, differences, sizeof) is rewritten with the dimension temporaries. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* Puts every variable-length array type the type reaches on the unit's list (once). */
void register_vla_types(type_entry* type);
void register_vla_typedef(type_entry* typedef_type);
/* At the end of the file scope: every listed array type becomes its innermost element type. */
void rewrite_vla_types();
/* Variables of variable-length array type in the routine's scopes become pointers. */
void lower_routine_vla_variables(il_scope* scope);

/* The assignments that compute the dimension temporaries the type owns, or null. */
expr_node* lower_vla_dimensions_expr(type_entry* type);
/* The number of innermost elements (or bytes) of one object of the array type. */
expr_node* vla_size_expression(type_entry* array_type, bool in_bytes);
expr_node* lower_vla_bound(vla_dimension_entry* dimension);

/* The C++ lowering's steps for variable-length arrays: only C++ with variable-length arrays,
   a mode the command line refuses, reaches them, and each stops naming that mode. */
void process_vla_variable(variable_entry* variable);
void finish_routine_vlas(il_scope* body_scope);
void finish_unit_vlas();

void lower_vla_allocation_statement(statement_entry* statement);
void lower_vla_dimension_statement(statement_entry* statement);
void lower_vla_deallocation(expr_node* expression);
void lower_vla_sizeof(expr_node* expression);
void lower_vla_variable_reference(expr_node* expression);
void lower_vla_array_to_pointer(expr_node* expression);
void lower_vla_pointer_arithmetic(expr_node* expression);
void lower_vla_pointer_difference(expr_node* expression);
void prefix_vla_dimensions(expr_node* cast);

/* The type list starts empty for each unit. */
void vla_lowering_register_unit_variables();
void vla_lowering_reset_unit();
