/* Prefix and postfix "++" and "--": the operand must be a modifiable scalar lvalue (a pointer
   to a complete object, or in GNU C to void or a function, with a warning); the result is the
   operand's rvalue type, never an lvalue in C (the prefix forms are lvalues in C++). Both forms are refused in constant expressions,
   where the operand is still scanned. */
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/expr/operator_overloading.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

// Both scanners take the same path: they save the operator's token and position, ask whether the
// context forbids the operation, try the operator functions, and only then build the built-in
// operation. A step that answers true has made the result, so the later ones are skipped. The
// checks report their own errors, and a false answer from the built-in step leads to one place
// that releases the operand's references and makes an error operand. The result is given its
// source range last, on the error paths too.
constexpr int32_t rule_pointer_arithmetic = 83;
/* An operand inside parentheses that a prefix operator scanned. */
constexpr uint32_t inner_operand_option = 0x0020;

/* C++ enumeration and bool operands; false after a reported error. */
bool check_cplusplus_incr_decr_operand(uint16_t token, const source_position& position, operand* value) {
  if (type_is_enum(f_skip_typerefs(value->type))) {
    // An enumeration stops here with an error unless anachronisms are allowed; then it gets a
    // warning and the operation is built as for an integer.
    if (!front_end_settings.anachronisms) {
      report_expr_error(ec_enum_type_not_allowed, &position);
      return false;
    }
    report_expr_diag_with_severity(ds_warning, ec_mixed_enum_type_anachronism, &value->start_position);
    return true;
  }
  if (!type_is_bool(value->type)) return true;
  // The two operators part here: "++b" on a bool draws a diagnostic and goes on, "--b" is an
  // error.
  if (token == tok_plus_plus) {
    report_expr_diag(ec_incr_of_bool_deprecated, &value->start_position);
    return true;
  }
  report_operand_error(ec_bool_type_not_allowed, value);
  return false;
}

/* The operation the built-in operator makes of the operand; false after a reported error. */
bool build_incr_decr(uint16_t token, uint8_t op, const source_position& position, operand* value, operand* result) {
  // The operand must stay an lvalue through this step, because the modifiable-lvalue check below
  // still needs it.
  prepare_operand_value(value, pov_keep_lvalue);
  if (!check_operand_scalar(value)) return false;
  if (is_pointer_type(value->type)) {
    type_entry* pointee = f_skip_typerefs(type_pointed_to(value->type));
    if (type_language.gnu_c_mode && (type_is_void(pointee) || type_is_routine(pointee)))
      report_expr_diag(ec_nonobject_pointer_arithmetic, &position);
    else if (!check_operand_object_pointer(value, ec_expr_not_pointer_to_object))
      return false;
  } else if (cplusplus_mode() && (type_is_enum(f_skip_typerefs(value->type)) || type_is_bool(value->type))) {
    if (!check_cplusplus_incr_decr_operand(token, position, value)) return false;
  } else if (type_is_imaginary_or_complex(value->type)) {
    report_operand_error(ec_complex_type_not_allowed, value);
    return false;
  }
  // Comes after the type checks, so an operand of an unsuitable type is reported for its type and
  // not also for being unmodifiable.
  if (!check_modifiable_lvalue(value)) return false;
  modifying_lvalue(value, true);
  type_entry* type = rvalue_type(value->type);
  // Enumeration and bool operands let through above must count as integral here. The comparison
  // only picks the name in the message and relies on the postfix codes being numbered below the
  // prefix ones.
  if (!type_is_integral(type) && !type_is_real_floating(type) && !is_pointer_type(type))
    assertion_failed(op <= eok_post_decrement ? "scan_postfix_incr_decr:" : "scan_prefix_incr_decr:", "bad type");
  if (is_pointer_type(type))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_pointer_arithmetic, rule_pointer_arithmetic, &position);
  // Taken before the node is extracted from the operand, so that the context and pending
  // references can be handed on to the result afterwards.
  operand copy = *value;
  make_operand_from_expr(make_operator_node(op, type, extract_node_from_operand(value)), result);
  copy_operand_context_and_refs(result, &copy);
  return true;
}

/* Postfix operator functions take a dummy int second operand; with anachronisms allowed a
   one-operand function is taken as well, with message 395. Answers whether the result is made. */
