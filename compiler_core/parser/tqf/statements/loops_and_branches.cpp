/* if, while, do and for: each checks reachability, makes its record, pushes its level on the
   structured-statement stack, reads its condition and body with the recovery stop tokens
   raised, and pops the level, which computes the state after the statement. */
#include "compiler_core/parser/tqf/decls/condition_declarations.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/declaration_disambiguation.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/full_expression_entries.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/statements/statement_parts.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* MISRA C checks of this file. */
constexpr int32_t check_obligatory_braces = 47;
constexpr int32_t check_final_else = 48;
constexpr int32_t check_loop_body_braces = 106;
constexpr int32_t check_if_body_braces = 107;
constexpr int32_t check_float_in_for_condition = 137;
constexpr int32_t check_for_combinations = 138;

/* The first operand of a floating type among the operands of the condition's operators. */
const expr_node* floating_operand(const expr_node* node) {
  // A node that is not an operation has no operands to search, so a condition that is a bare
  // variable answers null whatever its type.
  if (node->kind != enk_operation) return nullptr;
  // Depth first, left to right, with an operand's own type tested before its operands. In "i < n
  // && x < 1.0f" neither "i < n" nor its operands are floating; the second comparison is not
  // floating either, so the recursion into it answers x.
  for (const expr_node* operand = node->operation.operands; operand; operand = operand->next) {
    if (operand->type && type_is_floating(operand->type)) return operand;
    if (const expr_node* found = floating_operand(operand)) return found;
  }
  return nullptr;
}

void check_for_condition_operands(const expr_node* condition) {
  // A for without a condition passes null here. The rule is tested before the walk, so the tree is
  // not searched when nobody would hear of the result.
  if (!condition || !rule_is_active(check_float_in_for_condition)) return;
  const expr_node* operand = floating_operand(condition);
  if (!operand) return;
  // An operand whose range has no start is reported at its single position instead.
  const source_position& position = has_position(&operand->range.start) ? operand->range.start : operand->position;
  diag_at_if_enabled(ds_discretionary_error, ec_misra_float_in_for_loop, check_float_in_for_condition, &position);
}

/* Raises the stop count of a token for the life of the guard. */
class stop_token_guard {
public:
  // The counts make guards nest: an inner guard for the same token brings the count back to the
  // outer guard's value, not to zero. Constructor and destructor each ask for the current set, so
  // the same set must be current at both ends of the guard's life.
  explicit stop_token_guard(uint16_t token) : token_(token) { ++curr_stop_tokens().counts[token_]; }
  // A copy would lower the count a second time for one raise.
  stop_token_guard(const stop_token_guard&) = delete;
  stop_token_guard& operator=(const stop_token_guard&) = delete;
  ~stop_token_guard() { --curr_stop_tokens().counts[token_]; }

private:
  uint16_t token_;
};

/* "( condition )" of if, while and do; the statement's third position is the end of ")".
   Answers the block start of the condition's scope, or null. */
control_flow_descr* parenthesized_condition(statement_entry* statement, condition_kind kind) {
  expect_token_or_diag(tok_lparen, ec_exp_lparen);
  control_flow_descr* scope_start = nullptr;
  {
    // The guard covers the condition alone. Its count is down again before the ")" itself is
    // expected.
    stop_token_guard parenthesis(tok_rparen);
    scope_start = scan_condition(statement, kind);
  }
  // Read while ")" is still the current token; the next line moves past it.
  statement->third_position = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  // The caller keeps this until the body is read, since the body may use a variable that the
  // condition declared.
  return scope_start;
}

/* A loop at which control did not arrive is reported once, unless a label inside can be
   jumped to. */
void check_loop_reachable(bool reachable_at_start, const source_position& position) {
  // The flags are those of the loop's own entry, so this has to run after the body was read and
  // before the level is popped. A label defined directly at this level sets ssf2_label_inside
  // through define_label.
  if (reachable_at_start || (top_stmt_stack_entry().flags2 & (ssf2_label_inside | ssf2_case_seen))) return;
  diag_at(ds_warning, ec_loop_not_reachable, &position);
  // warn_if_unreachable tests this flag, so the statements that follow do not report the same dead
  // code again.
  curr_reachability.unreachable_reported = true;
}

void define_continue_label() {
  struct_stmt_stack_entry& entry = top_stmt_stack_entry();
  // A null continue_label means there is no label to define, and the end of the body is left as it
  // is.
  if (entry.continue_label) define_compiler_label(entry.continue_gotos, entry.continue_label);
}

