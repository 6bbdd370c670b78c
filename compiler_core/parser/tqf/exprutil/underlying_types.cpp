/* Underlying types and the MISRA C implicit-conversion checks. A constant's underlying type
   is the smallest integer type of its signedness that holds its value, so that `u8 = 200`
   passes while `u8 = 300` does not. */
#include "compiler_core/parser/tqf/exprutil/underlying_types.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

// These numbers are handed to rule_is_active, which decides whether a check runs; the message is
// chosen separately.
constexpr int32_t rule_integral_conversion = 126;
constexpr int32_t rule_floating_conversion = 127;
constexpr int32_t rule_argument_type = 62;
constexpr int32_t rule_return_type = 68;

// The sign bit is not counted: with 8-bit bytes a one-byte kind gives 7 when signed and 8 when
// unsigned.
uint32_t value_bits_of_kind(uint8_t kind) {
  uint32_t bits = uint32_t(integer_kind_size(kind) * target_types.bits_per_byte);
  return int_kind_is_signed[kind] ? bits - 1 : bits;
}

// Reads the integer member without testing the kind, so callers must first know that the type is
// an integer type.
uint8_t int_kind_of(type_entry* type) { return f_skip_typerefs(type)->integer.int_kind; }

bool same_or_identical(type_entry* a, type_entry* b) { return a == b || f_identical_types(a, b, 0); }

/* The smallest kind of the constant's signedness that holds its value. */
type_entry* smallest_type_holding(constant_entry* constant) {
  type_entry* type = constant->type;
  uint8_t kind = int_kind_of(type);
  bool is_signed = int_kind_is_signed[kind];
  // n starts at the top bit of the constant's own kind, 31 for a 32-bit int, and moves down past
  // bits equal to the sign. It stops at the highest bit that carries information.
  uint32_t n = uint32_t(integer_kind_size(kind) * target_types.bits_per_byte) - 1;
  uint64_t value = constant->integer.value;
  // An unsigned constant uses 0 here, so its leading ones count as value and not as sign
  // extension.
  uint64_t sign = is_signed ? (value >> n) & 1 : 0;
  while (n > 0 && ((value >> n) & 1) == sign) --n;
  // With 8-bit chars, 200u stops at bit 7, needs 8 bits and fits unsigned char; 300u needs 9 and
  // moves on to a larger kind. Signed -128 stops at bit 6, needs 7 and fits signed char, while
  // -129 needs 8 and does not. Zero and -1 run down to n = 0 and need 1.
  uint32_t needed = n + 1;
  for (uint8_t candidate = ik_signed_char; candidate <= ik_unsigned_long_long; ++candidate) {
    if (bool(int_kind_is_signed[candidate]) != is_signed) continue;
    // The first match in enumerator order wins, so the result depends on narrower kinds coming
    // earlier in the enumeration.
    if (value_bits_of_kind(candidate) >= needed) return cached_integer_type(candidate);
  }
  return type;
}

}  // namespace

// The tests run from most to least specific: a type already recorded on the operand, then the
// operand's own type for anything but a non-enum integer constant, and last the constant's value.
type_entry* operand_underlying_type(operand* value) {
  if (value->underlying_type) return value->underlying_type;
  if (value->kind != opk_constant || !type_is_integral_non_enum(value->type)) return value->type;
  constant_entry* constant = &value->value.constant;
  type_entry* type = f_skip_typerefs(value->type);
  if (type->integer.int_entity) return static_cast<type_entry*>(type->integer.int_entity);
  if (constant->kind != ck_integer) return value->type;
  // A character literal counts as plain char whatever its value, so this must come before the
  // narrowing by value.
  if (constant->flags_b & cfb_char_literal) return cached_integer_type(ik_char);
  // Constants of long and later kinds are not narrowed: 5L stays long although 5 would fit signed
  // char.
  if (type->integer.int_kind >= ik_long) return value->type;
  return smallest_type_holding(constant);
}

type_entry* wider_underlying_type(type_entry* a, type_entry* b) {
  return f_skip_typerefs(b)->size > f_skip_typerefs(a)->size ? b : a;
}

// Two integers of one signedness give the wider of the two, so unsigned char with unsigned short
// gives unsigned short. Mixed signedness, or an operand that is not a plain integer, falls back to
// the type the operation itself has.
type_entry* binary_result_underlying_type(operand* left, operand* right, type_entry* result_type) {
  type_entry* left_type = operand_underlying_type(left);
  type_entry* right_type = operand_underlying_type(right);
  if (left_type == right_type) return left_type;
  if (!type_is_integral_non_enum(left_type) || !type_is_integral_non_enum(right_type)) return result_type;
  // The right type is passed first, so on equal size it is the one returned.
  if (int_kind_is_signed[int_kind_of(left_type)] == int_kind_is_signed[int_kind_of(right_type)])
    return wider_underlying_type(right_type, left_type);
  return result_type;
}

