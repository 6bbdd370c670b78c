/* Character constants: the type by prefix and mode, the characters assembled into one value
   (the first the most significant unless the target reverses them), and the warnings of
   multicharacter constants. */
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_steps.h"
#include "compiler_core/parser/tqf/literals/literals.h"
#include "compiler_core/parser/tqf/literals/utf16.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

uint8_t prefix_kind(char first) {
  switch (first) {
    case '\'': return clk_plain;
    case 'L': return clk_wide;
    case 'u': return clk_char16;
    case 'U': return clk_char32;
    default: assertion_failed("scan_char_constant:", "unknown prefix");
  }
}

// A shift by 32 is undefined for a 32-bit value, so full width is handled apart. 8 bits give 0xFF,
// 16 give 0xFFFF.
uint32_t low_mask(uint32_t bits) { return bits >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << bits) - 1; }

}  // namespace

uint32_t char_kind_size(uint8_t kind) {
  switch (kind) {
    case clk_plain: return 1;
    case clk_wide: return uint32_t(integer_kind_size(target_types.wchar_t_int_kind));
    case clk_char16: return uint32_t(integer_kind_size(target_types.char16_t_int_kind));
    case clk_char32: return uint32_t(integer_kind_size(target_types.char32_t_int_kind));
    default: assertion_failed("char_kind_size:", "bad character kind");
  }
}

// Expects curr_literal to span the whole literal, prefix and both quotes included, and char_count
// to be its number of characters. The characters are packed into a 64-bit value, which is then
// sign-extended, cut to the type's width and stored. On an error the constant becomes an error
// constant and `error` holds the message.
void scan_char_constant(int32_t char_count, literal_error* error) {
  const char* text = curr_literal.text;
  uint8_t kind = prefix_kind(text[0]);
  // Steps over the opening quote, and over the prefix letter if there is one.
  const char* cursor = text + (kind == clk_plain ? 1 : 2);
  type_entry* type;
  uint32_t char_bits;
  bool char_signed;
  if (kind == clk_plain) {
    // Only a single character in C++ has type char; 'ab' in C++ and any plain constant in C are
    // int.
    type = cplusplus_mode() && char_count <= 1 ? cached_integer_type(ik_char) : cached_integer_type(ik_int);
    char_bits = target_types.bits_per_byte;
    char_signed = target_types.plain_char_is_signed;
  } else {
    type = string_element_type(kind);
    char_bits = kind == clk_char16 ? 16 : uint32_t(f_skip_typerefs(type)->size * target_types.bits_per_byte);
    char_signed = type_is_signed_integral(type);
  }
  uint32_t mask = low_mask(char_bits);
  int32_t skipped = 0;
  int32_t int_bytes = int32_t(integer_kind_size(ik_int));
  bool too_many = false;
  if (kind == clk_plain && char_count > int_bytes) {
    if (type_language.gnu_c_mode || type_language.gnu_cplusplus_mode) {
      // GNU modes keep the last characters: with a 2-byte int, 'abc' skips one and packs "bc".
      // Other modes make it an error.
      skipped = char_count - int_bytes;
    } else {
      too_many = true;
    }
  }
  uint64_t value = 0;
  int32_t index = 0;
  // Bytes still to come of a multibyte character, carried from one call of scan_char_or_escape to
  // the next.
  int32_t pending = 0;
  constant_entry* constant = curr_literal.constant;
  const char* close = curr_literal.end - 1;
  for (int32_t read = 0; cursor < close; ++read) {
    const char* at = cursor;
    uint32_t character;
    if (kind == clk_plain) {
      character = scan_char_or_escape(&cursor, &pending, true, mask, error);
    } else {
      // For char16_t the full value is let through, since utf16_units has to see the whole
      // character to tell whether one unit is enough.
      character = scan_wide_char(&cursor, kind == clk_char16 ? 0xFFFFFFFFu : mask, error);
    }
    if (kind == clk_char16) {
      uint16_t units[2];
      int count = utf16_units(character, units);
      if (count == 0) {
        if (!error->message) {
          error->message = ec_no_char16_t_representation;
          error->position = literal_position_at(at);
        }
        continue;
      }
      // A character that needs a surrogate pair cannot be held by one char16_t.
      if (count == 2 && !error->message) {
        error->message = ec_too_many_characters;
        error->position = literal_position_at(at);
      }
      character = units[0];
    }
    // Skipped characters are still scanned, which moves the cursor and reports bad escapes in
    // them; they just do not enter the value or `index`.
    if (read < skipped) continue;
    if (literal_settings.reversed_multichar_order) {
      // With 8-bit characters 'ab' becomes 0x6261 in reversed order and 0x6162 otherwise.
      value |= uint64_t(character) << (uint32_t(index) * char_bits);
    } else {
      value = (value << char_bits) | character;
    }
    ++index;
  }
  // An error found while scanning takes precedence over the excess length.
  if (too_many && kind == clk_plain && !error->message) {
    error->message = ec_too_many_characters;
    error->position = curr_literal.position;
  }
  if (error->message) {
    make_error_constant(constant);
    return;
  }
  /* A signed character type carries the sign of its most significant character. */
  uint32_t total_bits = uint32_t(index) * char_bits;
  // With a signed 8-bit char, '\xFF' gives value 0xFF and total_bits 8; bit 7 is set, so all
  // higher bits are filled and the result is -1. The bound of 64 also keeps the shift defined.
  if (char_signed && total_bits > 0 && total_bits < 64 && ((value >> (total_bits - 1)) & 1))
    value |= ~((uint64_t(1) << total_bits) - 1);
  if (index > 1 || too_many) {
    if (kind == clk_plain) {
      diag_warning_at(skipped ? ec_leading_character_ignored_in_char_literal : ec_multi_char_literal, &curr_literal.position);
    } else {
      diag_warning_at(ec_too_many_characters, &curr_literal.position);
    }
  }
  /* Characters that do not fit the constant's type leave only its width. */
  value = cut_to_width(value, integer_type_width(type), type_is_signed_integral(type));
  integer_constant_of_kind(constant, value, f_skip_typerefs(type)->integer.int_kind);
  constant->type = type;
  constant->flags_b |= cfb_char_literal;
  // Replaces only the character-kind bits and keeps the other flags.
  constant->flags_a = uint8_t((constant->flags_a & ~cfa_char_kind_mask) | kind);
}
