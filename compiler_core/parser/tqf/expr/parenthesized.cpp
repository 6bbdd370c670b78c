/* A parenthesized expression: the inner expression scanned as a whole, with the bracket
   depth raised so that a ">" inside closes no template argument list. A "(" that may start a
   cast or a compound literal needs the type-name scanner, which is not built yet. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

namespace {

/* The options the inner expression inherits. */
constexpr uint32_t inherited_options = sef_float_cast_operand | 0x0004 | sef_to_unsigned_char | sef_to_unsigned_short;
constexpr uint32_t inner_operand_option = 0x0020;

}  // namespace

void scan_parenthesized_expression(operand* result, operand* bound_function_selector, uint32_t options,
                                   bool paren_consumed) {
  source_position start = curr_token.start;
  if (!paren_consumed) get_token();
  bool in_directive = expr_stack && expr_stack->kind == ectx_preprocessor;
  if (!in_directive && (curr_token.code == tok_identifier || is_keyword_token(curr_token.code)))
    not_built_yet("scan_parenthesized_expression: casts and names in parentheses");
  uint32_t inner_options = (options & inherited_options) | sef_bound_function_ok | inner_operand_option;
  if (lexical_settings.cfront_2_1) inner_options |= options & sef_address_operand;
  ++expr_stack->paren_depth;
  ++curr_stop_tokens().counts[tok_rparen];
  scan_expr_full(result, bound_function_selector, 0, inner_options);
  --curr_stop_tokens().counts[tok_rparen];
  --expr_stack->paren_depth;
  source_position end = curr_token.end;
  if (expect_token_or_diag(tok_rparen, ec_exp_rparen) && result->kind != opk_error) {
    result->start_position = start;
    result->end_position = end;
  }
  result->source_flags |= src_parenthesized;
  result->state_flags &= uint8_t(~sf_plain_name);
}
