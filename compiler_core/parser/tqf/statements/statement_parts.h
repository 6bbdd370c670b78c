/* The statement routines that the dispatcher and each other call within this module. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct statement_entry;
struct expr_node;
struct symbol_entry;
struct control_flow_descr;

/* Selection, iteration and jump statements. */
void if_statement();
void while_statement();
void do_statement();
void for_statement();
void goto_statement();
void continue_statement();
void break_statement();
void asm_statement();
void try_block();
/* The block of a catch handler, in the handler's scope that its declaration opened. */
statement_entry* start_handler_block();
/* What a for-init declaration hides once its scope is gone: the same name looked up from the
   enclosing scope at `depth`, the top of the scope stack. */
symbol_entry* lookup_outside_for_init(symbol_entry* for_init_symbol, int32_t depth);
/* The body of a selection or iteration statement. */
void dependent_statement(bool is_if_part);
/* What a condition may be: the C++ condition of if, while, for and switch may declare its
   variable (a switch's is then its selector); do's is an expression. */
enum condition_kind { cnd_declaring, cnd_for_declaring, cnd_switch_declaring, cnd_expression };
/* The condition of a statement into its `expr`. A declared variable lives in a condition
   scope of its own that the statement closes after its body with close_condition_scope:
   answers that scope's block start, or null. */
control_flow_descr* scan_condition(statement_entry* statement, condition_kind kind);
void close_condition_scope(control_flow_descr* scope_start);

/* A GNU "__label__" declaration: whether one stands at the current token, and reading it
   (each name becomes a label of the current block only). */
bool starts_local_label_declaration();
void local_label_declaration();

/* Switch statements and their labels. */
void switch_statement();
void case_label();
void default_label();
/* A break out of a switch that has labels: its state joins the switch's exit state. */
bool break_leaves_switch_clause(int32_t switch_depth);

/* Returns. */
void return_statement();
/* The end of a function body that control reaches. */
void end_of_function_body();
/* Warning 1305 when the routine whose body this is was declared not to return and a return
   at `position` (the current token when null) is reached normally. */
void check_noreturn_routine_return(const source_position& position);

/* Consumes the keyword that starts a statement; its absence is an internal error. */
void take_keyword(uint16_t token, const char* missing);
/* The unreachable-code check at the current token with message 111. */
void check_statement_reachable();
/* The innermost entry whose kind lies in [first, last], or -1. */
int32_t innermost_stmt_entry_of_kinds(uint32_t first, uint32_t last);
/* In C99 mode a selection or iteration statement is a block of its own; answers the block to
   close with end_c99_statement_scope, or null. */
statement_entry* start_c99_statement_scope();
void end_c99_statement_scope(statement_entry* block);
/* The end of the current token, as statements record their end positions. */
void set_end_positions(statement_entry* statement, bool third_too);
