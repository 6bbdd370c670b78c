/* The target configuration: defaults, the usability check and the derived values. A failed
   check is an internal error: no compilation may go on with an inconsistent target. */
#include "compiler_core/parser/tqf/target/target.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

// The record shared by the functions here, used together with target_types.
// set_default_target_configuration fills both, target_one_time_init keeps the configured character
// sizes and checks the whole, and target_init derives the values that depend on the language mode
// and the size limits. Changes to the defaults have to be made before the check, which tests the
// values as they stand.
target_config_record target_config;

namespace {

struct named_value {
  const char* name;
  // Must not be 0, which lookup_named_value returns for an unknown name.
  uint8_t value;
};

/* Sorted by name; "memory" is the clobber that makes an asm statement a memory barrier. */
constexpr named_value asm_named_values[] = {{"memory", 1}};

// Empty until target_one_time_init sets it; until then each lookup returns 0.
std::span<const named_value> named_values;

// Size in bytes, so callers multiply by bits_per_byte where they need a width.
uint64_t size_of_kind(uint8_t int_kind) {
  uint64_t size;
  uint8_t alignment;
  get_integer_size_and_alignment(int_kind, &size, &alignment);
  return size;
}

// The largest value of that many bits: 32 gives 4294967295. Widths of 64 and up are handled apart
// because shifting a 64-bit value by 64 is undefined.
uint64_t all_ones(uint64_t bits) { return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1; }

/* The three tests of char16_t and char32_t: at most 4 bytes, at least `bits` wide, unsigned. */
void check_character_kind(const char* name, uint8_t int_kind, uint64_t size, uint32_t bits) {
  const std::string prefix = std::string("check_target_config: target ") + name;
  if (size > 4) diag_internal_error((prefix + " is too large").c_str());
  // The default char16_t has 2 bytes of 8 bits, which just reaches the 16 required; the default
  // char32_t reaches its 32 with 4 bytes.
  if (size * target_types.bits_per_byte < bits) diag_internal_error((prefix + " is too small").c_str());
  if (int_kind_is_signed[int_kind])
    assertion_failed("check_target_config:", (std::string("target ") + name + " must be unsigned").c_str());
}

}  // namespace

void set_default_target_configuration() {
  target_types.bits_per_byte = 8;
  target_types.little_endian = false;
  target_types.short_type = {2, 2};
  target_types.int_type = {4, 4};
  target_types.long_type = {4, 4};
  target_types.long_long_type = {8, 8};
  target_types.plain_char_is_signed = true;
  target_types.wchar_t_int_kind = ik_unsigned_short;
  target_types.char16_t_int_kind = ik_unsigned_short;
  target_types.char32_t_int_kind = ik_unsigned_long;
  // Has to precede the assignments below, which it would otherwise wipe out.
  target_config = {};
  target_config.targ_host_string_char_bit = 8;
  target_config.size_t_int_kind = ik_unsigned_long;
  // The largest value of the 4-byte size_t kind chosen above, and so the highest that
  // check_target_config accepts for it.
  target_config.targ_size_t_max = 4294967295u;
  // Until the adapter names the vtable-entry kind, the widest signed standard kind.
  target_config.vtable_entry_int_kind = ik_long;
  target_config.float_formats[0] = {24, -125, 128};
  target_config.float_formats[1] = target_config.float_formats[2] = {53, -1021, 1024};
  target_config.targ_minimum_pack_alignment = 1;
  target_config.targ_maximum_pack_alignment = 128;
  // These sizes are stored, not looked up on use. Whoever changes one of the character kinds later
  // must update its size too, because the checks read the stored one.
  target_config.wchar_t_size = size_of_kind(target_types.wchar_t_int_kind);
  target_config.char16_t_size = size_of_kind(target_types.char16_t_int_kind);
  target_config.char32_t_size = size_of_kind(target_types.char32_t_int_kind);
}

