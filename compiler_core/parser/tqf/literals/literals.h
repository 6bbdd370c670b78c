/* Conversion of literal tokens to constants: integer literals with their type ladder at the
   target's widths, floating literals through the target's float hooks, character constants
   and the escape sequences they share with string literals, string literals as byte images
   in the target's character sizes and byte order, and the joining of adjacent strings. The
   lexer delimits a literal and hands its text over in `curr_literal`; the routines fill the
   token's constant. Errors make it an error constant and come back with the position of the
   offending character for the lexer to issue; warnings are issued here. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>
#include <vector>

/* The literal the lexer has delimited: its text from the prefix or first digit to one past
   the last character, the position of its first character, and the token's constant. */
struct literal_token {
  const char* text;
  const char* end;
  source_position position;
  constant_entry* constant;
  /* The literal is read inside a preprocessor #if expression. */
  bool in_pp_if_expression;
  /* Its text comes from a macro that is exempt from the MISRA C suffix check. */
  bool from_exempt_macro;
};

extern literal_token curr_literal;

/* The front-end settings that literals read; the adapter fills them from the target and the
   language mode before the first token. */
struct literal_settings_record {
  /* The target has long long. */
  bool long_long_enabled;
  /* A multicharacter constant takes its first character as the least significant. */
  bool reversed_multichar_order;
  /* A \x escape without digits is a warning, not an error. */
  bool bad_hex_escape_is_warning;
  /* \u and \U name universal characters. */
  bool universal_character_names;
  /* Wide characters of string literals are stored least significant byte first. */
  bool wide_chars_least_significant_first;
};

extern literal_settings_record literal_settings;
void reset_literal_settings();

/* Character kinds of character and string literals (the prefix). */
enum char_literal_kind : uint8_t {
  clk_plain = 0,
  clk_wide = 1,   /* L */
  clk_char16 = 2, /* u */
  clk_char32 = 3, /* U */
};

/* The routines below report an error as a message number (0: none) and its position. */
struct literal_error {
  int32_t message = 0;
  source_position position = null_source_position;
};

void scan_integer_literal(int base, literal_error* error);
void scan_float_literal(bool hexadecimal, literal_error* error);
void scan_char_constant(int32_t char_count, literal_error* error);
void conv_string_literal(int64_t char_count, literal_error* error);

/* A token of a cached run of adjacent string literals. */
struct cached_literal_token {
  cached_literal_token* next;
  bool skipped;
  bool is_string_literal;
  constant_entry* constant;
};
void concat_string_literals(cached_literal_token* tokens, uint8_t result_kind);

/* The next character of a character or string literal at `*cursor`, escapes decoded, masked
   with `value_mask`; `*pending_bytes` counts the bytes still to come of a multibyte
   character. */
uint32_t scan_char_or_escape(const char** cursor, int32_t* pending_bytes, bool multibyte_allowed, uint32_t value_mask,
                             literal_error* error);
/* The same for wide, u and U literals: a multibyte character of the source is one value. */
uint32_t scan_wide_char(const char** cursor, uint32_t value_mask, literal_error* error);

/* The minimum ranges every implementation gives the integer kinds (upper bounds). */
bool fits_minimum_portable_range(uint8_t int_kind, uint64_t value);

void store_string_element(uint32_t size, uint64_t value, std::vector<char>* output);
void widen_string_elements(uint8_t kind, const char* source_bytes, uint64_t count, std::vector<char>* output);

/* The character size in bytes of a character kind, from the target description. */
uint32_t char_kind_size(uint8_t kind);
/* The position of a character of the current literal. */
source_position literal_position_at(const char* character);
