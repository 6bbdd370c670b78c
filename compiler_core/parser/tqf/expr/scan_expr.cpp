/* scan_expr_full: the dispatch on the first token of an operand, the literal constants, the
   operator loop with its dispatch on the operator token, the relaxed constant subexpressions
   of the GNU modes, and the end of an operand (undeclared names, bound member functions,
   pending symbol references). The scanners of the individual forms live beside it; those not
   built yet stop the compilation naming themselves. */
#include "compiler_core/parser/tqf/error/nesting_limits.h"
#include "compiler_core/parser/tqf/expr/auto_deduction.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"

#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/braced_primaries.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/this_operands.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <string>

// Parses one expression by operator precedence. The first token picks a primary or prefix scanner,
// then a loop passes the operand built so far, as the left side, to the scanner of the next
// operator until a token binds too weakly or ends the expression. Errors are reported and carried
// on as error operands, so parsing continues after them. The scanners share curr_token, the
// expression stack, whose top entry tells which kinds of constant are allowed and whether the code
// is evaluated, and the list of pending symbol references. That list is set aside on entry to a
// full scan and joined again at its end.
expr_scan_settings_record expr_scan_settings;

namespace {

/* GNU C++'s "__null": the integer zero of the first signed integer kind as wide as a pointer
   to void (int when there is none). */
void scan_gnu_null(operand* result) {
  type_entry* type = integer_type_of_pointer_width(pointer_type_to(cached_void_type()), true);
  constant_entry zero = {};
  integer_constant_of_kind(&zero, 0, type ? type->integer.int_kind : uint8_t(ik_int));
  make_constant_operand(&zero, result);
  // The source range comes from curr_token, so it is set before get_token moves on to the next
  // token.
  set_operand_range_to_curr_token(result);
  get_token();
}

/* `nullptr`: the zero of std::nullptr_t, marked as written so that it is a null pointer
   constant wherever a literal zero would be one. */
void scan_nullptr_keyword(operand* result) {
  constant_entry zero = {};
  set_zero_constant_of_type(cached_type_kind15(), &zero, &curr_token.start);
  zero.flags_b |= cfb_from_literal;
  make_constant_operand(&zero, result);
  set_operand_range_to_curr_token(result);
  get_token();
}

/* MISRA C rule indexes of the checks made here. */
constexpr int32_t rule_undefined_in_pp_if = 80;
constexpr int32_t rule_comma_operator = 33;
constexpr int32_t rule_comma_operator_2004 = 114;

bool gnu_mode_on() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }
bool cfront_mode() { return lexical_settings.cfront_2_1 || front_end_settings.cfront_3_0; }
// With no entry on the stack the context counts as evaluated, so callers can compare kinds without
// testing for null.
uint8_t context_kind() { return expr_stack ? expr_stack->kind : uint8_t(ectx_evaluated); }

// The position is kept first because the skip moves curr_token forward. Skipping to a stop token
// lets the enclosing construct resume at a token it waits for, and the error operand gives the
// caller a result to go on with.
void report_not_an_expression(operand* result) {
  curr_token.diagnostic = curr_token.start;
  report_expr_error(ec_exp_primary_expr, &curr_token.diagnostic);
  skip_to_current_stop_tokens();
  make_error_operand(result);
}

/* An int or char constant, true or false; a zero the lexer made of an undefined identifier
   of a #if expression is reported. */
void scan_integer_literal(operand* result) {
  // An undefined identifier is reported only where the directive's expression is evaluated; in a
  // skipped part its zero is used silently.
  if (curr_token.zero_from_undefined_identifier && expr_stack && expr_stack->evaluated) {
    std::string spelling(curr_token.text_start ? curr_token.text_start : "", curr_token.text_length);
    report_undefined_name_in_directive(spelling.c_str(), curr_token.start);
  }
  // Cleared whether or not a report was made, so the mark does not outlive this literal.
  curr_token.zero_from_undefined_identifier = false;
  make_constant_operand(curr_token.constant, result);
  // In the cfront modes a plain written zero is marked on the operand too. The constant's flags
  // are read here because get_token then replaces the current token.
  if (cfront_mode() && (curr_token.constant->flags_b & cfb_plain_zero_literal)) result->source_flags |= src_literal_flag;
  get_token();
}

