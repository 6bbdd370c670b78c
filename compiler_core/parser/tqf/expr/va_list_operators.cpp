/* va_start, va_arg, va_end and va_copy as operators: each reads its parenthesized arguments,
   checks that the va_list arguments have the va_list type (lvalues, unless va_list is an
   array that decays), and builds one operation that the back end expands. va_arg fetches the
   promoted type and converts back to the type written. None is allowed in a constant
   expression, where the arguments are still scanned. */
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* Compatible with typedefs and top-level qualifiers looked through. */
constexpr uint32_t va_list_compatibility = 3;

/* The parenthesized form around the arguments; `failed` once the operation is refused. */
struct va_form {
  // Taken before the keyword is consumed, so the finished operand's range begins at the keyword.
  source_position start;
  // The operator's own error code, used both for a constant context and for a bad va_list
  // argument.
  int32_t message;
  // Once set it is never cleared. Later arguments are still scanned, but no operation is built and
  // close_form yields an error operand.
  bool failed;
};

// Consumes the keyword and "(", then raises the ")" stop count and the paren depth. close_form
// undoes both, so each operator must reach it on every path after this call.
va_form open_form(int32_t message, const char* routine) {
  if (expr_stack && expr_stack->kind == ectx_preprocessor) assertion_failed(routine, "in preprocessing expr");
  va_form form{curr_token.start, message, false};
  get_token();
  expect_token_or_diag(tok_lparen, ec_exp_lparen);
  ++curr_stop_tokens().counts[tok_rparen];
  ++expr_stack->paren_depth;
  // The refusal only marks the form. Scanning goes on, so the tokens up to ")" are consumed as
  // usual.
  if (is_constant_context_kind(expr_stack->kind)) {
    report_expr_error(message, &form.start);
    form.failed = true;
  }
  return form;
}

// An identifier counts as a stop token only while the comma is expected, so that recovery from a
// missing comma can halt at the start of the next argument.
void expect_comma() {
  ++curr_stop_tokens().counts[tok_identifier];
  expect_token_or_diag(tok_comma, ec_exp_comma);
  --curr_stop_tokens().counts[tok_identifier];
}

void close_form(const va_form& form, operand* result) {
  // The operators fill `result` only when the form has not failed, so this is what gives it a
  // value otherwise.
  if (form.failed) make_error_operand(result);
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  // Lowered only after the ")" was expected, so that recovery from a missing one can still stop
  // there.
  --curr_stop_tokens().counts[tok_rparen];
  --expr_stack->paren_depth;
  set_operand_range(result, form.start, end);
}

// A comma ends the expression in either case, but it is a stop token for recovery only when
// another argument follows.
void scan_assignment_operand(operand* value, bool last) {
  if (!last) ++curr_stop_tokens().counts[tok_comma];
  scan_expr_full(value, nullptr, 0, sef_comma_ends);
  if (!last) --curr_stop_tokens().counts[tok_comma];
}

type_entry* va_list_type_of_unit() {
  type_entry* type = setup_va_list_type(false, curr_token.start);
  if (!type) assertion_failed("scan_va_list_argument:", "no va_list type");
  return type;
}

/* One va_list argument; its node, or null when the operation failed. */
expr_node* scan_va_list_argument(bool read_too, bool last, va_form* form) {
  type_entry* expected = va_list_type_of_unit();
  // Where va_list is an array type, the argument decays like any array: the expected type becomes
  // the pointer to its element, and the operand must be an rvalue. Otherwise the object itself is
  // wanted, so array and lvalue conversions are held back and an lvalue is required.
  bool array = type_is_array(expected);
  if (array) expected = array_to_pointer_type(expected);
  operand argument;
  scan_assignment_operand(&argument, last);
  prepare_operand_value(&argument, array ? 0 : uint32_t(pov_keep_array | pov_keep_lvalue));
  bool accepted = argument.kind != opk_error && argument.value_class == (array ? vc_rvalue : vc_lvalue) &&
                  (argument.type == expected || types_are_compatible(argument.type, expected, va_list_compatibility));
  // A good argument in a form that has already failed falls through to the end: it gets no
  // message, but its references are released and null is returned. A non-null result therefore
  // implies that the form has not failed so far.
  if (accepted && !form->failed) {
    // `read_too` is false where the operation only sets the list (va_start, the destination of
    // va_copy) and true where its old value matters. A decayed array is a pointer rvalue, so there
    // is no lvalue to mark.
    if (!array) modifying_lvalue(&argument, read_too);
    return make_expr_node_from_operand(&argument);
  }
  // An operand already in error adds no second message.
  if (!accepted && argument.kind != opk_error && !type_is_error(argument.type))
    report_expr_error(form->message, &argument.start_position);
  form->failed = true;
  free_operand_pending_refs(&argument);
  return nullptr;
}

bool gnu_mode_on() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

