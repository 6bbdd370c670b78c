/* Function try blocks: a function body that is a try block. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* A function body that is a try block, read in two steps around a constructor's initializer
   list (which the try protects): the start, with "try" current, answers the body block (which
   holds the try statement); then the body and its handlers are read into it, with an implicit
   return after a handler that ends normally. */
statement_entry* start_function_try_block();
statement_entry* function_try_block(statement_entry* body, bool explicit_return_type);
/* At the reachable end of a handler of a function try block: a constructor's or a destructor's
   handler passes the exception on (an implicit rethrow). */
void end_function_try_handler();
/* Whether the statement being read is in a handler of a function try block. */
bool in_function_try_handler();
