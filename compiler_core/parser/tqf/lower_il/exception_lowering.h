/* Exception handling in the lowered IL: the marks the back end builds its exception tables
   from (where a function's exception region starts and ends, and where the set of objects an
   exception passing by must destroy changes). */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* The file-scope pass's start of the unit's exception-handling lowering. */
void prepare_unit_exception_handling();
/* After a routine's body is lowered: the marks of its exception region, when it has one. */
void finish_routine_exception_handling(il_scope* body_scope);

/* An expression statement at `position` holding a construct of `kind` and its payload word
   (null: none). */
statement_entry* eh_construct_statement(lowered_eh_construct_kind kind, void* word, const source_position& position);
/* The handler list of `entry`, a live object's destruction entry: `cleanup` destroys the object,
   then the exception goes on to the list of `enclosing` (the object built before it that is
   still live; null: the routine level), or, for the first object of a try block or handler
   (`first_in_region`), to what that try block or handler does with it. */
void make_destruction_handler_list(dynamic_init* entry, statement_entry* cleanup, dynamic_init* enclosing,
                                   bool first_in_region);
/* An expression statement marking that from here on an exception destroys what the destruction
   entry `innermost` (null: nothing) and the ones before it say; only with exceptions on. */
statement_entry* cleanup_state_statement(dynamic_init* innermost);
/* The same mark inside an expression, where the innermost object is built. */
expr_node* cleanup_state_expression(dynamic_init* innermost);
/* After a conditional whose then branch built a temporary destroyed only when its flag says so,
   an exception destroys it on both paths (the landing tests the flag): the else branch, when it
   builds none of its own, starts with the mark naming it. Both branches already lowered. */
void keep_cleanup_state_after_conditional(expr_node* when_true, expr_node* when_false);
/* A return or goto statement becomes a block that ends in it (a returned value first saved in
   a temporary when `save_value`); answers the link in front of it, where statements that must
   run just before it go. */
statement_entry** open_block_before_exit(statement_entry* statement, bool save_value);
