/* Folding of integer operations at the target's widths: every value is computed in 64 bits
   and then stored into the result's integer kind, which decides whether it fits, wraps or
   raises "integer operation result is out of range". */
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/folding/fold_steps.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <algorithm>
#include <string>

namespace {

// Evaluates integer operators on constants and narrows the answers to the result's type.
// Arithmetic, negation, complement and shifts pass their 64-bit value to store_integer_result,
// which reads the kind and width from result->type, so the caller must set that type first.
// Bitwise, comparison and logical steps write through set_integer_result, without a range check.
// Problems are recorded in a fold_diagnostic for the caller to report, while a value that has to
// wait for run time is marked in the fold_outcome.
constexpr int32_t unsigned_wraparound_rule = 39;

// The signedness applies to the value and to both table bounds. The word 0xFFFFFFFFFFFFFF80 is
// -128 when signed and fits a kind whose minimum is -128, but as unsigned it is far above an 8-bit
// maximum.
bool fits_integer_kind(uint64_t value, uint8_t int_kind, bool is_signed) {
  return compare_integer_values(value, is_signed, integer_kind_minimum[int_kind], is_signed) >= 0 &&
         compare_integer_values(value, is_signed, integer_kind_maximum[int_kind], is_signed) <= 0;
}

// Silent unless the rule is active. The rule number travels with the message so that the report
// can pass it on.
void raise_wraparound(fold_diagnostic* diagnostic) {
  if (rule_is_active(unsigned_wraparound_rule))
    diagnostic->raise(ec_misra_unsigned_wraparound, ds_discretionary_error, unsigned_wraparound_rule);
}

/* A left shift whose result does not fit is still taken silently when it only reached the
   sign bit of a signed type, or, for an unsigned type, when it shifted ones out of a value
   that was all ones from the top bit up. */
bool left_shift_overflow_is_harmless(uint64_t value, uint32_t width, bool is_signed, uint64_t ones_needed) {
  // At 64 bits there is nothing above the type to lose, and the shifts by width below would be
  // undefined.
  if (width >= 64) return true;
  // The value is already shifted. In 8 bits, 64 << 1 gives 0x80 with nothing above bit 7, so it
  // passes; 64 << 2 gives 0x100 and does not.
  if (is_signed) return (value >> width) == 0;
  // The span is capped so that the mask, which starts at the type's top bit, stays inside the
  // word. For 8 bits and a shift by 1, two ones are needed and the mask is 0x180: 0xC0 << 1 =
  // 0x180 matches, 0x81 << 1 = 0x102 does not.
  uint64_t span = std::min<uint64_t>(ones_needed, 64 - (width - 1));
  // A span of 64 is possible when the width is 1, and shifting a 64-bit one by 64 would be
  // undefined.
  uint64_t mask = (span >= 64 ? ~uint64_t(0) : (uint64_t(1) << span) - 1) << (width - 1);
  return (value & mask) == mask;
}

}  // namespace

// Drops the bits above the width, then copies the sign bit upwards for a signed type. With width
// 8, 0x180 becomes 0x80, which is 128 unsigned and 0xFFFFFFFFFFFFFF80, or -128, signed. The width
// must be at least 1, since width - 1 is used as a shift count.
uint64_t cut_to_width(uint64_t value, uint32_t width, bool is_signed) {
  if (width >= 64) return value;
  uint64_t mask = (uint64_t(1) << width) - 1;
  value &= mask;
  if (is_signed && (value >> (width - 1)) & 1) value |= ~mask;
  return value;
}

// The constant's type must be set and be an integer once typerefs are skipped. A size of zero
// stops here because callers shift by width - 1.
void get_integer_attributes(constant_entry* constant, uint8_t* integer_kind, bool* is_signed, uint32_t* width_in_bits) {
  type_entry* type = f_skip_typerefs(constant->type);
  if (type->kind != tk_integer) diag_internal_error("get_integer_attributes: not integral type");
  if (type->size == 0) diag_internal_error("get_integer_attributes: zero-sized integer");
  *integer_kind = type->integer.int_kind;
  *is_signed = int_kind_is_signed[*integer_kind] != 0;
  *width_in_bits = uint32_t(type->size * target_types.bits_per_byte);
}

