/* The statement dispatcher with its labels, blocks, and expression, declaration and null
   statements; the statement records every statement routine makes; the unreachable-code
   check. */
#include "compiler_core/parser/tqf/error/nesting_limits.h"
#include "compiler_core/parser/tqf/statements/statements.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/lint_pragmas.h"
#include "compiler_core/parser/tqf/decls/declaration_disambiguation.h"
#include "compiler_core/parser/tqf/decls/translation_unit.h"
#include "compiler_core/parser/tqf/decls/typedef_decls.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/full_expression_entries.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/statements/asm_statement.h"
#include "compiler_core/parser/tqf/statements/block_marks.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/statements/jump_lifetimes.h"
#include "compiler_core/parser/tqf/statements/statement_parts.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/statements/try_blocks.h"
#include "compiler_core/parser/tqf/statements/vla_statements.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* MISRA C checks of this file. */
constexpr int32_t check_unreachable_code = 40;
constexpr int32_t check_side_effect = 41;
constexpr int32_t check_labels = 43;
constexpr int32_t check_null_statement_1998 = 42;
constexpr int32_t check_null_statement_2004 = 117;
constexpr int32_t check_exit_at_end = 141;

/* A label statement records that the point before it could not be reached. */
constexpr uint8_t label_was_unreachable = 0x01;

/* "#pragma NOTREACHED" (and its lint comment) before a statement: the point is not reached
   normally, and the code is not reported. */
void honour_notreached() {
  if (!curr_token_pragmas || !select_curr_construct_pragmas(true)) return;
  if (!take_lint_pragma(pragma_notreached, nullptr)) return;
  // Only the two flags behind the messages change. The reachable flag is left alone, so the
  // statements that follow are recorded as before.
  curr_reachability.reached_normally = false;
  curr_reachability.unreachable_reported = true;
}

void report_late_exit() {
  struct_stmt_stack_entry& bottom = stmt_stack_entry_at(0);
  // A position in the bottom entry means that a return has been seen, and statement() calls this
  // at the start of each statement, so something follows that return. The flag limits the message
  // to one per function.
  if (!has_position(&bottom.position) || (bottom.flags2 & ssf2_single_exit_reported)) return;
  bottom.flags2 |= ssf2_single_exit_reported;
  diag_at_if_enabled(ds_discretionary_error, ec_misra_exit_at_end, check_exit_at_end, &bottom.position);
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

/* A null statement must stand alone on its line (the 2004 rule also lets a comment follow it).
   The lexer still holds the line of the ";" about to be taken. */
void check_null_statement_line() {
  // If both rules are active, the 2004 one decides: its wider form is applied and its number is
  // reported.
  bool rule_2004 = rule_is_active(check_null_statement_2004);
  if (!rule_2004 && !rule_is_active(check_null_statement_1998)) return;
  // Scans the whole line, not just what follows the token. "  ;" stands alone, while in "x = 1;;"
  // the first character that is not blank is "x", so the second ";" is reported.
  const char* p = line_buffer;
  while (is_blank(*p)) ++p;
  bool alone = *p == ';';
  if (alone) {
    ++p;
    const char* after = p;
    while (is_blank(*p)) ++p;
    bool comment = rule_2004 && p != after && p[0] == '/' && (p[1] == '*' || (p[1] == '/' && line_comments_enabled()));
    alone = *p == '\0' || comment;
  }
  if (!alone)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_null_statement,
                       rule_2004 ? check_null_statement_2004 : check_null_statement_1998, &curr_token.start);
}

bool starts_label() {
  if (curr_token.code != tok_identifier) return false;
  // The token after the name is only peeked at, so a name that turns out to start an expression is
  // still the current token.
  uint32_t tsn = 0;
  return peek_token_kind(&tsn) == tok_colon;
}

