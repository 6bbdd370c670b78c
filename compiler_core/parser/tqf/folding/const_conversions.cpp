/* Constant conversions: the entry that chooses a conversion by the kinds of the old and new
   type, and the integer, floating and pointer-to-member conversions. The decisions that
   matter are which conversions warn (ec_integer_truncated, change of sign, lost fractions), which are
   errors, which are remarks and which stay to run time. Pointer conversions are in
   pointer_conversions.cpp. */
#include "compiler_core/parser/tqf/folding/const_conversions.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/class_hierarchy_folding.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/folding/fold_steps.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/il/unit_services.h"

namespace {

constexpr int32_t use_u_suffix_rule = 125;

// Types of these kinds can be told apart by their records alone, which same_or_identical relies on
// to answer without a structural comparison.
bool is_plain_basic_kind(uint8_t kind) {
  return kind == tk_integer || kind == tk_float || kind == tk_imaginary || kind == tk_complex || kind == tk_void ||
         kind == tk_nullptr || kind == tk_error;
}

/* Distinct records of basic kinds are distinct types; anything else asks type identity. */
bool same_or_identical(type_entry* a, type_entry* b) {
  // The tests run from cheap to costly: same record, same record beneath typedefs, then two
  // different basic records, and only then the full identity test.
  if (a == b) return true;
  type_entry* skipped_a = f_skip_typerefs(a);
  type_entry* skipped_b = f_skip_typerefs(b);
  if (skipped_a == skipped_b) return true;
  if (is_plain_basic_kind(skipped_a->kind) && is_plain_basic_kind(skipped_b->kind)) return false;
  return identical_types(a, b);
}

// Chooses the form of the constant from the target type, as set_floating needs it. A type that is
// not floating is a caller's error and stops here.
uint8_t float_constant_kind_of(type_entry* type) {
  switch (f_skip_typerefs(type)->kind) {
    case tk_float: return ck_float;
    case tk_imaginary: return ck_imaginary;
    case tk_complex: return ck_complex;
    default: assertion_failed("float_constant_kind_of:", "not a floating type");
  }
}

// Takes both parts and keeps what the kind can hold, so a complex value turned into a real one
// drops its imaginary part. The kind is set first because the complex branch writes through
// `result->complex`.
void set_floating(constant_entry* result, uint8_t constant_kind, const pa_float_image& real,
                  const pa_float_image& imaginary) {
  set_constant_kind(result, constant_kind);
  switch (constant_kind) {
    case ck_float: result->floating = real; return;
    case ck_imaginary: result->floating = imaginary; return;
    default:
      result->complex->real = real;
      result->complex->imaginary = imaginary;
      return;
  }
}

/* A float that does not fit a 64-bit integer of the signedness: the conversion is a range
   failure. */
bool fits_64_bits(uint8_t kind, const pa_float_image& value, bool is_signed) {
  // A NaN compares with nothing, so it is refused before the comparisons, which is why `unordered`
  // can be ignored below.
  if (pa_float_is_nan(value)) return false;
  int error;
  pa_float_image bound;
  int unordered;
  pa_float_from_text(kind, is_signed ? "9223372036854775808" : "18446744073709551616", &bound, &error);
  // The upper bound is one past the largest value and is therefore excluded: 9223372036854775808
  // does not fit a signed integer, though its negative does. The bounds are parsed in the value's
  // own floating kind so that both sides compare alike.
  if (pa_fp_compare(kind, value, bound, &unordered) >= 0) return false;
  // No lower bound is tested for unsigned, because conv_float_to_integer asks the signed question
  // for any negative value.
  if (!is_signed) return true;
  pa_float_from_text(kind, "-9223372036854775808", &bound, &error);
  return pa_fp_compare(kind, value, bound, &unordered) >= 0;
}

// The first word is the low half: words of 1 and 2 give 0x200000001.
uint64_t halves(const uint32_t words[2]) { return uint64_t(words[0]) | uint64_t(words[1]) << 32; }

/* An implicit conversion of a real to an integer that loses the fraction warns. */
void check_round_trip(constant_entry* source, constant_entry* result, fold_diagnostic* diagnostic) {
  // The integer is converted back to the source type and compared: 2.5 becomes 2 and returns as
  // 2.0, which differs and warns, while 3.0 returns unchanged. The trip uses its own diagnostic,
  // so a failure on the way back adds no message of its own.
  constant_entry back{};
  reset_constant_record(&back, ck_float);
  back.type = source->type;
  fold_diagnostic conversion;
  conv_integer_to_float(result, &back, &conversion);
  if (conversion.message) return;
  uint8_t kind = float_kind_of_type(source->type);
  int unordered;
  if (pa_fp_compare(kind, back.floating, source->floating, &unordered) != 0 || unordered)
    diagnostic->raise(ec_zrn_implicit_integer_conversion_changes_value, ds_warning);
}

void make_pending_conversion(constant_entry* input, constant_entry* result, type_entry* new_type, bool implicit) {
  // The builder wants to know whether the conversion is explicit, hence the negation.
  make_conversion_constant(input, result, new_type, !implicit);
}

// Both types are reduced to their kinds beneath typedefs, and `result` must already have its new
// type. Targets of type bool and nullptr_t, and address constants, are dealt with by the caller
// before this point.
void convert_by_type_kinds(constant_entry* input, constant_entry* result, const conversion_options& options,
                           const fold_request& request, fold_outcome* outcome, fold_diagnostic* diagnostic) {
  uint8_t old_kind = f_skip_typerefs(input->type)->kind;
  uint8_t new_kind = f_skip_typerefs(result->type)->kind;
  bool to_floating = new_kind == tk_float || new_kind == tk_imaginary || new_kind == tk_complex;
  switch (old_kind) {
    case tk_integer:
      if (new_kind == tk_integer) {
        fold_diagnostic local;
        // An explicit cast gets a local diagnostic that is then dropped, so only an implicit
        // conversion between integers can raise a message through here.
        conv_integer_to_integer(input, result, options.implicit, options.implicit ? diagnostic : &local);
        return;
      }
      if (to_floating) return conv_integer_to_float(input, result, diagnostic);
      if (new_kind == tk_pointer) return conv_integer_to_pointer(input, result, options.implicit, diagnostic);
      if (new_kind == tk_ptr_to_member) return conv_integer_to_ptr_to_member(input, result);
      diag_internal_error("type_change_constant_full: integer to bad type");
    case tk_float:
    case tk_imaginary:
    case tk_complex:
      if (new_kind == tk_integer) {
        conv_float_to_integer(input, result, request.in_constant_expression, diagnostic);
        // Only an implicit conversion of a real value is checked for a lost fraction. A cast asks
        // for the truncation, and after a range failure there is no meaningful integer to compare.
        if (old_kind == tk_float && options.implicit && !diagnostic->message)
          check_round_trip(input, result, diagnostic);
        return;
      }
      if (to_floating) return conv_float_to_float(input, result, diagnostic);
      if (old_kind == tk_float) diag_internal_error("type_change_constant_full: float to bad type");
      if (old_kind == tk_imaginary) diag_internal_error("type_change_constant_full: imaginary to bad type");
      diag_internal_error("type_change_constant_full: complex to bad type");
    case tk_pointer: return conv_pointer_to_whatever(input, result, options, request, outcome, diagnostic);
    case tk_ptr_to_member:
      return conv_ptr_to_member_to_ptr_to_member(input, result, options, request, outcome, diagnostic);
    case tk_nullptr:
      if (input->kind != ck_integer) assertion_failed("type_change_constant_full:", "nullptr value not an integer");
      if (new_kind == tk_pointer) return conv_integer_to_pointer(input, result, options.implicit, diagnostic);
      if (new_kind == tk_ptr_to_member) return conv_integer_to_ptr_to_member(input, result);
      // A nullptr value becomes an integer only through a reinterpreting cast; any other request
      // for that pair is an internal error.
      if (new_kind == tk_integer && options.reinterpret) {
        return conv_integer_to_integer(input, result, options.implicit, diagnostic);
      }
      diag_internal_error("type_change_constant_full: nullptr to bad type");
    case tk_error: make_error_constant(result); return;
    default: diag_internal_error("type_change_constant_full: from bad type");
  }
}

// Tells which conversions leave no mark of derivation: arithmetic to integral in both languages,
// and in C an integral value to a pointer to void. So in C (void*)0 stays unmarked, while (char*)0
// gets the mark.
bool exempt_from_derivation(type_entry* old_type, type_entry* new_type) {
  if (type_is_integral(new_type) && type_is_arithmetic(old_type)) return true;
  if (cplusplus_mode() || !type_is_integral(old_type) || !type_is_pointer_not_reference(new_type)) return false;
  return f_skip_typerefs(type_pointed_to(new_type))->kind == tk_void;
}

}  // namespace

