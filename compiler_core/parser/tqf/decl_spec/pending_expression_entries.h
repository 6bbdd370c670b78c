/* The constant-expression entries of the expression scanner that the specifiers call
   (enumerator values, `__constrange` bounds). */
#pragma once

struct constant_entry;

void scan_integral_constant_expression(constant_entry* result);
/* The same, with the constant made in the file-scope region so that it outlives a function. */
void scan_integral_constant_expression_isolated(constant_entry* result);