/* Floating constants, __I__, __NAN__ and __INFINITY__. A floating constant that is the whole
   operand of a cast is allowed in an integral constant expression. */
void scan_floating_literal(operand* result, int32_t minimum_precedence, uint32_t options) {
  // Kind, range and value are saved before get_token because the exemption test below must see the
  // token after the literal.
  uint16_t token = curr_token.code;
  source_position start = curr_token.start;
  source_position end = curr_token.end;
  constant_entry literal = {};
  if (token == tok_float_constant || token == tok_fixed_point_constant) copy_constant_record(curr_token.constant, &literal);
  get_token();
  uint8_t kind = context_kind();
  // The literal is the whole cast operand when the next token ends the operand. In `(int)2.5 + 1`,
  // if the minimum precedence is above that of "+", the "+" stops the operand and 2.5 is exempt; a
  // following operator that binds more tightly would make it part of a larger operand, and the
  // exemption fails. GNU C++ template arguments are exempt regardless of what follows.
  bool exempt = (token == tok_float_constant && (options & sef_float_cast_operand) &&
                 token_precedence_stops(curr_token.code, options, minimum_precedence)) ||
                (type_language.gnu_cplusplus_mode && kind == ectx_template_argument);
  // The exemption does not help in a preprocessor expression: without pp_extensions a floating
  // constant there is an error in either case. In an integral constant expression or a template
  // argument an exempt literal is accepted, and a template argument also accepts others when
  // float_template_arguments is set.
  bool error = (!expr_scan_settings.pp_extensions && kind == ectx_preprocessor) ||
               (!exempt && (kind == ectx_integral_constant ||
                            (kind == ectx_template_argument && !expr_scan_settings.float_template_arguments)));
  if (error) {
    report_expr_error(type_language.enum_types_are_integral ? ec_expr_not_integral : ec_expr_not_integral_or_enum, &start);
    make_error_operand(result);
    result->start_position = start;
  } else {
    if (token == tok_kw_NAN) make_nan_operand(result);
    else if (token == tok_kw_INFINITY) make_infinity_operand(result);
    else if (token == tok_kw_I) make_imaginary_unit_operand(result);
    else make_constant_operand(&literal, result);
    result->start_position = start;
    result->end_position = end;
  }
  // Even where no error was given, the operand is marked as unfit for an integral constant. An
  // exempt literal stays unmarked, so the conversion applied to it can still yield one.
  if (!exempt) set_operand_flags(nc_not_integral_constant, result);
}

// In a #if or an integral constant expression a string is refused and just the current token is
// consumed. Elsewhere adjacent literals are joined before curr_token.constant is read, since the
// operand is built from the joined value.
void scan_string_literal(operand* result) {
  uint8_t kind = context_kind();
  if (kind == ectx_preprocessor || kind == ectx_integral_constant) {
    report_error_operand(type_language.enum_types_are_integral ? ec_expr_not_integral : ec_expr_not_integral_or_enum,
                         result);
    set_operand_flags(nc_not_integral_constant, result);
    get_token();
    return;
  }
  bool joined = concatenate_string_literal_tokens();
  make_string_literal_operand(curr_token.constant, result);
  // A literal joined from several tokens loses the mark that a single written string keeps.
  if (joined) result->source_flags &= uint8_t(~src_string_literal);
  set_operand_flags(nc_not_integral_constant, result);
  get_token();
}

/* "::new" and "::delete" are allocations; any other "::" begins a name. */
bool global_new_or_delete_follows() {
  // The next token is only peeked at, so "::" is still current when the chosen scanner starts.
  uint32_t next_tsn = 0;
  uint16_t next = peek_token_kind(&next_tsn);
  return next == tok_kw_new || next == tok_kw_delete;
}

