/* return statements, the end of a function body that control reaches, and the decision
   whether a missing return value is worth a message. */
#include "compiler_core/parser/tqf/decls/routine_decl.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/full_expression_entries.h"
#include "compiler_core/parser/tqf/expr/named_return_values.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/statement_parts.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/statements/try_blocks.h"
#include "compiler_core/parser/tqf/statements/vla_statements.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* MISRA C checks of this file. */
constexpr int32_t check_single_exit_rule = 66;
constexpr int32_t check_explicit_return = 67;

// Goes by function_scope_depth and not by the top of the scope stack, so a return deep inside
// nested blocks still finds its function.
routine_entry* current_routine() {
  if (function_scope_depth < 0) assertion_failed("return_statement:", "not in a function body");
  routine_entry* routine = scope_stack[function_scope_depth].assoc_routine;
  if (!routine) assertion_failed("return_statement:", "function body without routine");
  return routine;
}

type_entry* return_type_of(routine_entry* routine) {
  type_entry* type = f_skip_typerefs(routine->type);
  // A type that is no routine gives the error type, which check_void_return_okay lets pass without
  // a message.
  return type->kind == tk_routine ? type->routine.return_type : cached_error_type();
}

bool is_int_main(routine_entry* routine, type_entry* return_type) {
  // Compares with the recorded main routine, not by name. An enumeration as return type does not
  // count as int.
  return routine == main_routine && type_is_integral_non_enum(return_type);
}

// The constant is made in the return type itself, so the return needs no conversion of it.
expr_node* zero_of_type(type_entry* type) {
  constant_entry* zero = alloc_constant(ck_integer);
  set_zero_constant_of_type(type, zero, &curr_token.start);
  return make_unshared_constant_node(zero);
}

/* The value for a return without one: a zero for int main, else none; the message when one is
   due (`at_end`: control reaches the end of the body). */
expr_node* check_void_return_okay(bool at_end) {
  // Done ahead of the tests, so it also happens for constructors, destructors and void functions.
  drop_named_return_value();
  routine_entry* routine = current_routine();
  if (routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor) return nullptr;
  type_entry* return_type = return_type_of(routine);
  // No value is due for void. For a template parameter or an erroneous type nothing can be said,
  // so there is no message.
  if (type_is_void(return_type) || type_is_template_param(return_type) || type_is_error(return_type)) return nullptr;
  if (f_skip_typerefs(return_type)->kind == tk_unknown) return nullptr;
  expr_node* value = nullptr;
  diag_severity severity = ds_warning;
  if (is_int_main(routine, return_type)) {
    value = zero_of_type(return_type);
    // Falling off the end of main returns zero in C++ and C99 without a message. In earlier C the
    // zero is still supplied, but the function goes on to a remark.
    if (at_end && (cplusplus_mode() || c99_mode)) return value;
    severity = ds_remark;
  } else if (!cplusplus_mode() && !(stmt_stack_entry_at(0).flags1 & ssf1_explicit_return_type)) {
    // In C, a function written without a return type, as in "f() { return; }", gets no more than a
    // remark at this point. compound_statement sets the flag on the bottom entry of the statement
    // stack.
    severity = ds_remark;
  }
  // A written "return;" weighs more than reaching the end, and this overrides the milder choices
  // above. In C99 without GNU mode, "return;" in int main goes from remark to error.
  if (!at_end) {
    if (cplusplus_mode() && strict_mode) severity = ds_discretionary_error;
    else if (c99_mode && !type_language.gnu_c_mode) severity = ds_error;
  }
  if (severity <= ds_warning && at_end && !curr_reachability.reached_normally) return value;
  // A call that was marked as not returning but not confirmed as such is reason enough to keep
  // quiet.
  if (curr_reachability.after_noreturn_call) return value;
  symbol_entry* symbol = routine->header.symbol;
  if (!symbol) diag_internal_error("check_void_return_okay: unexpected NULL assoc_info");
  // When the MISRA message is given, it replaces the ordinary one.
  if (diag_at_if_enabled(ds_discretionary_error, ec_misra_return_non_void, check_explicit_return, &curr_token.start))
    return value;
  int32_t message = at_end ? ec_implicit_return_from_non_void_function : ec_no_value_returned_in_non_void_function;
  diag_with_symbol_at(severity, message, &curr_token.start, symbol);
  return value;
}

/* MISRA single point of exit: a second return, or an end reached after a return. */
void check_single_exit(const source_position& position) {
  // The bottom entry keeps the position of the first return for the whole body. A third return is
  // therefore paired with the first one, not with the second.
  struct_stmt_stack_entry& bottom = stmt_stack_entry_at(0);
  if (has_position(&bottom.position))
    diag_with_position_at_if_enabled(ds_discretionary_error, ec_misra_single_exit, check_single_exit_rule, &position,
                                     &bottom.position);
  else
    bottom.position = position;
}

/* A returned value may read the arrays that the return releases: it is computed before they go,
   into a temporary of its type, or on its own when nothing is returned. */
expr_node* value_before_releases(expr_node* value, type_entry* return_type, bool* evaluate_alone) {
  // A constant reads no array, and an erroneous value is not worth keeping, so both pass through
  // unchanged.
  if (!value || value->kind == enk_constant || value->kind == enk_error || type_is_error(value->type)) return value;
  // A void value cannot be held in a temporary. Setting the flag makes the caller emit the value
  // as a statement of its own ahead of the releases.
  if (*evaluate_alone || type_is_void(return_type)) {
    *evaluate_alone = true;
    return value;
  }
  variable_entry* temporary = make_temp_variable(value->type, false);
  // The assignment is added to the statement list right here, while the releases are still waiting
  // to be appended. Only the read of the temporary is left for the return itself.
  add_statement_list(make_assignment_statement(make_variable_lvalue_node(temporary), value),
                     curr_reachability.reachable);
  return make_variable_node(temporary);
}

