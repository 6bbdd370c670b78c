/* The old GNU C typedef whose type is that of an expression: `typedef name = expression;`. */
#pragma once

struct symbol_entry;

/* Scans the assignment expression at the current token (the "=" already consumed) without
   evaluating it and makes its type the type the typedef `symbol` stands for; the error type
   after an error. `symbol` must be a type. */
void set_typedef_type_from_expression(symbol_entry* symbol);
