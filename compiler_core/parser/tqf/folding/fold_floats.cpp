/* Folding of floating, imaginary and complex operations through the target's float hooks:
   values are target floats computed in the float kind of the left operand's type, and a hook
   that reports failure raises "floating-point operation result is out of range" (or its
   complex counterpart). */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/folding/fold_steps.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

using float_operation = void (*)(int, const pa_float_image&, const pa_float_image&, pa_float_image*, int*, int*);

/* Real and imaginary part of any floating constant. */
complex_constant_value parts_of(constant_entry* constant, uint8_t kind) {
  // The missing part is filled with a zero of the same float kind, so real, imaginary and complex
  // operands can share the complex formulas: 3 becomes 3 + 0i and 2i becomes 0 + 2i.
  switch (constant->kind) {
    case ck_float: return {constant->floating, float_zero(kind)};
    case ck_imaginary: return {float_zero(kind), constant->floating};
    case ck_complex: return *constant->complex;
    default: assertion_failed("parts_of:", "not a floating constant");
  }
}

/* Applies one hook; answers false when it failed. */
bool apply(float_operation operation, uint8_t kind, const pa_float_image& a, const pa_float_image& b,
           pa_float_image* out) {
  int error;
  int inexact;
  operation(kind, a, b, out, &error, &inexact);
  // Only `error` decides. `inexact` is there because the hook's signature asks for it and is then
  // dropped, so a result flagged merely as inexact raises nothing.
  return !error;
}

// Negation takes a single operand and does not fit the float_operation signature, so it has a
// wrapper of its own with the same convention: false means the hook failed.
bool negate(uint8_t kind, const pa_float_image& value, pa_float_image* out) {
  int error;
  int inexact;
  pa_fp_negate(kind, value, out, &error, &inexact);
  return !error;
}

// Only the four basic operators map to a hook. The special mixed operators of do_mixed_imaginary
// must be taken apart before this point, since any other code is an internal error.
float_operation operation_of(uint8_t op) {
  switch (op) {
    case eok_add: return pa_fp_add;
    case eok_subtract: return pa_fp_subtract;
    case eok_multiply: return pa_fp_multiply;
    case eok_divide: return pa_fp_divide;
    default: diag_internal_error("operation_of: bad floating operator");
  }
}

// True only if the divisor is zero and the settings forbid that division; callers then report the
// error and store a zero in place of calling the divide hook.
bool zero_division_refused(const pa_float_image& divisor, uint8_t kind) {
  return !fold_settings.float_division_by_zero_allowed && pa_constant_is_zero(kind, divisor);
}

void set_complex_result(constant_entry* result, const pa_float_image& real, const pa_float_image& imaginary) {
  // The kind has to be set first, because the assignments below write through the `complex`
  // pointer that belongs to that kind.
  set_constant_kind(result, ck_complex);
  result->complex->real = real;
  result->complex->imaginary = imaginary;
}

void set_float_result(constant_entry* result, uint8_t constant_kind, const pa_float_image& value) {
  set_constant_kind(result, constant_kind);
  result->floating = value;
}

}  // namespace

// The zero is made by the target's own text conversion, so nothing here relies on how a zero of
// the given kind is laid out.
pa_float_image float_zero(uint8_t kind) {
  pa_float_image zero;
  int error;
  pa_float_from_text(kind, "0", &zero, &error);
  return zero;
}

uint8_t float_kind_of_type(type_entry* type) {
  // Type references are stripped first, since only the underlying type has a float kind. Real,
  // imaginary and complex types keep it in the same field, so one read serves all three.
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind != tk_float && skipped->kind != tk_imaginary && skipped->kind != tk_complex)
    assertion_failed("float_kind_of_type:", "not a floating type");
  return skipped->floating.float_kind;
}

void do_fnegate(constant_entry* operand, constant_entry* result, fold_diagnostic* diagnostic) {
  uint8_t kind = float_kind_of_type(operand->type);
  if (operand->kind == ck_complex) {
    pa_float_image real;
    pa_float_image imaginary;
    bool ok = negate(kind, operand->complex->real, &real);
    // The call stands to the left of `&&` so that it runs even if the real part failed; otherwise
    // `imaginary` would be stored below without having been computed.
    ok = negate(kind, operand->complex->imaginary, &imaginary) && ok;
    if (!ok) diagnostic->raise(ec_bad_complex_operation_result, ds_error);
    set_complex_result(result, real, imaginary);
    return;
  }
  pa_float_image value;
  if (!negate(kind, operand->floating, &value)) diagnostic->raise(ec_bad_float_operation_result, ds_error);
  // The operand's kind is kept, so a negated imaginary constant stays imaginary.
  set_float_result(result, operand->kind, value);
}

