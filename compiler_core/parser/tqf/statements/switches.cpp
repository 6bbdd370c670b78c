/* switch statements with their case and default labels: case values converted to the
   selector's type, kept in source order and in value order, duplicates reported, and the
   MISRA C rules on switches. */
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/full_expression_entries.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/statements/statement_parts.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* MISRA C checks of this file. */
constexpr int32_t check_clause_break = 49;
constexpr int32_t check_final_default = 50;
constexpr int32_t check_boolean_switch = 51;
constexpr int32_t check_some_case = 52;
constexpr int32_t check_label_at_top = 108;

/* A case entry's flags: the point before the label was reachable; its clause ended in break. */
constexpr uint8_t cef_reachable_before = 0x01;
constexpr uint8_t cef2_ended_by_break = 0x01;

/* The value-order list links the case entries through their spare word. */
case_entry*& next_in_value_order(case_entry* entry) { return reinterpret_cast<case_entry*&>(entry->word); }

// Valid for an entry of kind ssk_switch, whose statement keeps its switch_record in part_b; no
// check is made here.
switch_record* switch_of(const struct_stmt_stack_entry& entry) {
  return static_cast<switch_record*>(entry.statement->part_b);
}

// Accepts null, so an absent upper_value can be passed straight in. A constant of another kind
// also gives false, which keeps it away from compare_integer_constants.
bool is_integer_constant(const constant_entry* constant) { return constant && constant->kind == ck_integer; }

/* A truth value as a selector: operators that yield one. */
bool yields_truth_value(const expr_node* node) {
  if (type_is_bool(node->type)) return true;
  if (node->kind != enk_operation) return false;
  uint8_t op = node->operation.op;
  // The range test relies on the comparison operators being contiguous in the enumeration, from
  // eok_eq to eok_le. An operator added between them would count as yielding a truth value.
  return op == eok_bool_cast || op == eok_not || (op >= eok_eq && op <= eok_le) || op == eok_land || op == eok_lor;
}

void check_selector(const expr_node* selector, const source_position& position) {
  // An erroneous selector ends the checks here, so one mistake does not bring further messages.
  if (selector->kind == enk_error) return;
  if (selector->kind == enk_constant) diag_remark_at(ec_switch_selector_expr_is_constant, &position);
  if (yields_truth_value(selector))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_boolean_switch, check_boolean_switch, &position);
}

/* One case value converted to the selector's type, copied into the function's region; null
   when it is not valid. */
constant_entry* case_value(int32_t switch_depth) {
  // Taken before the scan moves curr_token on, so that the constant can be stamped with the place
  // where its expression starts.
  source_position position = curr_token.start;
  // The value is scanned into an IL record: the conversion allocates its working record beside
  // its input by the input's IL prefix, which a record on the stack does not have.
  constant_entry* value = alloc_constant(ck_integer);
  scan_integral_constant_expression(value);
  // Null means an erroneous expression. A constant of another kind than integer is still returned,
  // and insert_switch_case marks the switch for it.
  if (value->kind == ck_error) return nullptr;
  // A negative depth means a label outside any switch: its value is scanned all the same, to
  // consume the tokens, but there is no selector type to convert it to.
  if (switch_depth >= 0) {
    type_entry* selector_type = stmt_stack_entry_at(switch_depth).selector_type;
    if (selector_type && !type_is_error(selector_type) && value->type != selector_type) {
      bool not_folded = false;
      type_change_constant(value, selector_type, true, false, &not_folded, &curr_token.start);
      if (not_folded) diag_internal_error("case_value: conversion did not fold");
    }
  }
  // case_label reads this position back from the upper bound when it reports an inverted range.
  value->header.position = position;
  return value;
}

/* The previous clause of the switch went on into this label without a break; a label not
   directly in the switch body's block. */
void check_case_clause_rules(int32_t switch_depth, const source_position& position) {
  const struct_stmt_stack_entry& entry = stmt_stack_entry_at(switch_depth);
  case_entry* previous = entry.last_case;
  // A next statement after the previous label means its clause is not empty. In "case 1: case 2:"
  // the first label has nothing after it when the second is checked, so stacked labels are
  // accepted. This depends on the check running before the new label is added.
  if (previous && previous->statement->next && !(previous->flags2 & cef2_ended_by_break))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_required_break, check_clause_break, &previous->positions[2]);
  int32_t top = stmt_stack_depth();
  // A label sits at the top level when the switch itself is the top entry (a body without braces)
  // or when one entry, normally the body's block, lies above it. A label inside a further if or
  // loop is deeper and is reported.
  if (switch_depth != top && switch_depth != top - 1)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_case_at_top_level, check_label_at_top, &position);
}