void append_releases(statement_entry* releases) {
  if (releases) add_statement_list(releases, curr_reachability.reachable);
}

}  // namespace

void return_statement() {
  check_statement_reachable();
  if (curr_token.code != tok_kw_return) diag_internal_error("return_statement: expected return");
  // Taken once and kept, since both the separate evaluation and the return record may need it.
  source_position position = take_statement_start();
  source_position keyword = curr_token.start;
  check_single_exit(keyword);
  // A return that cannot be reached releases nothing.
  bool releasing = vlas_released_explicitly() && curr_reachability.reachable;
  statement_entry* releases = releasing ? release_vlas_at_return() : nullptr;
  routine_entry* routine = current_routine();
  type_entry* return_type = return_type_of(routine);
  get_token();
  stop_token_set& stops = curr_stop_tokens();
  // Raised until the ";" has been dealt with. Every way out of the function has to lower it again,
  // including the early one for a refused return.
  ++stops.counts[tok_semicolon];
  expr_node* value = nullptr;
  bool gnu_void_value = false;
  bool constructor_or_destructor =
      routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor;
  // A constructor's handler cannot end the construction as if it had succeeded.
  bool refused = routine->special_kind == rsk_constructor && in_function_try_handler();
  if (refused) {
    diag_at(ds_error, ec_return_from_ctor_function_try_block_handler, &keyword);
    free_pragma_list(take_curr_construct_pragmas());
    if (curr_token.code != tok_semicolon) {
      // The value is still read, against the error type, to move past its tokens.
      return_descriptor descriptor = {cached_error_type(), ec_bad_return_value_type};
      scan_return_expression(&descriptor);
    }
    expect_token_or_diag(tok_semicolon, ec_exp_semicolon);
    --stops.counts[tok_semicolon];
    return;
  }
  if (curr_token.code == tok_semicolon) {
    value = check_void_return_okay(false);
  } else {
    return_descriptor descriptor = {return_type, ec_bad_return_value_type};
    if (constructor_or_destructor) {
      // The error has been given, so the value is then scanned against the error type and not the
      // real one.
      diag_at(ds_error, ec_value_returned_in_constructor, &keyword);
      descriptor.return_type = cached_error_type();
    } else if (cplusplus_mode()) {
      // A C++ void function may return a void expression; the scanner judges the value.
      if (scope_language.cfront_mode && type_is_void(return_type)) {
        diag_at(ds_error, ec_value_returned_in_void_function, &keyword);
        descriptor.return_type = cached_error_type();
      }
    } else if (type_is_void(return_type) || type_is_template_param(return_type)) {
      if (type_language.gnu_c_mode) {
        if (type_is_template_param(return_type)) assertion_failed("return_statement:", "template return type in C");
        // In GNU C, "return f();" in a void function becomes two statements: the evaluation of f()
        // and a return without a value.
        gnu_void_value = true;
      } else {
        diag_at(ds_error, ec_value_returned_in_void_function, &keyword);
        descriptor.return_type = cached_error_type();
      }
    }
    value = scan_return_expression(&descriptor);
  }
  // The flag goes in and comes out: a value already due for separate evaluation stays so, and a
  // void one becomes so.
  if (releases) value = value_before_releases(value, return_type, &gnu_void_value);
  if (gnu_void_value) {
    statement_entry* evaluation = add_statement_of_kind(stmk_expression, position);
    evaluation->expr = value;
    evaluation->end_position = last_expr_end_position;
    evaluation->third_position = last_expr_end_position;
    value = nullptr;
  }
  // The order is value, releases, return. Adding the return record makes the code unreachable, so
  // releases appended after it would be recorded as unreachable.
  append_releases(releases);
  statement_entry* statement = add_statement_of_kind(stmk_return, position);
  process_bound_pragmas(nullptr, statement);
  statement->expr = value;
  // The end is noted while ";" is the current token. If it is missing, the positions are left
  // alone and the next line reports it.
  if (curr_token.code == tok_semicolon) set_end_positions(statement, true);
  expect_token_or_diag(tok_semicolon, ec_exp_semicolon);
  --stops.counts[tok_semicolon];
}

void check_noreturn_routine_return(const source_position& position) {
  // The depth is tested first because current_routine treats a negative one as an internal
  // failure.
  if (function_scope_depth < 0 || !curr_reachability.reached_normally) return;
  type_entry* type = f_skip_typerefs(current_routine()->type);
  if (type->kind != tk_routine || !(type->routine.supplement->attribute_flags & rtaf_noreturn)) return;
  diag_warning_at(ec_noreturn_function_does_return, has_position(&position) ? &position : &curr_token.start);
}

void end_of_function_body() {
  // The releases go in before the implicit return below, in the same order as for a written one.
  if (vlas_released_explicitly()) append_releases(release_vlas_at_return());
  expr_node* value = check_void_return_okay(true);
  struct_stmt_stack_entry& bottom = stmt_stack_entry_at(0);
  // An earlier return and an end that control reaches make two exits. The position recorded for
  // the first return serves as the second place in the message.
  if (has_position(&bottom.position) && !curr_reachability.after_noreturn_call)
    diag_with_position_at_if_enabled(ds_discretionary_error, ec_misra_single_exit, check_single_exit_rule, &curr_token.start,
                                     &bottom.position);
  // Reaching the end is recorded as an explicit return. The value is null except for int main,
  // where it is the zero made above. compound_statement calls this only while the code is
  // reachable, and the record then ends that.
  statement_entry* statement = add_statement_of_kind(stmk_return, curr_token.start);
  statement->expr = value;
  set_end_positions(statement, true);
}
