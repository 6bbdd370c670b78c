/* Array bounds that may be variable (C99 and the `vla` option), for the declarators. */
#pragma once

struct constant_entry;
struct expr_node;

/* An array bound at the current token: an integral constant into `constant` when it must be
   constant or may not be variable; else answers whether it was constant (its value then in
   `constant`, otherwise the expression that computes it in `expr`). */
bool scan_nonconstant_dimension_expression(constant_entry* constant, expr_node** expr, bool must_be_constant,
                                           bool may_be_variable, bool second_dimension);