// `value` may be null; the exemptions for constants then do not apply. The tests use the types as
// given, while `to` and `from` without typedefs serve the message.
void check_misra_implicit_conversion(type_entry* target, type_entry* source, const source_position* position,
                                     misra_conversion_site site, operand* value) {
  if (same_or_identical(target, source)) return;
  bool constant = value && value->kind == opk_constant;
  type_entry* to = skip_typedefs(target);
  type_entry* from = skip_typedefs(source);
  if (type_is_integral(source)) {
    if (!rule_is_active(rule_integral_conversion)) return;
    int32_t message = ec_misra_int_impl_conv;
    if (!type_is_integral(target)) {
      // An integer constant may become a pointer, which covers null pointer constants. Other
      // targets that are not integral, such as floating types, get the plain message below.
      if (is_pointer_type(target) && constant) return;
    } else if (type_is_bool(target)) {
      // Constants 0 and 1 convert to bool silently; 2, or an operand that is not constant, is
      // reported.
      if (constant && value->value.constant.kind == ck_integer && value->value.constant.integer.value <= 1) return;
    } else if (int_kind_is_signed[int_kind_of(target)] == int_kind_is_signed[int_kind_of(source)] &&
               f_skip_typerefs(target)->size >= f_skip_typerefs(source)->size) {
      // Same signedness and no loss of size: equal sizes and constants pass, which leaves real
      // widening. A narrower target or a change of signedness skips this branch and keeps the
      // plain message.
      if (f_skip_typerefs(target)->size == f_skip_typerefs(source)->size || constant) return;
      // Indexed by misra_conversion_site, so the order must match its enumerators. The 0 for
      // mcs_plain means no message: unsigned char to unsigned short passes in a plain assignment
      // but is reported for an argument.
      static constexpr int32_t widening[] = {0, ec_misra_int_impl_conv_complex, ec_misra_int_impl_conv_parameter,
                                             ec_misra_int_impl_conv_return};
      message = widening[site];
      if (!message) return;
    }
    diag_with_types_at(ds_discretionary_error, message, position, from, to);
    return;
  }
  if (!type_is_floating(source) || !rule_is_active(rule_floating_conversion)) return;
  /* A target of the same floating type, told apart only by qualifiers or memory, is no
     conversion (an assignment's target is the qualified lvalue type). */
  if (type_is_floating(target) && f_skip_typerefs(target)->kind == f_skip_typerefs(source)->kind &&
      f_skip_typerefs(target)->floating.float_kind == f_skip_typerefs(source)->floating.float_kind)
    return;
  int32_t message = ec_misra_float_impl_conv;
  // A higher float_kind is taken as wider. Float to double is therefore judged by site, while
  // double to float, or floating to integer, keeps the plain message. Constants get no exemption
  // here.
  if (type_is_floating(target) && f_skip_typerefs(target)->floating.float_kind > f_skip_typerefs(source)->floating.float_kind) {
    static constexpr int32_t widening[] = {0, ec_misra_float_impl_conv_complex, ec_misra_float_impl_conv_parameter,
                                           ec_misra_float_impl_conv_return};
    message = widening[site];
    if (!message) return;
  }
  diag_with_types_at(ds_discretionary_error, message, position, from, to);
}

void check_operand_misra_conversion(type_entry* target, operand* value, const source_position* position,
                                    misra_conversion_site site) {
  // The operand goes along as `value` too, so that its being constant can excuse a conversion its
  // underlying type alone would not.
  check_misra_implicit_conversion(target, operand_underlying_type(value), position, site, value);
}

void check_misra_prototype_type(operand* value, type_entry* source, const source_position* position, bool argument) {
  int32_t rule = argument ? rule_argument_type : rule_return_type;
  if (!rule_is_active(rule)) return;
  type_entry* from = skip_typedefs(source);
  type_entry* to = skip_typedefs(value->type);
  if (same_or_identical(from, to)) return;
  if (is_pointer_type(from) && is_pointer_type(to)) {
    uint8_t flag = 0;
    bool added = false;
    // Only the verdict matters here; `added` and `flag` are filled because the call requires them.
    if (pointer_conversion_is_valid_simple(to, from, &added, &flag, false)) return;
  }
  if (value->kind == opk_constant && type_is_integral(from) && value->value.constant.kind == ck_integer &&
      type_is_integral(value->type)) {
    fold_diagnostic diagnostic;
    constant_entry result = {};
    result.type = from;
    // A constant passes if its value converts to the source type without a message. The converted
    // result itself is dropped.
    conv_integer_to_integer(&value->value.constant, &result, true, &diagnostic);
    if (!diagnostic.message) return;
  }
  diag_with_types_at(ds_discretionary_error, argument ? ec_misra_nonmatching_parameter_type : ec_misra_nonmatching_return_type,
                     position, from, to);
}
