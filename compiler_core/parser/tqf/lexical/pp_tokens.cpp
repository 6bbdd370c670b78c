/* Measuring preprocessing tokens in place, for the scanner and for the checks of pasted
   tokens: nothing here reports or converts anything. */
#include "compiler_core/parser/tqf/lexical/pp_tokens.h"

#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/literal_scan.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* Behind the closing quote of the literal whose opening quote is at `p`; null when the text
   ends first. A NUL byte of the literal's text is kept as a two-byte escape. */
const char* past_literal(const char* p) {
  // The opening quote is also the closing one, so a double quote inside a character literal does
  // not end it.
  char close = *p++;
  while (*p != close) {
    if (*p == '\0') {
      // Any other escape is a mark of the scanner, such as the end of the line, and means that the
      // literal is not closed.
      if (static_cast<uint8_t>(p[1]) != le_source_nul) return nullptr;
      p += 2;
      continue;
    }
    // Steps over the character behind a backslash, so the text "a\"b" is measured as six
    // characters and not cut at the inner quote. A NUL is not stepped over, because it begins a
    // two-byte escape that the loop must see whole.
    if (*p == '\\' && p[1] != '\0') ++p;
    ++p;
  }
  return p + 1;
}

// Returns `p` unchanged when no identifier starts there. The `!first` argument tells the character
// test whether it is past the first position, where more characters are allowed.
const char* past_identifier(const char* p) {
  int length;
  bool first = true;
  for (;;) {
    if (identifier_character_at(p, &length, !first)) {
      p += length;
    } else if (p[0] == '\\' && (p[1] == 'u' || p[1] == 'U') && universal_character_names_enabled()) {
      // Moves `p` itself, through the pointer passed.
      scan_universal_character(&p, true, first, false);
    } else {
      return p;
    }
    first = false;
  }
}

}  // namespace

// Takes the longest punctuator at `p` and leaves `p` behind it: ">>=" passes both '>' and then '='
// and gives tok_rshift_assign. The caller must provide readable text behind the first character.
// An unknown character gives tok_error, with `p` still moved by one.
uint16_t match_punctuator(const char*& p) {
  const bool cplusplus = cplusplus_mode();
  const bool alternative = lexical_settings.alternative_tokens;
  char c = *p++;
  switch (c) {
    case '[': return tok_lbracket;
    case ']': return tok_rbracket;
    case '(': return tok_lparen;
    case ')': return tok_rparen;
    case '{': return tok_lbrace;
    case '}': return tok_rbrace;
    case ';': return tok_semicolon;
    case ',': return tok_comma;
    case '?': return tok_question;
    case '~': return tok_tilde;
    case '@': return tok_at;
    case '.':
      // Both further dots are needed. For ".." the result is tok_dot with `p` at the second dot.
      if (p[0] == '.' && p[1] == '.') {
        p += 2;
        return tok_ellipsis;
      }
      if (cplusplus && p[0] == '*') {
        ++p;
        return tok_dot_star;
      }
      return tok_dot;
    case '-':
      if (p[0] == '>') {
        ++p;
        // In C, "->*" is two tokens, so the '*' is left for the next call.
        if (cplusplus && p[0] == '*') {
          ++p;
          return tok_arrow_star;
        }
        return tok_arrow;
      }
      // The comma expression moves `p` over the second character before the code is returned; the
      // same form is used below.
      if (p[0] == '-') return ++p, tok_minus_minus;
      if (p[0] == '=') return ++p, tok_minus_assign;
      return tok_minus;
    case '+':
      if (p[0] == '+') return ++p, tok_plus_plus;
      if (p[0] == '=') return ++p, tok_plus_assign;
      return tok_plus;
    case '&':
      if (p[0] == '&') return ++p, tok_amp_amp;
      if (p[0] == '=') return ++p, tok_amp_assign;
      return tok_amp;
    case '*':
      if (p[0] == '=') return ++p, tok_star_assign;
      return tok_star;
    case '!':
      if (p[0] == '=') return ++p, tok_not_equal;
      return tok_exclam;
    case '/':
      if (p[0] == '=') return ++p, tok_slash_assign;
      return tok_slash;
    case '%':
      if (p[0] == '=') return ++p, tok_percent_assign;
      // The alternative spellings return the codes of the brackets they stand for, so callers
      // cannot tell "%>" from "}". "%:" is not matched here and would come out as tok_percent,
      // which is why pp_token_length tests for it first.
      if (alternative && p[0] == '>') return ++p, tok_rbrace;
      return tok_percent;
    case '<':
      if (p[0] == '<') {
        ++p;
        // Tested only after the second '<' has been taken, so "<<=" is not split into "<<" and
        // "=".
        if (p[0] == '=') return ++p, tok_lshift_assign;
        return tok_lshift;
      }
      if (p[0] == '=') return ++p, tok_less_equal;
      if (alternative && p[0] == '%') return ++p, tok_lbrace;
      if (alternative && p[0] == ':') {
        ++p;
        return tok_lbracket;
      }
      if (type_language.gnu_cplusplus_mode && p[0] == '?') return ++p, tok_min;
      return tok_less;
    case '>':
      if (p[0] == '>') {
        ++p;
        if (p[0] == '=') return ++p, tok_rshift_assign;
        return tok_rshift;
      }
      if (p[0] == '=') return ++p, tok_greater_equal;
      if (type_language.gnu_cplusplus_mode && p[0] == '?') return ++p, tok_max;
      return tok_greater;
    case '=':
      if (p[0] == '=') return ++p, tok_equal_equal;
      return tok_assign;
    case '^':
      if (p[0] == '=') return ++p, tok_caret_assign;
      return tok_caret;
    case '|':
      if (p[0] == '|') return ++p, tok_bar_bar;
      if (p[0] == '=') return ++p, tok_bar_assign;
      return tok_bar;
    case ':':
      if (cplusplus && p[0] == ':') return ++p, tok_colon_colon;
      if (alternative && p[0] == '>') return ++p, tok_rbracket;
      return tok_colon;
    default: return tok_error;
  }
}

