/* Static assertions: a false integral constant draws 1574 with the message text. */
#include "compiler_core/parser/tqf/decls/static_assertions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/host_envir/host_envir.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <string>

namespace {

/* The message text of the last failed assertion; it lives until the next one. */
std::string& assertion_text() {
  static std::string text;
  return text;
}

bool printable(uint64_t character) { return character >= 32 && character < 127; }

}  // namespace

const char* static_assert_message_text() {
  // Reads the literal from the current token, so the caller must not have advanced past it.
  constant_entry* string = curr_token.constant;
  if (!string || string->kind != ck_string) assertion_failed("static_assert_message_text:", "not a string");
  uint64_t size = f_skip_typerefs(string_element_type(string->flags_a & cfa_char_kind_mask))->size;
  // A zero size would keep the loop below from moving forward, so it counts as one byte.
  if (size == 0) size = 1;
  std::string& text = assertion_text();
  text.clear();
  // Whole characters are read: with 2-byte elements and a length of 6 the offsets are 0, 2 and 4,
  // and a leftover odd byte would be ignored.
  for (uint64_t offset = 0; offset + size <= string->string.length; offset += size) {
    uint64_t character = bytes_to_target_int(string->string.bytes + offset, size);
    if (character == 0) break;
    text.push_back(printable(character) ? char(character) : '?');
  }
  return text.c_str();
}

void static_assert_declaration(bool in_declaration) {
  reject_pending_pragmas();
  // Saved before the keyword is passed, so that a failed assertion is reported at `static_assert`
  // itself.
  source_position position = curr_token.start;
  if (curr_token.code != tok_kw_static_assert) assertion_failed("static_assert_declaration:", "not static_assert");
  get_token();
  stop_token_set& stops = curr_stop_tokens();
  // Error recovery inside the condition may stop at any of these three tokens. Each count is
  // lowered once its token's turn has come, and every increment needs its decrement, or later
  // parsing would inherit the stop.
  ++stops.counts[tok_semicolon];
  ++stops.counts[tok_rparen];
  ++stops.counts[tok_comma];
  expect_token_or_diag(tok_lparen, 125);
  constant_entry condition;
  scan_integral_constant_expression_isolated(&condition);
  --stops.counts[tok_comma];
  expect_token_or_diag(tok_comma, 253);
  if (curr_token.code == tok_string_literal) {
    constant_entry* string = curr_token.constant;
    // A condition that is not an integer constant is not tested for falsehood. One that depends on
    // a template parameter is passed over silently; another kind with no error counted yet is an
    // internal fault.
    bool valid = condition.kind == ck_integer && string && string->kind == ck_string;
    if (!valid && front_end_error_count == 0 && condition.kind != ck_template_param)
      assertion_failed("static_assert_declaration:", "invalid constant or string");
    // The message text must be fetched before get_token moves off the string literal.
    if (valid && is_false_constant(&condition))
      diag_with_string_at(ds_error, 1574, &position, static_assert_message_text());
    get_token();
  } else {
    expect_token_with_recovery(tok_string_literal, 1038);
  }
  expect_token_or_diag(tok_rparen, 18);
  --stops.counts[tok_rparen];
  if (!in_declaration) expect_token_or_diag(tok_semicolon, 65);
  --stops.counts[tok_semicolon];
}
