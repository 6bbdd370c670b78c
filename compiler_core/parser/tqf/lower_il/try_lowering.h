/* Throw expressions, try blocks and their handlers spelled out as calls of the run-time
   library, with the marks the back end builds its exception tables from. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* Lowers every throw and try block of `statement` (a routine body, its objects' destructions
   already explicit). */
void lower_exception_constructs(statement_entry* statement);
/* The C rules' pass over a lowered try block: its body and handlers. */
void lower_c99_try_statement(statement_entry* statement);
/* "__cxa_end_catch"(), which cannot throw, as a statement. */
statement_entry* end_catch_statement();
