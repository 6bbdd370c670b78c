/* goto, continue and break: each appends a goto statement, which leaves the current point
   unreachable; break and continue jump to labels of their loop or switch made on first use. */
#include "compiler_core/parser/tqf/decls/typedef_decls.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/full_expression_entries.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/statements/statement_parts.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* MISRA C checks of this file. */
constexpr int32_t check_goto = 44;
constexpr int32_t check_continue = 45;
constexpr int32_t check_break = 46;
constexpr int32_t check_one_break = 140;

/* What kind of label the compiler made (kept in the label's flags). */
constexpr uint8_t lf_break_label = 0x10;
constexpr uint8_t lf_continue_label = 0x20;
// Added to lf_break_label, not used in its place: the break label of a switch carries 0x10 and
// 0x40, that is 0x50.
constexpr uint8_t lf_switch_break_label = 0x40;

// The label belongs to the function, not to the block being parsed, so it is allocated in the
// function scope's region and entered in that scope's list. The current region is put back
// straight after the allocation, so later entries go where they did before.
label_entry* make_compiler_label(uint8_t flags) {
  int32_t saved_region = curr_il_region;
  set_current_il_region(scope_stack[function_scope_depth].region);
  label_entry* label = alloc_label();
  set_current_il_region(saved_region);
  label->flags |= flags;
  add_to_labels_list(label, function_scope_depth);
  return label;
}

/* The goto of a break or continue to the label of the entry at `depth`. */
void jump_to_compiler_label(int32_t depth, bool is_break, const source_position& start) {
  struct_stmt_stack_entry& target = stmt_stack_entry_at(depth);
  label_entry*& label = is_break ? target.break_label : target.continue_label;
  // The label is made by the first break or continue that needs it and kept in the stack entry, so
  // later ones of the same loop or switch share it.
  if (!label) {
    uint8_t flags = is_break ? lf_break_label : lf_continue_label;
    if (is_break && target.kind == ssk_switch) flags |= lf_switch_break_label;
    label = make_compiler_label(flags);
  }
  // The label is copied, and the entry looked up again below, so no reference into the statement
  // stack is relied on after add_statement_of_kind.
  label_entry* jump_target = label;
  statement_entry* statement = add_statement_of_kind(stmk_goto, start);
  statement->part_a = jump_target;
  if (cplusplus_mode()) statement->part_b = innermost_block_object_lifetime(curr_object_lifetime);
  struct_stmt_stack_entry& entry = stmt_stack_entry_at(depth);
  // The goto is recorded in the break or continue list of its own target, so the two kinds can be
  // handled separately when the construct ends.
  record_compiler_goto(statement, is_break ? &entry.break_gotos : &entry.continue_gotos);
}

/* The ";" that ends a jump, with the statement's end positions. */
void end_jump(statement_entry* statement) {
  // The end position comes from the ";" token, so it must be taken before expect_token_or_diag
  // moves past it. If the ";" is missing, the statement's end is left alone and only the error is
  // given.
  if (statement && curr_token.code == tok_semicolon) set_end_positions(statement, true);
  expect_token_or_diag(tok_semicolon, ec_exp_semicolon);
}

// The tail of the innermost open statement's list; it is the jump only as long as nothing else has
// been added after it.
statement_entry* last_statement_added() { return top_stmt_stack_entry().list_tail; }

}  // namespace

