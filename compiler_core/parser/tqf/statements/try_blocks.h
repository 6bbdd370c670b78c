/* Function try blocks: a function body that is a try block. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* The body of `routine` when its "try" is the current token: a block holding the try
   statement whose body and handlers make up the function's body, and its implicit return
   after a handler that ends normally. */
statement_entry* function_try_block(routine_entry* routine, bool explicit_return_type);
