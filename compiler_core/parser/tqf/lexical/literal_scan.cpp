/* Numbers, character and string literals, header names and universal character names as the
   scanner meets them: their extent, their form, the MISRA C checks on literals, and the hand
   over to the literal conversion. */
#include "compiler_core/parser/tqf/lexical/literal_scan.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/scan_positions.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/string_char_positions.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lexical/ucn_identifier_ranges.h"
#include "compiler_core/parser/tqf/literals/literals.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

// These numbers go to diag_at_line_loc_if_enabled beside the message. The wide rule serves two
// messages, one for prefixed literals and one for multibyte characters.
constexpr int32_t misra_nonstandard_rule = 1;
constexpr int32_t misra_wide_rule = 4;
constexpr int32_t misra_octal_constant_rule = 14;
constexpr int32_t misra_header_name_rule = 72;
constexpr int32_t misra_octal_escape_rule = 110;
constexpr int32_t misra_hex_escape_rule = 111;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool is_octal_digit(char c) { return c >= '0' && c <= '7'; }

// Text in a skipped conditional group or read as bare preprocessing tokens gets no MISRA
// diagnostics.
bool misra_checks_apply() { return !lexer_state.skipping_false_group && !scanning_pp_tokens(); }

/* The basic source character set: what a literal may hold without MISRA's objection. */
bool is_basic_character(char c) {
  // The cast matters: isalnum is undefined for a negative char, which bytes from 0x80 up are where
  // char is signed.
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  // strchr also finds the terminating NUL of its string, so '\0' has to be ruled out first. The
  // characters $, @ and ` are not in the set.
  return c != '\0' && std::strchr(" \t\v\f!\"#%&'()*+,-./:;<=>?[\\]^_{|}~", c) != nullptr;
}

/* C99 made hexadecimal floating constants standard; the GNU modes accept them as an extension. */
/* A universal character in an identifier must be one the standard's table lists, and no digit
   of it may begin the identifier. */
void check_identifier_character(uint32_t value, bool first_character, diag_severity severity, const char* place) {
  // The table test comes first, so a character that is not allowed at all gets one diagnostic, not
  // a second one about its place at the start.
  if (!ucn_allowed_in_identifier(value)) diag_at_line_loc(severity, ec_invalid_identifier_UCN, place);
  else if (first_character && ucn_is_identifier_digit(value))
    diag_at_line_loc(severity, ec_invalid_identifier_start_UCN, place);
}

// number_extent and absorb_pp_number both ask this, so they agree on whether "p" may introduce an
// exponent.
bool hex_floats_enabled() { return lexical_settings.hex_floats || c99_mode || gnu_mode(); }

// A conversion leaves its failure in the record; a zero message means there is nothing to report.
void report_conversion_error(const literal_error& error) {
  if (error.message && !lexer_state.diagnostics_suppressed) diag_at(ds_error, error.message, &error.position);
}

/* Points the literal conversion at [start, end). */
void hand_over(const char* start, const char* end) {
  // Clearing the whole record first keeps fields of the previous literal from leaking into this
  // one. The text is passed as pointers into the line buffer, so the conversion has to run before
  // that buffer moves.
  curr_literal = {};
  curr_literal.text = start;
  curr_literal.end = end;
  curr_literal.position = curr_token.start;
  curr_literal.constant = current_constant_record();
  curr_literal.in_pp_if_expression = lexer_state.in_pp_if_expression;
  // The token and the conversion share one constant record, so whatever the conversion builds is
  // at once the token's constant.
  curr_token.constant = curr_literal.constant;
}

// Used on the paths that give up before hand_over, which would otherwise have set the token's
// constant. The callers can then return the ordinary token code, and the token still has a
// constant.
void error_constant() {
  curr_token.constant = current_constant_record();
  make_error_constant(curr_token.constant);
}

/* Integer suffixes: at most one "u" and two "l" in any order. */
const char* integer_suffix(const char* p, int* longs) {
  bool unsigned_seen = false;
  *longs = 0;
  // The loop stops at the first character that does not fit. "ull" yields two longs, while in
  // "ulll" the third "l" is left behind the returned end.
  for (;;) {
    if ((*p == 'u' || *p == 'U') && !unsigned_seen) {
      unsigned_seen = true;
      ++p;
    } else if ((*p == 'l' || *p == 'L') && *longs < 2) {
      ++*longs;
      ++p;
    } else {
      return p;
    }
  }
}

