/* Bit-field widths and signedness. An invalid width never removes the member: it gets a width
   the layout can use (the type's size, or 1 for a named zero width). */
#include "compiler_core/parser/tqf/class_decl/bit_field_widths.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <algorithm>
#include <string>

bit_field_settings_record bit_field_settings;

// Either cfront mode makes plain bit-fields unsigned and turns a named zero width into a warning
// that leaves the field unnamed.
bool cfront_modes() { return lexical_settings.cfront_2_1 || front_end_settings.cfront_3_0; }

namespace {

/* The front-end check of the MISRA C rule that signed bit-fields are at least 2 bits wide. */
constexpr int32_t misra_short_signed_bit_field_check = 90;

uint32_t bits_per_byte() { return target_types.bits_per_byte; }

/* The standard kind of the same size and signedness as an extended kind. */
uint8_t standard_kind_of(uint8_t kind) {
  switch (kind) {
    case ik_extended_1:
    case ik_extended_2: return ik_int;
    case ik_unsigned_extended_1:
    case ik_unsigned_extended_2: return ik_unsigned_int;
    case ik_extended_3:
    case ik_extended_4: return ik_long;
    case ik_unsigned_extended_3:
    case ik_unsigned_extended_4: return ik_unsigned_long;
    case ik_extended_5:
    case ik_extended_6: return ik_long_long;
    case ik_unsigned_extended_5:
    case ik_unsigned_extended_6: return ik_unsigned_long_long;
    default: return kind;
  }
}

// The limit when no integer type can be measured, as for a dependent type. With an 8-byte `long
// long` and 8-bit bytes it is 64.
uint32_t widest_bit_field() {
  uint8_t kind = front_end_settings.long_long ? ik_long_long : ik_long;
  return uint32_t(integer_kind_size(kind)) * bits_per_byte();
}

/* What the width comes to after the checks. */
struct width_result {
  // The two widths part only when an oversized width is cut down: in C++, 40 bits on a 32-bit
  // `int` give 32 here and 40 in `declared_width`. A rejected width is replaced in both.
  uint32_t width;
  uint32_t declared_width;
  // The width was rejected or already an error constant, so the report about signed one-bit fields
  // is held back.
  bool erroneous;
  /* GNU C: an oversized width leaves an ordinary member. */
  bool no_longer_bit_field;
};

// The sign is tested first, because `value` is unsigned and does not show it; then come the upper
// limit and zero.
width_result checked_integer_width(constant_entry* width, type_entry* computation_type, bool dependent,
                                   bool* made_unnamed, const id_locator* locator) {
  uint32_t maximum = dependent || computation_type->kind != tk_integer
                         ? widest_bit_field()
                         : uint32_t(integer_kind_size(computation_type->integer.int_kind)) * bits_per_byte();
  bool negative = false;
  uint64_t value = unsigned_value_of_integer_constant(width, &negative);
  if (negative) {
    diag_at(ds_error, ec_bad_bit_field_size, &curr_token.start);
    return {maximum, maximum, true, false};
  }
  if (value > maximum) {
    bool gnu_c = type_language.gnu_c_mode && !cplusplus_mode();
    // C++ cuts the width down in all cases, C only in GNU mode with an old `gnu_version` or when
    // the setting asks for it. In GNU C the cut also ends the bit-field, whichever of the two
    // allowed it.
    bool truncated = cplusplus_mode() || (gnu_c && type_language.gnu_version < 30400) ||
                     bit_field_settings.truncate_oversized_widths;
    if (!truncated) {
      diag_at(ds_error, ec_bad_bit_field_size, &curr_token.start);
      return {maximum, maximum, true, false};
    }
    std::string text = std::to_string(maximum);
    diag_with_string_at(ds_warning, ec_extra_bits_ignored, &curr_token.diagnostic, text.c_str());
    return {maximum, uint32_t(value), false, gnu_c};
  }
  // An unnamed zero width passes as 0. A named one becomes 1 after the error, or in a cfront mode
  // stays 0 and loses its name, so the caller must read `*made_unnamed` after this call.
  if (value == 0 && !*made_unnamed) {
    if (!cfront_modes()) {
      diag_at(ds_error, ec_zero_length_bit_field_must_be_unnamed, &locator->position);
      return {1, 1, true, false};
    }
    diag_at(ds_warning, ec_zero_length_bit_field_must_be_unnamed, &locator->position);
    *made_unnamed = true;
  }
  return {uint32_t(value), uint32_t(value), false, false};
}

/* Plain `char`, `short`, `int` and so on: the options and the modes decide. */
bool plain_bit_field_is_signed(type_entry* computation_type, uint32_t width, type_entry** declared_type) {
  uint8_t kind = computation_type->integer.int_kind;
  if (!int_kind_is_signed[kind] || cfront_modes()) return false;
  if (bit_field_settings.plain_bit_fields_unsigned) {
    // In old C the member's type turns unsigned too; in other dialects only the field's signedness
    // changes.
    if (language_dialect == ld_old_c) *declared_type = cached_integer_type(unsigned_int_kind_of[kind]);
    return false;
  }
  if (width == 1 && bit_field_settings.one_bit_plain_bit_fields_unsigned) return false;
  return true;
}

// A written `signed` wins over the options and the cfront modes, because the caller asks this
// before plain_bit_field_is_signed. Outside old C, `signed char` counts even without the flag.
bool written_signed(type_entry* type) {
  if (type->kind != tk_integer || (type->integer.int_flags & if_bool)) return false;
  if (type->integer.int_flags & if_written_signed) return true;
  return type->integer.int_kind == ik_signed_char && language_dialect != ld_old_c;
}

/* The value bits of an enumerator: its width without the sign bit. */
uint32_t value_bits(constant_entry* value) { return bits_needed_for_constant(value); }

}  // namespace