void do_float_arithmetic(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                         fold_diagnostic* diagnostic) {
  uint8_t kind = float_kind_of_type(left->type);
  uint8_t result_kind;
  if (op == eok_add || op == eok_subtract) {
    // A sum of a real and an imaginary value has two parts and cannot be held in one float;
    // do_mixed_imaginary builds a complex constant for it.
    if (left->kind != right->kind) assertion_failed("do_float_arithmetic:", "operands of different kinds");
    result_kind = left->kind;
  } else {
    // The result is imaginary if exactly one operand is: 2 * 3i = 6i and 6i / 2i = 3. Combinations
    // where i * i changes the sign have operators of their own in do_mixed_imaginary.
    bool one_imaginary = (left->kind == ck_imaginary) != (right->kind == ck_imaginary);
    result_kind = one_imaginary ? ck_imaginary : ck_float;
  }
  if (op == eok_divide && zero_division_refused(right->floating, kind)) {
    diagnostic->raise(ec_divide_by_zero, ds_error);
    // A zero of the expected kind is stored along with the error, so the result record is well
    // formed either way.
    set_float_result(result, result_kind, float_zero(kind));
    return;
  }
  /* An allowed division by zero gives an infinity or a NaN, which the hook flags. */
  bool zero_divisor = op == eok_divide && pa_constant_is_zero(kind, right->floating);
  pa_float_image value;
  if (!apply(operation_of(op), kind, left->floating, right->floating, &value) && !zero_divisor)
    diagnostic->raise(ec_bad_float_operation_result, ds_error);
  set_float_result(result, result_kind, value);
}

void do_complex_arithmetic(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                           fold_diagnostic* diagnostic) {
  uint8_t kind = float_kind_of_type(left->type);
  complex_constant_value a = parts_of(left, kind);
  complex_constant_value b = parts_of(right, kind);
  pa_float_image real;
  pa_float_image imaginary;
  bool ok = true;
  switch (op) {
    case eok_add:
    case eok_subtract:
      ok = apply(operation_of(op), kind, a.real, b.real, &real);
      // As in do_fnegate, the hook is called before `ok` is tested, so both parts are computed
      // even if the first one fails.
      ok = apply(operation_of(op), kind, a.imaginary, b.imaginary, &imaginary) && ok;
      break;
    case eok_multiply: {
      // The product is (rr - ii) + (ri + ir)i. For (1 + 2i) * (3 + 4i) this gives rr = 3, ii = 8,
      // ri = 4 and ir = 6, hence -5 + 10i. The chain stops at the first hook that fails.
      pa_float_image rr, ii, ri, ir;
      ok = apply(pa_fp_multiply, kind, a.real, b.real, &rr) && apply(pa_fp_multiply, kind, a.imaginary, b.imaginary, &ii) &&
           apply(pa_fp_multiply, kind, a.real, b.imaginary, &ri) && apply(pa_fp_multiply, kind, a.imaginary, b.real, &ir) &&
           apply(pa_fp_subtract, kind, rr, ii, &real) && apply(pa_fp_add, kind, ri, ir, &imaginary);
      break;
    }
    case eok_divide: {
      // The quotient is the numerator times the conjugate of the divisor, over d, the sum of the
      // squares of the divisor's parts. For (1 + 2i) / (3 + 4i), d = 9 + 16 = 25, the real part is
      // (3 + 8) / 25 = 0.44 and the imaginary part (6 - 4) / 25 = 0.08.
      pa_float_image rr, ii, d;
      ok = apply(pa_fp_multiply, kind, b.real, b.real, &rr) && apply(pa_fp_multiply, kind, b.imaginary, b.imaginary, &ii) &&
           apply(pa_fp_add, kind, rr, ii, &d);
      if (ok && zero_division_refused(d, kind)) {
        diagnostic->raise(ec_divide_by_zero, ds_error);
        set_complex_result(result, float_zero(kind), float_zero(kind));
        return;
      }
      pa_float_image ac, bd, bc, ad, real_sum, imaginary_difference;
      ok = ok && apply(pa_fp_multiply, kind, a.real, b.real, &ac) &&
           apply(pa_fp_multiply, kind, a.imaginary, b.imaginary, &bd) &&
           apply(pa_fp_multiply, kind, a.imaginary, b.real, &bc) && apply(pa_fp_multiply, kind, a.real, b.imaginary, &ad) &&
           apply(pa_fp_add, kind, ac, bd, &real_sum) && apply(pa_fp_subtract, kind, bc, ad, &imaginary_difference);
      if (ok) {
        // Each division is stored in its own variable so that both run and both parts are set,
        // even when the first reports failure.
        bool real_divided = apply(pa_fp_divide, kind, real_sum, d, &real);
        bool imaginary_divided = apply(pa_fp_divide, kind, imaginary_difference, d, &imaginary);
        // A zero `d` gets this far only if division by zero is allowed, and the failure the hooks
        // report for it is then expected and not an error.
        ok = (real_divided && imaginary_divided) || pa_constant_is_zero(kind, d);
      }
      break;
    }
    default: assertion_failed("do_complex_arithmetic:", "bad operator");
  }
  // After a failure the parts may never have been computed, because the chains above stop early,
  // so zeros are stored in their place.
  if (!ok) {
    diagnostic->raise(ec_bad_complex_operation_result, ds_error);
    set_complex_result(result, float_zero(kind), float_zero(kind));
    return;
  }
  set_complex_result(result, real, imaginary);
}

