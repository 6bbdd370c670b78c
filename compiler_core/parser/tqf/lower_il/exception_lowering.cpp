/* Exception-handling lowering. A routine has an exception region only when something in it
   reacts to an exception passing through: a try statement, or objects whose destruction the
   unwinding must run. A body's lifetime tree is kept even when it destroys nothing; such a
   tree gives the unwinding nothing to do, so it makes no region. */
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/type_info_objects.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <vector>

namespace {

/* The return statements of a body, as the walk meets them. */
std::vector<statement_entry*> collected_returns;

void collect_return(statement_entry* statement, traversal_block*) {
  if (statement->kind == stmk_return) collected_returns.push_back(statement);
}

/* Whether the walk met a cleanup-state mark: something an exception passing must destroy. */
void note_cleanup_state(expr_node* node, traversal_block* block) {
  if (node->kind == enk_lowered_eh_construct && node->lowered_eh.construct_kind == lek_cleanup_state)
    block->caller_word = 1;
}

bool marks_cleanup_states(statement_entry* body) {
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = note_cleanup_state;
  block.caller_word = 0;
  traverse_statement(body, &block);
  return block.caller_word != 0;
}

/* The return becomes a block that marks the region's end, then returns. A value with side
   effects is computed (and saved) first, still inside the region, so what throws there unwinds
   through the routine's cleanups; one without (a constant, the temporary the destructions
   before the return saved the value in) is left as it is. */
void precede_with_region_end(statement_entry* statement, routine_entry* routine) {
  bool computes = statement->expr && expr_may_have_side_effects(statement->expr, nullptr);
  statement_entry** link = open_block_before_exit(statement, computes);
  statement_entry* mark = eh_construct_statement(lek_region_end, routine, statement->start_position);
  mark->next = *link;
  *link = mark;
}

}  // namespace

statement_entry* eh_construct_statement(lowered_eh_construct_kind kind, void* word, const source_position& position) {
  expr_node* node = alloc_lowered_eh_construct_node(kind);
  // A region start holds its counter, which the node starts at 0; the kinds with a payload word
  // are given it.
  if (kind != lek_region_start && word) node->lowered_eh.word = word;
  node->position = position;
  statement_entry* statement = make_expr_statement(node);
  statement->start_position = position;
  statement->end_position = position;
  return statement;
}

statement_entry** open_block_before_exit(statement_entry* statement, bool save_value) {
  source_position start = statement->start_position;
  source_position end = statement->end_position;
  source_position third = statement->third_position;
  statement_entry* exit = wrap_statement_in_block(statement);
  // The block stands where the exit was written.
  statement->start_position = start;
  statement->end_position = end;
  statement->third_position = third;
  statement_entry** link = &first_in_block(statement);
  if (statement_entry* saved = save_value ? save_returned_value(exit) : nullptr) {
    saved->next = exit;
    *link = saved;
    link = &saved->next;
  }
  return link;
}

/* The unit's exception-handling state (the run-time routines declared on first use) lives with
   the unit's registered variables, and routine regions lowered before the file-scope pass
   already use it, so the file-scope pass has nothing to reset or declare. */
void prepare_unit_exception_handling() {}

void finish_routine_exception_handling(il_scope* body_scope) {
  auto routine = static_cast<routine_entry*>(body_scope->assoc);
  // The back end checks what leaves a routine with a throw list against the list's types.
  exception_spec_entry* throw_list =
      routine && routine->type ? f_skip_typerefs(routine->type)->routine.supplement->exception_spec : nullptr;
  for (exception_spec_type_entry* entry = throw_list ? throw_list->types : nullptr; entry; entry = entry->next)
    find_typeinfo_variable(entry->type);
  bool has_try = routine && (routine->flags[0] & rf0_contains_try_blocks);
  statement_entry* body = body_scope->statement;
  // A constructor's or destructor's parts are no objects of its lifetimes.
  if (!has_try && !lifetime_destroys_objects(body_scope->lifetime) && !(body && marks_cleanup_states(body))) return;
  if (!body || body->kind != stmk_block) assertion_failed("insert_function_eh_region_marks:", "no body block");
  collected_returns.clear();
  traversal_block block;
  clear_walk_callbacks(&block);
  block.statement_pre = collect_return;
  traverse_statement(body, &block);
  std::vector<statement_entry*> returns;
  returns.swap(collected_returns);
  statement_entry* start = eh_construct_statement(lek_region_start, routine, body->start_position);
  start->next = static_cast<statement_entry*>(body->part_a);
  body->part_a = start;
  for (statement_entry* statement : returns) precede_with_region_end(statement, routine);
}

void make_destruction_handler_list(dynamic_init* entry, statement_entry* cleanup, dynamic_init* enclosing,
                                   bool first_in_region) {
  auto list = static_cast<handler_list*>(alloc_il(sizeof(handler_list)));
  list->next = enclosing && !first_in_region ? enclosing->exception_record : nullptr;
  list->first = nullptr;
  if (first_in_region) {
    auto rethrow = static_cast<handler_chain_entry*>(alloc_il(sizeof(handler_chain_entry)));
    *rethrow = {hck_rethrow_point, 0, nullptr, nullptr, nullptr};
    list->first = rethrow;
  }
  list->cleanup = cleanup;
  list->conditional_cleanup = false;
  entry->exception_record = list;
}

expr_node* cleanup_state_expression(dynamic_init* innermost) {
  if (!type_language.exceptions_enabled)
    diag_internal_error("insert_code_to_indicate_cleanup_state: called with exceptions disabled");
  expr_node* node = alloc_lowered_eh_construct_node(lek_cleanup_state);
  node->lowered_eh.word = innermost;
  return node;
}

namespace {

/* Keeps the entry of the last cleanup-state mark of the evaluated expression in the walk's word;
   the statements of a statement expression and a cleanup run only while an exception passes
   leave the state as they found it. */
void note_last_cleanup_state(expr_node* node, traversal_block* block) {
  if (node->kind == enk_statement) {
    block->skip_children = true;
    return;
  }
  if (node->kind != enk_lowered_eh_construct) return;
  if (node->lowered_eh.construct_kind == lek_cleanup_state)
    block->caller_word = reinterpret_cast<intptr_t>(node->lowered_eh.word);
  if (node->lowered_eh.construct_kind == lek_expression_with_cleanup) {
    block->skip_children = true;
    traverse_expr(node->lowered_eh.operands[0], block);
  }
}

dynamic_init* last_cleanup_state(expr_node* expression) {
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = note_last_cleanup_state;
  block.caller_word = 0;
  traverse_expr(expression, &block);
  return reinterpret_cast<dynamic_init*>(block.caller_word);
}

}  // namespace

void keep_cleanup_state_after_conditional(expr_node* when_true, expr_node* when_false) {
  dynamic_init* built = last_cleanup_state(when_true);
  if (!built || !(built->flags[0] & tif_conditional) || last_cleanup_state(when_false)) return;
  insert_location location;
  set_before_expr_insert_location(when_false, &location);
  insert_expr_statement(cleanup_state_expression(built), &location);
}

statement_entry* cleanup_state_statement(dynamic_init* innermost) {
  if (!type_language.exceptions_enabled)
    diag_internal_error("insert_code_to_indicate_cleanup_state: called with exceptions disabled");
  return eh_construct_statement(lek_cleanup_state, innermost, null_source_position);
}
