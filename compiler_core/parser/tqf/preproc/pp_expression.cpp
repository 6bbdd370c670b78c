/* The #if expression. The full constant-expression scanner belongs to the expression parser;
   until that exists, the reader here accepts integer literals, the defined operator (which
   the macro expander has already turned into 1L or 0L), "!", "&&", "||" and parentheses, and
   stops loudly on anything else rather than guessing a value. */
#include "compiler_core/parser/tqf/preproc/pp_expression.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/macro/pp_state.h"

namespace {

[[noreturn]] void expression_scanner_missing() { not_built_yet("scan_pp_constant_expression"); }

bool logical_or();

bool primary() {
  if (curr_token.code == tok_exclam) {
    get_token();
    return !primary();
  }
  if (curr_token.code == tok_lparen) {
    get_token();
    bool value = logical_or();
    if (curr_token.code != tok_rparen) expression_scanner_missing();
    get_token();
    return value;
  }
  if (curr_token.code != tok_int_constant || !curr_token.constant || curr_token.constant->kind != ck_integer)
    expression_scanner_missing();
  bool value = curr_token.constant->integer.value != 0;
  get_token();
  return value;
}

bool logical_and() {
  bool value = primary();
  while (curr_token.code == tok_amp_amp) {
    get_token();
    bool right = primary();
    value = value && right;
  }
  return value;
}

bool logical_or() {
  bool value = logical_and();
  while (curr_token.code == tok_bar_bar) {
    get_token();
    bool right = logical_and();
    value = value || right;
  }
  return value;
}

}  // namespace

bool evaluate_if_expression() {
  lexer_state_record saved = lexer_state;
  lexer_state.diagnostics_suppressed = false;
  lexer_state.macro_expansion_enabled = true;
  lexer_state.in_pp_if_expression = true;
  get_token();
  bool value = logical_or();
  if (curr_token.code != tok_newline && curr_token.code != tok_end_of_source) expression_scanner_missing();
  lexer_state.diagnostics_suppressed = saved.diagnostics_suppressed;
  lexer_state.macro_expansion_enabled = saved.macro_expansion_enabled;
  lexer_state.in_pp_if_expression = saved.in_pp_if_expression;
  return value;
}
