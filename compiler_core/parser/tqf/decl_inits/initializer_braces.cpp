/* The braces of initializer lists. */
#include "compiler_core/parser/tqf/decl_inits/initializer_parts.h"

#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

void init_initializer_scan_state(initializer_scan_state* scan_state, decl_parse_state* state, bool static_storage) {
  *scan_state = {};
  scan_state->state = state;
  scan_state->static_storage = static_storage;
}

// The answer is what close_initializer_brace takes as `braced`: the stop-token count raised here
// is lowered in that call, so an opened list must be closed through it.
bool open_initializer_brace() {
  if (curr_token.code != tok_lbrace) return false;
  get_token();
  ++curr_stop_tokens().counts[tok_rbrace];
  return true;
}

void skip_comma_before_closing_brace() {
  if (curr_token.code == tok_comma && peek_next_token_code() == tok_rbrace) get_token();
}

void close_initializer_brace(bool braced, source_position* end_position) {
  if (!braced) return;
  --curr_stop_tokens().counts[tok_rbrace];
  if (curr_token.code != tok_rbrace) {
    diag_at(ds_error, 67, &curr_token.start);
    // The count goes up again for the skip alone, so that recovery can halt at this list's "}". If
    // it halts at another token, that token stays unread for the caller and `end_position` keeps
    // its old value.
    ++curr_stop_tokens().counts[tok_rbrace];
    skip_to_current_stop_tokens();
    --curr_stop_tokens().counts[tok_rbrace];
    if (curr_token.code != tok_rbrace) return;
  }
  if (end_position) *end_position = curr_token.start;
  get_token();
}