// The conversion is built in a separate `result` and copied over `constant` only at the end, so a
// conversion that does not fold leaves the caller's constant as it was. The order of the cases
// matters: errors, then equal types and dependent values, then special targets, and only then the
// choice by kinds.
void type_change_constant_full(constant_entry* constant, type_entry* new_type, const conversion_options& options,
                               const fold_request& request, fold_outcome* outcome) {
  *outcome = {};
  if (request.message_or_null) *request.message_or_null = 0;
  constant_entry result{};
  reset_constant_record(&result, ck_error);
  result.type = new_type;
  // The mark survives further conversions: once a constant came from a conversion that sets it, a
  // later exempt one does not clear it.
  result.flags_b = constant->flags_b & cfb_derived_from_conversion;
  fold_diagnostic diagnostic;
  if (constant->kind == ck_error || type_is_error(new_type)) {
    make_error_constant(&result);
  } else {
    // A value that depends on a template parameter cannot be computed yet, so it is wrapped as a
    // pending conversion. The type is examined only when the settings ask for dependence checks.
    bool value_dependent =
        cplusplus_mode() && (constant->kind == ck_template_param ||
                             (fold_dependence_checks_wanted() && fold_type_is_template_dependent(new_type)));
    if (same_or_identical(constant->type, new_type)) {
      // Even between equal types an implicit conversion of a dependent value is kept as a pending
      // node, while a cast to the same type just copies the constant.
      if (options.implicit && value_dependent) {
        make_pending_conversion(constant, &result, new_type, options.implicit);
      } else {
        copy_constant_record(constant, &result);
      }
    } else if (value_dependent) {
      make_pending_conversion(constant, &result, new_type, options.implicit);
    } else if (type_is_bool(new_type)) {
      // Bool asks whether the value is nonzero and must come before the integer route: cutting 2
      // to a single bit would give 0, while this gives 1. An address whose truth is not known at
      // translation time is left unfolded.
      if (constant_value_is_known(constant)) {
        set_integer_result(&result, is_false_constant(constant) ? 0 : 1);
      } else {
        outcome->not_folded = true;
      }
    } else if (type_is_nullptr_t(new_type)) {
      set_integer_result(&result, 0);
      result.flags_a |= cfa_is_converted;
    } else if (!options.implicit && type_language.vla_enabled && type_is_variably_modified(new_type)) {
      /* A cast to a variably modified type evaluates its bounds at run time. */
      outcome->not_folded = true;
    } else if (constant->kind == ck_address) {
      // The constant's kind decides here, not its type. An address constant may have an integer
      // type, and conv_integer_to_integer would assert on a value that is not an integer constant.
      conv_pointer_to_whatever(constant, &result, options, request, outcome, &diagnostic);
    } else {
      convert_by_type_kinds(constant, &result, options, request, outcome, &diagnostic);
    }
    if (!exempt_from_derivation(constant->type, new_type)) result.flags_b |= cfb_derived_from_conversion;
  }
  // Reporting comes before the test for an unfolded result, so a message raised on the way is
  // delivered even when the constant is left alone.
  report_fold_diagnostic(diagnostic, request, outcome, &result);
  if (outcome->not_folded) return;
  // After an error the expression is dropped, as there is no valid conversion for it to describe.
  bool keep = options.keep_expression && constant->expr && diagnostic.severity < ds_error;
  if (!keep) {
    result.expr = nullptr;
  } else {
    result.expr = constant->expr;
    // An implicit conversion between equal types adds no node to the expression, while an explicit
    // cast gets one even when the type does not change, so the cast stays visible.
    if (!options.implicit || !same_or_identical(constant->type, new_type))
      result.expr = make_conversion_node(constant->expr, new_type, options.implicit);
  }
  copy_constant_record(&result, constant);
}