// Follows the chain to its end; null in gives null out.
statement_entry* last_statement_of(statement_entry* statement) {
  while (statement && statement->next) statement = statement->next;
  return statement;
}

/* A structured statement ends where its last part ends. */
void end_at_last_part(statement_entry* statement, void* last_part) {
  // A part without statements leaves the end position untouched. For "while (a) b;" the loop takes
  // over the end of "b;".
  if (statement_entry* last = last_statement_of(static_cast<statement_entry*>(last_part)))
    statement->end_position = last->end_position;
}

/* The init part; a C++ declaration there gets a scope of its own, which the loop closes:
   answers that scope's block start, or null. */
control_flow_descr* for_init_statement(for_loop_record* record) {
  // The flag stands while the init part is read and is cleared below, before the condition and the
  // body are reached.
  top_stmt_stack_entry().flags1 |= ssf1_for_init_part;
  control_flow_descr* scope_start = nullptr;
  // C++ needs the full disambiguation between a declaration and an expression. C looks for a
  // declaration only in C99 mode; otherwise the tokens go to the expression branch.
  if (cplusplus_mode() ? begins_declaration(bdo_statement) : c99_mode && starts_declaration(0)) {
    // C99 declarations live in the implicit block of the whole statement.
    if (!c99_mode) {
      record->scope = push_for_init_scope();
      scope_start = add_block_start_descr(0, curr_object_lifetime);
    }
    // The declaration reads its own ";", which is why only the other branch expects one.
    declaration_statement(false);
  } else {
    // In "for (;;)" the current token is already ";", so no statement record is made for the init
    // part.
    if (curr_token.code != tok_semicolon) expression_statement(false, true);
    expect_token_or_diag(tok_semicolon, ec_exp_semicolon);
  }
  // A C99 declaration opened a container block for the init part; the body is the loop's own
  // part, not one more statement of that block.
  struct_stmt_stack_entry& entry = top_stmt_stack_entry();
  entry.flags1 &= uint8_t(~ssf1_for_init_part);
  entry.container = nullptr;
  entry.list_tail = nullptr;
  return scope_start;
}

/* What every loop does around its parts: the reachability at its start, its C99 scope, its
   record and level; at the end the "loop is not reachable" check, the continue label and the
   level popped. */
class loop_frame {
public:
  // The initializers run in the order of the member declarations, and that order matters.
  // Reachability is sampled first, then the C99 block is opened, and then the loop's record is
  // added inside that block. Code already reported as unreachable counts as reachable here, which
  // keeps check_loop_reachable quiet about it.
  loop_frame(uint8_t statement_kind, uint32_t entry_kind, uint16_t keyword, const char* keyword_missing)
      : reachable_at_start_(curr_reachability.reachable || curr_reachability.unreachable_reported),
        scope_(start_c99_statement_scope()),
        statement_(add_statement_of_kind(statement_kind, take_statement_start())) {
    process_bound_pragmas(nullptr, statement_);
    push_stmt_stack(statement_, entry_kind, nullptr, false);
    // Kept before the keyword is taken, because the "not reachable" warning is given only after
    // the body and must still point at the keyword.
    keyword_ = curr_token.start;
    take_keyword(keyword, keyword_missing);
  }
  loop_frame(const loop_frame&) = delete;
  loop_frame& operator=(const loop_frame&) = delete;

  statement_entry* statement() const { return statement_; }

  /* After the body. */
  void body_done() {
    check_loop_reachable(reachable_at_start_, keyword_);
    define_continue_label();
  }
  // An explicit call and not a destructor, because while and for have condition scopes to close
  // before the level goes. It undoes the constructor in reverse: first the level, then the C99
  // block around it.
  void close() {
    pop_stmt_stack();
    end_c99_statement_scope(scope_);
  }

private:
  // Keep these members in this order; the constructor's initializers depend on it.
  bool reachable_at_start_;
  statement_entry* scope_;
  statement_entry* statement_;
  source_position keyword_;
};

}  // namespace

// Either kind of condition ends up in statement->expr; the answer tells the caller whether there
// is a scope to close. In C++ "if (int n = f())" pushes a scope and answers its block start, while
// "if (n)" answers null.
control_flow_descr* scan_condition(statement_entry* statement, condition_kind kind) {
  uint32_t options = bdo_statement | bdo_condition | (kind == cnd_for_declaring ? uint32_t{bdo_for_condition} : 0);
  // The tests run from cheap to costly: the lookahead of begins_declaration is used only in C++
  // and only for a kind that may declare. The condition of a do is passed as cnd_expression and so
  // is always read as an expression.
  bool declares = kind != cnd_expression && cplusplus_mode() && begins_declaration(options);
  if (!declares) {
    statement->expr = kind == cnd_switch_declaring ? scan_switch_condition() : scan_condition_expression();
    return nullptr;
  }
  push_scope_of_kind(sk_condition, -1, nullptr, nullptr);
  // The start descriptor goes in before the declaration is read; close_condition_scope adds the
  // matching end.
  control_flow_descr* scope_start = add_block_start_descr(0, curr_object_lifetime);
  statement->expr = condition_declaration(kind == cnd_switch_declaring);
  return scope_start;
}

