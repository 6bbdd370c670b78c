/* What starts with "(" in primary position: a GNU statement expression when "{" follows, a
   cast or a compound literal when a type name follows, otherwise a parenthesized expression,
   whose inner expression is scanned as a whole with the bracket depth raised so that a ">"
   inside closes no template argument list. */
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/declaration_disambiguation.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/braced_primaries.h"
#include "compiler_core/parser/tqf/expr/cast_checks.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The options the inner expression inherits. */
constexpr uint32_t inherited_options = sef_float_cast_operand | 0x0004 | sef_to_unsigned_char | sef_to_unsigned_short;
constexpr uint32_t inner_operand_option = 0x0020;
/* A cast's operand binds tighter than any binary operator. */
constexpr int32_t cast_operand_precedence = 16;

bool gnu_mode_on() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

void raise_paren_counts() {
  ++expr_stack->paren_depth;
  ++curr_stop_tokens().counts[tok_rparen];
}

void lower_paren_counts() {
  --curr_stop_tokens().counts[tok_rparen];
  --expr_stack->paren_depth;
}

/* "(" type-name ")" then the operand, converted to the type; or a compound literal. */
void scan_cast_notation(const source_position& start, uint32_t options, operand* result) {
  source_position type_position = curr_token.start;
  type_entry* type = scan_type_name();
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  lower_paren_counts();
  // C++ has compound literals only as a GNU extension: elsewhere the braces are no operand.
  bool literals = front_end_settings.compound_literals && (!cplusplus_mode() || type_language.gnu_cplusplus_mode);
  if (literals && curr_token.code == tok_lbrace) {
    /* A GNU constant literal is a value; the operand of "&" needs an object to point to. */
    uint32_t literal_flags = (options & sef_address_operand) ? uint32_t(clf_constant_as_variable) : 0u;
    scan_compound_literal(start, &type, result, literal_flags);
    return;
  }
  bool type_had_errors = check_cast_target_type(&type_position, &type, true, false);
  curr_token.diagnostic = curr_token.start;
  bool failed = false;
  scan_cast_operand_with_checks(cast_operand_precedence, type, result, &failed);
  apply_explicit_cast(result, type, type_had_errors || failed, &type_position, start, result->end_position);
}

}  // namespace

void scan_parenthesized_expression(operand* result, operand* bound_function_selector, uint32_t options,
                                   bool paren_consumed) {
  source_position start = curr_token.start;
  if (!paren_consumed) get_token();
  if (gnu_mode_on() && curr_token.code == tok_lbrace) {
    scan_statement_expression(result, start);
    return;
  }
  raise_paren_counts();
  bool in_directive = expr_stack->kind == ectx_preprocessor;
  // In C++ a type followed by "(" may still begin an expression: `(T(x))` converts x, and
  // `(T())` followed by no operand is a value of T.
  if ((!in_directive || expr_scan_settings.pp_extensions) &&
      (cplusplus_mode() ? begins_declaration(bdo_type_id | bdo_single | bdo_cast_check) : starts_declaration(0))) {
    scan_cast_notation(start, options, result);
    return;
  }
  uint32_t inner_options = (options & inherited_options) | sef_bound_function_ok | inner_operand_option;
  /* "&((T){...})": the literal inside the parentheses is still the operand of "&". */
  inner_options |= options & sef_address_operand;
  scan_expr_full(result, bound_function_selector, 0, inner_options);
  lower_paren_counts();
  source_position end = curr_token.end;
  if (expect_token_or_diag(tok_rparen, ec_exp_rparen) && result->kind != opk_error) {
    result->start_position = start;
    result->end_position = end;
    last_expr_end_position = end;
  }
  curr_token.diagnostic = start;
  result->source_flags |= src_parenthesized;
  result->state_flags &= uint8_t(~sf_plain_name);
}
