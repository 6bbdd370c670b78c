/* The characters of character and string literals: ordinary characters (with multibyte
   sequences of the source), the escape sequences, and the range check against the
   character type's width. */
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/literals/literals.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cwchar>

namespace {

constexpr int32_t misra_nonstandard_characters_rule = 1;
/* The lexer writes an embedded zero of the source as a NUL and this byte. */
constexpr char embedded_zero_marker = 6;

// Anything else gives -1, including a NUL or the closing quote, so digit loops stop there by
// themselves.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The first error of a literal is kept; later ones are dropped.
void report_error(literal_error* error, int32_t message, const char* at) {
  if (error->message) return;
  error->message = message;
  error->position = literal_position_at(at);
}

void warn_unrecognized(const char* at) {
  source_position position = literal_position_at(at);
  // If the rule's own diagnostic is issued, the general warning is not added to it.
  if (rule_is_active(misra_nonstandard_characters_rule) &&
      diag_at_if_enabled(ds_discretionary_error, ec_misra_no_nonstandard_characters, misra_nonstandard_characters_rule,
                         &position))
    return;
  diag_warning_at(ec_unrecognized_char_escape, &position);
}

/* Universal character names: \u and four hex digits, \U and eight. */
bool universal_character(const char** cursor, int digits, uint64_t* value) {
  // Works on a copy, so with too few digits the caller's cursor and value stay untouched. The
  // digits 00e9 give 0xE9.
  const char* p = *cursor;
  uint64_t result = 0;
  for (int i = 0; i < digits; ++i) {
    int digit = hex_digit(p[i]);
    if (digit < 0) return false;
    result = result * 16 + uint64_t(digit);
  }
  *cursor = p + digits;
  *value = result;
  return true;
}

/* An escape after its backslash; `*cursor` is on the escape's letter. */
uint64_t scan_escape(const char** cursor, bool* out_of_32_bits, literal_error* error) {
  // Each `break` out of the switch means the escape is not recognized in this mode: it is warned
  // about and stands for its own letter, so \q gives 'q'. The cursor is already past that letter.
  const char* at = *cursor;
  char c = *at;
  *cursor = at + 1;
  switch (c) {
    case 'a':
      if (language_dialect == ld_old_c) break;
      return 7;
    case 'b': return 8;
    case 't': return 9;
    case 'n': return 10;
    case 'v': return 11;
    case 'f': return 12;
    case 'r': return 13;
    case '\'':
    case '"':
    case '?':
    case '\\': return uint8_t(c);
    case 'e':
    case 'E':
      if (!gnu_mode()) break;
      return 27;
    case 'x': {
      const char* p = at + 1;
      uint64_t value = 0;
      // Takes as many hex digits as follow. The flag stays set once the value passes 32 bits, so
      // digits later shifted out of the 64-bit value cannot hide the overflow.
      for (int digit; (digit = hex_digit(*p)) >= 0; ++p) {
        value = value * 16 + uint64_t(digit);
        if (value > 0xFFFFFFFFu) *out_of_32_bits = true;
      }
      *cursor = p;
      // No digit followed. Depending on the mode this is a warning or an error, and the value is
      // the letter x either way.
      if (p == at + 1) {
        bool warning = language_dialect == ld_old_c || literal_settings.bad_hex_escape_is_warning;
        if (warning) {
          source_position position = literal_position_at(at);
          diag_warning_at(ec_bad_hex_digit, &position);
        } else {
          report_error(error, ec_bad_hex_digit, at);
        }
        return 'x';
      }
      return value;
    }
    case 'u':
    case 'U': {
      uint64_t value;
      if (!literal_settings.universal_character_names) break;
      const char* p = at + 1;
      // On failure the cursor stays just behind the letter, so the digits that are there are read
      // as ordinary characters.
      if (!universal_character(&p, c == 'u' ? 4 : 8, &value)) break;
      *cursor = p;
      return value;
    }
    default:
      if (c >= '0' && c <= '7') {
        const char* p = at;
        uint64_t value = 0;
        // At most three digits belong to the escape: \1234 is octal 123, which is 83, followed by
        // the character 4.
        for (int count = 0; count < 3 && *p >= '0' && *p <= '7'; ++count, ++p) value = value * 8 + uint64_t(*p - '0');
        *cursor = p;
        return value;
      }
      break;
  }
  warn_unrecognized(at);
  return uint8_t(c);
}

uint32_t masked(uint64_t value, bool out_of_32_bits, uint32_t value_mask, const char* at) {
  // A value too large is reported but still used, cut to the mask: \x1FF with mask 0xFF warns and
  // yields 0xFF.
  if (out_of_32_bits || (value & ~uint64_t(value_mask))) {
    source_position position = literal_position_at(at);
    bool strict_c = strict_mode && !cplusplus_mode();
    diag_at(strict_c ? warning_or_strict_severity() : ds_warning, ec_bad_character_value, &position);
  }
  return uint32_t(value) & value_mask;
}

}  // namespace

