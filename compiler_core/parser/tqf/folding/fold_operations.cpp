/* The operator dispatch of constant folding: the common prologue (error operands, template-
   dependent values, address differences), the choice of a folding step by operator and
   operand class, addresses converted to integers, and the flags every result carries. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/address_constants.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/folding/fold_steps.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The operand class of an operation, by its operands' type kinds. */
enum operand_class : uint8_t {
  // operation_operand_class returns a type kind unchanged when no special case applies, so classes
  // such as oc_integer must keep the same number as the matching tk_ value.
  oc_error = 0,
  oc_integer = 2,
  oc_real = 3,
  oc_imaginary = 4,
  oc_complex = 5,
  oc_pointer = 6,
  oc_class = 10,
  oc_ptr_to_member = 13,
  oc_dependent = 14,
  oc_nullptr = 15,
};

// The order of the tests sets the priority: an error type beats a dependent one, and a pointer
// beats nullptr, so comparing a pointer with nullptr is a pointer comparison. Logical operators
// skip the types, since do_land_lor asks only whether each operand is false.
uint8_t operation_operand_class(uint8_t op, type_entry* left_type, type_entry* right_type) {
  if (op == eok_land || op == eok_lor) return oc_integer;
  uint8_t left = f_skip_typerefs(left_type)->kind;
  uint8_t right = f_skip_typerefs(right_type)->kind;
  if (left == tk_error || right == tk_error) return oc_error;
  if (left == tk_template_param || right == tk_template_param) return oc_dependent;
  if (left == tk_pointer || right == tk_pointer) return oc_pointer;
  if (left == tk_ptr_to_member || right == tk_ptr_to_member) return oc_ptr_to_member;
  if (left == tk_nullptr || right == tk_nullptr) return oc_nullptr;
  if (left == right) {
    // Two imaginary operands count as real except in a product, so their comparisons go to
    // do_fcompare. fold_by_class treats both classes as floating for arithmetic.
    if (left == tk_imaginary) return op == eok_multiply ? oc_imaginary : oc_real;
    if (is_class_kind(left)) return oc_class;
    return left;
  }
  bool imaginary = left == tk_imaginary || right == tk_imaginary;
  if (imaginary && (left == tk_complex || right == tk_complex)) return oc_complex;
  // The range test needs the four mixed add and subtract operators to stay contiguous in the
  // enumeration.
  if (imaginary && op >= eok_real_plus_imaginary && op <= eok_imaginary_minus_real) return oc_complex;
  if (imaginary) return right == tk_imaginary && op == eok_divide ? oc_imaginary : oc_real;
  if (left == tk_complex || right == tk_complex) return oc_complex;
  return left;
}

// Such a constant has an integer type but still holds an address, so its integer value must not be
// read.
bool is_converted_address(constant_entry* constant) {
  return constant->kind == ck_address && (constant->flags_a & cfa_is_converted) && type_is_integral(constant->type);
}

/* The prologue shared by unary and binary operations; answers true when the fold is done. */
bool fold_prologue(constant_entry* left, constant_entry* right, type_entry* result_type, constant_entry* result,
                   fold_outcome* outcome) {
  *outcome = {};
  // The right operand is null for unary operations. An error operand gives an error result with
  // the outcome left clear, so no further message comes from this fold.
  if (left->kind == ck_error || (right && right->kind == ck_error)) {
    make_error_constant(result);
    return true;
  }
  if (cplusplus_mode()) {
    bool dependent_operand = left->kind == ck_template_param || (right && right->kind == ck_template_param);
    // The result type is examined only when the hook asks for dependence checks; a dependent
    // operand is enough by itself.
    if (dependent_operand || (fold_dependence_checks_wanted() && fold_type_is_template_dependent(result_type))) {
      outcome->not_folded = true;
      outcome->value_dependent = true;
      return true;
    }
  }
  if (left->kind == ck_address_difference || (right && right->kind == ck_address_difference)) {
    outcome->not_folded = true;
    return true;
  }
  // The result is cleared before the operands are used, so it must not be the same record as
  // either of them. Its type is set here because the integer steps take their range from it.
  reset_constant_record(result, ck_integer);
  result->type = result_type;
  return false;
}

// The flag is read by is_null_pointer_integer_constant, which mostly refuses a zero that came out
// of a conversion.
void mark_derivation(constant_entry* result, bool plain) {
  if (plain) {
    result->flags_b &= uint8_t(~cfb_derived_from_conversion);
  } else {
    result->flags_b |= cfb_derived_from_conversion;
  }
}

