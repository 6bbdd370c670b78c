/* The declaration of a catch handler: "catch" "(" exception-declaration ")" compound-statement,
   each in a block scope of its own that holds the caught object. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* Whether `type` cannot be caught: 975, 70, 1791, 987 (833 is only reported). */
bool check_handler_type(type_entry* type, const source_position& position);

/* One handler after "catch" (the current token), appended to `record`'s handlers. A handler
   of a function try block's try sets `function_try_handler` on its scope. */
handler_entry* exception_handler_declaration(try_record* record, const source_position& position,
                                             bool function_try_handler);
