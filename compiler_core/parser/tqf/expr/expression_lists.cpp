/* Expression lists, the effect check of expression statements and the small scanning helpers
   around them. */
#include "compiler_core/parser/tqf/expr/expression_lists.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/expression_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* What C++ keeps of an operand whose value is used: arrays, lvalues and function designators. */
constexpr uint32_t cplusplus_value_use_options = 7;

/* An unsigned char or unsigned short target is announced to the scanner, which then knows the
   value is narrowed at once. */
uint32_t narrowing_options(type_entry* type) {
  // A null type gives no flags, so callers may pass a parameter or target that does not exist.
  // Enumerations are left out, and typedefs are looked through before the integer kind is read.
  if (!type || !type_is_integral_non_enum(type)) return 0;
  uint8_t kind = f_skip_typerefs(type)->integer.int_kind;
  if (kind == ik_unsigned_char) return sef_to_unsigned_char;
  if (kind == ik_unsigned_short) return sef_to_unsigned_short;
  return 0;
}

/* An argument for a parameter declared with `__constrange`: an integral constant within the
   declared bounds (message 2206 names them), or message 157. A value out of range stays as it
   is. */
void scan_ranged_argument(const param_type_entry* parameter, operand* value) {
  // The context entry goes on the stack before the scan, so the argument is read as an integral
  // constant, and every path below reaches the matching pop.
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_integral_constant, &entry, false, false);
  scan_expr_full(value, nullptr, 0, sef_comma_ends);
  if (value->kind == opk_constant && value->value.constant.kind == ck_integer) {
    constant_entry* argument = &value->value.constant;
    // Both bounds are inclusive: with 0 and 7 declared, 7 passes and 8 is reported. The
    // suppression test stands last, so it is asked only about a value that is out of range.
    if ((compare_integer_constants(argument, parameter->range_low) < 0 ||
         compare_integer_constants(argument, parameter->range_high) > 0) &&
        expr_errors_not_suppressed(ds_error, ec_zrn_range_error, &value->start_position))
      pa_report_range_error(parameter->range_low, parameter->range_high, &value->start_position);
  } else if (value->kind != opk_error) {
    // An operand already in error does not get here, which keeps one mistake from being reported
    // twice.
    report_expr_error(ec_expr_not_integral_constant, &value->start_position);
  }
  pop_expr_stack_entry();
}

void append_operand(const operand& value, operand_list* list) { save_operand_in_list(&value, false, false, list); }

bool prescanned_left() { return expr_stack && expr_stack->prescanned_operands && expr_stack->prescanned_operands->head; }

/* A cast to void or the right end of a comma chain: what an expression statement computes. */
expr_node* effective_node(expr_node* node, bool* cast_to_void) {
  // Descends through the right operands of nested commas. For `0, (void)x` the left side does
  // nothing, so the walk goes on to the cast and sets the flag. For `f(), x` it returns null,
  // because the call on the left may already be an effect.
  for (;;) {
    if (is_operation(node, eok_cast) && type_is_void(node->type)) {
      *cast_to_void = true;
      return node;
    }
    if (!is_operation(node, eok_comma)) return node;
    if (comma_chain_may_have_side_effects(first_operand(node))) return nullptr;
    node = second_operand(node);
  }
}

bool value_dropped_operator(const expr_node* node) {
  // Both tests below are ranges over the operator enumeration, so they depend on its order: an
  // operator inserted between the end points becomes subject to warning 2232.
  if (node->kind != enk_operation) return false;
  uint8_t op = node->operation.op;
  return (op >= eok_negate && op <= eok_not) || (op >= eok_add && op <= eok_max);
}

}  // namespace