void define_label() {
  source_position position = curr_token.start;
  diag_at_if_enabled(ds_discretionary_error, ec_misra_no_labels, check_labels, &position);
  label_entry* label = label_symbol_for(true, false);
  symbol_entry* symbol = label->header.symbol;
  // Standard attributes before the label are the label's, with GNU ones after its colon.
  attribute_entry* attributes = top_stmt_stack_entry().pending_attributes;
  top_stmt_stack_entry().pending_attributes = nullptr;
  // On a second definition the first one stands and no new record is made. The code is still
  // marked reachable, as after any label, so that what follows draws no extra warning.
  if (label->statement) {
    diag_with_symbol_and_position_at(ds_error, ec_already_defined, &position, symbol,
                                     &label->statement->start_position);
    make_reachable();
  } else {
    // Sampled first, because adding a label record makes the code reachable.
    bool reachable_before = curr_reachability.reachable;
    statement_entry* statement = add_statement_of_kind(stmk_label, position);
    statement->part_a = label;
    if (!reachable_before) statement->flags |= label_was_unreachable;
    // This marks the label as defined; the duplicate test above reads it.
    label->statement = statement;
    set_end_positions(statement, true);
    // The lifetime current at the label is stored before the label is recorded among the jumps and
    // labels.
    if (cplusplus_mode()) statement->part_b = curr_object_lifetime;
    record_goto_or_label(position, statement);
    // Read by check_loop_reachable: a loop that control does not enter from above may still be
    // entered through a label.
    top_stmt_stack_entry().flags2 |= ssf2_label_inside;
    if (cplusplus_mode()) open_lifetime_segment_at_label(statement);
  }
  if (curr_token.code != tok_colon) diag_internal_error("statement: expected colon");
  get_token();
  // Appended at the end of the list, so standard attributes written before the label keep their
  // place in front of the GNU ones.
  if (curr_token.code == tok_kw_attribute)
    *last_attribute_link(&attributes) = scan_gnu_attribute_list(al_after_declarator);
  if (attributes) attach_and_apply_attributes(attributes, label, iek_label);
}

/* "expected a statement" where a statement should stand and none does; a null statement
   stands in for it. */
void missing_statement() {
  // The two raised counts make recovery halt at the next ";" or "}".
  stop_token_set& stops = curr_stop_tokens();
  ++stops.counts[tok_semicolon];
  ++stops.counts[tok_rbrace];
  diag_error_then_recover(ec_exp_statement);
  --stops.counts[tok_semicolon];
  --stops.counts[tok_rbrace];
  // Takes the ";" if recovery halted there. At another token it adds an empty record and reads
  // nothing, so a "}" is left for the block it closes.
  null_statement();
}

void labelled_declaration(bool dependent, bool extension) {
  source_position position = curr_token.start;
  // Being the body of an if or a loop outweighs being labelled: "if (a) L: int x;" gets the
  // message for dependent statements. After either message the declaration is still read, so its
  // names are known to what follows.
  if (dependent) {
    diag_at(ds_error, ec_dependent_stmt_is_declaration, &position);
  } else if (!c99_mode) {
    diag_at(ds_error, ec_labeled_declaration, &position);
  } else {
    diag_at(strict_mode ? ds_discretionary_error : ds_warning, ec_labeled_declaration, &position);
  }
  declaration_statement(extension);
}

bool starts_cplusplus_declaration_statement() {
  // "using" and "namespace" are settled by their token alone; everything else goes through the
  // disambiguation.
  return curr_token.code == tok_kw_using || curr_token.code == tok_kw_namespace || begins_declaration(bdo_statement);
}

/* An item that read no token stands at one only an enclosing construct takes (a stray ")" in a
   statement expression stops the item's recovery): the block ends there instead of reading the
   same item again for ever. */
bool block_item_read_nothing(uint32_t tsn_before) { return curr_token.tsn == tsn_before; }

/* The items of a C++ block: a declaration is a statement like any other there. */
void cplusplus_block_items() {
  // The end of the source also ends the loop, so an unclosed block leads to the caller's message
  // about the missing "}".
  while (curr_token.code != tok_rbrace && curr_token.code != tok_end_of_source && curr_token.code != tok_newline) {
    uint32_t tsn_before = curr_token.tsn;
    statement(false, false);
    if (block_item_read_nothing(tsn_before)) break;
  }
}

/* The called routine of a direct call. */
routine_entry* called_routine(const expr_node* call) {
  expr_node* callee = first_operand(call);
  while (callee && callee->kind == enk_operation && is_cast_operation(callee)) callee = first_operand(callee);
  if (callee && is_operation(callee, eok_address_of)) callee = first_operand(callee);
  return callee && callee->kind == enk_routine ? callee->routine : nullptr;
}

/* Whether the call goes through a routine type marked not returning (the GNU attribute). */
bool calls_noreturn_type(const expr_node* call) {
  type_entry* callee = f_skip_typerefs(first_operand(call)->type);
  // The callee may be a pointer to a routine, so one pointer level is looked through before the
  // flags are read.
  if (callee->kind == tk_pointer) callee = f_skip_typerefs(callee->pointer.pointed_to_type);
  return callee->kind == tk_routine && (callee->routine.supplement->attribute_flags & rtaf_noreturn);
}