void check_target_config() {
  if (size_of_kind(ik_char) > 4) diag_internal_error("check_target_config: target char is too large");
  if (target_config.wchar_t_size > 4) diag_internal_error("check_target_config: target wchar_t is too large");
  check_character_kind("char16_t", target_types.char16_t_int_kind, target_config.char16_t_size, 16);
  check_character_kind("char32_t", target_types.char32_t_int_kind, target_config.char32_t_size, 32);
  // Capped at 64 bits, the width of the value it is compared with.
  uint64_t size_t_bits = std::min<uint64_t>(size_of_kind(target_config.size_t_int_kind) * target_types.bits_per_byte, 64);
  if (target_config.targ_size_t_max > all_ones(size_t_bits))
    diag_internal_error("check_target_config: targ_size_t_max is too large");
  uint64_t largest_integer_size = size_of_kind(ik_long_long);
  // Unless the adapter has set the integer kinds, long must be at least as wide as long long. The
  // defaults have 4 and 8 bytes, so they pass only with integer_kinds_set_by_adapter on.
  if (!target_config.integer_kinds_set_by_adapter) {
    largest_integer_size = size_of_kind(ik_long);
    if (largest_integer_size < size_of_kind(ik_long_long))
      diag_internal_error("check_target_config: invalid TARG_SIZEOF_LARGEST_INTEGER");
  }
  // A front-end integer value holds 64 bits.
  if (largest_integer_size * target_types.bits_per_byte > 64)
    diag_internal_error("check_target_config: an_integer_value is too small");
  if (target_config.targ_host_string_char_bit > 8)
    diag_internal_error("check_target_config: targ_host_string_char_bit too large");
  if (target_config.targ_minimum_pack_alignment == 0)
    diag_internal_error("check_target_config: invalid targ_minimum_pack_alignment");
  if (target_config.targ_maximum_pack_alignment < target_config.targ_minimum_pack_alignment)
    diag_internal_error("check_target_config: invalid targ_maximum_pack_alignment");
  // target_init takes a sign bit off the width of this kind when it limits object sizes.
  if (!int_kind_is_signed[target_config.vtable_entry_int_kind])
    diag_internal_error("check_target_config: TARG_IA64_VTABLE_ENTRY_INT_KIND must be signed");
}

void target_one_time_init() {
  named_values = asm_named_values;
  // The sizes as configured are kept beside the current ones, so the current ones must be final by
  // now.
  target_config.configured_char_size = size_of_kind(ik_char);
  target_config.configured_wchar_t_size = target_config.wchar_t_size;
  target_config.configured_char16_t_size = target_config.char16_t_size;
  target_config.configured_char32_t_size = target_config.char32_t_size;
  check_target_config();
}

void target_init() {
  bool plain_char_signed = target_types.plain_char_is_signed;
  // C++ keeps plain char as a kind of its own; the other modes replace it by the signed or
  // unsigned char kind that matches the target.
  if (cplusplus_mode())
    target_config.plain_char_int_kind = ik_char;
  else
    target_config.plain_char_int_kind = plain_char_signed ? ik_signed_char : ik_unsigned_char;
  // The signedness of plain char is the target's choice, so its table entry is set here and not
  // fixed like the others.
  int_kind_is_signed[ik_char] = plain_char_signed;
  // The guard sits one past the last kind. If the table had an entry too many or too few for the
  // kinds, it would not be found at this index.
  if (int_kind_is_signed[integer_kind_count] != int_kind_is_signed_guard)
    diag_internal_error("target_init: initialization of int_kind_is_signed is not correct");
  target_config.largest_signed_int_kind = ik_long_long;
  target_config.largest_unsigned_int_kind = ik_unsigned_long_long;
  target_config.not_c = cplusplus_mode();
  uint64_t size_t_max = target_config.targ_size_t_max;
  // Zero means that no limit was given, and the largest size_t value takes its place.
  if (target_config.second_size_limit == 0) target_config.second_size_limit = size_t_max;
  if (target_config.object_size_limit == 0) {
    target_config.object_size_limit = size_t_max;
  } else {
    uint8_t vtable_kind = target_config.vtable_entry_int_kind;
    uint64_t vtable_bits = size_of_kind(vtable_kind) * target_types.bits_per_byte;
    // A signed kind loses one bit to the sign: the default 4-byte long leaves 31 bits, or
    // 2147483647. A requested limit of 4294967295 is therefore lowered to that value.
    if (int_kind_is_signed[vtable_kind]) --vtable_bits;
    target_config.object_size_limit =
        std::min({target_config.object_size_limit, size_t_max, all_ones(vtable_bits)});
  }
  target_config.size_limits_set = true;
}

uint8_t lookup_named_value(const char* name) {
  // The binary search needs the table in strcmp order. It yields the first entry not less than the
  // name, which may be a different one: "cc" lands on "memory", and only the comparison below
  // turns that into 0. A name after the last entry lands on the end, which must be tested before
  // the entry is read.
  auto entry = std::lower_bound(named_values.begin(), named_values.end(), name,
                                [](const named_value& value, const char* key) { return std::strcmp(value.name, key) < 0; });
  if (entry == named_values.end() || std::strcmp(entry->name, name) != 0) return 0;
  return entry->value;
}