/* "int(x)": a simple type keyword followed by "(" in C++. */
bool functional_notation_of_type_keyword(operand* result) {
  // Both tests come before get_token, so a false result leaves the keyword current and
  // scan_primary can try its remaining forms. For `int(x)` the type is found, "(" is seen ahead,
  // and the conversion scanner starts with "(" current.
  type_entry* type = simple_type_keyword_type();
  uint32_t next_tsn = 0;
  if (!type || peek_token_kind(&next_tsn) != tok_lparen) return false;
  source_position start = curr_token.start;
  get_token();
  scan_functional_notation_conversion(type, start, result);
  return true;
}

/* Table A: the primary and prefix forms. */
void scan_primary(operand* result, operand* bound_function_selector, int32_t minimum_precedence, uint32_t options) {
  switch (curr_token.code) {
    case tok_identifier:
      scan_identifier(result, options, minimum_precedence);
      return;
    case tok_kw_operator:
      scan_identifier(result);
      return;
    case tok_kw_new:
      // In C this leaves the switch, and the token is tried against the forms after it instead of
      // being taken as an allocation.
      if (!cplusplus_mode()) break;
      scan_new_operator(result);
      return;
    case tok_kw_delete:
      if (!cplusplus_mode()) break;
      scan_delete_operator(result);
      return;
    case tok_colon_colon:
      if (context_kind() == ectx_preprocessor) {
        report_expr_error(ec_bad_pp_operator, &curr_token.start);
        // Consuming "::" guarantees progress; the operator loop then goes on from the token after
        // it with an error operand.
        get_token();
        make_error_operand(result);
        return;
      }
      if (global_new_or_delete_follows()) {
        uint32_t next_tsn = 0;
        if (peek_token_kind(&next_tsn) == tok_kw_new) scan_new_operator(result);
        else scan_delete_operator(result);
        return;
      }
      scan_identifier(result, options, minimum_precedence);
      return;
    case tok_float_constant:
    case tok_fixed_point_constant:
    case tok_kw_I:
    case tok_kw_NAN:
    case tok_kw_INFINITY:
      scan_floating_literal(result, minimum_precedence, options);
      return;
    case tok_int_constant:
    case tok_char_constant:
    case tok_kw_true:
    case tok_kw_false:
      scan_integer_literal(result);
      return;
    case tok_string_literal:
      scan_string_literal(result);
      return;
    case tok_kw_null:
      scan_gnu_null(result);
      return;
    case tok_kw_nullptr:
      scan_nullptr_keyword(result);
      return;
    case tok_kw_this:
      scan_this_keyword(result);
      return;
    case tok_kw_static_cast:
      scan_static_cast_operator(result);
      return;
    case tok_kw_const_cast:
      scan_const_cast_operator(result);
      return;
    case tok_kw_reinterpret_cast:
      scan_reinterpret_cast_operator(result);
      return;
    case tok_kw_dynamic_cast:
      scan_dynamic_cast_operator(result);
      return;
    case tok_kw_throw:
      scan_throw_operator(result);
      return;
    case tok_kw_func:
    case tok_kw_FUNCTION:
    case tok_kw_PRETTY_FUNCTION:
      scan_function_name_token(result);
      return;
    case tok_lparen:
      scan_parenthesized_expression(result, bound_function_selector, options, false);
      return;
    case tok_plus_plus:
    case tok_minus_minus:
      scan_prefix_incr_decr(result);
      return;
    case tok_amp:
      scan_address_of_operator(result);
      return;
    case tok_amp_amp:
      scan_label_address_operator(result);
      return;
    case tok_star:
      scan_indirection_operator(result);
      return;
    case tok_plus:
    case tok_minus:
    case tok_tilde:
    case tok_exclam:
      scan_arith_prefix_operator(result, options);
      return;
    case tok_kw_sizeof:
      scan_sizeof_operator(result);
      return;
    case tok_kw_typeid:
      scan_typeid_operator(result);
      return;
    case tok_kw_ALIGNOF:
      scan_alignof_operator(result);
      return;
    case tok_kw_builtin_offsetof:
      scan_offsetof_operator(result);
      return;
    case tok_kw_INTADDR:
      scan_intaddr_operator(result);
      return;
    case tok_kw_va_start:
      scan_va_start_operator(result);
      return;
    case tok_kw_va_arg:
      scan_va_arg_operator(result);
      return;
    case tok_kw_va_end:
      scan_va_end_operator(result);
      return;
    case tok_kw_va_copy:
      scan_va_copy_operator(result);
      return;
    case tok_kw_segment_begin:
    case tok_kw_segment_end:
    case tok_kw_segment_size:
      scan_segment_operator(result);
      return;
    case tok_kw_generic:
      scan_type_generic_operator(result);
      return;
    case tok_kw_zrn_generic:
      scan_zrn_generic_operator(result);
      return;
    case tok_kw_builtin_types_compatible_p:
      scan_types_compatible_operator(result);
      return;
    default:
      break;
  }
  if (cplusplus_mode() && functional_notation_of_type_keyword(result)) return;
  // This is a test on a range of token codes, so it depends on the order in which the tokens are
  // numbered: a code added between the two ends is also sent to this scanner. The same holds for
  // the type traits below, which are limited to C++.
  if (curr_token.code >= tok_kw_has_constructor && curr_token.code <= tok_kw_construction_by_bitwise_copy_allowed) {
    scan_class_property_operator(result);
    return;
  }
  if (cplusplus_mode() && curr_token.code >= tok_kw_has_assign && curr_token.code <= tok_kw_is_standard_layout) {
    scan_type_trait_operator(result);
    return;
  }
  report_not_an_expression(result);
}