/* What an expression statement does to reachability: a throw ends the code, a call of a
   __noreturn routine ends it when the target confirms that the routine does not return, and a
   call through a type marked not returning is no normal way to what follows (no 111 there). */
void note_expression_reachability(expr_node* node) {
  if (node->kind == enk_object_lifetime) node = node->lifetime.expression;
  while (is_operation(node, eok_cast) && type_is_void(node->type)) node = first_operand(node);
  if (node->kind == enk_throw) {
    make_unreachable();
    return;
  }
  // The call operators are tested as one range of the enumeration. An operator added between these
  // two ends would be taken for a call.
  if (node->kind != enk_operation || node->operation.op < eok_call || node->operation.op > eok_arrow_member_pointer_call)
    return;
  if (calls_noreturn_type(node)) {
    // The code stays reachable as far as its records go. What changes is that it draws no
    // unreachable-code message and that its end is not counted as reached normally.
    curr_reachability.unreachable_reported = true;
    curr_reachability.reached_normally = false;
  }
  routine_entry* routine = called_routine(node);
  if (!routine || !pa_entity_has_current_pragma_attribute(routine)) return;
  // A confirmed routine ends the code outright. An unconfirmed one sets a weaker mark:
  // warn_if_unreachable treats what follows as unreachable, and check_void_return_okay drops its
  // message.
  if (pa_confirm_noreturn(routine)) make_unreachable();
  else curr_reachability.after_noreturn_call = true;
}

// Clears what the previous function left behind and makes the body's block entry 0 of the
// statement stack. The return checks rely on that entry for the first return's position and for
// the explicit return type flag.
void enter_function_body_block(statement_entry* block) {
  make_reachable();
  clear_control_flow_lists();
  static_cast<block_record*>(block->part_b)->flags &= uint8_t(~blk_end_reachable);
  clear_stmt_stack();
  // A C++ body's outermost block lives as long as the function scope's lifetime.
  push_stmt_stack(block, ssk_block, cplusplus_mode() ? curr_object_lifetime : nullptr, false);
}

/* The statements and declarations of a C block; false when the block ends early (a
   declaration in column 1 after statements of a C89 function body starts the next top-level
   declaration). */
bool c_block_items(bool is_function_body) {
  bool statements_seen = false;
  while (curr_token.code != tok_rbrace && curr_token.code != tok_end_of_source && curr_token.code != tok_newline) {
    uint32_t tsn_before = curr_token.tsn;
    bool extension = false;
    // "__extension__" is taken here only when no declaration starts at it; otherwise it stays in
    // place for the declaration. The start is noted before the keyword is taken.
    if (curr_token.code == tok_kw_extension && !starts_declaration(0)) {
      set_pending_statement_start();
      get_token();
      extension = true;
    }
    // Labels are tested before declarations, because a label may have the same name as a type:
    // with a typedef T, "T:" is still a label.
    if (starts_label()) {
      statement(false, extension);
      statements_seen = true;
    } else if (starts_declaration(0)) {
      // Only C before C99 without GNU mode insists on declarations first.
      if (statements_seen && !c99_mode && !type_language.gnu_c_mode) {
        diag_at(ds_error, ec_declaration_after_statements, &curr_token.start);
        // A declaration at the left margin suggests that the body's "}" was forgotten. The token
        // is left unread, and the false answer keeps compound_statement from asking for the brace.
        if (is_function_body && curr_token.start.column == 1) return false;
      }
      declaration_statement(extension);
    } else {
      statement(false, extension);
      statements_seen = true;
    }
    if (block_item_read_nothing(tsn_before)) break;
  }
  return true;
}

}  // namespace

// Reports a stretch of dead code once: the flag set at the end silences the statements after the
// first. Code after a call that was marked but not confirmed as not returning counts as
// unreachable here, although it is still recorded as reachable.
void warn_if_unreachable(int32_t message, const source_position& position) {
  bool unreachable = !curr_reachability.reachable || curr_reachability.after_noreturn_call;
  if (!unreachable || curr_reachability.unreachable_reported) return;
  // The MISRA message, when enabled, takes the place of the ordinary warning.
  if (!diag_at_if_enabled(ds_discretionary_error, ec_misra_unreachable_code, check_unreachable_code, &position))
    diag_at(ds_warning, message, &position);
  curr_reachability.unreachable_reported = true;
}