bool postfix_operator_overloaded(uint16_t token, const source_position& position, operand* value, operand* result) {
  if (!cplusplus_mode() || !operand_may_overload(value)) return false;
  bool anachronisms = front_end_settings.anachronisms != 0;
  bool enumeration = type_is_enum(f_skip_typerefs(value->type));
  uint8_t opname = opname_kind_for_token(token);
  operand zero;
  make_integer_constant_operand(&zero, 0);
  // With anachronisms off this is the only search, and its flags equal those of the last call
  // below. With them on, the fourth flag is cleared and the fifth set, and two more searches may
  // follow.
  if (check_for_operator_overloading({opname, false, false, !anachronisms, enumeration || anachronisms}, value, &zero,
                                     position, result))
    return true;
  if (!anachronisms) return false;
  if (check_for_operator_overloading({opname, true, false, false, true}, value, nullptr, position, result)) {
    // The warning is held back when the chosen call itself failed, so one mistake does not give
    // two messages.
    if (result->kind != opk_error && !type_is_error(result->type) &&
        expr_errors_not_suppressed(ds_warning, ec_single_arg_postfix_incr_decr_anachronism, &position))
      diag_with_string_at(ds_warning, ec_single_arg_postfix_incr_decr_anachronism, &position, token_names[token]);
    return true;
  }
  return check_for_operator_overloading({opname, false, false, true, enumeration}, value, &zero, position, result);
}

// False means that the caller should go on to the built-in operation: in C, for an operand that
// cannot overload, or when the search made no result.
bool prefix_operator_overloaded(uint16_t token, const source_position& position, operand* value, operand* result) {
  if (!cplusplus_mode() || !operand_may_overload(value)) return false;
  bool enumeration = type_is_enum(f_skip_typerefs(value->type));
  return check_for_operator_overloading({opname_kind_for_token(token), true, false, true, enumeration}, value, nullptr,
                                        position, result);
}

/* The operation is refused in constant expressions; answers whether it was. */
bool refused_in_constant_context(const source_position& position) {
  // With no expression entry on the stack the context counts as not constant.
  if (!expr_stack || !is_constant_context_kind(expr_stack->kind)) return false;
  report_expr_error(ec_bad_constant_operator, &position);
  return true;
}

// Relies on each decrement code following its increment code directly: "--" after an operand gives
// eok_post_increment + 1. A token other than "++" is taken as "--".
uint8_t operation_code(uint16_t token, uint8_t increment) {
  return token == tok_plus_plus ? increment : uint8_t(increment + 1);
}

// Callers still read the operand's positions after this.
void fail(operand* value, operand* result) {
  free_operand_pending_refs(value);
  make_error_operand(result);
}

}  // namespace

// The positions go in first, since the node's range is taken from the operand.
void set_operand_range(operand* value, const source_position& start, const source_position& end) {
  value->start_position = start;
  value->end_position = end;
  set_node_range_from_operand(expr_of_operand(value), value);
}

// Entered with the operand scanned and the operator as current token.
void scan_postfix_incr_decr(operand* value, operand* result) {
  uint16_t token = curr_token.code;
  uint8_t op = operation_code(token, eok_post_increment);
  source_position position = curr_token.start;
  source_position end = curr_token.end;
  if (refused_in_constant_context(position)) fail(value, result);
  else if (!postfix_operator_overloaded(token, position, value, result) &&
           !build_incr_decr(token, op, position, value, result))
    fail(value, result);
  // The operator is consumed on the error paths as well; otherwise the caller would meet the same
  // token again.
  get_token();
  set_operand_range(result, value->start_position, end);
}

void scan_prefix_incr_decr(operand* result) {
  uint16_t token = curr_token.code;
  uint8_t op = operation_code(token, eok_pre_increment);
  source_position position = curr_token.start;
  // Asked before the operand is scanned, so this error precedes the operand's own; the answer is
  // kept because the operand's tokens must be consumed either way.
  bool refused = refused_in_constant_context(position);
  get_token();
  operand value;
  // The precedence limit ends the operand early: in "++a + b" only "a" is taken.
  scan_expr_full(&value, nullptr, prefix_operand_precedence, inner_operand_option);
  if (refused) {
    fail(&value, result);
  } else if (!prefix_operator_overloaded(token, position, &value, result)) {
    // The lvalue is made with the operand's own type, not the rvalue type given to the node. An
    // overloaded operator's result does not pass here and stays as its call made it.
    if (!build_incr_decr(token, op, position, &value, result)) fail(&value, result);
    else if (cplusplus_mode()) make_prefix_result_lvalue(result, &value, value.type);
  }
  set_operand_range(result, position, value.end_position);
}