/* "0.nan" or "0.infinity", any case, with an optional suffix and no identifier character
   after it: the end, or null. */
const char* special_float(const char* p) {
  // scan_number tries this before number_extent, which would end the number behind "0." and leave
  // "nan" to be read as an identifier.
  if (p[0] != '0' || p[1] != '.') return nullptr;
  const char* words[] = {"nan", "infinity"};
  for (const char* word : words) {
    size_t length = std::strlen(word);
    if (strncasecmp(p + 2, word, length) != 0) continue;
    const char* end = p + 2 + length;
    if (*end == 'f' || *end == 'F' || *end == 'l' || *end == 'L') ++end;
    // "0.nanny" is therefore no special value; it falls back to the ordinary reading of "0.".
    if (is_identifier_char(*end)) return nullptr;
    return end;
  }
  return nullptr;
}

/* Digits of an exponent after "e" or "p"; reports 166 when none follow. */
const char* exponent(const char* p, bool* bad) {
  // `p` is already behind the exponent letter. A missing digit only sets the flag, and the caller
  // still gets a usable end.
  if (*p == '+' || *p == '-') ++p;
  if (!is_digit(*p)) *bad = true;
  while (is_digit(*p)) ++p;
  return p;
}

// The extent of a number and what is wrong with it, with no diagnostics given yet. `end` is set
// for malformed numbers too, so scan_number can move the scan pointer past them before it reports.
struct number_shape {
  const char* end;
  bool is_float;
  bool hexadecimal;
  bool octal;
  bool bad_float;
  bool bad_hex;
  int longs;
};

// Finds the form by reading ahead only. "0x1.8p3" gives a hexadecimal float, "0x1.8" a bad float
// for want of an exponent, "0x" a bad hexadecimal, "017" an octal with base 8, and "1e" a bad
// float.
number_shape number_extent(const char* start) {
  number_shape shape = {};
  const char* p = start;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    shape.hexadecimal = true;
    p += 2;
    const char* digits = p;
    while (is_hex_digit(*p)) ++p;
    bool before = p > digits;
    bool after = false;
    // Without hexadecimal floats the number "0x1p3" ends behind "0x1", and "p3" is left over.
    if (hex_floats_enabled() && (*p == '.' || *p == 'p' || *p == 'P')) {
      if (*p == '.') {
        ++p;
        const char* fraction = p;
        while (is_hex_digit(*p)) ++p;
        after = p > fraction;
        shape.is_float = true;
      }
      if (*p == 'p' || *p == 'P') {
        shape.is_float = true;
        p = exponent(p + 1, &shape.bad_float);
      } else if (shape.is_float) {
        shape.bad_float = true;
      }
      // A point or exponent needs a digit on at least one side of the point: "0x.8p1" passes,
      // "0x.p1" does not.
      if (!before && !after) shape.bad_float = true;
      // An "f" is a suffix only behind the exponent. In "0x1.8f" it has already been taken as a
      // digit of the fraction.
      if (*p == 'f' || *p == 'F' || *p == 'l' || *p == 'L') ++p;
    } else if (!before) {
      shape.bad_hex = true;
    }
    if (!shape.is_float) p = integer_suffix(p, &shape.longs);
    shape.end = p;
    return shape;
  }
  while (is_digit(*p)) ++p;
  if (*p == '.') {
    shape.is_float = true;
    ++p;
    while (is_digit(*p)) ++p;
  }
  if (*p == 'e' || *p == 'E') {
    shape.is_float = true;
    p = exponent(p + 1, &shape.bad_float);
  }
  if (shape.is_float) {
    if (*p == 'f' || *p == 'F' || *p == 'l' || *p == 'L') ++p;
  } else {
    // A lone "0" counts as decimal. The test waits until the number is known to be no float,
    // because "01.5" is a decimal one.
    shape.octal = start[0] == '0' && p - start > 1;
    p = integer_suffix(p, &shape.longs);
  }
  shape.end = p;
  return shape;
}