void type_change_constant(constant_entry* constant, type_entry* new_type, bool implicit, bool keep_expression,
                          bool* not_folded, const source_position* position) {
  conversion_options options;
  options.implicit = implicit;
  // Access to base classes is checked for implicit conversions only; a cast made through this
  // short form skips the check.
  options.check_access = implicit;
  options.keep_expression = keep_expression;
  fold_request request;
  request.position = position;
  fold_outcome outcome;
  type_change_constant_full(constant, new_type, options, request, &outcome);
  // A caller may pass null when it has no use for the answer; the constant is then simply
  // unchanged if it did not fold.
  if (not_folded) *not_folded = outcome.not_folded;
}

void conv_integer_to_integer(constant_entry* source, constant_entry* result, bool implicit,
                             fold_diagnostic* diagnostic) {
  if (type_is_incomplete(result->type)) {
    diagnostic->raise(ec_incomplete_type_not_allowed, ds_error);
    return;
  }
  // The difference of two addresses has no number yet, so it is carried over whole, without
  // cutting it to the new width or checking for a changed value.
  if (source->kind == ck_address_difference) {
    if (!type_language.gnu_c_mode && !type_language.gnu_cplusplus_mode)
      assertion_failed("conv_integer_to_integer:", "address difference outside the GNU modes");
    set_constant_kind(result, ck_address_difference);
    result->difference = source->difference;
    return;
  }
  if (source->kind != ck_integer) assertion_failed("conv_integer_to_integer:", "not an integer constant");
  bool source_signed = constant_has_signed_type(source);
  bool target_signed = type_is_signed_integral(result->type);
  uint64_t value = source->integer.value;
  // The value is cut and stored before any check, so warnings never alter the result: 300 to an
  // 8-bit unsigned type gives 44 either way.
  set_integer_result(result, cut_to_width(value, integer_type_width(result->type), target_signed));
  if (!implicit) return;
  if (rule_is_active(use_u_suffix_rule) && source_signed && !target_signed && (source->flags_b & cfb_from_literal))
    diag_if_enabled(ds_discretionary_error, ec_misra_use_u_suffix, use_u_suffix_rule);
  // The comparison takes the signedness of each side into account. An int of -1 and an unsigned
  // 4294967295 differ, although their low 32 bits are equal.
  if (compare_integer_values(value, source_signed, result->integer.value, target_signed) == 0) return;
  if (type_is_pointer_not_reference(source->type)) return;
  uint32_t source_width = integer_type_width(source->type);
  uint32_t target_width = integer_type_width(result->type);
  if (target_width < source_width) {
    bool negative = source_signed && int64_t(value) < 0;
    // The rest separates lost bits from a mere change of sign by refilling the high bits as the
    // source had them. 300 cut to 8 bits gives 44, not 300, so bits were lost. 200 gives 200
    // again, so reading it as -56 is only a change of sign.
    uint64_t low_bits = cut_to_width(value, target_width, false);
    // Shifting by 64 is undefined in C++, so a target of that width gets an empty mask instead.
    uint64_t high_bits = target_width >= 64 ? 0 : ~((uint64_t(1) << target_width) - 1);
    uint64_t replaced = negative ? low_bits | high_bits : low_bits;
    if (replaced != value) {
      diagnostic->raise(ec_integer_truncated, ds_warning);
      result->flags_a |= cfa_value_changed_by_conversion;
      return;
    }
  }
  // All ones is a common way to write a full mask, so -1 turned unsigned earns only a remark, as
  // does a value already marked as a bit pattern. Other changes of sign warn.
  bool pattern = (source->flags_b & cfb_bit_pattern_value) || int64_t(value) == -1;
  diagnostic->raise(ec_integer_sign_change, pattern ? ds_remark : ds_warning);
  result->flags_a |= cfa_value_changed_by_conversion;
}