/* va_start belongs in a function with an ellipsis parameter. */
void check_enclosing_function(const source_position& position) {
  bool reported;
  if (function_scope_depth == -1) {
    reported = true;
  } else {
    routine_entry* routine = scope_stack[function_scope_depth].assoc_routine;
    uint8_t flags = f_skip_typerefs(routine->type)->routine.supplement->routine_flags;
    // A function without an ellipsis is let through only if it is unprototyped and no GNU mode is
    // on. The form is not marked failed here, so the operation is still built after the
    // diagnostic.
    reported = !(flags & rf_ellipsis) && ((flags & rf_prototyped) || gnu_mode_on());
  }
  if (reported) report_expr_diag_with_severity(gnu_mode_on() ? ds_error : ds_warning, ec_va_start_requires_ellipsis_function, &position);
}

// The operand must still be the bare variable lvalue, so the caller prepares it with
// pov_keep_lvalue; a converted value would not match. The variable may have no symbol, which
// counts as not a parameter.
bool names_parameter(const operand& value) {
  if (value.kind != opk_expression || value.value_class != vc_lvalue || value.value.expr->kind != enk_variable) return false;
  symbol_entry* symbol = value.value.expr->variable->header.symbol;
  return symbol && (symbol->word2.flag_byte & vsm_parameter);
}

}  // namespace

void scan_va_start_operator(operand* result) {
  va_form form = open_form(ec_bad_va_start, "scan_va_start_operator:");
  if (!form.failed) check_enclosing_function(form.start);
  expr_node* list = scan_va_list_argument(false, false, &form);
  expect_comma();
  operand parameter;
  scan_assignment_operand(&parameter, true);
  prepare_operand_value(&parameter, pov_keep_lvalue);
  if (!names_parameter(parameter)) {
    if (parameter.kind != opk_error && !type_is_error(parameter.type))
      report_expr_error(ec_bad_va_start, &parameter.start_position);
    form.failed = true;
  }
  if (!form.failed) {
    set_pending_refs_kind(parameter.pending_refs, prk_address_taken | prk_read);
    // `list` cannot be null here, since a failed va_list argument would have set form.failed.
    list->next = make_expr_node_from_operand(&parameter);
    make_operand_from_expr(make_operator_node(eok_va_start, cached_void_type(), list), result);
  } else {
    free_operand_pending_refs(&parameter);
  }
  close_form(form, result);
}

void scan_va_arg_operator(operand* result) {
  if (cplusplus_mode()) not_built_yet("scan_va_arg_operator: C++ class types");
  va_form form = open_form(ec_bad_va_arg, "scan_va_arg_operator:");
  expr_node* list = scan_va_list_argument(true, false, &form);
  expect_comma();
  source_position type_position = curr_token.start;
  type_entry* written = scan_type_name();
  if (type_is_routine(written) || type_is_array(written) || is_reference_type(written)) {
    report_expr_error(ec_bad_va_arg, &type_position);
    form.failed = true;
  }
  // An error type fails the form without another message.
  if (!form.failed && type_is_error(written)) form.failed = true;
  if (!form.failed) {
    // For a written type of short, the fetched type is int: the node reads an int, a warning names
    // both types, and the cast below brings the value back to short. Likewise float is fetched as
    // double. For int nothing changes and no cast is added.
    type_entry* fetched = default_argument_promoted_type(written);
    // Type entries can differ and still denote the same type, so pointer inequality alone does not
    // count as a promotion.
    bool promoted = fetched != written && !f_identical_types(fetched, written, 0);
    if (promoted && !expr_errors_suppressed())
      diag_with_types_at(ds_warning, ec_va_arg_would_have_been_promoted, &type_position, written, fetched);
    expr_node* node = make_operator_node(eok_va_arg, promoted ? fetched : written, list);
    if (promoted) cast_node(&node, written, true, true, false, true, false, true, &type_position);
    make_operand_from_expr(node, result);
  }
  close_form(form, result);
}

void scan_va_end_operator(operand* result) {
  va_form form = open_form(ec_bad_va_end, "scan_va_end_operator:");
  expr_node* list = scan_va_list_argument(true, true, &form);
  // `list` is null whenever the form has failed, so the node is built only under this test.
  if (!form.failed) make_operand_from_expr(make_operator_node(eok_va_end, cached_void_type(), list), result);
  close_form(form, result);
}

void scan_va_copy_operator(operand* result) {
  va_form form = open_form(ec_bad_va_copy, "scan_va_copy_operator:");
  expr_node* destination = scan_va_list_argument(false, false, &form);
  expect_comma();
  // Scanned even if the destination was refused; the failed form then makes this return null, and
  // neither node is used.
  expr_node* source = scan_va_list_argument(true, true, &form);
  if (!form.failed) {
    // The operands are chained destination first, then source.
    destination->next = source;
    make_operand_from_expr(make_operator_node(eok_va_copy, cached_void_type(), destination), result);
  }
  close_form(form, result);
}