/* The MISRA checks of a literal body and its count of characters. */
struct body_scan {
  const char* end;   /* at the closing character, or where the literal broke off */
  // Characters as the conversion needs them: an escape sequence counts once, but in a plain
  // literal a multibyte character counts once for each of its bytes.
  int64_t count;
  bool unterminated;
};

/* GNU versions before 3.3 let a string literal go on over the end of its line. */
bool strings_continue_over_lines() {
  // Within a directive the end of the line also ends the directive, so strings never go on there.
  return gnu_mode() && type_language.gnu_version < 30300 && !lexer_state.in_directive;
}

/* Scans the body from `p`; `positions`, when given, receives the runs of character positions.
   A string going on over a line end reads the next line into the buffer, which may move:
   `*start` is kept pointing at the same text. */
body_scan scan_literal_body(const char* p, bool header_name, uint8_t kind, char close, const char** start,
                            string_position_builder* positions) {
  body_scan scan = {p, 0, false};
  /* Header names occur only in directives. The other literals of a directive line are not checked:
     a macro's replacement is, where the macro is used. */
  bool checks = misra_checks_apply() && (header_name || !lexer_state.in_directive);
  // These two flags limit their diagnostics to one per literal; the header name and escape checks
  // report each occurrence.
  bool nonstandard_reported = false;
  bool multibyte_reported = false;
  // Only the angle form can contain a double quote, since in the quoted form that character closes
  // the name.
  bool angle_header = header_name && close == '>';
  while (*p != close) {
    char c = *p;
    // A zero byte in the line buffer starts a two-byte lexer escape, and the second byte tells
    // which. A NUL from the source itself is warned about and stepped over uncounted; other
    // escapes break the literal off, except a line end over which a string may continue.
    if (c == '\0') {
      if (static_cast<uint8_t>(p[1]) == le_source_nul) {
        diag_at_line_loc(ds_warning, header_name ? ec_null_char_in_header_name : ec_null_char_in_string, p);
        p += 2;
        continue;
      }
      if (close == '"' && !header_name && static_cast<uint8_t>(p[1]) == le_end_of_line && strings_continue_over_lines()) {
        // Reading the next line may move the buffer, so both places are kept as offsets and turned
        // back into pointers afterwards, whether or not the read succeeded. On success the loop
        // looks again at the same offset, where the continuation now stands.
        size_t offset = size_t(p - line_buffer);
        size_t start_offset = size_t(*start - line_buffer);
        bool continued = continue_string_on_next_line();
        p = line_buffer + offset;
        *start = line_buffer + start_offset;
        if (continued) continue;
      }
      // The end stays on the escape, so the callers leave the scan pointer there and the scanner
      // still meets it.
      scan.unterminated = true;
      break;
    }
    // Noted before the count moves on, so the index paired with this place is that of the
    // character about to be read.
    if (positions) positions->note(scan.count, p);
    if (header_name && checks && (c == '\'' || c == '\\' || (c == '/' && p[1] == '*') || (angle_header && c == '"')))
      diag_at_line_loc_if_enabled(ds_discretionary_error, ec_misra_header_names, misra_header_name_rule, p);
    if (checks && !is_basic_character(c) && !nonstandard_reported) {
      nonstandard_reported = true;
      diag_at_line_loc_if_enabled(ds_discretionary_error, ec_misra_no_nonstandard_characters, misra_nonstandard_rule,
                                  p);
    }
    if (static_cast<uint8_t>(c) >= 0x80 && lexical_settings.multibyte_chars) {
      if (checks && !multibyte_reported) {
        multibyte_reported = true;
        diag_at_line_loc_if_enabled(ds_discretionary_error, ec_misra_no_multibyte_chars, misra_wide_rule, p);
      }
      // Continuation bytes are those from 0x80 to 0xBF, so the zero byte of a lexer escape stops
      // the loop. The two bytes C3 A9 add 2 to the count of a plain literal and 1 to that of a
      // wide one.
      int length = 1;
      while ((static_cast<uint8_t>(p[length]) & 0xC0) == 0x80) ++length;
      scan.count += kind == clk_plain ? length : 1;
      p += length;
      continue;
    }
    // A backslash in a header name is an ordinary character, so "dir\new.h" has no escape sequence
    // in it.
    if (c != '\\' || header_name) {
      ++scan.count;
      ++p;
      continue;
    }
    // An escape sequence: one character of the literal.
    char e = p[1];
    // The backslash is followed by a lexer escape rather than a character. Stepping over just the
    // backslash leaves the end on that escape.
    if (e == '\0') {
      scan.unterminated = true;
      ++p;
      break;
    }
    const char* escape = p;
    if ((e == 'u' || e == 'U') && universal_character_names_enabled()) {
      scan_universal_character(&p, false, false, !lexer_state.skipping_false_group);
      scan.count += e == 'U' && kind == clk_char16 ? 2 : 1;
      continue;
    }
    if (is_octal_digit(e)) {
      p += 2;
      // An octal escape takes three digits at most: "\1234" is the character \123 followed by "4",
      // a count of 2.
      for (int i = 1; i < 3 && is_octal_digit(*p); ++i) ++p;
      // Plain "\0" is let through. "\00" is one digit longer and gets the diagnostic.
      if (checks && !(e == '0' && p == escape + 2))
        diag_at_line_loc_if_enabled(ds_discretionary_error, ec_misra_no_octal_escape_sequences, misra_octal_escape_rule,
                                    escape);
    } else if (e == 'x') {
      // A hexadecimal escape has no limit on its digits, so "\x41bc" counts as one character.
      p += 2;
      while (is_hex_digit(*p)) ++p;
      if (checks)
        diag_at_line_loc_if_enabled(ds_discretionary_error, ec_misra_no_hex_escape_sequences, misra_hex_escape_rule,
                                    escape);
    } else {
      // Taking both bytes together keeps an escaped quote from being seen as the closing one.
      p += 2;
    }
    ++scan.count;
  }
  scan.end = p;
  return scan;
}

