/* The string literal an argument expression points to: what the built-ins that fold over a
   literal and the format checks of printf-like calls read. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

/* The narrow string literal the argument points to the start of (casts looked through), or
   null. */
constant_entry* narrow_string_literal_of(expr_node* argument);
/* The characters before the string's first 0; false when it holds none. */
bool string_length(constant_entry* string, uint64_t* length);