void conv_integer_to_float(constant_entry* source, constant_entry* result, fold_diagnostic* diagnostic) {
  uint8_t kind = float_kind_of_type(result->type);
  uint8_t constant_kind = float_constant_kind_of(result->type);
  pa_float_image zero = float_zero(kind);
  pa_float_image value;
  // The helper returns true on failure. Zero then replaces the value, so the result still holds a
  // proper floating constant next to the error.
  if (integer_to_float(source->integer.value, constant_has_signed_type(source), kind, &value)) {
    diagnostic->raise(ec_integer_to_float_conversion, ds_error);
    value = zero;
  }
  // An integer is a real number and has no imaginary part, so its conversion to an imaginary type
  // gives 0: 5 becomes 0i.
  if (constant_kind == ck_imaginary) value = zero;
  set_floating(result, constant_kind, value, zero);
}

void conv_float_to_integer(constant_entry* source, constant_entry* result, bool in_constant_expression,
                           fold_diagnostic* diagnostic) {
  uint8_t kind = float_kind_of_type(source->type);
  pa_float_image value;
  switch (source->kind) {
    case ck_float: value = source->floating; break;
    case ck_complex: value = source->complex->real; break;
    // An imaginary source has a real part of zero, which is the part an integer can take.
    default: value = float_zero(kind); break;
  }
  bool target_signed = type_is_signed_integral(result->type);
  bool negative = pa_float_is_negative(kind, value);
  // A negative value is truncated as signed even for an unsigned target. That lets -0.5 become 0
  // without complaint, while -1.5 becomes -1 and is caught as a range failure.
  bool as_signed = target_signed || negative;
  bool range_failure = !fits_64_bits(kind, value, as_signed);
  uint32_t words[2] = {0, 0};
  int flag_a;
  int flag_b;
  if (as_signed) {
    pa_float_to_signed(kind, value, words, &flag_a, &flag_b);
  } else {
    pa_float_to_unsigned(kind, value, words, &flag_a, &flag_b);
  }
  uint64_t integer = halves(words);
  /* A negative value that truncates to 0 is representable in an unsigned type. */
  if (!target_signed && int64_t(integer) < 0) range_failure = true;
  bool saturate = false;
  // In this mode a value out of range gets a defined result in place of whatever the truncation
  // left: NaN gives 0, a large negative value the lowest 64-bit value of the target's signedness,
  // a large positive one the highest.
  if (range_failure && type_language.gnu_c_mode && type_language.gnu_version >= 30400) {
    saturate = true;
    if (pa_float_is_nan(value)) {
      integer = 0;
    } else if (negative) {
      integer = target_signed ? uint64_t(1) << 63 : 0;
    } else {
      integer = target_signed ? ~uint64_t(0) >> 1 : ~uint64_t(0);
    }
  }
  // Storing uses its own diagnostic, so that a value that fits 64 bits but not the narrower target
  // is reported under the same message as a range failure, and only once.
  fold_diagnostic store;
  store_integer_result(integer, result, !range_failure, saturate, true, &store);
  if (range_failure || store.message) {
    // GNU C accepts such a conversion in a constant expression with a warning; elsewhere it is an
    // error.
    bool lenient = in_constant_expression && type_language.gnu_c_mode;
    diagnostic->raise(ec_float_to_integer_conversion, lenient ? ds_warning : ds_error);
  }
}