// Reads the first character of the literal; the callers ask only when there is a prefix, so the
// default covers other letters.
uint8_t prefix_kind(char c) {
  switch (c) {
    case 'L': return clk_wide;
    case 'u': return clk_char16;
    case 'U': return clk_char32;
    default: return clk_plain;
  }
}

void check_wide_literal(const char* start, int prefix_length) {
  if (prefix_length && misra_checks_apply())
    diag_at_line_loc_if_enabled(ds_discretionary_error, ec_misra_no_wide_string_literals, misra_wide_rule, start);
}

}  // namespace

/* Strict mode and preprocessed output read a whole preprocessing number. */
const char* absorb_pp_number(const char* p) {
  // Looks at the character before `p`, so at least one character of the number must already have
  // been read. Behind "0x1e" this takes "+2" as well, because a sign after "e" belongs to a
  // preprocessing number even when "e" was a hexadecimal digit.
  for (;;) {
    char previous = p[-1];
    bool exponent_sign = (*p == '+' || *p == '-') &&
                         (previous == 'e' || previous == 'E' ||
                          (hex_floats_enabled() && (previous == 'p' || previous == 'P')));
    if (is_identifier_char(*p) || *p == '.' || exponent_sign) {
      ++p;
      continue;
    }
    return p;
  }
}