// Checks neither the kind nor the size, so callers must know that the type is a sized integer.
uint32_t integer_type_width(type_entry* type) {
  return uint32_t(f_skip_typerefs(type)->size * target_types.bits_per_byte);
}

// Stores the word as it is. Use it for answers already in range, such as 0 and 1, or before a
// later cut as store_integer_result does.
void set_integer_result(constant_entry* result, uint64_t value) {
  set_constant_kind(result, ck_integer);
  result->integer.value = value;
}

// Stores the value and repairs it if it is out of range. The overflow flag is tested before the
// wrap flag, so a caller can pass is_signed and true to get an overflow message for signed types
// and the wraparound rule for unsigned ones. Without saturation the value is cut: 200 in a signed
// 8-bit type becomes -56, and 300 in an unsigned one becomes 44.
void store_integer_result(uint64_t value, constant_entry* result, bool signed_overflow_check, bool saturate,
                          bool unsigned_wrap_check, fold_diagnostic* diagnostic) {
  set_integer_result(result, value);
  uint8_t kind;
  bool is_signed;
  uint32_t width;
  get_integer_attributes(result, &kind, &is_signed, &width);
  if (fits_integer_kind(value, kind, is_signed)) return;
  if (signed_overflow_check) {
    diagnostic->raise(ec_integer_overflow, warning_or_strict_severity());
  } else if (unsigned_wrap_check) {
    raise_wraparound(diagnostic);
  }
  if (saturate) {
    // Saturation picks the end by the sign of the 64-bit value: in a signed 8-bit type -300 gives
    // -128 and 300 gives 127. An unsigned type goes to its maximum.
    bool negative = is_signed && int64_t(value) < 0;
    result->integer.value = negative ? integer_kind_minimum[kind] : integer_kind_maximum[kind];
    return;
  }
  result->integer.value = cut_to_width(value, width, is_signed);
}

// Returns the message through the pointer instead of raising it, because do_shift picks the
// severity by language mode. Zero means no complaint.
void check_shift_count(constant_entry* count, type_entry* shifted_type, int32_t* message) {
  *message = 0;
  type_entry* type = f_skip_typerefs(shifted_type);
  if (type->kind != tk_integer) diag_internal_error("check_shift_count: operand_type not integer");
  if (type->size == 0) diag_internal_error("check_shift_count: integer type has size 0");
  if (count->kind == ck_address_difference) return;
  if (count->kind != ck_integer) diag_internal_error("check_shift_count: unexpected constant kind");
  bool count_signed = constant_has_signed_type(count);
  // The sign is tested first because -1 read as an unsigned word is huge and would be taken for a
  // count that is too large.
  if (count_signed && int64_t(count->integer.value) < 0) {
    *message = ec_negative_shift_count;
    return;
  }
  // A count equal to the width is already too large: 31 is the last one accepted for a 32-bit
  // type.
  if (count->integer.value >= integer_type_width(type)) *message = ec_shift_count_too_large;
}

// Negates by computing 0 - operand. The lowest 64-bit value wraps back to itself and so passes the
// range check, which is why the overflow flag is examined separately. For narrower types the range
// check finds the overflow.
void do_inegate(constant_entry* operand, constant_entry* result, fold_diagnostic* diagnostic) {
  bool is_signed = constant_has_signed_type(operand);
  uint64_t value = 0;
  bool overflow;
  subtract_integer_values(&value, operand->integer.value, is_signed, &overflow);
  bool bit_pattern_in_kr = language_dialect == ld_old_c && (operand->flags_b & cfb_bit_pattern_value);
  if (is_signed && overflow && !bit_pattern_in_kr)
    diagnostic->raise(ec_integer_overflow, warning_or_strict_severity());
  // An unsigned 32-bit 1 gives 2^64 - 1 here, which raises the wraparound rule if active and is
  // cut to 0xFFFFFFFF.
  store_integer_result(value, result, is_signed, false, true, diagnostic);
  if (!is_signed) result->flags_b |= cfb_bit_pattern_value;
}