/* Inserts a case into the value order, reporting values already there. */
void insert_in_value_order(case_entry* entry, struct_stmt_stack_entry& switch_entry) {
  switch_record* record = switch_of(switch_entry);
  constant_entry* low = entry->value;
  // A single value is treated as the range from itself to itself, so the comparisons below need no
  // separate case for it.
  constant_entry* high = is_integer_constant(entry->upper_value) ? entry->upper_value : entry->value;
  // When the lower bound is not an integer constant, the upper one stands in for both ends. With
  // neither usable, the entry stays out of the value order but remains in the source-order list.
  if (!is_integer_constant(low)) {
    if (!is_integer_constant(entry->upper_value)) return;
    low = high;
  }
  // The first ordered entry sets up all three together: list head, tail and highest value. The
  // fast path below uses the tail without a null test because of this.
  if (!record->further_case) {
    record->further_case = entry;
    switch_entry.sorted_tail = entry;
    switch_entry.highest_case_value = high;
    return;
  }
  // Labels written in ascending order are appended without walking the list. For 1, 5, 3: 1 starts
  // the list, 5 exceeds 1 and is appended, and 3 does not exceed 5, so it takes the walk and lands
  // between them.
  if (compare_integer_constants(low, switch_entry.highest_case_value) > 0) {
    next_in_value_order(switch_entry.sorted_tail) = entry;
    switch_entry.sorted_tail = entry;
    switch_entry.highest_case_value = high;
    return;
  }
  bool ranges = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
  // The walk keeps a pointer to the link rather than to the element, so inserting before the first
  // element needs no special case.
  case_entry** link = &record->further_case;
  for (case_entry* element = *link; element; element = *link) {
    constant_entry* element_low = is_integer_constant(element->value) ? element->value : element->upper_value;
    constant_entry* element_high = is_integer_constant(element->upper_value) ? element->upper_value : element_low;
    bool equal = compare_integer_constants(low, element_low) == 0;
    // Two ranges overlap when each starts no later than the other ends. With 4 and 8 present, a
    // new 2 ... 6 meets 4 because 6 >= 4 and 2 <= 4.
    bool overlap = ranges && compare_integer_constants(high, element_low) >= 0 &&
                   compare_integer_constants(low, element_high) <= 0;
    if (equal || overlap)
      diag_with_position_at(ds_error, ec_case_label_conflict, &entry->positions[0], &element->positions[0]);
    // This test comes after the conflict test on purpose: the first element that starts above the
    // new low value may still lie inside the new range. An equal element does not stop the walk,
    // so a duplicate is inserted after the one it repeats.
    if (compare_integer_constants(element_low, low) > 0) break;
    link = &next_in_value_order(element);
  }
  // The new entry must take over the old link before the link is redirected to it, or the rest of
  // the list would be lost.
  next_in_value_order(entry) = *link;
  *link = entry;
  // A duplicate of the last value ends up at the end of the list, and the tail must follow it for
  // later appends.
  if (!next_in_value_order(entry)) switch_entry.sorted_tail = entry;
}

// Source order is kept through next and value order through the spare word, so an entry can be in
// both lists. The entry's value and upper_value must be set before the call, since a null value is
// what marks a default label.
void insert_switch_case(case_entry* entry, int32_t switch_depth, const source_position& label_position) {
  struct_stmt_stack_entry& switch_entry = stmt_stack_entry_at(switch_depth);
  switch_record* record = switch_of(switch_entry);
  if (switch_entry.last_case) switch_entry.last_case->next = entry;
  else record->cases = entry;
  switch_entry.last_case = entry;
  if (!entry->value) {
    // The first default stays the recorded one; a repeated default is reported but still remains
    // in the source-order list.
    if (!record->default_case) record->default_case = entry;
    else diag_at(ds_error, ec_default_label_appears_more_than_once, &label_position);
  } else {
    // One such bound is enough to make finish_switch_body discard the whole value order at the end
    // of the switch.
    if (!is_integer_constant(entry->value) || (entry->upper_value && !is_integer_constant(entry->upper_value)))
      switch_entry.flags2 |= ssf2_nonconstant_case;
    insert_in_value_order(entry, switch_entry);
  }
  add_switch_label_descr(entry, label_position);
}

