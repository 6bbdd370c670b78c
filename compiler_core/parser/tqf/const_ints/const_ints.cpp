/* Integer constant arithmetic of the front end. Every overflow rule is decided on the exact
   result, computed in 128 bits, so that a flag is set exactly when the true result does not
   fit the 64-bit range of the result's signedness. */
#include "compiler_core/parser/tqf/const_ints/const_ints.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <bit>
#include <limits>

// Treats an integer constant as a raw 64-bit pattern whose meaning depends on a separate
// signedness, and compares, converts and computes on such patterns. The arithmetic routines
// overwrite their first operand and leave it to the caller to act on the overflow or error flag.
// Tests against the range of an integer kind read two tables that init_integer_limits fills from
// the target's type sizes. That must run first, since until then every kind has the range 0 to 0.
uint64_t integer_kind_minimum[integer_kind_count];
// Read an entry with the signedness of its own kind: the minimum of a signed kind is stored
// sign-extended to 64 bits, so as an unsigned number it is larger than the maximum.
uint64_t integer_kind_maximum[integer_kind_count];

namespace {

using int128 = __int128;

constexpr uint64_t top_bit = uint64_t(1) << 63;

// The detour through int64_t makes the widening sign-extend: a word of all ones becomes -1 when
// signed and 2^64-1 when not.
int128 exact_value(uint64_t value, bool is_signed) { return is_signed ? int128(int64_t(value)) : int128(value); }

bool fits(int128 exact, bool is_signed) {
  if (is_signed) return exact >= std::numeric_limits<int64_t>::min() && exact <= std::numeric_limits<int64_t>::max();
  return exact >= 0 && exact <= int128(std::numeric_limits<uint64_t>::max());
}

// The low 64 bits are stored even on overflow, so the caller gets the wrapped result: signed
// 2^63-1 plus 1 leaves the pattern of -2^63 with the flag set.
void store_exact(uint64_t* a, int128 exact, bool is_signed, bool* overflow) {
  *a = uint64_t(exact);
  *overflow = !fits(exact, is_signed);
}

// Guards the reads of constant->integer, which mean something only for this kind of constant.
// Routines here that don't call it rely on the caller to pass an integer constant.
void require_integer_constant(constant_entry* constant, const char* routine) {
  if (constant->kind != ck_integer) diag_internal_error((std::string(routine) + ": not an integer constant").c_str());
}

bool kind_is_signed(uint8_t int_kind) { return int_kind_is_signed[int_kind] != 0; }

}  // namespace

// Typedefs are looked through first. A type that is not an integer type, such as a pointer, counts
// as unsigned.
bool constant_has_signed_type(constant_entry* constant) {
  type_entry* type = f_skip_typerefs(constant->type);
  return type->kind == tk_integer && kind_is_signed(type->integer.int_kind);
}

// The bits come back unchanged. The flag tells that an unsigned constant is 2^63 or more, so that
// the signed result reads as negative.
int64_t signed_value_of_integer_constant(constant_entry* constant, bool* overflow) {
  uint64_t value = constant->integer.value;
  *overflow = !constant_has_signed_type(constant) && (value & top_bit);
  return int64_t(value);
}

// The counterpart for unsigned readers: a signed -1 comes back as 2^64-1 with the flag set.
uint64_t unsigned_value_of_integer_constant(constant_entry* constant, bool* negative) {
  uint64_t value = constant->integer.value;
  *negative = constant_has_signed_type(constant) && (value & top_bit);
  return value;
}

int compare_integer_values(uint64_t a, bool a_signed, uint64_t b, bool b_signed) {
  bool a_negative = a_signed && (a & top_bit);
  bool b_negative = b_signed && (b & top_bit);
  // Different signs settle the order before the bits are looked at, so signed -1 is below unsigned
  // 2^64-1 although their patterns are equal.
  if (a_negative != b_negative) return a_negative ? -1 : 1;
  if (a == b) return 0;
  // With equal signs an unsigned comparison serves both cases, because two's complement patterns
  // of negative numbers rise with their values: -2 ends in ...FE and -1 in ...FF.
  return a < b ? -1 : 1;
}

int compare_integer_constants(constant_entry* c1, constant_entry* c2) {
  return compare_integer_values(c1->integer.value, constant_has_signed_type(c1), c2->integer.value,
                                constant_has_signed_type(c2));
}