void do_mixed_imaginary(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                        fold_diagnostic* diagnostic) {
  uint8_t kind = float_kind_of_type(left->type);
  const pa_float_image& a = left->floating;
  const pa_float_image& b = right->floating;
  pa_float_image value;
  switch (op) {
    // Since i * i = -1, the product of the two stored floats is negated and the result is real: 2i
    // * 3i = -6.
    case eok_imaginary_multiply: {
      pa_float_image product;
      bool ok = apply(pa_fp_multiply, kind, a, b, &product) && negate(kind, product, &value);
      if (!ok) diagnostic->raise(ec_bad_float_operation_result, ds_error);
      set_float_result(result, ck_float, value);
      return;
    }
    // Dividing by i is the same as multiplying by -i, so the quotient of the stored floats is
    // negated and stays imaginary: 6 / 2i = -3i.
    case eok_real_by_imaginary_divide: {
      if (zero_division_refused(b, kind)) {
        diagnostic->raise(ec_divide_by_zero, ds_error);
        set_float_result(result, ck_imaginary, float_zero(kind));
        return;
      }
      pa_float_image quotient;
      bool divided = apply(pa_fp_divide, kind, a, b, &quotient) || pa_constant_is_zero(kind, b);
      // negate comes first so that `value` is set even when the division reported failure.
      bool ok = negate(kind, quotient, &value) && divided;
      if (!ok) diagnostic->raise(ec_bad_float_operation_result, ds_error);
      set_float_result(result, ck_imaginary, value);
      return;
    }
    // No arithmetic is needed for these sums: the operands become the two parts, and only their
    // order depends on which side is the real one.
    case eok_real_plus_imaginary: set_complex_result(result, a, b); return;
    case eok_imaginary_plus_real: set_complex_result(result, b, a); return;
    case eok_real_minus_imaginary:
    // The operand being subtracted gives the negated part: 5 - 2i becomes the parts 5 and -2,
    // while 2i - 5 becomes -5 and 2.
    case eok_imaginary_minus_real: {
      if (!negate(kind, op == eok_real_minus_imaginary ? b : a, &value)) diagnostic->raise(ec_bad_complex_operation_result, ds_error);
      if (op == eok_real_minus_imaginary) {
        set_complex_result(result, a, value);
      } else {
        pa_float_image real;
        if (!negate(kind, b, &real)) diagnostic->raise(ec_bad_complex_operation_result, ds_error);
        set_complex_result(result, real, a);
      }
      return;
    }
    default: diag_internal_error("do_real_imag_add_subtract: bad operator");
  }
}

void do_fcompare(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result) {
  uint8_t kind = float_kind_of_type(left->type);
  int unordered;
  int order = pa_fp_compare(kind, left->floating, right->floating, &unordered);
  if (op < eok_eq || op > eok_le) diag_internal_error("do_fcompare: bad operator");
  // If either operand is a NaN the comparison is unordered; `order` means nothing then and only
  // `!=` holds.
  bool holds = unordered ? op == eok_ne : comparison_holds(op, order, "do_fcompare");
  set_integer_result(result, holds ? 1 : 0);
}

void do_ccompare(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result) {
  // Complex values have no ordering, so only equality and inequality can reach this routine.
  if (op != eok_eq && op != eok_ne) assertion_failed("do_ccompare:", "bad operator");
  uint8_t kind = float_kind_of_type(left->type);
  complex_constant_value a = parts_of(left, kind);
  complex_constant_value b = parts_of(right, kind);
  int real_unordered;
  int imaginary_unordered;
  // The order of the tests matters: `imaginary_unordered` is set only by the second comparison,
  // which is skipped if the real parts differ, so it may be read only after that call. A NaN in
  // any part makes the values unequal.
  bool equal = pa_fp_compare(kind, a.real, b.real, &real_unordered) == 0 &&
               pa_fp_compare(kind, a.imaginary, b.imaginary, &imaginary_unordered) == 0 && !real_unordered &&
               !imaginary_unordered;
  set_integer_result(result, equal == (op == eok_eq) ? 1 : 0);
}

void do_fmin_max(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result) {
  uint8_t kind = float_kind_of_type(left->type);
  int unordered;
  int order = pa_fp_compare(kind, left->floating, right->floating, &unordered);
  // The left operand is taken only if it is strictly smaller, or strictly larger for the maximum.
  // Ties and unordered pairs give the right one, so the minimum of a NaN and 1 is 1, but that of 1
  // and a NaN is the NaN.
  bool take_left = !unordered && (op == eok_min ? order < 0 : order > 0);
  copy_constant_value(take_left ? left : right, result);
}
