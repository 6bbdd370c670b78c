/* Whether a token can begin an expression: asked after a parenthesized type-id (a cast has an
   operand after it), by rethrows and by member initializers. */
#pragma once

#include <cstdint>

bool token_starts_expression(uint16_t code);
/* A keyword that names a type by itself: a type among declaration specifiers, and in C++ the
   start of a functional-notation conversion (`int(x)`). */
bool is_simple_type_keyword(uint16_t code);
