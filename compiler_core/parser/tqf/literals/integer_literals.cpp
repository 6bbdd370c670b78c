/* Integer literals: the value in 64 bits, then the first type on the literal's ladder that
   holds it, by suffix, base and language mode, at the target's widths (with a 16-bit int,
   32768 is a long and 0x8000 an unsigned int). */
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_steps.h"
#include "compiler_core/parser/tqf/literals/literals.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

// Turns the digits and suffix of the literal in `curr_literal` into an integer constant, or into
// an error constant with a message and a position. scan_integer_literal drives the work: the
// suffix is read from the back, the digits are summed from the front, and then one of three
// typings picks the kind, namely #if arithmetic, K&R bit patterns or the standard ladder. The
// value passes the MISRA suffix check before the constant is filled in. `curr_literal` must be set
// before the call, since the helpers take the text, position and constant from it.
literal_token curr_literal = {};
literal_settings_record literal_settings = {true, false, false, true, false};

// Repeats the initializer above, so that a reset gives the startup state; a change to one belongs
// in both.
void reset_literal_settings() { literal_settings = {true, false, false, true, false}; }

namespace {

constexpr int32_t misra_numeric_suffix_rule = 13;

/* The signed kind #if arithmetic computes in (its unsigned kind follows it), the kind of the
   preprocessor's `defined` values. */
uint8_t pp_if_signed_kind() { return c99_mode ? ik_long_long : ik_long; }

struct literal_suffix {
  bool is_unsigned = false;
  int longs = 0;
  // Points at the left one of the two differing letters.
  const char* mixed_case_long = nullptr; /* lL or Ll */
  // One past the last digit, where the suffix begins.
  const char* digits_end = nullptr;
};

// Walks backwards from the end, which works for hexadecimal too because no suffix letter is a hex
// digit. For "10uLL" it gives is_unsigned, longs 2 and digits_end just after "10".
literal_suffix read_suffix(const char* text, const char* end) {
  literal_suffix suffix;
  const char* p = end;
  char last_long = 0;
  // strchr also finds the terminating zero of its string, so a zero character has to be ruled out
  // separately.
  while (p > text && std::strchr("lLuU", p[-1]) && p[-1] != 0) {
    --p;
    if (*p == 'u' || *p == 'U') {
      suffix.is_unsigned = true;
      continue;
    }
    // last_long is the letter to the right of this one, as the walk runs backwards; a 'u' in
    // between does not clear it.
    if (last_long && *p != last_long) suffix.mixed_case_long = p;
    last_long = *p;
    ++suffix.longs;
  }
  suffix.digits_end = p;
  return suffix;
}

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool fits(uint64_t value, uint8_t kind) { return value <= integer_kind_maximum[kind]; }

/* The rungs of a literal's type ladder, tried in order. */
struct type_ladder {
  uint8_t kinds[6];
  // The rungs in use; the rest of `kinds` is zero-filled and must not be taken for kinds.
  uint8_t count;
  const uint8_t* begin() const { return kinds; }
  const uint8_t* end() const { return kinds + count; }
};

/* The ladder of a literal in the standard modes. */
type_ladder ladder(const literal_suffix& suffix, bool decimal, bool c99_rules) {
  if (suffix.is_unsigned) {
    if (suffix.longs == 2) return {{ik_unsigned_long_long}, 1};
    if (suffix.longs == 1) return {{ik_unsigned_long, ik_unsigned_long_long}, 2};
    return {{ik_unsigned_int, ik_unsigned_long, ik_unsigned_long_long}, 3};
  }
  if (suffix.longs == 2) return {{ik_long_long, ik_unsigned_long_long}, 2};
  if (suffix.longs == 1) {
    if (decimal && c99_rules) return {{ik_long, ik_long_long, ik_unsigned_long_long}, 3};
    return {{ik_long, ik_unsigned_long, ik_long_long, ik_unsigned_long_long}, 4};
  }
  if (!decimal) return {{ik_int, ik_unsigned_int, ik_long, ik_unsigned_long, ik_long_long, ik_unsigned_long_long}, 6};
  if (c99_rules) return {{ik_int, ik_long, ik_long_long, ik_unsigned_long_long}, 4};
  return {{ik_int, ik_long, ik_unsigned_long, ik_long_long, ik_unsigned_long_long}, 5};
}

bool is_long_long_kind(uint8_t kind) { return kind == ik_long_long || kind == ik_unsigned_long_long; }

/* The standard modes' choice; 0xFF when no rung holds the value. */
uint8_t standard_kind(uint64_t value, const literal_suffix& suffix, bool decimal) {
  bool c99_rules = c99_mode;
  for (uint8_t kind : ladder(suffix, decimal, c99_rules)) {
    if (!fits(value, kind)) continue;
    // A literal without "ll" may grow into long long only if the target has it and strict mode,
    // when on, is C99. Otherwise the search ends here, since the rungs after this one are no
    // narrower.
    if (is_long_long_kind(kind) && suffix.longs < 2) {
      if (!literal_settings.long_long_enabled || (strict_mode && !c99_rules)) return 0xFF;
    }
    if (kind == ik_unsigned_long_long && decimal && !suffix.is_unsigned && c99_mode)
      diag_warning_at(ec_c99_constant_in_unsigned_long_long_range, &curr_literal.position);
    return kind;
  }
  return 0xFF;
}

struct kr_choice {
  uint8_t kind;
  // The value exceeds the signed kind's maximum, so the caller must cut it to the kind's width.
  bool reinterpreted;
};

/* K&R typing: a bit pattern keeps the signed type of its width. */
kr_choice kr_kind(uint64_t value, const literal_suffix& suffix, bool decimal) {
  if (suffix.longs == 0) {
    if (decimal && fits(value, ik_int)) return {ik_int, false};
    if (!decimal && fits(value, ik_unsigned_int)) return {ik_int, !fits(value, ik_int)};
  }
  if (fits(value, ik_unsigned_long)) return {ik_long, !fits(value, ik_long)};
  return {ik_long_long, !fits(value, ik_long_long)};
}

// The kind the suffix alone spells, whatever the value; it relies on each unsigned kind being
// numbered right after its signed one.
uint8_t nominal_kind(const literal_suffix& suffix) {
  uint8_t kind = suffix.longs == 2 ? ik_long_long : suffix.longs == 1 ? ik_long : ik_int;
  return suffix.is_unsigned ? uint8_t(kind + 1) : kind;
}

// Tests the value against the portable minimum of the spelled kind, not the target's range: 40000
// is reported even where int has 32 bits, and 40000u is not.
void check_misra_suffix(uint64_t value, const literal_suffix& suffix) {
  if (!rule_is_active(misra_numeric_suffix_rule) || curr_literal.from_exempt_macro) return;
  uint8_t kind = nominal_kind(suffix);
  if (fits_minimum_portable_range(kind, value)) return;
  // The type can be passed only to a message text that has a place for it.
  if (!message_has_fill_ins(ec_misra_numeric_suffix)) {
    diag_at_if_enabled(ds_discretionary_error, ec_misra_numeric_suffix, misra_numeric_suffix_rule,
                       &curr_literal.position);
    return;
  }
  diag_with_type_at_if_enabled(ds_discretionary_error, ec_misra_numeric_suffix, misra_numeric_suffix_rule,
                               &curr_literal.position, cached_integer_type(kind));
}

// Keeps the first message and position if several errors are reported, but makes the constant an
// error constant each time.
void fail(literal_error* error, int32_t message, const char* at) {
  if (!error->message) {
    error->message = message;
    error->position = literal_position_at(at);
  }
  make_error_constant(curr_literal.constant);
}

}  // namespace