/* Table B: the operator scanners, each of which writes the combined expression back. */
void dispatch_operator(uint16_t token, operand* left, uint32_t options, operand* result) {
  switch (token) {
    case tok_lbracket: scan_subscript_operator(left, result); return;
    case tok_lparen: scan_call_operator(left, result); return;
    case tok_dot:
    case tok_arrow: scan_field_selection_operator(left, result); return;
    case tok_plus_plus:
    case tok_minus_minus: scan_postfix_incr_decr(left, result); return;
    case tok_dot_star:
    case tok_arrow_star: scan_pointer_to_member_operator(left, result); return;
    case tok_star:
    case tok_slash:
    case tok_percent: scan_multiplicative_operator(left, result); return;
    case tok_plus:
    case tok_minus: scan_additive_operator(left, result); return;
    case tok_lshift:
    case tok_rshift: scan_shift_operator(left, options, result); return;
    case tok_less:
    case tok_greater:
    case tok_less_equal:
    case tok_greater_equal: scan_relational_operator(left, result); return;
    case tok_equal_equal:
    case tok_not_equal: scan_equality_operator(left, result); return;
    case tok_min:
    case tok_max: scan_min_max_operator(left, result); return;
    case tok_amp:
    case tok_caret:
    case tok_bar: scan_bitwise_operator(left, result); return;
    case tok_amp_amp:
    case tok_bar_bar: scan_logical_operator(left, result); return;
    case tok_question: scan_conditional_operator(left, result); return;
    case tok_assign: scan_assignment_operator(left, result); return;
    case tok_comma: scan_comma_operator(left, result); return;
    default:
      // Compound assignments are recognized by their shared precedence, 2, instead of being
      // listed; plain "=" has its own case above. Any other token arriving here was let through by
      // the precedence test but has no scanner, which is an internal error.
      if (token_precedence(token) == 2) {
        scan_compound_assignment_operator(left, result);
        return;
      }
      assertion_failed("scan_expr_full:", "bad operator token in loop");
  }
}

void check_comma_rules(uint32_t options) {
  // The option silences only the first of the two rules; the second is checked for every comma
  // operator the loop handles.
  if (!(options & sef_no_comma_rule_33))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_comma_operator, rule_comma_operator, &curr_token.start);
  diag_at_if_enabled(ds_discretionary_error, ec_misra_comma_operator, rule_comma_operator_2004, &curr_token.start);
}

/* A name with no declaration that no call followed. */
void report_undeclared_name(operand* result) {
  symbol_entry* symbol = result->designated_symbol;
  // The symbol is linked into the current scope even when note_expr_error holds back the message,
  // so the scope's contents do not depend on whether the error was shown.
  link_symbol_in_current_scope(symbol);
  if (note_expr_error())
    diag_with_string_at(ds_error, ec_undefined_identifier, &result->start_position, symbol->identifier->spelling);
  operand_to_error(result);
}