// Expects `p` at "#" or "%:", and takes anything not starting with '#' as the two-character form.
// "#" gives 1, "##" gives 2 and "%:%:" gives 4, the last two with `paste` set. The two spellings
// may be mixed, so "#%:" gives 3.
int sharp_length(const char* p, bool* paste) {
  bool alternative = lexical_settings.alternative_tokens;
  int first = p[0] == '#' ? 1 : 2;
  const char* q = p + first;
  *paste = false;
  if (q[0] == '#') {
    *paste = true;
    return first + 1;
  }
  if (alternative && q[0] == '%' && q[1] == ':') {
    *paste = true;
    return first + 2;
  }
  return first;
}

// The quote must follow the letter directly; otherwise the letter starts an identifier.
// `prefix_length` is written only when the result is true.
bool starts_literal_prefix(const char* p, int* prefix_length) {
  char c = p[0];
  bool prefix = c == 'L' || ((c == 'u' || c == 'U') && lexical_settings.uliterals);
  if (prefix && (p[1] == '\'' || p[1] == '"')) {
    *prefix_length = 1;
    return true;
  }
  return false;
}

// Returns 0 where no token can be measured: at a blank, a NUL, an unclosed literal or an unknown
// character. The order of the tests matters. Numbers come before punctuators so that ".5" is not a
// dot, and literals before identifiers so that L"ab" is one token of length 5 and not the
// identifier L.
size_t pp_token_length(const char* p) {
  const char* start = p;
  char c = *p;
  if (c == '\0' || c == ' ' || c == '\t') return 0;
  // The first character has been checked already, so the scan goes on behind it.
  if ((c >= '0' && c <= '9') || (c == '.' && p[1] >= '0' && p[1] <= '9')) return size_t(absorb_pp_number(p + 1) - start);
  int prefix = 0;
  if (c == '\'' || c == '"' || starts_literal_prefix(p, &prefix)) {
    // Starts at the quote and not at the prefix, as past_literal takes its closing character from
    // there. The length still counts from `start` and so includes the prefix.
    const char* end = past_literal(p + prefix);
    return end ? size_t(end - start) : 0;
  }
  int length;
  if (identifier_character_at(p, &length, false) || (c == '\\' && (p[1] == 'u' || p[1] == 'U') && universal_character_names_enabled()))
    return size_t(past_identifier(p) - start);
  if (c == '#' || (c == '%' && p[1] == ':' && lexical_settings.alternative_tokens)) {
    bool paste;
    return size_t(sharp_length(p, &paste));
  }
  // match_punctuator moves `p` by reference, and the condition is evaluated before the
  // subtraction, so `p - start` is the punctuator's length.
  return match_punctuator(p) == tok_error ? 0 : size_t(p - start);
}