void take_keyword(uint16_t token, const char* missing) {
  // The dispatcher has already seen the keyword, so a mismatch means a wrong call and not a
  // mistake in the source. The text names the routine.
  if (curr_token.code != token) diag_internal_error(missing);
  get_token();
}

void check_statement_reachable() { warn_if_unreachable(ec_code_is_unreachable, curr_token.start); }

// The steps around the allocation depend on their order. The noreturn check needs the state before
// the return, a label must make the code reachable before it is linked, and a jump must be linked
// before it makes the code unreachable. So "return;" is itself recorded as reachable, and what
// comes after it is not.
statement_entry* add_statement_of_kind(uint8_t kind, const source_position& start) {
  if (kind == stmk_return) check_noreturn_routine_return(start);
  statement_entry* statement = alloc_statement(kind);
  statement->start_position = start;
  // The start has been used, so it must not be handed to the next statement as well.
  if (stmt_stack_depth() >= 0) top_stmt_stack_entry().has_pending_start = false;
  if (kind == stmk_label) make_reachable();
  add_statement_list(statement, curr_reachability.reachable);
  if (kind == stmk_goto || kind == stmk_return || kind == stmk_computed_goto) make_unreachable();
  // Declarations, null statements and the records made for initializations and array dimensions do
  // not count as statements of the block.
  if (kind != stmk_lowered_init && kind != stmk_declaration && kind != stmk_vla_dimension && kind != stmk_null)
    top_stmt_stack_entry().flags1 |= ssf1_holds_statements;
  return statement;
}

// Reads the current token, so it has to be called before the last token of the statement is taken.
void set_end_positions(statement_entry* statement, bool third_too) {
  statement->end_position = curr_token.end;
  if (third_too) statement->third_position = curr_token.end;
}

// Searches from the innermost entry outwards, both ends of the range included. The answer is a
// depth fit for stmt_stack_entry_at, so callers must test for -1 first.
int32_t innermost_stmt_entry_of_kinds(uint32_t first, uint32_t last) {
  for (int32_t depth = stmt_stack_depth(); depth >= 0; --depth) {
    uint32_t kind = stmt_stack_entry_at(depth).kind;
    if (kind >= first && kind <= last) return depth;
  }
  return -1;
}

statement_entry* start_c99_statement_scope() {
  if (!c99_mode) return nullptr;
  source_position start = take_statement_start();
  // The pragmas selected for the statement go with it into the scope that encloses it.
  pending_pragma* pragmas = take_curr_construct_pragmas();
  statement_entry* block = start_block_statement(true, false, nullptr);
  give_curr_construct_pragmas(pragmas);
  top_stmt_stack_entry().has_pending_start = true;
  top_stmt_stack_entry().pending_start = start;
  return block;
}

void end_c99_statement_scope(statement_entry* block) {
  // The null from outside C99 mode is accepted, so callers need no test of the mode.
  if (block) end_block_statement(block);
}