/* The case entry and statement of a label found in a switch. */
case_entry* make_case_label(int32_t switch_depth, const source_position& position, bool reachable_before) {
  case_entry* entry = alloc_case_entry();
  // Must precede adding the statement: the check looks at what follows the previous label, and the
  // new label itself would otherwise count as a statement of that clause.
  check_case_clause_rules(switch_depth, position);
  statement_entry* statement = add_statement_of_kind(stmk_case, position);
  statement->part_a = entry;
  // The label's statement points back to the switch statement it belongs to.
  statement->part_b = stmt_stack_entry_at(switch_depth).statement;
  entry->statement = statement;
  if (reachable_before) entry->flags |= cef_reachable_before;
  else entry->flags &= uint8_t(~cef_reachable_before);
  return entry;
}

// Called with null when the label got no case entry; the colon is still consumed so that parsing
// goes on with the statement after it.
void end_label(case_entry* entry) {
  if (entry) {
    // Read before the colon is consumed. The missing-break messages point here.
    entry->positions[2] = curr_token.start;
    set_end_positions(entry->statement, false);
  }
  expect_token_or_diag(tok_colon, ec_exp_colon);
}

/* The checks at the end of a switch body, and the value order dropped when some value was not
   an integer constant. */
void finish_switch_body(struct_stmt_stack_entry& entry, const source_position& switch_position) {
  switch_record* record = switch_of(entry);
  // Checks the last clause, which has no later label to trigger check_case_clause_rules. It needs
  // the reachability at the very end of the body, before the switch's exits are joined.
  if (entry.last_case && curr_reachability.reachable && !curr_reachability.after_noreturn_call)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_required_break, check_clause_break,
                       &entry.last_case->positions[2]);
  bool some_value = false;
  for (case_entry* entry_case = record->cases; entry_case; entry_case = entry_case->next)
    some_value |= entry_case->value != nullptr;
  if (!some_value) diag_at_if_enabled(ds_discretionary_error, ec_misra_required_case, check_some_case, &switch_position);
  // A null value identifies default, so this reports a switch without labels, one without a
  // default, and one whose default is not the last label in the source.
  if (!entry.last_case || entry.last_case->value)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_required_default, check_final_default, &switch_position);
  if (!(entry.flags2 & ssf2_nonconstant_case)) return;
  // The spare words are cleared through the source-order list, which holds every entry, including
  // those that never entered the value order.
  for (case_entry* entry_case = record->cases; entry_case; entry_case = entry_case->next)
    next_in_value_order(entry_case) = nullptr;
  record->further_case = nullptr;
}

}  // namespace

// The order matters: the entry is pushed first, the selector is scanned and its type stored for
// the labels, and then the body is parsed with control cut off. Labels bring control back from the
// entry's saved state, and breaks collect in its exit state. The body's checks need the entry, so
// they come before the pop.
void switch_statement() {
  check_statement_reachable();
  statement_entry* scope = start_c99_statement_scope();
  statement_entry* statement = add_statement_of_kind(stmk_switch, take_statement_start());
  process_bound_pragmas(nullptr, statement);
  push_stmt_stack(statement, ssk_switch, nullptr, false);
  source_position switch_position = curr_token.start;
  control_flow_descr* body = add_block_start_descr(cbf_switch_body, nullptr);
  take_keyword(tok_kw_switch, "switch_statement: expected switch");
  expect_token_or_diag(tok_lparen, ec_exp_lparen);
  source_position selector_position = curr_token.start;
  // This count must be taken back after the scan, as the matching decrement does.
  ++curr_stop_tokens().counts[tok_rparen];
  control_flow_descr* condition_scope = scan_condition(statement, cnd_switch_declaring);
  --curr_stop_tokens().counts[tok_rparen];
  check_selector(statement->expr, selector_position);
  // case_value reads this from the entry to convert the labels, so it must be set before the body
  // is parsed.
  top_stmt_stack_entry().selector_type = statement->expr->type;
  statement->third_position = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  // Control enters the body through its labels, not by running on from the selector, so statements
  // ahead of the first label start out unreachable.
  make_unreachable();
  dependent_statement(false);
  finish_switch_body(top_stmt_stack_entry(), switch_position);
  // The selector's variable was declared inside the body's descriptors.
  close_condition_scope(condition_scope);
  add_block_end_descr(body);
  // The switch ends where the last statement of its body chain ends. With no body statement,
  // end_position is left as it was.
  if (statement_entry* last = static_cast<statement_entry*>(statement->part_a)) {
    while (last->next) last = last->next;
    statement->end_position = last->end_position;
  }
  pop_stmt_stack();
  end_c99_statement_scope(scope);
}