void check_enum_bit_field(type_entry* enum_type, uint32_t width, bool* is_signed) {
  constant_entry* first = enumeration_constants(f_skip_typerefs(enum_type));
  *is_signed = false;
  // With no enumerators the field is unsigned and no width is checked.
  if (!first) return;
  constant_entry* smallest = nullptr;
  constant_entry* largest = nullptr;
  for (constant_entry* value = first; value; value = value->next) {
    if (value->kind != ck_integer) continue;
    if (!smallest || compare_integer_constants(value, smallest) < 0) smallest = value;
    if (!largest || compare_integer_constants(value, largest) > 0) largest = value;
  }
  if (!smallest) return;
  bool largest_positive = compare_integer_constant_with_value(largest, 0) > 0;
  bool smallest_negative = compare_integer_constant_with_value(smallest, 0) < 0;
  // Enumerators 0 to 3 need 2 value bits. With `nonnegative_enum_bit_fields_unsigned` off, width 3
  // exceeds 2, so the field becomes signed and needs 3 bits, which fit. Width 2 has no room for a
  // sign bit, so the field stays unsigned and still fits.
  uint32_t needed = value_bits(largest);
  if (!bit_field_settings.enum_bit_fields_always_unsigned) {
    if (smallest_negative) {
      *is_signed = true;
      if (largest_positive) needed += 1;
    } else if (!bit_field_settings.nonnegative_enum_bit_fields_unsigned && width > needed) {
      *is_signed = true;
      if (largest_positive) needed += 1;
    }
    needed = std::max(needed, value_bits(smallest));
  }
  if (width < needed) diag_at(ds_warning, ec_enum_bit_field_too_small, &curr_token.start);
  if (bit_field_settings.enum_bit_fields_always_unsigned && smallest_negative)
    diag_with_type_at(ds_warning, ec_unsigned_enum_bit_field_with_signed_enumerator, &curr_token.start, enum_type);
}

void apply_bit_field_size(field_entry* field, constant_entry* width, bool* made_unnamed, type_entry** declared_type,
                          const id_locator* locator) {
  type_entry* declared = f_skip_typerefs(*declared_type);
  bool dependent = declared->kind == tk_template_param;
  type_entry* computation_type = type_is_integral(declared) ? declared : cached_integer_type(ik_int);
  // Extended kinds are measured by their standard counterpart. Enums are left alone, since their
  // enumerators must still be found through the type.
  if (computation_type->kind == tk_integer && !(computation_type->integer.int_flags & if_enum)) {
    uint8_t standard = standard_kind_of(computation_type->integer.int_kind);
    if (standard != computation_type->integer.int_kind) computation_type = cached_integer_type(standard);
  }
  // Stored before the checks, so the field keeps its width constant even when the width is
  // rejected or the field becomes an ordinary member.
  field->constant = alloc_shareable_constant(width);
  width_result result{};
  switch (width->kind) {
    case ck_error:
    case ck_template_param: result = {bits_per_byte(), bits_per_byte(), width->kind == ck_error, false}; break;
    case ck_integer: result = checked_integer_width(width, computation_type, dependent, made_unnamed, locator); break;
    default: diag_internal_error("apply_bit_field_size: size not int");
  }
  // Both marks are cleared together, and the return comes before the sizes and the signed flag are
  // touched.
  if (result.no_longer_bit_field) {
    field->flags &= uint8_t(~ff_bit_field);
    field->layout_flags &= uint8_t(~flf_bit_field);
    return;
  }
  bool is_signed;
  if (dependent) {
    is_signed = false;
  } else if (type_is_enum(computation_type)) {
    is_signed = false;
    // The one-byte size used for a template parameter says nothing about the real width, so the
    // enumerators are not compared with it.
    if (width->kind != ck_template_param) check_enum_bit_field(computation_type, result.width, &is_signed);
  } else if (written_signed(computation_type)) {
    is_signed = true;
  } else {
    // A signed one-bit `bool` would read back as 0 or -1, so it is made unsigned. The call may
    // also change `*declared_type`.
    is_signed = plain_bit_field_is_signed(computation_type, result.width, declared_type) &&
                !(result.width == 1 && type_is_bool(computation_type));
  }
  // A signed one-bit field holds just 0 and -1. A field without a name is passed over, as no code
  // can read it.
  if (is_signed && !type_is_enum(computation_type) && result.width == 1 && !result.erroneous && !*made_unnamed) {
    if (rule_is_active(misra_short_signed_bit_field_check))
      diag_at(ds_discretionary_error, ec_misra_short_signed_bitfield, &locator->position);
    else
      diag_at(ds_warning, ec_signed_one_bit_field, &locator->position);
  }
  // `declared` was stripped of typedefs and their qualifiers, so these are gathered from
  // `*declared_type` and put on the standard type: a `const` extended integer stays `const`.
  if (computation_type != declared && type_is_integral(declared) && !dependent) {
    qualifier_set qualifiers = cumulative_type_qualifiers(*declared_type, false);
    *declared_type = qualified_type(computation_type, qualifiers.qualifiers, qualifiers.extended);
  }
  if (is_signed) field->flags |= ff_signed_bit_field;
  // The cast keeps eight bits, so a width to lay out must stay below 256.
  field->bit_size = uint8_t(result.width);
  field->declared_bit_size = result.declared_width;
}