// The nullptr_counts argument lets a converted integer of type nullptr_t still count as plain; the
// derived flag rules an operand out in either case.
bool plain_integer_operand(constant_entry* operand, bool nullptr_counts) {
  if (operand->kind != ck_integer || (operand->flags_b & cfb_derived_from_conversion)) return false;
  return !(operand->flags_a & cfa_is_converted) || (nullptr_counts && type_is_nullptr_t(operand->type));
}

/* Operations on an address converted to an integer; any other stays to run time. */
void fold_converted_address(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                            fold_outcome* outcome, fold_diagnostic* diagnostic) {
  bool gnu_c = type_language.gnu_c_mode;
  if (is_converted_address(left)) {
    // Adding or subtracting an integer is done as pointer arithmetic. Segment size constants are
    // kept out of it and end up unfolded.
    if ((op == eok_add || op == eok_subtract) && right->kind == ck_integer && !is_segment_size_constant(left)) {
      if (!type_is_integral(right->type)) diag_internal_error("binary_operation: address constant +- non-integer");
      do_padd(left, op, right, result, diagnostic);
      return;
    }
    // The difference of two converted addresses folds only in GNU C, or in GNU C++ with a version
    // setting below 40000.
    bool old_gnu_cplusplus = type_language.gnu_cplusplus_mode && type_language.gnu_version < 40000;
    if (op == eok_subtract && is_converted_address(right) && !is_segment_size_constant(left) &&
        (gnu_c || old_gnu_cplusplus)) {
      do_pdiff(left, right, result, outcome, diagnostic);
      return;
    }
    // Anything and 0 is 0, so the address need not be known. The zero is passed as both operands
    // because do_bitwise reads integer values.
    if (op == eok_and && is_zero_constant(right) && gnu_mode()) {
      do_bitwise(eok_and, right, right, result);
      return;
    }
    outcome->not_folded = true;
    return;
  }
  // From here on the left operand is not a converted address, so the right one must be.
  if (is_segment_size_constant(right)) {
    outcome->not_folded = true;
    return;
  }
  // do_padd takes the address first, hence the swap. That is valid for addition only; an integer
  // minus an address stays unfolded.
  if (op == eok_add && left->kind == ck_integer) {
    if (!type_is_integral(left->type)) diag_internal_error("binary_operation: non-integer + address constant");
    do_padd(right, eok_add, left, result, diagnostic);
    return;
  }
  if (op == eok_and && is_zero_constant(left) && gnu_mode()) {
    do_bitwise(eok_and, left, left, result);
    return;
  }
  outcome->not_folded = true;
}

// Sends the operation to its step by operator first and by operand class where the operator alone
// is not enough. Cases that end in assertion_failed depend on it not returning, since control
// would otherwise run into the next case.
void fold_by_class(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                   fold_outcome* outcome, fold_diagnostic* diagnostic) {
  uint8_t operand_class = operation_operand_class(op, left->type, right->type);
  bool floating = operand_class == oc_real || operand_class == oc_imaginary;
  switch (op) {
    case eok_add:
    case eok_subtract:
    case eok_multiply:
    case eok_divide:
      if (operand_class == oc_integer) return do_integer_arithmetic(op, left, right, result, diagnostic);
      if (floating) return do_float_arithmetic(op, left, right, result, diagnostic);
      if (operand_class == oc_complex) return do_complex_arithmetic(op, left, right, result, diagnostic);
      assertion_failed("binary_operation:", "bad operand class for an arithmetic operator");
    case eok_remainder: return do_integer_arithmetic(op, left, right, result, diagnostic);
    case eok_imaginary_multiply:
    case eok_real_by_imaginary_divide:
    case eok_real_plus_imaginary:
    case eok_imaginary_plus_real:
    case eok_real_minus_imaginary:
    case eok_imaginary_minus_real: return do_mixed_imaginary(op, left, right, result, diagnostic);
    // Either operand may be the pointer, as in 3 + p, and it is moved to the front for do_padd.
    case eok_pointer_add:
      if (type_is_pointer_not_reference(right->type)) return do_padd(right, op, left, result, diagnostic);
      return do_padd(left, op, right, result, diagnostic);
    case eok_pointer_subtract: return do_padd(left, op, right, result, diagnostic);
    case eok_pointer_difference: return do_pdiff(left, right, result, outcome, diagnostic);
    case eok_shift_left:
    case eok_shift_right: return do_shift(op, left, right, result, diagnostic);
    case eok_and:
    case eok_or:
    case eok_xor: return do_bitwise(op, left, right, result);
    case eok_eq:
    case eok_ne:
    case eok_gt:
    case eok_lt:
    case eok_ge:
    case eok_le:
      // nullptr operands are compared as integers.
      if (operand_class == oc_integer || operand_class == oc_nullptr) return do_icompare(op, left, right, result);
      if (operand_class == oc_real) return do_fcompare(op, left, right, result);
      if (operand_class == oc_complex) return do_ccompare(op, left, right, result);
      if (operand_class == oc_pointer) return do_pcompare(op, left, right, result, outcome);
      if (operand_class == oc_ptr_to_member) return do_pmcompare(op, left, right, result);
      assertion_failed("binary_operation:", "bad operand class for a comparison");
    case eok_min:
    case eok_max:
      if (operand_class == oc_integer) return do_imin_max(op, left, right, result);
      if (operand_class == oc_real) return do_fmin_max(op, left, right, result);
      // The smaller or larger of two pointers is left to run time.
      if (operand_class == oc_pointer) {
        outcome->not_folded = true;
        return;
      }
      assertion_failed("binary_operation:", "bad operand class for minimum or maximum");
    case eok_land:
    case eok_lor: return do_land_lor(op, left, right, result, outcome);
    default: diag_internal_error("binary_operation: bad binary operator");
  }
}

}  // namespace

