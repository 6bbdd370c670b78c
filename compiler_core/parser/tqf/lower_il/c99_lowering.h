/* The lowering of a C unit: without the full lowering, a lighter pass walks the scopes of one IL
   region and hands the constructs that the back end does not know (complex and imaginary
   values, variable-length arrays, compound literals, statement expressions, static
   initializations in blocks) to the steps that rewrite them. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include <cstdint>

/* Set while the pass lowers a region. */
extern bool c99_lowering_running;

/* The pass has work unless an error was counted. */
bool c99_lowering_needed();
void lower_c99_region(int32_t region);
void lower_c99_scope(il_scope* scope);
void lower_c99_constant(constant_entry* constant);

/* Statements and expressions of a routine body. */
void lower_c99_statement(statement_entry* statement);
/* The for statement becomes a block that takes over its scope and holds its initialization,
   then the loop, which it answers; the block takes the positions of `positions`. */
statement_entry* move_for_init_in_front(statement_entry* statement, const statement_entry* positions);
/* The statement the expression belongs to, or null. */
void lower_c99_expr(expr_node* expression, statement_entry* statement);
void lower_c99_full_expr(expr_node* expression);
/* Code an initialization makes: a full expression of its own, or a part of the one whose
   temporary it initializes. */
void lower_c99_full_expr_unless_nested(expr_node* expression);
/* The rewrite of one operation whose operands are lowered already. */
void lower_c99_operation(expr_node* node);
/* Lowered as a full expression or as a part of one, then made a truth value. */
void lower_c99_condition_or_expr(expr_node* expression, bool as_full);
/* The statement being lowered; null outside statements. */
extern statement_entry* c99_current_statement;
/* At the front end's start: no current position, and the full lowering is not asked for C. */
void c99_lowering_init_check();
/* A compilation starts outside the pass, also after one that stopped inside it. */
void lower_c99_init_for_compilation();