void case_label() {
  top_stmt_stack_entry().flags2 |= ssf2_case_seen;
  // Saved before the merge below, which would hide whether the preceding clause runs into this
  // label.
  bool reachable_before = curr_reachability.reachable;
  ++curr_stop_tokens().counts[tok_colon];
  int32_t switch_depth = innermost_stmt_entry_of_kinds(ssk_switch, ssk_switch);
  source_position position = curr_token.start;
  if (switch_depth >= 0) {
    // The label is a join of falling in from above and jumping from the selector. After a break
    // the first path is closed, and the state saved at the switch supplies the second.
    merge_reachability(&curr_reachability, stmt_stack_entry_at(switch_depth).saved_state);
  } else {
    diag_at(ds_error, ec_case_label_must_be_in_switch, &position);
    // Without a switch there is no saved state to merge, so the code after the misplaced label is
    // simply taken as reachable.
    make_reachable();
  }
  take_keyword(tok_kw_case, "case_label: expected case");
  source_position value_position = curr_token.start;
  constant_entry* value = case_value(switch_depth);
  constant_entry* upper = nullptr;
  bool ranges = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
  if (ranges && curr_token.code == tok_ellipsis) {
    get_token();
    upper = case_value(switch_depth);
    if (is_integer_constant(value) && is_integer_constant(upper) && compare_integer_constants(value, upper) > 0) {
      diag_at(ds_error, ec_invalid_case_range, &upper->header.position);
      // The label survives as a single value: "case 5 ... 2" is reported and then handled as "case
      // 5".
      upper = nullptr;
    }
  }
  case_entry* entry = nullptr;
  // A label outside a switch or with an erroneous value gets no case entry, and so does not take
  // part in the duplicate or clause checks.
  if (switch_depth >= 0 && value) {
    entry = make_case_label(switch_depth, position, reachable_before);
    entry->value = value;
    entry->upper_value = upper;
    entry->positions[0] = value_position;
    entry->positions[1] = last_expr_end_position;
    entry->positions[2] = curr_token.start;
    insert_switch_case(entry, switch_depth, position);
  }
  end_label(entry);
  --curr_stop_tokens().counts[tok_colon];
}

void default_label() {
  source_position position = curr_token.start;
  take_keyword(tok_kw_default, "default_label: expected default");
  int32_t switch_depth = innermost_stmt_entry_of_kinds(ssk_switch, ssk_switch);
  if (switch_depth < 0) {
    diag_at(ds_error, ec_default_label_must_be_in_switch, &position);
    make_reachable();
    end_label(nullptr);
    return;
  }
  // The reachability passed here is still that of the preceding clause, because the merge with the
  // switch's saved state comes later.
  case_entry* entry = make_case_label(switch_depth, position, curr_reachability.reachable);
  entry->positions[0] = position;
  entry->positions[2] = curr_token.start;
  // The entry's value is left unset, which makes insert_switch_case record it as the default.
  insert_switch_case(entry, switch_depth, position);
  merge_reachability(&curr_reachability, stmt_stack_entry_at(switch_depth).saved_state);
  end_label(entry);
}

bool break_leaves_switch_clause(int32_t switch_depth) {
  struct_stmt_stack_entry& entry = stmt_stack_entry_at(switch_depth);
  // Adds the state at this break to what flows out of the switch, so several breaks accumulate in
  // exit_state.
  merge_reachability(&entry.exit_state, curr_reachability);
  if (entry.last_case) entry.last_case->flags2 |= cef2_ended_by_break;
  return true;
}