// Finds the extent, moves the scan pointer, and only then diagnoses or converts, so the scanner
// goes on behind the number on every path. Malformed numbers still yield a constant token,
// carrying an error constant.
uint16_t scan_number(const char* start) {
  // Directives read numbers as numbers even while writing preprocessed output (#if, #line).
  bool pp_output = scanning_pp_tokens() && !lexer_state.in_directive;
  const char* end = special_float(start);
  if (end) {
    scan_pointer = const_cast<char*>(end);
    if (pp_output) return tok_pp_number;
    hand_over(start, end);
    literal_error error;
    scan_float_literal(false, &error);
    report_conversion_error(error);
    return tok_float_constant;
  }
  number_shape shape = number_extent(start);
  end = shape.end;
  // The old C dialect does not absorb further characters; its numbers end where their own form
  // ends.
  if ((strict_mode || pp_output) && language_dialect != ld_old_c) {
    const char* whole = absorb_pp_number(end);
    if (pp_output) {
      scan_pointer = const_cast<char*>(whole);
      return tok_pp_number;
    }
    // In strict mode "0x1e+2" is an error placed at the "+". The extra characters are skipped with
    // the number, so they do not come back as tokens of their own.
    if (whole != end) diag_at_line_loc(ds_error, ec_extra_chars_on_number, end);
    end = whole;
  }
  scan_pointer = const_cast<char*>(end);
  if (pp_output) return tok_pp_number;
  // The old C dialect gets by with a warning, but the token carries an error constant just the
  // same.
  diag_severity old_c_warning = language_dialect == ld_old_c ? ds_warning : ds_error;
  if (shape.bad_hex) {
    diag_at_line_loc(old_c_warning, ec_bad_hex_digit, start);
    error_constant();
    return tok_int_constant;
  }
  if (shape.bad_float) {
    diag_at_line_loc(old_c_warning, ec_bad_float_constant, start);
    error_constant();
    return tok_float_constant;
  }
  // Uses shape.end, not `end`, so that absorbed extra characters do not reach the conversion.
  hand_over(start, shape.end);
  literal_error error;
  if (shape.is_float) {
    if (shape.hexadecimal && !c99_mode && strict_mode) diag_at_line_loc(strict_severity_or(ds_warning), ec_hex_fp_constant, start);
    scan_float_literal(shape.hexadecimal, &error);
    report_conversion_error(error);
    return tok_float_constant;
  }
  // Two "l" ask for long long. A size of 0 means the target has no such type; after either
  // diagnostic the constant is converted all the same.
  if (shape.longs == 2) {
    if (!target_types.long_long_type.size) {
      diag_at_line_loc(ds_error, ec_zrn_no_long_long, start);
    } else if (strict_mode && !c99_mode) {
      diag_at_line_loc(strict_severity_or(ds_warning), ec_nonstd_long_long, start);
    }
  }
  scan_integer_literal(shape.hexadecimal ? 16 : shape.octal ? 8 : 10, &error);
  report_conversion_error(error);
  // Has to follow the conversion, as it looks at the result: "00" has the value zero and is let
  // through, and a constant that did not come out as an integer is left alone.
  if (shape.octal && misra_checks_apply() && curr_token.constant->kind == ck_integer &&
      curr_token.constant->integer.value != 0)
    diag_at_line_loc_if_enabled(ds_discretionary_error, ec_misra_no_octal_constants, misra_octal_constant_rule, start);
  return tok_int_constant;
}

uint16_t scan_char_literal(const char* start, int prefix_length) {
  uint8_t kind = prefix_length ? prefix_kind(start[0]) : uint8_t(clk_plain);
  check_wide_literal(start, prefix_length);
  // Starts behind the prefix and the opening quote.
  body_scan body = scan_literal_body(start + prefix_length + 1, false, kind, '\'', &start, nullptr);
  if (body.unterminated) {
    scan_pointer = const_cast<char*>(body.end);
    curr_token.unclosed_literal = true;
    if (!scanning_pp_tokens() && !lexer_state.diagnostics_suppressed) diag_at(ds_error, ec_unclosed_string, &curr_token.start);
    error_constant();
    return tok_char_constant;
  }
  scan_pointer = const_cast<char*>(body.end + 1);
  // Inside a directive the scan goes on to convert even in token mode, so a character constant
  // there has its value.
  if (scanning_pp_tokens() && !lexer_state.in_directive) return tok_char_constant;
  // Only '' gets here with no characters, or a literal holding nothing but source NULs, which are
  // not counted.
  if (body.count == 0) {
    diag_at(ds_error, ec_zero_length_string, &curr_token.start);
    error_constant();
    return tok_char_constant;
  }
  // The text handed over includes the prefix and both quotes.
  hand_over(start, body.end + 1);
  literal_error error;
  scan_char_constant(int32_t(body.count), &error);
  report_conversion_error(error);
  return tok_char_constant;
}