void conv_float_to_float(constant_entry* source, constant_entry* result, fold_diagnostic* diagnostic) {
  uint8_t from = float_kind_of_type(source->type);
  uint8_t to = float_kind_of_type(result->type);
  uint8_t result_kind = float_constant_kind_of(result->type);
  pa_float_image zero = float_zero(to);
  bool failed = false;
  // Failures of either part gather in one flag, so a complex value with two bad parts raises a
  // single error. Lost precision is returned in `inexact` and deliberately causes no message.
  auto convert = [&](const pa_float_image& value) {
    pa_float_image converted;
    int error;
    int inexact;
    pa_float_convert(value, from, &converted, to, &error, &inexact);
    if (error) failed = true;
    return converted;
  };
  // Parts the source lacks remain zero in the target's own floating kind, so a real 1.5 becomes
  // 1.5 + 0i as complex and 0i as imaginary.
  pa_float_image real = zero;
  pa_float_image imaginary = zero;
  switch (source->kind) {
    case ck_float: real = convert(source->floating); break;
    case ck_imaginary: imaginary = convert(source->floating); break;
    case ck_complex:
      real = convert(source->complex->real);
      imaginary = convert(source->complex->imaginary);
      break;
    default: diag_internal_error("conv_float_to_float: bad floating-point type");
  }
  if (failed) diagnostic->raise(ec_float_to_float_conversion, ds_error);
  set_floating(result, result_kind, real, imaginary);
}