void close_condition_scope(control_flow_descr* scope_start) {
  // Null means that no scope was pushed, so callers can pass on what scan_condition answered
  // without testing it.
  if (!scope_start) return;
  add_block_end_descr(scope_start);
  pop_scope();
}

void dependent_statement(bool is_if_part) {
  if (curr_token.code != tok_lbrace) {
    const struct_stmt_stack_entry& entry = top_stmt_stack_entry();
    // "else if" needs no braces: the enclosing if has set ssf1_else_part and the next token is
    // "if". In "if (a) if (b) c;" the flag is not set yet, so the inner if is reported.
    if (!(entry.flags1 & ssf1_else_part) || curr_token.code != tok_kw_if) {
      if (is_if_part)
        diag_at_if_enabled(ds_discretionary_error, ec_misra_obligatory_if_braces, check_if_body_braces, &curr_token.start);
      else
        diag_at_if_enabled(ds_discretionary_error, ec_misra_obligatory_non_if_braces, check_loop_body_braces,
                           &curr_token.start);
      // Given in addition to the message above, under a check number of its own.
      diag_at_if_enabled(ds_discretionary_error, ec_misra_obligatory_braces, check_obligatory_braces, &curr_token.start);
    }
  }
  statement_entry* block = nullptr;
  // An unbraced body gets an implicit block in C99 and C++, so what it declares does not reach
  // past it. With "{" the compound statement opens its own block.
  if ((c99_mode || cplusplus_mode()) && curr_token.code != tok_lbrace) block = start_block_statement(true, false, nullptr);
  // The first argument marks the statement as a dependent one, which is what lets statement()
  // object to a bare declaration here.
  statement(true, false);
  if (block) end_block_statement(block);
}

void if_statement() {
  check_statement_reachable();
  statement_entry* scope = start_c99_statement_scope();
  statement_entry* statement = add_statement_of_kind(stmk_if, take_statement_start());
  process_bound_pragmas(nullptr, statement);
  push_stmt_stack(statement, ssk_if, nullptr, false);
  take_keyword(tok_kw_if, "if_statement: expected if");
  control_flow_descr* condition_scope = parenthesized_condition(statement, cnd_declaring);
  if (curr_token.code == tok_semicolon) {
    uint32_t tsn = 0;
    // Looks one token past the ";" without taking it: "if (a);" gets the remark, "if (a); else b;"
    // does not.
    if (peek_token_kind(&tsn) != tok_kw_else) diag_remark_at(ec_empty_then_statement, &curr_token.start);
  }
  {
    // Stops error recovery inside the then part at the else, so that the else is still there to be
    // tested below.
    stop_token_guard else_stop(tok_kw_else);
    dependent_statement(true);
  }
  if (curr_token.code != tok_kw_else) {
    int32_t depth = stmt_stack_depth();
    if (depth > 0) {
      const struct_stmt_stack_entry& enclosing = stmt_stack_entry_at(depth - 1);
      if (enclosing.kind == ssk_if && (enclosing.flags1 & ssf1_else_part))
        diag_at_if_enabled(ds_discretionary_error, ec_misra_final_else, check_final_else, &statement->start_position);
    }
    end_at_last_part(statement, statement->part_a);
  } else {
    // The position of "else" itself, noted before the keyword is taken.
    statement->kind_position = curr_token.start;
    get_token();
    if (curr_token.code == tok_semicolon) diag_remark_at(ec_empty_else_statement, &curr_token.start);
    struct_stmt_stack_entry& entry = top_stmt_stack_entry();
    // The end of the then part is one way out of the if, so it is merged into the exit state
    // before the else part starts from the saved state. In "if (a) return; else b();" the return
    // leaves the code unreachable, yet b() must not be reported.
    merge_reachability(&entry.exit_state, curr_reachability);
    // Set before the else part is read, because dependent_statement uses it to recognize "else
    // if".
    entry.flags1 |= ssf1_else_part;
    // Without the reset the else part would be chained behind the statements of the then part.
    entry.container = nullptr;
    entry.list_tail = nullptr;
    curr_reachability = entry.saved_state;
    dependent_statement(true);
    if (!statement->part_b) diag_internal_error("if_statement: else-stmt pointer is NULL");
    end_at_last_part(statement, statement->part_b);
  }
  // Closed after both parts, as a variable declared in the condition is visible in the else part
  // too.
  close_condition_scope(condition_scope);
  pop_stmt_stack();
  end_c99_statement_scope(scope);
}