// The complement also flips the bits above the type, so an unsigned 8-bit 0 becomes 2^64 - 1 and
// is cut to 255. With every check off nothing is raised, and the local diagnostic only fills the
// parameter.
void do_icomplement(constant_entry* operand, constant_entry* result) {
  fold_diagnostic never_raised;
  store_integer_result(~operand->integer.value, result, false, false, false, &never_raised);
  result->flags_b |= cfb_bit_pattern_value;
}

void do_lnot(constant_entry* operand, constant_entry* result, fold_outcome* outcome) {
  // is_false_constant stops with an internal error on an unknown value, so this test must come
  // first.
  if (!constant_value_is_known(operand)) {
    outcome->not_folded = true;
    return;
  }
  set_integer_result(result, is_false_constant(operand) ? 1 : 0);
}

// Signedness is read from the left operand alone, so both operands must already share one type.
// Overflow is looked for twice: the flag covers the 64-bit computation, and store_integer_result
// covers the type's own range. In signed 32 bits, 2147483647 + 1 sets no flag but is found out of
// range when stored.
void do_integer_arithmetic(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                           fold_diagnostic* diagnostic) {
  uint64_t value = left->integer.value;
  uint64_t operand = right->integer.value;
  bool is_signed = constant_has_signed_type(left);
  bool flag = false;
  switch (op) {
    case eok_add: add_integer_values(&value, operand, is_signed, &flag); break;
    case eok_subtract: subtract_integer_values(&value, operand, is_signed, &flag); break;
    case eok_multiply: multiply_integer_values(&value, operand, is_signed, &flag); break;
    case eok_divide:
    case eok_remainder: {
      if (operand == 0) {
        diagnostic->raise(op == eok_divide ? ec_divide_by_zero : ec_mod_by_zero, ds_error);
        // Folding goes on with 0 after the error, so the result is still a well-formed integer.
        value = 0;
        break;
      }
      if (op == eok_divide) {
        divide_integer_values(&value, operand, is_signed, &flag);
        if (flag) diagnostic->raise(ec_integer_overflow, warning_or_strict_severity());
      } else {
        remainder_integer_values(&value, operand, is_signed, &flag);
      }
      // Division has reported its overflow above; clearing the flag keeps the common check from
      // raising it again and leaves the flag from a remainder unreported.
      flag = false;
      break;
    }
    default: diag_internal_error("do_integer_arithmetic: bad operator");
  }
  // This matters at full width: an unsigned 64-bit maximum plus 1 is 0, which fits its type, so
  // only the flag shows the wrap.
  if (flag) {
    if (is_signed) {
      diagnostic->raise(ec_integer_overflow, warning_or_strict_severity());
    } else {
      raise_wraparound(diagnostic);
    }
  }
  store_integer_result(value, result, is_signed, false, true, diagnostic);
}