/* K&R C wrote compound assignments as an operator followed by "=". */
void merge_old_style_compound_assignment() {
  if (language_dialect == ld_old_c) join_compound_assignment_token();
}

/* A subexpression that a constant condition skips, in the GNU modes: only its type matters,
   and a value of arithmetic or pointer type stands as the zero of that type. */
void finish_relaxed_subexpression(operand* result) {
  // The value is prepared first because the choice below depends on its final kind, value class
  // and type. With `1 ? 2 : n`, where n is an int variable, the skipped n becomes the int constant
  // 0, so the conditional keeps its type and stays constant. A value that is neither constant nor
  // of a type listed below, such as a class object, is an error.
  prepare_operand_value(result, 4);
  bool error = result->kind == opk_error || type_is_error(result->type);
  if (error) {
    operand_to_error(result);
  } else if (result->kind == opk_constant && result->value_class == vc_rvalue) {
    /* kept */
  } else if (type_is_arithmetic(result->type) || is_pointer_type(result->type) ||
             type_is_template_param(result->type)) {
    // Building the constant replaces the operand, so its source range is saved here and put back
    // afterwards.
    source_position start = result->start_position;
    source_position end = result->end_position;
    constant_entry* zero = alloc_constant(ck_integer);
    set_zero_constant_of_type(result->type, zero, &start);
    make_constant_operand(zero, result);
    result->start_position = start;
    result->end_position = end;
  } else {
    report_operand_error(ec_expr_not_constant, result);
  }
  // Reached on each path, errors included: it removes the entry scan_expr_full pushed, which is a
  // local variable there and must not stay on the stack after that function returns.
  pop_expr_stack_entry();
}

}  // namespace

/* A nonstatic member function bound to its object can only be called: 300. */
void resolve_or_report_bound_function(operand* result) {
  // When the set can be unbound to static members, the operand remains usable without a call and
  // nothing is reported.
  if (unbind_static_member_set(result)) return;
  if (result->bound_object) free_operand_pending_refs(&result->bound_object->value);
  report_operand_error(ec_bound_function_must_be_called, result);
  // The references of the bound object have just been freed. Clearing the flags and the pointer
  // keeps the end of scan_expr_full from taking that list as one to preserve.
  result->state_flags &= uint8_t(~(sf_bound_function | sf_object_pointer));
  result->bound_object = nullptr;
}

void report_undefined_name_in_directive(const char* spelling, const source_position& position) {
  // At most one of the two messages appears: the remark is tried only when the rule check returns
  // false, and then only if note_expr_error allows it.
  if (!diag_at_if_enabled(ds_discretionary_error, ec_misra_undef_in_pp_if, rule_undefined_in_pp_if, &position) &&
      note_expr_error())
    diag_remark_with_string_at(ec_undefined_preproc_id, &position, spelling);
}