void goto_statement() {
  check_statement_reachable();
  if (curr_token.code != tok_kw_goto) diag_internal_error("goto_statement: expected goto");
  uint32_t tsn = 0;
  bool gnu = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
  // In the GNU modes a "*" after goto makes a computed goto, as in "goto *p". The star is only
  // peeked at, because the statement is created while goto is still the current token.
  bool computed = gnu && peek_token_kind(&tsn) == tok_star;
  if (computed && strict_mode) diag_at(strict_severity_or(ds_warning), ec_nonstd_assigned_goto, &curr_token.start);
  statement_entry* statement = add_statement_of_kind(computed ? stmk_computed_goto : stmk_goto, take_statement_start());
  process_bound_pragmas(nullptr, statement);
  diag_at_if_enabled(ds_discretionary_error, ec_misra_no_goto, check_goto, &statement->start_position);
  get_token();
  stop_token_set& stops = curr_stop_tokens();
  // Until the matching decrement at the end, error recovery in the operand or label name halts at
  // the ";", which end_jump then expects.
  ++stops.counts[tok_semicolon];
  if (computed) {
    if (curr_token.code != tok_star) diag_internal_error("goto_statement: expected '*'");
    get_token();
    // The target is known only at run time, so the statement gets an expression in place of a
    // label, names no lifetime and is not recorded with the other gotos.
    statement->expr = scan_computed_goto_operand(make_pointer_type(cached_void_type(), true, false),
                                                 ec_assigned_goto_requires_void_ptr);
  } else {
    // The position of the label name is saved before label_symbol_for reads it, so that the goto
    // is recorded at the name and not at what follows.
    source_position position = curr_token.start;
    label_entry* label = label_symbol_for(false, false);
    label->flags |= lf_address_taken;
    statement->part_a = label;
    if (cplusplus_mode()) statement->part_b = innermost_block_object_lifetime(curr_object_lifetime);
    record_goto_or_label(position, statement);
  }
  end_jump(statement);
  --stops.counts[tok_semicolon];
}

void continue_statement() {
  check_statement_reachable();
  source_position start = take_statement_start();
  source_position keyword = curr_token.start;
  take_keyword(tok_kw_continue, "continue_statement: expected continue");
  // A switch is not among the kinds searched for, so a continue in a switch inside a loop belongs
  // to the loop.
  int32_t depth = innermost_stmt_entry_of_kinds(ssk_while, ssk_for);
  if (depth < 0) {
    diag_at(ds_error, ec_continue_must_be_in_loop, &keyword);
    // An empty statement takes the place of the misplaced continue, so end_jump has a statement to
    // work on whichever branch was taken.
    add_statement_of_kind(stmk_null, start);
  } else {
    diag_at_if_enabled(ds_discretionary_error, ec_misra_no_continue, check_continue, &keyword);
    jump_to_compiler_label(depth, false, start);
  }
  end_jump(last_statement_added());
}

void break_statement() {
  source_position start = take_statement_start();
  source_position keyword = curr_token.start;
  if (curr_token.code != tok_kw_break) diag_internal_error("break_statement: expected break");
  // The search also accepts a switch, so the nearest loop or switch is the target: a break in a
  // switch inside a loop leaves the switch alone.
  int32_t depth = innermost_stmt_entry_of_kinds(ssk_switch, ssk_for);
  reject_pending_pragmas();
  if (depth < 0) {
    get_token();
    diag_at(ds_error, ec_break_must_be_in_loop_or_switch, &keyword);
    add_statement_of_kind(stmk_null, start);
    end_jump(last_statement_added());
    return;
  }
  struct_stmt_stack_entry& entry = stmt_stack_entry_at(depth);
  bool in_loop = entry.kind != ssk_switch;
  // A break in a switch that already has a case goes to break_leaves_switch_clause and skips the
  // MISRA checks on break. A break in a loop, or in a switch before its first case, goes through
  // them.
  if (in_loop || !entry.last_case) {
    if (in_loop) check_statement_reachable();
    diag_at_if_enabled(ds_discretionary_error, ec_misra_no_break, check_break, &keyword);
    // The flag lives in the target's entry, so breaks are counted for each loop separately: the
    // first only sets it, and the second finds it set and is reported.
    if (entry.flags2 & ssf2_break_seen)
      diag_at_if_enabled(ds_discretionary_error, ec_misra_only_one_break, check_one_break, &keyword);
    entry.flags2 |= ssf2_break_seen;
  } else {
    break_leaves_switch_clause(depth);
  }
  get_token();
  // The depth is passed on, not `entry`, and the goto gets the start position taken before the
  // keyword was read.
  jump_to_compiler_label(depth, true, start);
  end_jump(last_statement_added());
}