void do_shift(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
              fold_diagnostic* diagnostic) {
  int32_t count_message;
  check_shift_count(right, left->type, &count_message);
  // A negative count is an error in every mode, and one that is too large is an error outside the
  // GNU modes. Both give 0.
  if (count_message && (count_message != ec_shift_count_too_large || !gnu_mode())) {
    diagnostic->raise(count_message, ds_error);
    set_integer_result(result, 0);
    return;
  }
  uint8_t kind;
  bool is_signed;
  uint32_t width;
  get_integer_attributes(left, &kind, &is_signed, &width);
  uint64_t value = left->integer.value;
  uint64_t count = right->integer.value;
  /* In the GNU modes an over-wide count still folds: all bits are shifted out, in two steps
     so that no single host shift is as wide as the type. */
  bool all_bits_out = false;
  if (count_message == ec_shift_count_too_large) {
    diagnostic->raise(ec_shift_count_too_large, ds_warning);
    if (fold_settings.shift_counts_wrap) {
      // With a 32-bit type, a count of 35 becomes 3.
      count %= width;
    } else {
      all_bits_out = true;
    }
  }
  if (op == eok_shift_right) {
    bool arithmetic = is_signed && fold_settings.signed_right_shift_is_arithmetic;
    // Negative values are held with ones above the type's width. A logical shift must not bring
    // those down: an 8-bit -128 is cut to 0x80 first, so shifting by 1 gives 64.
    if (is_signed && !arithmetic) value = cut_to_width(value, width, false);
    if (all_bits_out) {
      shift_right_integer_value(&value, width - 1, is_signed, arithmetic);
      shift_right_integer_value(&value, 1, is_signed, arithmetic);
    } else {
      shift_right_integer_value(&value, uint32_t(count), is_signed, arithmetic);
    }
    store_integer_result(value, result, true, false, false, diagnostic);
    return;
  }
  bool bits_lost;
  if (all_bits_out) {
    shift_left_integer_value(&value, width - 1, &bits_lost);
    shift_left_integer_value(&value, 1, &bits_lost);
  } else {
    shift_left_integer_value(&value, uint32_t(count), &bits_lost);
  }
  // A harmless overflow is cut to the type here, so that store_integer_result then sees a fitting
  // value and stays silent. A signed 8-bit 64 << 1 quietly becomes -128, while 64 << 2 stays 256
  // and raises the overflow message.
  if (!diagnostic->message && !fits_integer_kind(value, kind, is_signed)) {
    uint64_t ones_needed = all_bits_out ? width + 1 : count + 1;
    if (left_shift_overflow_is_harmless(value, width, is_signed, ones_needed)) value = cut_to_width(value, width, is_signed);
  }
  store_integer_result(value, result, true, false, false, diagnostic);
}

// No cut is needed when both operands share a type: words extended in the same way stay so under
// these operators, as in -1 ^ 1 = -2.
void do_bitwise(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result) {
  uint64_t a = left->integer.value;
  uint64_t b = right->integer.value;
  switch (op) {
    case eok_and: set_integer_result(result, a & b); break;
    case eok_or: set_integer_result(result, a | b); break;
    case eok_xor: set_integer_result(result, a ^ b); break;
    default: diag_internal_error("do_bitwise: bad operator");
  }
  result->flags_b |= cfb_bit_pattern_value;
}

// The order is a three-way result read by its sign. The routine name serves only the internal
// error text.
bool comparison_holds(uint8_t op, int order, const char* routine) {
  switch (op) {
    case eok_eq: return order == 0;
    case eok_ne: return order != 0;
    case eok_gt: return order > 0;
    case eok_lt: return order < 0;
    case eok_ge: return order >= 0;
    case eok_le: return order <= 0;
    default: diag_internal_error((std::string(routine) + ": bad operator").c_str());
  }
}

void do_icompare(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result) {
  set_integer_result(result, comparison_holds(op, compare_integer_constants(left, right), "do_icompare") ? 1 : 0);
}

// On a tie the right operand is taken. copy_constant_value keeps the result's own type.
void do_imin_max(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result) {
  int order = compare_integer_constants(left, right);
  bool take_left = op == eok_min ? order < 0 : order > 0;
  copy_constant_value(take_left ? left : right, result);
}

// The right operand is looked at only if the left one does not decide, so 0 && x folds to 0 even
// when x is unknown, while 1 && x is left unfolded.
void do_land_lor(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                 fold_outcome* outcome) {
  if (!constant_value_is_known(left)) {
    outcome->not_folded = true;
    return;
  }
  bool left_true = !is_false_constant(left);
  bool decided = op == eok_land ? !left_true : left_true;
  if (decided) {
    set_integer_result(result, left_true ? 1 : 0);
    return;
  }
  if (!constant_value_is_known(right)) {
    outcome->not_folded = true;
    return;
  }
  set_integer_result(result, is_false_constant(right) ? 0 : 1);
}