void while_statement() {
  loop_frame loop(stmk_while, ssk_while, tok_kw_while, "while_statement: expected while");
  statement_entry* statement = loop.statement();
  control_flow_descr* condition_scope = parenthesized_condition(statement, cnd_declaring);
  dependent_statement(false);
  loop.body_done();
  end_at_last_part(statement, statement->part_a);
  // The continue label has been defined by now, so a continue stays within the scope of the
  // condition's variable.
  close_condition_scope(condition_scope);
  loop.close();
}

void do_statement() {
  loop_frame loop(stmk_do, ssk_do, tok_kw_do, "do_statement: expected do");
  statement_entry* statement = loop.statement();
  {
    // Recovery from an error in the body halts at the "while" that closes the loop.
    stop_token_guard while_stop(tok_kw_while);
    dependent_statement(false);
  }
  // Comes before the condition is read, so the continue label stands ahead of the test and a
  // continue still evaluates it.
  loop.body_done();
  if (expect_token_or_diag(tok_kw_while, ec_exp_while)) statement->start_position = curr_token.start;
  {
    stop_token_guard semicolon_stop(tok_semicolon);
    // This kind never declares, so the answer is null and can be dropped.
    parenthesized_condition(statement, cnd_expression);
    set_end_positions(statement, true);
    expect_token_or_diag(tok_semicolon, ec_exp_semicolon);
  }
  loop.close();
}

void for_statement() {
  loop_frame loop(stmk_for, ssk_for, tok_kw_for, "for_statement: expected for");
  statement_entry* statement = loop.statement();
  auto record = static_cast<for_loop_record*>(statement->part_b);
  control_flow_descr* init_scope = nullptr;
  control_flow_descr* condition_scope = nullptr;
  expect_token_or_diag(tok_lparen, ec_exp_lparen);
  {
    stop_token_guard parenthesis(tok_rparen);
    // With both counts raised, an error in one of the three parts ends at the next ";" or at the
    // ")" and not somewhere in the body.
    stop_token_guard semicolon(tok_semicolon);
    init_scope = for_init_statement(record);
    if (curr_token.code != tok_semicolon) {
      record->condition_start = curr_token.start;
      condition_scope = scan_condition(statement, cnd_for_declaring);
      record->condition_end = last_expr_end_position;
      check_for_condition_operands(statement->expr);
    }
    expect_token_or_diag(tok_semicolon, ec_exp_semicolon);
    if (curr_token.code != tok_rparen) {
      // The step is written before the body but runs after it. It is read as reachable code, and
      // the state after the condition is then put back as the one in which the body starts.
      reachability_state saved = curr_reachability;
      make_reachable();
      record->step_start = curr_token.start;
      record->step = scan_expression_statement(false, false, true, false);
      record->step_end = last_expr_end_position;
      curr_reachability = saved;
    }
  }
  // The rule accepts a loop with both condition and step, or one with all three parts empty. "for
  // (;;)" and "for (; i < n; i++)" pass; "for (i = 0; i < n;)" and "for (i = 0;; i++)" are
  // reported.
  bool all_empty = !record->init_statement && !statement->expr && !record->step;
  if (!(statement->expr && record->step) && !all_empty)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_for_loop_combinations, check_for_combinations,
                       &curr_token.start);
  statement->third_position = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  dependent_statement(false);
  loop.body_done();
  end_at_last_part(statement, statement->part_a);
  // The condition's scope was opened inside that of the init part and so closes first. Either may
  // be null.
  close_condition_scope(condition_scope);
  close_condition_scope(init_scope);
  loop.close();
}

symbol_entry* lookup_outside_for_init(symbol_entry* for_init_symbol, int32_t depth) {
  // The lookup below starts at the top of the scope stack. If the for-init scope were still there,
  // it would find the very symbol it is meant to look past.
  if (depth != scope_depth) diag_internal_error("lookup_outside_for_init: for-init scope not just popped");
  id_locator locator;
  make_locator_for_symbol(for_init_symbol, &locator);
  // An unqualified lookup of the name, not the symbol the locator was made from.
  locator.specific_symbol = nullptr;
  return lookup_locator_in_scopes(&locator, 0);
}