void statement(bool dependent, bool extension) {
  // Lives until the call returns, so the nesting depth is counted for every way out of the
  // dispatcher.
  nesting_level level(nk_statement, curr_token.start);
  if (stmt_stack_depth() >= 0) report_late_exit();
  bool label_seen = false;
  // Each turn takes one label. "continue" goes round again for what follows it, and "break" leaves
  // the switch and then the loop for the declaration and expression code below. "L: case 1: x =
  // 2;" takes two labels and reads the assignment on the third turn.
  for (;;) {
    set_pending_statement_start();
    // A "[" alone begins no statement; the expression scanner reports it.
    if (cplusplus_mode() && curr_token.code == tok_lbracket && lexical_settings.cpp0x_attributes &&
        peek_next_token_code() == tok_lbracket) {
      *last_attribute_link(&top_stmt_stack_entry().pending_attributes) = read_attribute_list(al_declaration_start);
    }
    honour_notreached();
    switch (curr_token.code) {
      case tok_identifier:
        if (!starts_label()) break;
        define_label();
        label_seen = true;
        // An "__extension__" read before the label does not carry over to the statement behind it.
        extension = false;
        continue;
      case tok_kw_case:
        case_label();
        label_seen = true;
        continue;
      case tok_kw_default:
        default_label();
        label_seen = true;
        continue;
      case tok_lbrace: compound_statement(false, false, false, false); return;
      case tok_rbrace:
        // "L: }" is reported as a label without a statement, but no null statement is added
        // because the label's own record is there. The pending start is dropped, as no record will
        // use it, and "}" stays for the block.
        if (label_seen) {
          diag_at(warning_or_strict_severity(), ec_exp_statement, &curr_token.start);
          reject_pending_pragmas();
          top_stmt_stack_entry().has_pending_start = false;
          return;
        }
        missing_statement();
        return;
      case tok_semicolon:
        check_null_statement_line();
        null_statement();
        return;
      case tok_kw_break: break_statement(); return;
      case tok_kw_continue: continue_statement(); return;
      case tok_kw_do: do_statement(); return;
      case tok_kw_for: for_statement(); return;
      case tok_kw_goto: goto_statement(); return;
      case tok_kw_if: if_statement(); return;
      case tok_kw_while: while_statement(); return;
      case tok_kw_return: return_statement(); return;
      case tok_kw_switch: switch_statement(); return;
      case tok_kw_asm:
      case tok_asm_string: asm_statement(); return;
      case tok_kw_try: try_block(); return;
      case tok_kw_else:
      // An else that arrives here belongs to no open if, and a catch to no try, so neither can
      // begin a statement.
      case tok_kw_catch: missing_statement(); return;
      default: break;
    }
    break;
  }
  // The flag is already set if c_block_items took the keyword; then a second one is not read here.
  if (!extension && curr_token.code == tok_kw_extension) {
    get_token();
    extension = true;
  }
  if (cplusplus_mode()) {
    if (starts_cplusplus_declaration_statement()) {
      // cfront took a declaration as the whole body of an if or a loop; the language does not.
      if (dependent && scope_language.cfront_mode) diag_at(ds_error, ec_dependent_stmt_is_declaration, &curr_token.start);
      // The declaration takes them as its leading list.
      attribute_entry* attributes = top_stmt_stack_entry().pending_attributes;
      // Cleared before the call, so that the attributes are not given to a later statement as
      // well.
      top_stmt_stack_entry().pending_attributes = nullptr;
      declaration_statement(extension, attributes);
      return;
    }
  } else if ((dependent || label_seen) && starts_declaration(0)) {
    // In a C block, c_block_items handles ordinary declarations itself. What gets here is the body
    // of an if or a loop, or a declaration behind a label.
    labelled_declaration(dependent, extension);
    return;
  }
  stop_token_set& stops = curr_stop_tokens();
  ++stops.counts[tok_semicolon];
  // Done here for expressions only. if and return make this check themselves, and while, do and
  // for report through loop_frame.
  check_statement_reachable();
  expression_statement(extension, false);
  expect_token_or_diag(tok_semicolon, ec_exp_semicolon);
  --stops.counts[tok_semicolon];
}

statement_entry* compound_statement(bool is_function_body, bool explicit_return_type, bool handler_block,
                                    bool statement_expression) {
  statement_entry* block;
  // A function try block's body ends the function; its last handler leaves its "}" to the
  // function's definition.
  bool function_try_body = !is_function_body && !handler_block && !statement_expression && stmt_stack_depth() == 0 &&
                           top_stmt_stack_entry().kind == ssk_try;
  // This flag and the one above describe what surrounds the block, so they are worked out before a
  // new entry goes on the statement stack.
  bool function_try_handler = handler_block && (scope_stack[scope_depth].flags[3] & sf3_function_try_handler);
  if (is_function_body) {
    // The body's block is allocated directly and not linked into a statement list, since no
    // enclosing statement exists. It becomes the bottom of the stack instead.
    block = alloc_statement(stmk_block);
    block->start_position = curr_token.start;
    enter_function_body_block(block);
  } else if (handler_block) {
    block = start_handler_block();
  } else {
    block = start_block_statement(false, statement_expression, nullptr);
  }
  if (explicit_return_type) top_stmt_stack_entry().flags1 |= ssf1_explicit_return_type;
  if (is_function_body && type_language.vla_enabled) add_parameter_dimension_statements(curr_token.start);
  stop_token_set& stops = curr_stop_tokens();
  // An else inside these braces cannot belong to an if outside them, so recovery must not halt at
  // one on behalf of that if. The outer count is put back once the block is read.
  uint8_t saved_else = stops.counts[tok_kw_else];
  stops.counts[tok_kw_else] = 0;
  ++stops.counts[tok_rbrace];
  expect_token_or_diag(tok_lbrace, ec_exp_lbrace);
  if (c99_mode) process_pending_stdc_pragmas();
  while (starts_local_label_declaration()) local_label_declaration();
  bool ended = true;
  if (cplusplus_mode()) cplusplus_block_items();
  else ended = c_block_items(is_function_body);
  honour_notreached();
  reject_pending_pragmas();
  // Runs while the body's entry is still on the stack, because the return checks read entry 0. It
  // adds a return, which leaves the code unreachable.
  if (curr_reachability.reachable && (is_function_body || function_try_body)) end_of_function_body();
  if (curr_reachability.reachable && function_try_handler) end_function_try_handler();
  process_curr_token_pragmas();
  if (is_function_body) {
    // The pop completes the block's end state; the clear then leaves the stack empty for the next
    // function.
    pop_stmt_stack();
    clear_stmt_stack();
  } else {
    end_block_statement(block);
  }
  stops.counts[tok_kw_else] = saved_else;
  // The block's end is noted while "}" is still the current token, before the next step can take
  // it.
  static_cast<block_record*>(block->part_b)->position = curr_token.start;
  block->end_position = curr_token.end;
  block->third_position = curr_token.end;
  // The "}" of a function body is left for whoever reads the definition. It is not asked for
  // either when c_block_items stopped early, since the current token then starts the next
  // declaration.
  if (!is_function_body && !function_try_handler && ended) expect_token_or_diag(tok_rbrace, ec_exp_rbrace);
  // Lowered last, so the count still holds while a missing "}" is being reported.
  --stops.counts[tok_rbrace];
  return block;
}