namespace {

/* A null pointer value of the constant's pointer type, when the constant has one. */
bool null_pointer_word(constant_entry* constant, uint64_t* word) {
  type_entry* type = f_skip_typerefs(constant->type);
  if (type->kind != tk_pointer || (type->pointer.pointer_flags & pf_reference)) return false;
  if (type_is_error(type->pointer.pointed_to_type)) return false;
  // A temporary int constant 0 is converted to the pointer type, so the answer is whatever word
  // that conversion gives, not an assumed 0.
  constant_entry zero{};
  zero.kind = ck_integer;
  zero.type = cached_integer_type(ik_int);
  *word = convert_constant_to_pointer_type(&zero, constant->type);
  return true;
}

}  // namespace

int compare_integer_constant_with_value(constant_entry* constant, int64_t value) {
  require_integer_constant(constant, "compare_integer_constant_with_value");
  uint64_t pointer_word;
  // Comparing a pointer constant with 0 asks whether it is null, hence the comparison with the
  // null word. pointer_word is set only when the call answers true.
  if (value == 0 && null_pointer_word(constant, &pointer_word))
    return compare_integer_values(constant->integer.value, false, pointer_word, false);
  return compare_integer_values(constant->integer.value, constant_has_signed_type(constant), uint64_t(value), true);
}

int compare_integer_constant_with_words(constant_entry* constant, uint32_t low, uint32_t high) {
  require_integer_constant(constant, "compare_integer_constant_with_words");
  uint64_t value = (uint64_t(high) << 32) | low;
  uint64_t pointer_word;
  if (value == 0 && null_pointer_word(constant, &pointer_word))
    return compare_integer_values(constant->integer.value, false, pointer_word, false);
  // The two halves form an unsigned number, so a high word with its top bit set is a large value
  // here, not a negative one.
  return compare_integer_values(constant->integer.value, constant_has_signed_type(constant), value, false);
}

// Tests a whole range at once: low against the kind's minimum and high against its maximum. Pass
// the same constant twice to test a single value.
bool constant_fits_integer_kind(constant_entry* low, constant_entry* high, uint8_t int_kind) {
  require_integer_constant(low, "constant_fits_integer_kind");
  require_integer_constant(high, "constant_fits_integer_kind");
  bool signed_kind = kind_is_signed(int_kind);
  if (compare_integer_values(low->integer.value, constant_has_signed_type(low), integer_kind_minimum[int_kind],
                             signed_kind) < 0)
    return false;
  return compare_integer_values(high->integer.value, constant_has_signed_type(high), integer_kind_maximum[int_kind],
                                signed_kind) <= 0;
}

// Only the upper bound is tested, so a negative value passes for every kind, unsigned ones too.
bool value_fits_kind_maximum(uint64_t value, bool is_signed, uint8_t int_kind) {
  return compare_integer_values(value, is_signed, integer_kind_maximum[int_kind], kind_is_signed(int_kind)) <= 0;
}

bool constant_is_kind_maximum(constant_entry* constant, uint8_t int_kind) {
  return compare_integer_values(constant->integer.value, constant_has_signed_type(constant),
                                integer_kind_maximum[int_kind], kind_is_signed(int_kind)) == 0;
}

void integer_limits_constants(uint8_t int_kind, constant_entry* minimum, constant_entry* maximum) {
  set_integer_constant_of_kind(minimum, integer_kind_minimum[int_kind], int_kind);
  set_integer_constant_of_kind(maximum, integer_kind_maximum[int_kind], int_kind);
}

uint32_t bits_needed_for_constant(constant_entry* constant) {
  uint64_t value = constant->integer.value;
  // A negative value needs the bits of its complement plus a sign bit: -128 has complement 127, 7
  // bits, so 8; -1 has complement 0, so 1.
  if (constant_has_signed_type(constant) && (value & top_bit)) return uint32_t(64 - std::countl_zero(~value) + 1);
  uint32_t bits = uint32_t(64 - std::countl_zero(value));
  // Zero has no significant bits but still takes one. No sign bit is added for nonnegative values:
  // 127 gives 7 even in a signed type.
  return bits ? bits : 1;
}

void add_integer_values(uint64_t* a, uint64_t b, bool is_signed, bool* overflow) {
  store_exact(a, exact_value(*a, is_signed) + exact_value(b, is_signed), is_signed, overflow);
}