uint32_t scan_char_or_escape(const char** cursor, int32_t* pending_bytes, bool multibyte_allowed, uint32_t value_mask,
                             literal_error* error) {
  const char* at = *cursor;
  // Later bytes of a multibyte character are returned as they are. Some encodings use the
  // backslash's code as a second byte, and it must not start an escape here.
  if (*pending_bytes > 0) {
    --*pending_bytes;
    *cursor = at + 1;
    return uint8_t(*at);
  }
  if (*at == 0) {
    if (at[1] != embedded_zero_marker) assertion_failed("scan_char_or_escape:", "unexpected NUL");
    *cursor = at + 2;
    // The NUL and its marker byte count as one character of value zero.
    return 0;
  }
  if (*at != '\\') {
    uint8_t byte = uint8_t(*at);
    *cursor = at + 1;
    // Printable ASCII needs no multibyte check.
    if (multibyte_allowed && multibyte_chars_enabled && (byte < 0x20 || byte > 0x7E)) {
      std::mbstate_t state{};
      // The length is bounded by the end of the literal, and each character starts from a fresh
      // conversion state. For a 3-byte character this call returns the first byte and sets the
      // pending count to 2, so the next two calls return the others.
      size_t length = std::mbrlen(at, size_t(curr_literal.end - at), &state);
      // The two special results mean an invalid and an incomplete sequence; after the warning the
      // byte stands for itself.
      if (length == size_t(-1) || length == size_t(-2)) {
        source_position position = literal_position_at(at);
        diag_warning_at(ec_bad_multibyte_char, &position);
      } else if (length > 1) {
        *pending_bytes = int32_t(length - 1);
      }
    }
    return masked(byte, false, value_mask, at);
  }
  *cursor = at + 1;
  bool out_of_32_bits = false;
  uint64_t value = scan_escape(cursor, &out_of_32_bits, error);
  return masked(value, out_of_32_bits, value_mask, at);
}

uint32_t scan_wide_char(const char** cursor, uint32_t value_mask, literal_error* error) {
  const char* at = *cursor;
  if (*at == '\\' || *at == 0) {
    // Multibyte handling is off for this call, so the pending count stays 0 and can be dropped.
    int32_t pending = 0;
    return scan_char_or_escape(cursor, &pending, false, value_mask, error);
  }
  uint8_t byte = uint8_t(*at);
  if (multibyte_chars_enabled && byte > 0x7E) {
    std::mbstate_t state{};
    wchar_t wide;
    // Unlike the narrow scan, the whole sequence is consumed at once and becomes one value. If
    // conversion fails, a warning is given and the single byte is used below.
    size_t length = std::mbrtowc(&wide, at, size_t(curr_literal.end - at), &state);
    if (length != size_t(-1) && length != size_t(-2) && length > 0) {
      *cursor = at + length;
      return masked(uint64_t(uint32_t(wide)), false, value_mask, at);
    }
    source_position position = literal_position_at(at);
    diag_warning_at(ec_bad_multibyte_char, &position);
  }
  *cursor = at + 1;
  return masked(byte, false, value_mask, at);
}