void conv_integer_to_ptr_to_member(constant_entry* source, constant_entry* result) {
  // Only a plain integer zero that has not been through a conversion counts as null here, or any
  // constant of the nullptr type. Other values should have been refused earlier, so they are an
  // internal error.
  bool zero = source->kind == ck_integer && source->integer.value == 0 && !(source->flags_a & cfa_is_converted);
  if (!zero && !type_is_nullptr_t(source->type))
    diag_internal_error("conv_integer_to_ptr_to_member: bad source constant");
  set_constant_kind(result, ck_ptr_to_member);
  // The flag is set on a null value too, so that the constant says which sort of member its type
  // designates.
  if (type_is_routine(pm_member_type(result->type))) result->ptr_to_member.flags |= pmf_routine_member;
}

void conv_ptr_to_member_to_ptr_to_member(constant_entry* source, constant_entry* result,
                                         const conversion_options& options, const fold_request& request,
                                         fold_outcome* outcome, fold_diagnostic* diagnostic) {
  bool reinterpreted = source->flags_b & cfb_reinterpreted_ptr_to_member;
  if (options.reinterpret) {
    // A real member cannot be folded under an unrelated type, so it stays to run time. A null
    // value, or one already reinterpreted, is copied and marked.
    if (!reinterpreted && source->ptr_to_member.member) {
      outcome->not_folded = true;
      return;
    }
    copy_constant_value(source, result);
    result->flags_b |= cfb_reinterpreted_ptr_to_member;
    return;
  }
  // Once reinterpreted, the value no longer fits its class by the ordinary rules, so moving it
  // along the hierarchy is left to run time.
  if (reinterpreted) {
    outcome->not_folded = true;
    return;
  }
  type_entry* old_class = pm_class_type(source->type);
  type_entry* new_class = pm_class_type(result->type);
  if (same_or_identical(old_class, new_class)) {
    copy_constant_value(source, result);
    return;
  }
  bool old_class_is_derived;
  base_class_entry* base;
  // One query finds the direction as well as the base record. Classes without such a relation have
  // no conversion, and reaching here with them is an internal error.
  if (!ptm_classes_derivation(source->type, result->type, &old_class_is_derived, &base))
    diag_internal_error("conv_ptr_to_member_to_ptr_to_member: unrelated classes");
  int32_t handed_back = 0;
  // The class conversions print their messages themselves when given no slot. With one, the number
  // comes back here and passes through `diagnostic`, so it is reported together with those of the
  // other conversions.
  int32_t* slot = request.message_or_null ? &handed_back : nullptr;
  bool folded = old_class_is_derived
                    ? conv_ptr_to_member_to_base(source, base, result, request.position, slot)
                    : conv_ptr_to_member_to_derived(source, base, result, options.check_access, request.position, slot);
  if (handed_back) {
    diagnostic->raise(handed_back, ds_error);
  } else if (!folded) {
    // An error constant does not get here, because the helpers return true after a refusal. What
    // remains is a member that no base record can place, which is left to run time.
    outcome->not_folded = true;
  }
}

void set_zero_constant_of_type(type_entry* type, constant_entry* constant, const source_position* position) {
  // Starting from an int 0 and converting implicitly gives each type its own zero: 0.0 for a
  // floating type, false for bool, a null value for a pointer or pointer to member.
  integer_constant_of_kind(constant, 0, ik_int);
  type_change_constant(constant, type, true, false, nullptr, position);
}