// Works like scan_char_literal, with two differences: an empty string is valid, and in token mode
// no constant is built, not even within a directive.
uint16_t scan_string_literal(const char* start, int prefix_length) {
  uint8_t kind = prefix_length ? prefix_kind(start[0]) : uint8_t(clk_plain);
  check_wide_literal(start, prefix_length);
  string_position_builder positions;
  // Positions are attached to the constant, so they are collected only when one will be built.
  bool keep_positions = !scanning_pp_tokens();
  body_scan body =
      scan_literal_body(start + prefix_length + 1, false, kind, '"', &start, keep_positions ? &positions : nullptr);
  if (body.unterminated) {
    scan_pointer = const_cast<char*>(body.end);
    curr_token.unclosed_literal = true;
    if (!scanning_pp_tokens() && !lexer_state.diagnostics_suppressed) diag_at(ds_error, ec_unclosed_string, &curr_token.start);
    error_constant();
    return tok_string_literal;
  }
  scan_pointer = const_cast<char*>(body.end + 1);
  if (scanning_pp_tokens()) return tok_string_literal;
  hand_over(start, body.end + 1);
  literal_error error;
  conv_string_literal(-1, &error);
  report_conversion_error(error);
  // Comes after the conversion because the positions belong to the finished constant. The count
  // closes the last run.
  attach_string_char_positions(curr_token.constant, positions.entries(), body.count);
  return tok_string_literal;
}

// The token gets its extent and code but no constant, even when the name is unclosed.
uint16_t scan_header_name(const char* start) {
  char close = start[0] == '<' ? '>' : '"';
  body_scan body = scan_literal_body(start + 1, true, clk_plain, close, &start, nullptr);
  if (body.unterminated) {
    scan_pointer = const_cast<char*>(body.end);
    curr_token.unclosed_literal = true;
    if (!lexer_state.diagnostics_suppressed) diag_at(ds_error, ec_unclosed_string, &curr_token.start);
    return tok_header_name;
  }
  scan_pointer = const_cast<char*>(body.end + 1);
  return tok_header_name;
}