source_position literal_position_at(const char* character) {
  source_position position = curr_literal.position;
  // A null position (seq 0) stays null, so that no column is made up for it. `character` must
  // point into the current literal's text.
  if (position.seq != 0) position.column = uint16_t(position.column + (character - curr_literal.text));
  return position;
}

// The limits are fixed numbers, independent of the target's widths in integer_kind_maximum.
bool fits_minimum_portable_range(uint8_t int_kind, uint64_t value) {
  static const uint64_t maximum[] = {
      32767, 65535, 2147483647, 4294967295u, 9223372036854775807u, 18446744073709551615u,
  };
  switch (int_kind) {
    case ik_int: return value <= maximum[0];
    case ik_unsigned_int: return value <= maximum[1];
    case ik_long: return value <= maximum[2];
    case ik_unsigned_long: return value <= maximum[3];
    case ik_long_long: return value <= maximum[4];
    case ik_unsigned_long_long: return value <= maximum[5];
    default: assertion_failed("fits_minimum_portable_range:", "bad integer kind");
  }
}

void scan_integer_literal(int base, literal_error* error) {
  const char* text = curr_literal.text;
  literal_suffix suffix = read_suffix(text, curr_literal.end);
  if (suffix.mixed_case_long && strict_mode) return fail(error, ec_bad_suffix, suffix.mixed_case_long);
  const char* p = text;
  // Steps over "0x" or the leading "0"; for a lone "0" in base 8 no digits remain and the value
  // stays 0.
  if (base == 16) p += 2;
  else if (base == 8) p += 1;
  bool kr = language_dialect == ld_old_c;
  uint64_t value = 0;
  bool overflow = false;
  for (; p < suffix.digits_end; ++p) {
    int digit = digit_value(*p);
    // K&R C accepts 8 and 9 as octal digits with their face value: 018 is 1 * 8 + 8 = 16.
    if (base == 8 && digit >= 8 && !kr) return fail(error, ec_bad_octal_digit, p);
    // The flag has to accumulate, because the wrapped value may take further digits without
    // overflowing again.
    overflow |= __builtin_mul_overflow(value, uint64_t(base), &value);
    overflow |= __builtin_add_overflow(value, uint64_t(digit), &value);
  }
  bool decimal = base == 10;
  uint8_t kind;
  bool reinterpreted = false;
  bool gnu = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
  // In #if only the signed or unsigned form of one width is possible, so the ladder and the length
  // of the suffix play no part.
  if (curr_literal.in_pp_if_expression && (c99_mode || gnu)) {
    if (overflow) return fail(error, ec_integer_too_large, text);
    kind = pp_if_signed_kind();
    if (suffix.is_unsigned || (!decimal && !fits(value, kind))) ++kind;
  } else if (kr && !suffix.is_unsigned && suffix.longs < 2) {
    kr_choice choice = kr_kind(value, suffix, decimal);
    kind = choice.kind;
    reinterpreted = choice.reinterpreted;
    // K&R mode only warns here: the low 64 bits left after wrapping are kept and cut to the kind,
    // which is long when the target has no long long.
    if (overflow || !fits(value, ik_unsigned_long_long)) {
      diag_warning_at(ec_integer_too_large, &curr_literal.position);
      reinterpreted = true;
      if (!literal_settings.long_long_enabled) kind = ik_long;
    }
  } else {
    if (overflow) return fail(error, ec_integer_too_large, text);
    kind = standard_kind(value, suffix, decimal);
    if (kind == 0xFF) return fail(error, ec_integer_too_large, text);
  }
  check_misra_suffix(value, suffix);
  constant_entry* constant = curr_literal.constant;
  // A reinterpreted value is cut to the bits of its kind first, since as it stands it lies above
  // the kind's maximum: with a 16-bit int, 0xFFFF becomes the int with all 16 bits set.
  integer_constant_of_kind(constant, reinterpreted ? cut_to_width(value, uint32_t(integer_kind_size(kind) * target_types.bits_per_byte), true) : value, kind);
  constant->flags_b |= cfb_from_literal;
  if (!decimal || reinterpreted) constant->flags_b |= cfb_bit_pattern_value;
  // Only the exact spelling "0" counts; "00", "0x0" and "0L" are zero but do not get this flag.
  if (curr_literal.end - text == 1 && text[0] == '0') constant->flags_b |= cfb_plain_zero_literal;
}
