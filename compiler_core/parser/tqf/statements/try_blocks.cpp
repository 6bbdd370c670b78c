/* try blocks: the protected block and its handlers, each handler starting from the state the
   try started in and all of them joining where the try ends. A function try block is a try
   block that is the whole body of its function. */
#include "compiler_core/parser/tqf/class_decl/nothrow_checks.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/exception_handlers.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/statements/statement_parts.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/statements/try_blocks.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* Where the body of the function try block being read starts, for the block end to pair. */
control_flow_descr* function_try_block_start = nullptr;

bool constructor_or_destructor(const routine_entry* routine) {
  return routine && (routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor);
}

/* The entry of the try, its lifetime, and the routine's mark; "try" is consumed. */
void try_statement_start(statement_entry* statement) {
  if (curr_token.code != tok_kw_try) assertion_failed("try_statement_start:", "expected try");
  process_bound_pragmas(nullptr, statement);
  bool statement_expression = in_statement_expression();
  push_stmt_stack(statement, ssk_try, nullptr, false);
  auto record = static_cast<try_record*>(statement->part_a);
  if (cplusplus_mode()) push_object_lifetime(iek_try_block, record, olk_try_block);
  if (routine_entry* routine = scope_stack[function_scope_depth].assoc_routine)
    routine->flags[0] |= rf0_contains_try_blocks;
  if (!type_language.exceptions_enabled) {
    diag_at(ds_error, ec_no_exception_support, &curr_token.start);
  } else if (front_end_settings.embedded_cplusplus) {
    diag_at(ds_discretionary_error, ec_exceptions_in_embedded_cplusplus, &curr_token.start);
  } else if (statement_expression) {
    diag_at(ds_error, ec_bad_statement_in_statement_expr, &curr_token.start);
  }
  get_token();
}

/* The try's body and handlers; the try's entry is on top of the stack. */
void finish_try_statement(statement_entry* statement, bool explicit_return_type, bool function_try) {
  auto record = static_cast<try_record*>(statement->part_a);
  source_position try_position = statement->start_position;
  ++try_bodies_open;
  compound_statement(false, explicit_return_type, false, false);
  --try_bodies_open;
  int32_t depth = stmt_stack_depth();
  if (curr_token.code != tok_kw_catch) diag_at(ds_error, ec_missing_handler, &curr_token.start);
  while (curr_token.code == tok_kw_catch) {
    struct_stmt_stack_entry& entry = stmt_stack_entry_at(depth);
    merge_reachability(&entry.exit_state, curr_reachability);
    curr_reachability = entry.saved_state;
    exception_handler_declaration(record, curr_token.start, function_try);
    // The function's definition takes the "}" that ends the last handler.
    if (function_try && curr_token.code == tok_rbrace && peek_next_token_code() == tok_kw_catch) get_token();
  }
  bool catches_all = false;
  for (handler_entry* handler = record->handlers; handler; handler = handler->next) catches_all |= handler->catches_all;
  if (!catches_all) check_exception_escape_from_nothrow(try_position, ec_zrn_try_throw_from_nothrow);
  if (cplusplus_mode()) pop_object_lifetime();
  pop_stmt_stack();
}

}  // namespace

statement_entry* start_handler_block() {
  statement_entry* block = alloc_statement(stmk_block);
  block->start_position = curr_token.start;
  reject_pending_pragmas();
  push_stmt_stack(block, ssk_block, innermost_block_object_lifetime(curr_object_lifetime), false);
  struct_stmt_stack_entry& entry = top_stmt_stack_entry();
  entry.scope_depth = scope_depth;
  entry.flags1 = uint8_t((entry.flags1 & ~ssf1_holds_statements) | ssf1_handler_block);
  entry.block_start->block_flags = uint8_t((entry.block_start->block_flags & ~cbf_try) | cbf_handler);
  return block;
}

void end_function_try_handler() {
  if (!constructor_or_destructor(scope_stack[function_scope_depth].assoc_routine)) return;
  // A constructor's object is not built, a destructor's is gone: a handler that ends normally
  // passes the exception on.
  expr_node* rethrow = make_rethrow_node(curr_token.start);
  statement_entry* statement = add_statement_of_kind(stmk_expression, curr_token.start);
  statement->expr = rethrow;
  mark_result_not_used(rethrow);
  make_unreachable();
}

bool in_function_try_handler() {
  return stmt_stack_depth() >= 1 && stmt_stack_entry_at(0).kind == ssk_try &&
         (stmt_stack_entry_at(1).flags1 & ssf1_handler_block);
}

void try_block() {
  check_statement_reachable();
  statement_entry* statement = add_statement_of_kind(stmk_try, take_statement_start());
  try_statement_start(statement);
  finish_try_statement(statement, false, false);
  set_end_positions(statement, true);
}

statement_entry* start_function_try_block() {
  statement_entry* body = alloc_statement(stmk_block);
  body->start_position = curr_token.start;
  statement_entry* statement = alloc_statement(stmk_try);
  statement->start_position = curr_token.start;
  static_cast<try_record*>(statement->part_a)->flags = trk_function_try_block;
  body->part_a = statement;
  make_reachable();
  clear_control_flow_lists();
  clear_stmt_stack();
  function_try_block_start = add_block_start_descr(0, cplusplus_mode() ? curr_object_lifetime : nullptr);
  try_statement_start(statement);
  return body;
}

statement_entry* function_try_block(statement_entry* body, bool explicit_return_type) {
  auto statement = static_cast<statement_entry*>(body->part_a);
  control_flow_descr* block_start = function_try_block_start;
  function_try_block_start = nullptr;
  if (explicit_return_type) top_stmt_stack_entry().flags1 |= ssf1_explicit_return_type;
  finish_try_statement(statement, explicit_return_type, true);
  add_block_end_descr(block_start);
  set_end_positions(statement, true);
  body->end_position = statement->end_position;
  body->third_position = statement->end_position;
  auto block = static_cast<block_record*>(body->part_b);
  block->position = statement->end_position;
  // A handler that ends normally leaves the function as the end of its body would.
  if (curr_reachability.reachable) {
    statement_entry* implicit_return = alloc_statement(stmk_return);
    statement->next = implicit_return;
  }
  clear_stmt_stack();
  return body;
}