void expression_statement(bool extension, bool in_for_init) {
  // The record is linked before the expression is read, so it gets the reachability from before
  // it: "throw x;" is itself reachable, and only what comes after is not.
  statement_entry* statement = add_statement_of_kind(stmk_expression, take_statement_start());
  process_bound_pragmas(nullptr, statement);
  expr_node* expression = scan_expression_statement(in_for_init, extension, in_for_init, in_statement_expression());
  statement->expr = expression;
  note_expression_reachability(expression);
  // An expression that already failed is not also reported for having no effect.
  if (expression->kind != enk_error && !expr_may_have_side_effects(expression, nullptr))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_statement_without_side_effect, check_side_effect,
                       &statement->start_position);
  // With the ";" present the statement ends there, though the caller is the one to take it.
  // Without it the end of the expression has to do.
  statement->end_position = curr_token.code == tok_semicolon ? curr_token.end : last_expr_end_position;
  statement->third_position = statement->end_position;
}

void declaration_statement(bool extension, attribute_entry* leading_attributes) {
  statement_entry* statement = add_statement_of_kind(stmk_declaration, take_statement_start());
  struct_stmt_stack_entry& entry = top_stmt_stack_entry();
  // Reading a declaration can lead to further declaration statements, so the outer one is kept and
  // put back afterwards.
  statement_entry* outer = entry.declaration_statement;
  entry.declaration_statement = statement;
  // The pragmas before the declaration bind to what it declares, as at file scope.
  if (curr_token_pragmas) select_curr_construct_pragmas(true);
  block_scope_declaration(extension, leading_attributes);
  top_stmt_stack_entry().declaration_statement = outer;
  // If no end was recorded for the declaration, the start of the current token stands in for it.
  statement->end_position = has_position(&last_declaration_end) ? last_declaration_end : curr_token.start;
  statement->third_position = statement->end_position;
}

void null_statement() {
  bool semicolon = curr_token.code == tok_semicolon;
  if (semicolon) reject_pending_pragmas();
  else free_pragma_list(take_curr_construct_pragmas());
  statement_entry* statement = add_statement_of_kind(stmk_null, take_statement_start());
  if (!semicolon) return;
  set_end_positions(statement, true);
  get_token();
}

void statements_one_time_init() {
  // Installed as a hook that gets the function's scope. The jump lifetimes must be forgotten
  // before the lists are cleared, and clearing them keeps one function's jumps and labels away
  // from the next.
  finish_function_branch_checks = [](il_scope* function_scope) {
    // A body whose lifetime destroyed nothing dropped it: its jumps name no lifetime then.
    if (cplusplus_mode() && !function_scope->lifetime) forget_jump_lifetimes();
    clear_control_flow_lists();
  };
  // Name lookup reaches the routine through this pointer, so it must be set before a for loop's
  // declarations are looked up.
  lookup_hidden_by_for_init = lookup_outside_for_init;
}

void statements_init_for_compilation() {
  // Unlike the hooks above, which are set once, the descriptors start afresh for each compilation.
  reset_control_flow_descriptors();
}
