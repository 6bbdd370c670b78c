/* The #if expression: the rest of the directive line, macros expanded and identifiers that
   name no macro read as 0, scanned by the expression scanner's preprocessing entry. */
#include "compiler_core/parser/tqf/preproc/pp_expression.h"

#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/macro/pp_state.h"
#include "compiler_core/parser/tqf/preproc/directives.h"

bool evaluate_if_expression() {
  lexer_state_record saved = lexer_state;
  lexer_state.diagnostics_suppressed = false;
  lexer_state.macro_expansion_enabled = true;
  lexer_state.in_pp_if_expression = true;
  /* The expression is independent of any construct the parser has open: error recovery
     stops at the end of the line. */
  bool no_stop_tokens = stop_token_stack_empty();
  push_stop_token_stack();
  get_token();
  constant_entry value = {};
  scan_preprocessing_expression(&value);
  pop_stop_token_stack(no_stop_tokens);
  bool nonzero = false;
  if (value.kind == ck_integer) nonzero = value.integer.value != 0;
  else directive_error_reported = true;
  if (curr_token.code != tok_newline && curr_token.code != tok_end_of_source) check_end_of_directive();
  lexer_state.diagnostics_suppressed = saved.diagnostics_suppressed;
  lexer_state.macro_expansion_enabled = saved.macro_expansion_enabled;
  lexer_state.in_pp_if_expression = saved.in_pp_if_expression;
  return nonzero;
}
