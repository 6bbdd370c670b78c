/* The statements of a function body, read into IL statement records and checked: the
   dispatcher with its labels, blocks, and expression, declaration and null statements. Every
   statement is appended to the list of the innermost open structured statement, and the
   reachability of the current point is tracked for the unreachable-code and missing-return
   messages. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct attribute_entry;
struct statement_entry;

/* One statement; `dependent` for the body of if, else, switch and the loops, `extension` when
   __extension__ was consumed already. */
void statement(bool dependent, bool extension);
/* "{ ... }": the outermost block of a function with `is_function_body` (then
   `explicit_return_type` tells whether the return type was written), a catch handler's block
   with `handler_block`, a GNU statement expression's block with `statement_expression`. */
statement_entry* compound_statement(bool is_function_body, bool explicit_return_type, bool handler_block,
                                    bool statement_expression);
void expression_statement(bool extension, bool in_for_init);
/* `leading_attributes`: standard attributes read before the statement was known to be a
   declaration. */
void declaration_statement(bool extension, attribute_entry* leading_attributes = nullptr);
void null_statement();

/* A statement of `kind` appended to the current list: labels make the current point
   reachable, returns check a routine that must not return, gotos and returns make it
   unreachable. The declarations and initializations of a block use it for their statements. */
statement_entry* add_statement_of_kind(uint8_t kind, const source_position& start);

/* The unreachable-code message (`message`: 111 for statements, 128 for loops) at `position`,
   once for each stretch of unreachable code. */
void warn_if_unreachable(int32_t message, const source_position& position);

/* Module set-up. */
void statements_one_time_init();
void statements_init_for_compilation();