void subtract_integer_values(uint64_t* a, uint64_t b, bool is_signed, bool* overflow) {
  store_exact(a, exact_value(*a, is_signed) - exact_value(b, is_signed), is_signed, overflow);
}

// The sum is judged by the signedness of a alone: unsigned 5 plus signed -3 gives 2, while
// unsigned 5 plus signed -6 gives -1, which overflows.
void add_mixed_signedness(uint64_t* a, bool a_signed, uint64_t b, bool b_signed, bool* overflow) {
  store_exact(a, exact_value(*a, a_signed) + exact_value(b, b_signed), a_signed, overflow);
}

void subtract_mixed_signedness(uint64_t* a, bool a_signed, uint64_t b, bool b_signed, bool* overflow) {
  store_exact(a, exact_value(*a, a_signed) - exact_value(b, b_signed), a_signed, overflow);
}

// The operand is always read as signed, so only -2^63 overflows, and it keeps its pattern.
void negate_integer_value(uint64_t* a, bool* overflow) { store_exact(a, -exact_value(*a, true), true, overflow); }

void multiply_integer_values(uint64_t* a, uint64_t b, bool is_signed, bool* overflow) {
  if (is_signed) {
    store_exact(a, exact_value(*a, true) * exact_value(b, true), true, overflow);
    return;
  }
  // The product of two unsigned words can pass 2^127, beyond the signed 128-bit type, so this case
  // multiplies in the unsigned one and tests the upper half.
  unsigned __int128 product = (unsigned __int128)(*a) * b;
  *a = uint64_t(product);
  *overflow = (product >> 64) != 0;
}

void divide_integer_values(uint64_t* a, uint64_t b, bool is_signed, bool* error) {
  *error = false;
  if (b == 0) {
    *a = 0;
    *error = true;
    return;
  }
  if (!is_signed) {
    *a /= b;
    return;
  }
  // -2^63 / -1 is 2^63, which int64_t can't hold, and the C++ division would be undefined. The
  // operand stays as it was, unlike after a division by zero, which leaves 0.
  if (*a == top_bit && int64_t(b) == -1) {
    *error = true;
    return;
  }
  *a = uint64_t(int64_t(*a) / int64_t(b));  // truncates toward zero
}

void remainder_integer_values(uint64_t* a, uint64_t b, bool is_signed, bool* error) {
  *error = false;
  if (b == 0) {
    *a = 0;
    *error = true;
    return;
  }
  if (!is_signed) {
    *a %= b;
    return;
  }
  // Any remainder by -1 is 0. Answering here avoids the undefined -2^63 % -1, and unlike the
  // division this is no error.
  if (int64_t(b) == -1) {
    *a = 0;
    return;
  }
  *a = uint64_t(int64_t(*a) % int64_t(b));  // takes the sign of a
}

void shift_left_integer_value(uint64_t* a, uint32_t count, bool* overflow) {
  // Handled apart because the overflow test below would otherwise shift by 64, which is undefined.
  if (count == 0) {
    *overflow = false;
    return;
  }
  // A C++ shift by the full width or more is undefined, so the result is set by hand: all bits are
  // lost, which counts as overflow unless the value was 0.
  if (count >= 64) {
    *overflow = *a != 0;
    *a = 0;
    return;
  }
  *overflow = (*a >> (64 - count)) != 0;
  *a <<= count;
}

void shift_right_integer_value(uint64_t* a, uint32_t count, bool signed_type, bool arithmetic) {
  // Ones come in from the left only for a negative value of a signed type under arithmetic
  // shifting: -8 by 1 then gives -4, otherwise 2^63-4.
  bool fill_ones = signed_type && arithmetic && (*a & top_bit);
  if (count >= 64) {
    *a = fill_ones ? ~uint64_t(0) : 0;
    return;
  }
  if (count == 0) return;
  *a = fill_ones ? uint64_t(int64_t(*a) >> count) : *a >> count;
}

void low_bits_mask(uint64_t* a, uint32_t count) {
  // Zero is rejected, and 64 has its own case below since a shift by 64 is undefined. A count of 3
  // gives 7.
  if (count < 1 || count > 64) assertion_failed("low_bits_mask:", "bad bit count");
  *a = count == 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1;
}

