/* Calls of GNU built-ins that fold to constants once the call is built: __builtin_abs of an
   integer constant, the bit counts (clz, ctz, ffs, parity, popcount) of a constant at the width
   of the parameter type, whole powers of floating constants, the NaN and infinity tests of
   floating constants, the infinities, the quiet NaN of an empty string and the length of a
   string literal; and the argument checks of the floating classifications. A call that does
   not fold stays a call. */
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/string_literal_arguments.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/sys_predef/builtin_kinds.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/floatconst/PaFloatConstants.h"

#include <bit>

namespace {

bool in_range(uint16_t kind, uint16_t first, uint16_t last) { return kind >= first && kind <= last; }

uint32_t width_of(type_entry* type) { return uint32_t(f_skip_typerefs(type)->size * target_types.bits_per_byte); }

constant_entry* integer_constant_of(const expr_node* argument) {
  if (!argument || argument->kind != enk_constant || argument->constant->kind != ck_integer) return nullptr;
  return argument->constant;
}

/* The count the bit-count families give for a constant, at the width of its type: 0 has as
   many leading and trailing zeros as the type has bits. A negative argument has no count
   here, whether it is still signed or the conversion to the unsigned parameter changed it
   (that conversion marks the value): the call is left to run. */
bool fold_bit_count(uint16_t kind, constant_entry* argument, uint64_t* count) {
  bool negative = false;
  unsigned_value_of_integer_constant(argument, &negative);
  if (negative || (argument->flags_a & cfa_value_changed_by_conversion)) return false;
  uint32_t width = width_of(argument->type);
  uint64_t bits = width >= 64 ? argument->integer.value : argument->integer.value & ((uint64_t(1) << width) - 1);
  if (in_range(kind, bk_clz, bk_clzll)) {
    *count = bits ? uint64_t(std::countl_zero(bits)) - (64 - width) : width;
  } else if (in_range(kind, bk_ctz, bk_ctzll)) {
    *count = bits ? uint64_t(std::countr_zero(bits)) : width;
  } else if (in_range(kind, bk_ffs, bk_ffsll)) {
    *count = bits ? uint64_t(std::countr_zero(bits)) + 1 : 0;
  } else if (in_range(kind, bk_parity, bk_parityll)) {
    *count = uint64_t(std::popcount(bits) & 1);
  } else {
    *count = uint64_t(std::popcount(bits));
  }
  return true;
}

/* The absolute value when it fits the result type. */
bool fold_abs(constant_entry* argument, type_entry* result_type, uint64_t* value) {
  if (cplusplus_mode() || !type_is_integral_non_enum(argument->type) || !type_is_integral_non_enum(result_type))
    return false;
  uint32_t width = width_of(result_type);
  int64_t signed_value = int64_t(argument->integer.value << (64 - width)) >> (64 - width);
  if (signed_value == INT64_MIN) return false;
  uint64_t magnitude = uint64_t(signed_value < 0 ? -signed_value : signed_value);
  if (width < 64 && magnitude >= (uint64_t(1) << (width - 1))) return false;
  *value = magnitude;
  return true;
}

/* Messages of the classification built-ins; false when the call is in error. */
bool classification_arguments_valid(uint16_t kind, expr_node* arguments, operand* call) {
  int32_t count = 0;
  expr_node* last = nullptr;
  for (expr_node* argument = arguments; argument; argument = argument->next, ++count) last = argument;
  auto floating = [](expr_node* node) { return type_is_real_floating(node->type) || type_is_template_param(node->type); };
  if (kind == bk_fpclassify) {
    if (count < 5) return true;
    if (count != 6) {
      report_operand_error(ec_invalid_builtin_fpclassify_args, call);
      return false;
    }
    if (!floating(last) && !type_is_error(last->type)) {
      report_operand_error(ec_bad_final_builtin_fpclassify_arg, call);
      return false;
    }
    return true;
  }
  if (count != 1) {
    report_operand_error(ec_call_requires_one_argument, call);
    return false;
  }
  if (!floating(arguments)) {
    report_operand_error(ec_call_requires_floating_point_argument, call);
    return false;
  }
  return true;
}

constant_entry* floating_constant_of(const expr_node* argument) {
  if (!argument || argument->kind != enk_constant || argument->constant->kind != ck_float) return nullptr;
  if (!type_is_real_floating(argument->constant->type)) return nullptr;
  return argument->constant;
}

int float_kind_of(type_entry* type) { return f_skip_typerefs(type)->floating.float_kind; }

/* A power with a whole exponent from 0 to 255, by repeated squaring in long double, as the
   run-time routine would give it for such exponents; any other exponent, and any step the
   float hooks report, leaves the call to run. */
bool fold_pow(constant_entry* base, constant_entry* exponent, type_entry* result_type, pa_float_image* result) {
  int error = 0;
  int inexact = 0;
  int exponent_kind = float_kind_of(exponent->type);
  uint32_t whole[2] = {};
  pa_float_to_signed(exponent_kind, exponent->floating, whole, &error, &inexact);
  int64_t count = int64_t(uint64_t(whole[1]) << 32 | whole[0]);
  pa_float_image back = {};
  pa_float_from_integer(exponent_kind, whole[0], whole[1], &back, &error);
  int unordered = 0;
  if (error || pa_fp_compare(exponent_kind, back, exponent->floating, &unordered) != 0 || unordered) return false;
  if (count < 0 || count > 255) return false;
  pa_float_image factor = {};
  pa_float_convert(base->floating, float_kind_of(base->type), &factor, fk_long_double, &error, &inexact);
  pa_float_image power = {};
  pa_float_from_integer(fk_long_double, 1, 0, &power, &error);
  for (; count && !error; count >>= 1) {
    if (count & 1) pa_fp_multiply(fk_long_double, power, factor, &power, &error, &inexact);
    if (count > 1) pa_fp_multiply(fk_long_double, factor, factor, &factor, &error, &inexact);
  }
  if (!error) pa_float_convert(power, fk_long_double, result, float_kind_of(result_type), &error, &inexact);
  return !error;
}

void replace_by_constant(constant_entry* constant, operand* call) {
  operand copy = *call;
  make_constant_operand(constant, call);
  copy_operand_context(call, &copy);
}

}  // namespace

