/* Token codes, their printable names, the character classes the scanners share, and the
   current-token state through which the lexer hands the parser one token at a time. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

enum token_code : uint16_t {
#define TOKEN(code, enumerator, name) tok_##enumerator = code,
#include "compiler_core/parser/tqf/lexical/tokens.def"
#undef TOKEN
};

/* One entry per code and the end marker: the size of a stop-token set. */
inline constexpr int token_code_count = tok_last + 1;

extern const char* const token_names[token_code_count];

/* Codes above 16 whose names begin with an identifier character: the keywords. */
bool is_keyword_token(int code);
/* An identifier or a keyword: what a directive reads as a name. */
inline bool is_name_token(int code) { return code == 1 || is_keyword_token(code); }

/* The token that closes a bracket, parenthesis, angle bracket or brace; any other opener is
   the caller's internal error. */
uint16_t closing_token_of(uint16_t opener, const char* bad_opener_error);

/* Nonzero for the bytes that may continue an identifier: letters and digits of the C locale,
   "_", and "$" when dollar signs are allowed. */
extern uint8_t identifier_char_table[256];
inline bool is_identifier_char(char c) { return identifier_char_table[static_cast<uint8_t>(c)] != 0; }

/* Whether two adjacent tokens of preprocessed output need a blank between them: 1 never
   merges, 2 identifier characters and ".", 3 the other punctuation. */
extern uint8_t token_separator_class[256];

/* Fills both tables for the language mode. */
void fill_character_tables(bool dollar_allowed, bool cplusplus);

/* The token the lexer handed over last. */
struct current_token_state {
  uint16_t code;
  source_position start;
  /* Where messages about the token go; error recovery moves it. */
  source_position diagnostic;
  source_position end;
  /* The token's characters in the line buffer, or null for a replayed token. */
  const char* text_start;
  const char* text_end;
  uint32_t text_length;
  /* Advanced by 2 per token read from the source; the odd number above a ">>" stands for its
     second half once template arguments split it. */
  uint32_t tsn;
  uint32_t origin_tsn;
  struct cached_token* replay_source;
  id_locator locator;
  constant_entry* constant;
  const char* asm_text;
  /* The token followed a no-expand marker (kind 5 or 8; kind 8 sets both). */
  bool after_no_expand_marker;
  bool after_second_marker;
  /* An int constant 0 that an identifier of a #if expression (no macro) was turned into; the
     identifier's spelling is still the token's text. */
  bool zero_from_undefined_identifier;
  /* A literal or header name whose closing quote the line ended before (the lexer reported it
     where reports are on); a directive takes no file name from it. */
  bool unclosed_literal;
};

extern current_token_state curr_token;

/* Set whenever a token is produced outside a directive; the include-guard detection clears it
   to learn whether anything but the guard was seen. */
extern bool token_seen_outside_directive;

/* Reclassifies the current token in place (and the last recorded one with it). */
void set_curr_token_code(uint16_t code);