// Works in two phases: operands scanned in advance are taken over first, then the remaining
// elements are read from the tokens. Both phases append to the same list, which keeps the source
// order.
operand_list scan_expression_list(uint16_t closing, bool accept_empty, bool accept_trailing_comma,
                                  param_type_entry* parameters) {
  operand_list list = {};
  bool replayed = false;
  operand value;
  // The loop ends because each scan takes one prescanned operand off the stack entry's list.
  while (prescanned_left()) {
    scan_expr_full(&value, nullptr, 0, sef_comma_ends);
    append_operand(value, &list);
    replayed = true;
  }
  // This return comes before the stop counts and the parenthesis depth are raised, so there is
  // nothing to undo. If an empty list is not accepted, the closing token goes on to the expression
  // scanner instead.
  if (curr_token.code == closing && (accept_empty || replayed)) return list;
  stop_token_set& stops = curr_stop_tokens();
  // These are counts, not flags, so nested lists can each add their own stop tokens. Both are
  // lowered again after the loop.
  ++stops.counts[closing];
  ++stops.counts[tok_comma];
  if (expr_stack) ++expr_stack->paren_depth;
  for (bool first = true;; first = false) {
    // The last replayed operand already stands for the current element, so the first round goes
    // straight to the comma test. With `a` prescanned and `, b)` left, round one takes the comma
    // and round two scans `b`.
    if (!(first && replayed)) {
      if (accept_trailing_comma && curr_token.code == closing) break;
      if (parameters && (parameters->flags_a & ptf_constrange)) {
        scan_ranged_argument(parameters, &value);
      } else {
        // Once the parameters run out the pointer is null and no narrowing flag is added, so
        // surplus arguments are still scanned.
        uint32_t options = sef_comma_ends | narrowing_options(parameters ? parameters->type : nullptr);
        scan_expr_full(&value, nullptr, 0, options);
      }
      if (cplusplus_mode() && curr_token.code == tok_ellipsis)
        not_built_yet("scan_expression_list: pack expansions of C++ lists");
      append_operand(value, &list);
      if (parameters) parameters = parameters->next;
    }
    if (curr_token.code != tok_comma) break;
    get_token();
  }
  // The loop is left only by break, so the counts raised before it are lowered exactly once.
  --stops.counts[closing];
  --stops.counts[tok_comma];
  if (expr_stack) --expr_stack->paren_depth;
  return list;
}

void scan_single_expression_in_pack(uint32_t options, operand* result, operand* bound_function_selector, bool* failed) {
  // The added option leaves a following comma for the caller.
  scan_expr_full(result, bound_function_selector, 0, options | sef_comma_ends);
  if (cplusplus_mode() && curr_token.code == tok_ellipsis)
    not_built_yet("scan_single_expression_in_pack: pack expansions");
  *failed = false;
}

void expect_closing_paren_of_list() {
  // Prescanned operands still waiting mean the list ended too early. The error goes to the first
  // of them and no token is consumed.
  if (prescanned_left()) {
    report_expr_error(ec_exp_rparen, &expr_stack->prescanned_operands->head->value.start_position);
    return;
  }
  stop_token_set& stops = curr_stop_tokens();
  // With the comma count at zero, recovery from a missing parenthesis does not stop at a comma.
  // The old count is put back for the enclosing list.
  uint8_t comma = stops.counts[tok_comma];
  stops.counts[tok_comma] = 0;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  stops.counts[tok_comma] = comma;
}

void check_expression_has_effect(operand* value) {
  prepare_operand_value(value, cplusplus_mode() ? cplusplus_value_use_options : 0);
  // The operand is prepared even inside a type query; only the warnings are skipped.
  if (expr_stack && expr_stack->type_query) return;
  if (value->kind == opk_error) return;
  if (value->kind != opk_expression) {
    bool template_value = value->kind == opk_constant && value->value.constant.kind == ck_template_param;
    if (!type_is_error(value->type) && !template_value) diag_warning_at(ec_expr_has_no_effect, &value->start_position);
    return;
  }
  bool cast_to_void = false;
  expr_node* node = effective_node(value->value.expr, &cast_to_void);
  if (!node || cast_to_void) return;
  bool secondary = false;
  if (expr_may_have_side_effects(node, &secondary)) {
    /* Only a template's own expressions can depend on its parameters. */
    if (cplusplus_mode() && template_decl_scope_depth != -1)
      not_built_yet("check_expression_has_effect: template-dependent values");
    // The effect was looked for in the effective node, but the dropped value is judged at the top:
    // `f() + 1` calls `f` and then loses the sum, so it gets warning 2232.
    expr_node* top = value->value.expr;
    // A zero sequence number means the node has no position of its own, so the start of its range
    // is used.
    if (value_dropped_operator(top))
      diag_warning_at(ec_zrn_value_not_used, top->position.seq ? &top->position : &top->range.start);
    return;
  }
  if (!secondary) diag_warning_at(ec_expr_has_no_effect, &value->start_position);
}

void scan_expr_for_cast_target(uint32_t options, type_entry* target, operand* result, operand* bound_function_selector,
                               int32_t precedence) {
  scan_expr_full(result, bound_function_selector, precedence, options | narrowing_options(target));
}

// Outside C++, or when class lvalues are to be kept, no options are passed on.
void prepare_operand_for_value_use(operand* value, bool keep_class_lvalues) {
  prepare_operand_value(value, cplusplus_mode() && !keep_class_lvalues ? cplusplus_value_use_options : 0);
}

void set_operand_pack_expansion(void* record, operand* value) {
  if (!record) assertion_failed("set_operand_pack_expansion:", "no pack expansion record");
  value->pack_expansion = record;
}

void discard_operand_list(operand_list* list) {
  operand value;
  while (take_first_operand(&value, list)) free_operand_pending_refs(&value);
}