bool fold_builtin_call(operand* call) {
  if (call->kind != opk_expression || call->value.expr->kind != enk_operation ||
      call->value.expr->operation.op != eok_call)
    assertion_failed("fold_builtin_call:", "not a call");
  expr_node* function = first_operand(call->value.expr);
  routine_entry* routine = function->kind == enk_routine ? function->routine : nullptr;
  uint16_t kind = routine ? builtin_kind_of(routine) : uint16_t(bk_none);
  expr_node* arguments = function->next;
  bool one_argument = arguments && !arguments->next;
  type_entry* result_type = f_skip_typerefs(call->type);
  constant_entry folded = {};
  uint64_t value = 0;
  if (kind == bk_classify_type || kind == bk_constant_p) assertion_failed("fold_builtin_call:", "compile-time built-in");
  if (kind == bk_isnan || kind == bk_isinf || kind == bk_fpclassify) {
    bool valid = classification_arguments_valid(kind, arguments, call);
    bool foldable = valid && kind != bk_fpclassify && one_argument;
    constant_entry* floating = foldable ? floating_constant_of(arguments) : nullptr;
    if (!floating || !type_is_integral(result_type)) return false;
    bool holds = kind == bk_isnan ? pa_float_is_nan(floating->floating) : pa_float_is_infinite(floating->floating);
    integer_constant_of_kind(&folded, holds ? 1 : 0, result_type->integer.int_kind);
    folded.type = call->type;
    replace_by_constant(&folded, call);
    return true;
  }
  constant_entry* integer = one_argument ? integer_constant_of(arguments) : nullptr;
  if (kind == bk_abs && integer && fold_abs(integer, result_type, &value)) {
    integer_constant_of_kind(&folded, value, result_type->integer.int_kind);
  } else if ((in_range(kind, bk_clz, bk_clzll) || in_range(kind, bk_ctz, bk_ctzll) || in_range(kind, bk_ffs, bk_ffsll) ||
              in_range(kind, bk_parity, bk_popcountll)) &&
             integer && fold_bit_count(kind, integer, &value)) {
    integer_constant_of_kind(&folded, value, result_type->integer.int_kind);
  } else if ((kind == bk_pow || kind == bk_powf || kind == bk_powl) && type_language.gnu_version >= 30400 &&
             arguments && arguments->next && !arguments->next->next && type_is_real_floating(result_type) &&
             floating_constant_of(arguments) && floating_constant_of(arguments->next)) {
    reset_constant_record(&folded, ck_float);
    if (!fold_pow(arguments->constant, arguments->next->constant, result_type, &folded.floating)) return false;
  } else if ((in_range(kind, bk_huge_val, bk_huge_vall) || in_range(kind, bk_inf, bk_infl)) && !arguments &&
             type_is_real_floating(result_type)) {
    reset_constant_record(&folded, ck_float);
    folded.type = result_type;
    pa_float_plus_infinity(&folded.floating, result_type->floating.float_kind);
  } else if (in_range(kind, bk_nan, bk_nanl) && one_argument && type_is_real_floating(result_type) &&
             narrow_string_literal_of(arguments) && string_length(narrow_string_literal_of(arguments), &value) && value == 0) {
    reset_constant_record(&folded, ck_float);
    pa_float_nan(&folded.floating, result_type->floating.float_kind);
  } else if (kind == bk_strlen && !cplusplus_mode() && one_argument && type_is_integral(result_type) &&
             narrow_string_literal_of(arguments) && string_length(narrow_string_literal_of(arguments), &value)) {
    integer_constant_of_kind(&folded, value, result_type->integer.int_kind);
  } else {
    return false;
  }
  folded.type = call->type;
  replace_by_constant(&folded, call);
  return true;
}