// Moves the cursor over the digits found even if there are too few, so that callers always get
// ahead. The value is returned whether or not a diagnostic was given.
uint32_t scan_universal_character(const char** cursor, bool in_identifier, bool first_character, bool check) {
  const char* p = *cursor;
  int wanted = p[1] == 'U' ? 8 : 4;
  const char* digits = p + 2;
  uint32_t value = 0;
  int count = 0;
  for (; count < wanted && is_hex_digit(digits[count]); ++count) {
    char c = digits[count];
    value = value * 16 + uint32_t(is_digit(c) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  *cursor = digits + count;
  check = check && !lexer_state.skipping_false_group;
  if (!check) return value;
  diag_severity severity = strict_severity_or(ds_error);
  if (count < wanted) {
    diag_at_line_loc(severity, ec_malformed_universal_character, p);
    return value;
  }
  bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (cplusplus_mode()) {
    if (lexical_settings.cpp0x && surrogate) {
      diag_at_line_loc(severity, ec_UCN_names_surrogate_code_point, p);
    } else if (value < 0x80 && is_basic_character(char(value))) {
      // The range test guards the cast: cut down to a char, 0x141 would become 0x41 and pass for
      // "A".
      diag_at_line_loc(severity, ec_UCN_names_basic_char, p);
    } else if (!lexical_settings.cpp0x && (value < 32 || (value >= 127 && value <= 159))) {
      // Reached for control characters outside the basic set; a tab, for one, has been reported by
      // the branch above.
      diag_at_line_loc(severity, ec_invalid_UCN, p);
    } else if (in_identifier) {
      check_identifier_character(value, first_character, severity, p);
    }
    return value;
  }
  if (value < 160 && value != '@' && value != '`' && value != '$') {
    diag_at_line_loc(severity, ec_UCN_names_basic_char, p);
  } else if (surrogate) {
    diag_at_line_loc(severity, ec_UCN_names_surrogate_code_point, p);
  } else if (in_identifier && !(value == '$' && lexical_settings.dollar_in_identifiers)) {
    check_identifier_character(value, first_character, severity, p);
  }
  return value;
}

namespace {

/* Only the first literal stands for the joined one; the pragmas among the literals stay, in
   their order, and become pending again as the cache is read. */
void keep_joined_literal_and_pragmas(token_cache* literals, cached_token* first_literal) {
  // Sorts the tokens into a new cache. Each is unlinked first, with its successor saved, since it
  // is then either appended elsewhere or freed. The first literal must hold the joined constant by
  // now, because the other pieces are gone afterwards.
  token_cache kept = {};
  for (cached_token* token = literals->first; token;) {
    cached_token* next = token->next;
    token->next = nullptr;
    if (token == first_literal || token->kind == ctk_pragmas) {
      append_to_token_cache(&kept, token);
    } else {
      free_cached_token(token);
    }
    token = next;
  }
  *literals = kept;
}

}  // namespace

// Calling the hook before it has been installed ends in hook_not_installed.
bool (*function_name_string_literal)() = []() -> bool { hook_not_installed("function_name_string_literal"); };

void concat_adjacent_string_literals(bool convert_function_names) {
  if (scanning_pp_tokens() || !lexer_state.string_joining_enabled)
    assertion_failed("concat_adjacent_string_literals:", "bad mode");
  token_cache literals = {};
  cache_curr_token(&literals);
  source_position end = curr_token.end;
  // With joining left on, get_token could start joining the following literals itself.
  lexer_state.string_joining_enabled = false;
  int joined = 1;
  for (;;) {
    get_token();
    // The answer is not needed: a converted name shows itself by its token code in the next test.
    if (convert_function_names) function_name_string_literal();
    if (curr_token.code != tok_string_literal) break;
    cache_curr_token(&literals);
    end = curr_token.end;
    ++joined;
  }
  lexer_state.string_joining_enabled = true;
  // The token that ended the run is cached apart, so that it can go back behind the literals.
  token_cache following = {};
  cache_curr_token(&following);
  if (joined > 1) {
    // Pragmas met in front of the literals are cached among them, as lists that are not tokens.
    cached_token* first_literal = literals.first;
    while (first_literal->kind == ctk_pragmas) first_literal = first_literal->next;
    uint8_t result_kind = clk_plain;
    bool mixed = false;
    // Sized at once because the entries point at one another; growing the vector later would leave
    // those links dangling.
    std::vector<cached_literal_token> parts(static_cast<size_t>(joined), cached_literal_token{});
    int index = 0;
    for (cached_token* token = first_literal; token; token = token->next) {
      if (token->kind == ctk_pragmas) continue;
      constant_entry* constant = token->payload.constant;
      // The character kind is read only from real string constants. An unclosed literal carries an
      // error constant and counts as plain.
      uint8_t kind = constant->kind == ck_string ? (constant->flags_a & cfa_char_kind_mask) : clk_plain;
      // The first prefixed literal fixes the kind. For "a" L"b" u"c" the result is wide, and the
      // third literal is reported.
      if (kind != clk_plain && result_kind != clk_plain && kind != result_kind) {
        diag_at(ds_error, ec_mixed_string_concatenation, &token->start);
      } else if (kind != clk_plain) {
        result_kind = kind;
      }
      // Remembers that a plain literal took part; this matters only if another one had a prefix,
      // as in "a" L"b".
      mixed |= kind == clk_plain;
      parts[size_t(index)] = {index + 1 < joined ? &parts[size_t(index) + 1] : nullptr, false, true, constant};
      ++index;
    }
    if (mixed && result_kind != clk_plain && !mixed_string_kinds_enabled())
      diag_at(ds_discretionary_error, ec_mixed_string_concatenation, &first_literal->start);
    // One entry per part in the same order, so the runs can be laid end to end like the texts.
    std::vector<const string_char_positions*> runs;
    for (const cached_literal_token& part : parts) runs.push_back(string_char_positions_of(part.constant));
    concat_string_literals(parts.data(), result_kind);
    join_string_char_positions(first_literal->payload.constant, runs);
    // The joined token now reaches from the start of the first literal to the end of the last.
    first_literal->end = end;
    keep_joined_literal_and_pragmas(&literals, first_literal);
  }
  // Each insertion goes in front of the input, so the later one is read first: the literals, then
  // the token that followed them.
  insert_tokens_in_front_of_input(&following);
  insert_tokens_in_front_of_input(&literals);
  bool joining = lexer_state.string_joining_enabled;
  // Joining stays off while the literal is read back, or this token would set off the whole
  // process again.
  lexer_state.string_joining_enabled = false;
  get_token();
  lexer_state.string_joining_enabled = joining;
}