int integer_to_float(uint64_t value, bool is_signed, uint8_t float_kind, pa_float_image* result) {
  int error = 0;
  uint32_t low = uint32_t(value);
  uint32_t high = uint32_t(value >> 32);
  if (is_signed) {
    pa_float_from_integer(float_kind, low, high, result, &error);
  } else {
    pa_float_from_unsigned(float_kind, low, high, result, &error);
  }
  return error;
}

std::string integer_constant_to_text(constant_entry* constant) {
  uint64_t value = constant->integer.value;
  if (constant_has_signed_type(constant)) return std::to_string(int64_t(value));
  return std::to_string(value);
}

std::string unsigned_to_text(uint32_t value) { return std::to_string(value); }

uint32_t get_integer_size_and_alignment(uint8_t int_kind, uint64_t* size, uint8_t* alignment) {
  size_and_alignment entry;
  // The signed and unsigned forms of a type share one layout. The char kinds are one byte on every
  // target, and kinds without a case are looked up by their own number.
  switch (int_kind) {
    case ik_char:
    case ik_signed_char:
    case ik_unsigned_char: entry = {1, 1}; break;
    case ik_short:
    case ik_unsigned_short: entry = target_types.short_type; break;
    case ik_int:
    case ik_unsigned_int: entry = target_types.int_type; break;
    case ik_long:
    case ik_unsigned_long: entry = target_types.long_type; break;
    case ik_long_long:
    case ik_unsigned_long_long: entry = target_types.long_long_type; break;
    default:
      if (int_kind >= integer_kind_count) diag_internal_error("get_integer_size_and_alignment: bad integer kind");
      entry = target_types.extended_integers[int_kind];
      break;
  }
  *size = entry.size;
  *alignment = entry.alignment;
  return uint32_t(entry.size);
}

uint64_t integer_kind_size(uint8_t int_kind) {
  uint64_t size;
  uint8_t alignment;
  get_integer_size_and_alignment(int_kind, &size, &alignment);
  return size;
}

uint8_t int_kind_for_size_and_alignment(uint64_t size, uint8_t alignment, bool is_signed) {
  // The lowest-numbered match wins where several kinds share size, alignment and signedness.
  for (uint8_t kind = 0; kind < integer_kind_count; ++kind) {
    uint64_t kind_size;
    uint8_t kind_alignment;
    get_integer_size_and_alignment(kind, &kind_size, &kind_alignment);
    if (kind_size == size && kind_alignment == alignment && kind_is_signed(kind) == is_signed) return kind;
  }
  diag_internal_error("int_kind_for_size_and_alignment: no integer of right size/alignment");
}

uint8_t integer_kind_of_size(uint32_t bits, bool is_signed) {
  uint32_t bits_per_byte = target_types.bits_per_byte;
  if (bits_per_byte == 0 || bits % bits_per_byte != 0) assertion_failed("integer_kind_of_size:", "bits not whole bytes");
  uint64_t size = bits / bits_per_byte;
  bool gnu_mode = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
  // In the GNU modes kind 0 is passed over, so a request it would match goes to a later kind of
  // that size and signedness, if there is one.
  for (uint8_t kind = gnu_mode ? 1 : 0; kind < integer_kind_count; ++kind) {
    if (integer_kind_size(kind) == size && kind_is_signed(kind) == is_signed) return kind;
  }
  // No match is answered with a number past the last kind, which must be checked before it indexes
  // a table.
  return integer_kind_count;
}

// Reads target_types, so the target's sizes must be set before this runs.
void init_integer_limits() {
  uint32_t bits_per_byte = target_types.bits_per_byte;
  for (uint8_t kind = 0; kind < integer_kind_count; ++kind) {
    uint64_t width = bits_per_byte * integer_kind_size(kind);
    // An extra kind the target does not describe has no type, and so no limits.
    if (width == 0) {
      integer_kind_maximum[kind] = integer_kind_minimum[kind] = 0;
      continue;
    }
    if (width > 64) assertion_failed("init_integer_limits:", "integer wider than 64 bits");
    // The sign bit is taken off after the width check. An 8-bit signed kind keeps 7 bits: its
    // maximum is 127 and its minimum ~127, the pattern of -128.
    if (kind_is_signed(kind)) --width;
    uint64_t maximum = width == 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1;
    integer_kind_maximum[kind] = maximum;
    integer_kind_minimum[kind] = kind_is_signed(kind) ? ~maximum : 0;
  }
}

void const_ints_init_for_compilation() { init_integer_limits(); }