void scan_expr_full(operand* result, operand* bound_function_selector, int32_t minimum_precedence, uint32_t options) {
  nesting_level level(nk_expression, curr_token.start);
  // An operand scanned earlier is handed back as it is, without the operator loop. This comes
  // before the reference list is set aside and before any stack entry is pushed, so the early
  // return has nothing to undo.
  if ((expr_stack && expr_stack->prescanned_operands && take_first_operand(result, expr_stack->prescanned_operands)) ||
      take_read_ahead_initializer(result)) {
    curr_token.diagnostic = result->start_position;
    return;
  }
  bool extension = false;
  if (curr_token.code == tok_kw_extension && !(options & sef_keep_extension_keyword)) {
    get_token();
    extension = true;
  }
  // Taken after the extension keyword, so the recorded start is that of the operand itself.
  source_position start = curr_token.start;
  // The list starts empty so that the flush at the end handles only references made in this
  // expression; those of the enclosing expression wait in saved_refs.
  pending_symbol_ref* saved_refs = pending_symbol_refs;
  pending_symbol_refs = nullptr;

  expr_stack_entry relaxed;
  bool relaxed_pushed = false;
  // Only an unevaluated part of a constant expression is relaxed. Pushing an ordinary evaluation
  // context lets the scanners accept forms a constant context would refuse, and
  // finish_relaxed_subexpression then reduces the result to a constant.
  if (gnu_mode_on() && expr_stack && is_constant_context_kind(expr_stack->kind) && !expr_stack->evaluated) {
    expr_stack_entry* enclosing = expr_stack;
    push_expr_stack_entry(ectx_evaluated, &relaxed, false, true);
    relaxed.constant_context = 1;
    // The new entry hides the enclosing one, so template argument and parenthesis nesting are
    // copied for code that reads them from the top of the stack.
    relaxed.in_template_args = enclosing->in_template_args;
    relaxed.paren_depth = enclosing->paren_depth;
    if (relaxed.evaluated) assertion_failed("scan_expr_full:", "relaxed subexpression is evaluated");
    relaxed_pushed = true;
  }

  operand value;
  init_operand(opk_error, &value);
  // When the caller has already consumed "(", the current token is the first one inside the
  // parentheses, and dispatching on it as a primary would miss the closing ")".
  if (options & sef_paren_consumed) scan_parenthesized_expression(&value, bound_function_selector, options, true);
  else scan_primary(&value, bound_function_selector, minimum_precedence, options);

  // Each turn folds one operator into value. For `a - b - c` the first "-" leaves `a - b` in
  // value, and the second takes that as its left side, giving `(a - b) - c`.
  for (;;) {
    // Joining comes before the precedence test, so in old C `a + = b` is judged as "+=" and not as
    // "+".
    merge_old_style_compound_assignment();
    uint16_t token = curr_token.code;
    if (token_precedence_stops(token, options, minimum_precedence)) break;
    // An undeclared name may survive only in front of "(", where the call scanner can still deal
    // with it, as in a C call without a prior declaration. A bound member function is let through
    // for the same reason.
    if (value.kind == opk_unresolved_name && token != tok_lparen) report_undeclared_name(&value);
    if ((value.state_flags & sf_bound_function) && token != tok_lparen) resolve_or_report_bound_function(&value);
    if (token == tok_comma) check_comma_rules(options);
    // The scanner writes its result into value while still reading the left side, so the left side
    // needs its own copy.
    operand left = value;
    dispatch_operator(token, &left, options, &value);
  }

  // Nested scans have moved the diagnostic position; it is set back to the start of this whole
  // expression for the messages that follow.
  curr_token.diagnostic = start;
  if (value.kind == opk_unresolved_name) report_undeclared_name(&value);
  // The loop checks only in front of an operator, so a bound function that ends the expression is
  // caught here, unless the caller accepts one, for example to call it after a closing
  // parenthesis.
  if ((value.state_flags & sf_bound_function) && !(options & sef_bound_function_ok))
    resolve_or_report_bound_function(&value);
  *result = value;
  if (extension) mark_extension_operand(result);
  // This can replace the operand, so it runs before the operand's reference list is read for the
  // flush below.
  if (relaxed_pushed) finish_relaxed_subexpression(result);

  // A function bound inside parentheses keeps its object's references for the call after them.
  pending_symbol_ref* selector_refs =
      (result->state_flags & sf_bound_function) && result->bound_object ? result->bound_object->value.pending_refs
      : bound_function_selector && (options & sef_bound_function_ok) ? bound_function_selector->pending_refs
                                                                     : nullptr;
  // References of the result and of a bound object are held back, because later use of the operand
  // still decides about them; the others are settled now.
  pending_symbol_ref* remaining = flush_pending_symbol_refs_except(result->pending_refs, selector_refs);
  pending_symbol_refs = saved_refs;
  // The held references go to the front of the enclosing list one at a time, and next is read
  // before the link is overwritten. With r1, r2 remaining and s1 saved, the list becomes r2, r1,
  // s1.
  for (pending_symbol_ref* ref = remaining; ref;) {
    pending_symbol_ref* next = ref->next_global;
    ref->next_global = pending_symbol_refs;
    pending_symbol_refs = ref;
    ref = next;
  }
}
