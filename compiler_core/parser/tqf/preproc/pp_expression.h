/* The value of an #if or #elif expression. */
#pragma once

/* Scans the rest of the directive line as a constant expression with macros expanded and
   answers whether it is nonzero. An expression that is not a constant answers false and
   marks the directive as having reported its error. */
bool evaluate_if_expression();