// Clears the caller's message, runs the prologue, folds, then reports. When message_or_null is
// given, a 0 left in it means that no message was handed back.
void unary_operation(uint8_t op, constant_entry* operand, type_entry* result_type, constant_entry* result,
                     const fold_request& request, fold_outcome* outcome) {
  if (request.message_or_null) *request.message_or_null = 0;
  if (fold_prologue(operand, nullptr, result_type, result, outcome)) return;
  // No unary operator folds on a converted address, not even unary plus.
  if (is_converted_address(operand)) {
    outcome->not_folded = true;
    return;
  }
  fold_diagnostic diagnostic;
  uint8_t operand_kind = f_skip_typerefs(operand->type)->kind;
  bool integer = operand_kind == tk_integer;
  switch (op) {
    case eok_negate:
      if (integer) {
        do_inegate(operand, result, &diagnostic);
      } else if (operand_kind == tk_float || operand_kind == tk_imaginary || operand_kind == tk_complex) {
        do_fnegate(operand, result, &diagnostic);
      } else {
        assertion_failed("unary_operation:", "bad operand type for negation");
      }
      break;
    // The value is copied while the result keeps the type given by the caller.
    case eok_unary_plus: copy_constant_value(operand, result); break;
    case eok_complement:
      /* Only integers have a bit pattern to complement; the complex conjugate stays a
         run-time operation. */
      if (!integer) {
        outcome->not_folded = true;
        return;
      }
      do_icomplement(operand, result);
      break;
    case eok_not: do_lnot(operand, result, outcome); break;
    default: diag_internal_error("unary_operation: bad unary operator");
  }
  // Reporting comes after the step because it may turn the result into an error constant or mark
  // the operation as not folded.
  report_fold_diagnostic(diagnostic, request, outcome, result);
  mark_derivation(result, plain_integer_operand(operand, false));
}

// Takes the same path as unary_operation, with a separate branch for addresses converted to
// integers.
void binary_operation(uint8_t op, constant_entry* left, constant_entry* right, type_entry* result_type,
                      constant_entry* result, const fold_request& request, fold_outcome* outcome) {
  if (request.message_or_null) *request.message_or_null = 0;
  if (fold_prologue(left, right, result_type, result, outcome)) return;
  fold_diagnostic diagnostic;
  // This must be tested before the operand class: a converted address has an integer type, so
  // fold_by_class would send it to steps that read an integer value it does not hold.
  if (is_converted_address(left) || is_converted_address(right)) {
    fold_converted_address(op, left, right, result, outcome, &diagnostic);
  } else {
    fold_by_class(op, left, right, result, outcome, &diagnostic);
  }
  report_fold_diagnostic(diagnostic, request, outcome, result);
  // One converted operand is enough to mark the result as derived from a conversion.
  mark_derivation(result, plain_integer_operand(left, true) && plain_integer_operand(right, true));
  // The literal mark spreads the other way: one operand that has it passes it on.
  if ((left->flags_b | right->flags_b) & cfb_from_literal) result->flags_b |= cfb_from_literal;
}
