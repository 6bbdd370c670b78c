/* The token-name table and the character classes, filled for the language mode. */
#include "compiler_core/parser/tqf/lexical/tokens.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"

#include <cctype>
#include <string_view>

// Holds the spelling of each token code and sorts bytes into classes for the scanners. The names
// come from the same tokens.def as the enum, so a code indexes its own spelling directly. The two
// character tables hold only zeros until fill_character_tables runs, so that call must come before
// a scan relies on them.
const char* const token_names[token_code_count] = {
#define TOKEN(code, enumerator, name) name,
#include "compiler_core/parser/tqf/lexical/tokens.def"
#undef TOKEN
};

uint8_t identifier_char_table[256];
uint8_t token_separator_class[256];
current_token_state curr_token;
bool token_seen_outside_directive;

bool is_keyword_token(int code) {
  if (code <= tok_unimplemented || code >= tok_last) return false;
  char first = token_names[code][0];
  return std::isalpha(static_cast<unsigned char>(first)) || first == '_';
}

uint16_t closing_token_of(uint16_t opener, const char* bad_opener_error) {
  switch (opener) {
    case tok_lbracket: return tok_rbracket;
    case tok_lparen: return tok_rparen;
    case tok_less: return tok_greater;
    case tok_lbrace: return tok_rbrace;
    default: diag_internal_error(bad_opener_error);
  }
}

void fill_character_tables(bool dollar_allowed, bool cplusplus) {
  for (int c = 0; c < 256; ++c) {
    // Only the C locale's letters and digits: a byte above 127 is never a letter by itself.
    bool letter_or_digit = c < 128 && std::isalnum(c);
    identifier_char_table[c] = letter_or_digit || c == '_' || (dollar_allowed && c == '$');
    // Derived from the entry just written: "$" gets 2 when dollar signs are allowed and 3
    // otherwise.
    token_separator_class[c] = identifier_char_table[c] ? 2 : 3;
  }
  // These overrides must follow the loop, which writes all 256 entries. ":" stays at 3 in C++,
  // where two of them in a row would read as "::".
  for (char c : std::string_view(" \t\v\f\n(),;?[]{}~")) token_separator_class[static_cast<uint8_t>(c)] = 1;
  token_separator_class[static_cast<uint8_t>('.')] = 2;
  token_separator_class[static_cast<uint8_t>(':')] = cplusplus ? 3 : 1;
}

void set_curr_token_code(uint16_t code) {
  curr_token.code = code;
  set_last_recorded_token_code(code);
}
