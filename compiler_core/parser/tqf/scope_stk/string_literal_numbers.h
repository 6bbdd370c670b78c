/* Numbers for the string literals of a function body whose IL goes to the back end, so that the
   objects made for them can be named alike wherever the body is emitted: equal literals share a
   number, distinct ones count 1, 2, ... per function. */
#pragma once

#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"

inline constexpr int32_t string_literal_bucket_count = 31;

/* Numbers the (joined) literal just scanned inside the innermost function body. */
void number_string_literal(constant_entry* literal);
/* Returns a popped function body's literal table to the free lists. */
void release_string_literal_numbers(scope_stack_entry& entry);

void string_literal_numbers_one_time_init();
