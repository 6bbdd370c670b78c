/* Stop-token sets and error recovery: each construct the parser has open raises the count of
   the tokens at which it can resume; after a syntax error tokens are skipped up to the first
   one whose count is nonzero, bracketed groups whole. */
#pragma once

#include "compiler_core/parser/tqf/lexical/tokens.h"

#include <cstdint>

/* One count per token code; a token stops a skip while its count is nonzero. */
struct stop_token_set {
  uint8_t counts[token_code_count];
};

struct stop_token_record {
  stop_token_record* next;
  stop_token_set set;
};

/* The top record's set: the parser raises and lowers its counts directly. */
stop_token_set& curr_stop_tokens();

void push_stop_token_stack();
bool stop_token_stack_empty();
/* Pops the top record; the stack must still hold one afterwards. */
void pop_stop_token_stack();
/* With `expect_empty` the stack must be empty afterwards, without it not. */
void pop_stop_token_stack(bool expect_empty);
/* The counts of codes 0 to 212 must all be zero (at the end of a translation unit). */
void check_all_stop_token_entries_are_reset(const stop_token_set& set);

/* Whether the current token has `code`; if not, the message is issued and the scan recovers
   at the current stop tokens (with `code` among them). The token is not consumed. */
bool expect_token_with_recovery(uint16_t code, int32_t message);
/* The same, consuming the token when it has (or after recovery reaches) `code`. */
bool expect_token_or_diag(uint16_t code, int32_t message);
/* Consumes the current token when it has `code`. */
bool consume_token_if(uint16_t code);

void skip_tokens_until_in_set(const stop_token_set& set, bool quiet);
void skip_to_current_stop_tokens();
void skip_to_current_stop_tokens_quietly();
void skip_to_current_stop_tokens_except_comma();
/* Skips to end of source, a newline, ")" or "}". */
void skip_to_closing_token();
/* From "[", "(", "<" or "{" to its closer at depth zero, or until the group runs too many
   lines, the source or the directive ends. */
void flush_until_matching_token();

/* Whether the identifier names a class template (or a specialization's injected name); the
   name lookup installs the answer. */
extern bool (*names_class_template)(const id_locator* locator);

void stop_tokens_init_for_compilation();
