/* The operand of a cast: scanned as a constant where an integral constant expression allows
   only what a cast makes of a constant, otherwise as an operand converted to the target at
   once; then MISRA C's rules on explicit conversions, each reported with both types. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/expression_lists.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/underlying_types.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

// Each number is passed to report() together with its own message in the checks below, so number
// and message have to be changed as a pair.
constexpr int32_t rule_integral_conversion = 128;
constexpr int32_t rule_floating_conversion = 129;
constexpr int32_t rule_function_pointer = 131;
constexpr int32_t rule_data_pointer = 132;
constexpr int32_t rule_pointer_integral = 133;
constexpr int32_t rule_data_pointer_pointer = 134;
constexpr int32_t rule_const_volatile = 135;
// Shared by both ways of scanning the operand, so that they end it at a comma alike.
constexpr uint32_t cast_operand_options = sef_comma_ends | sef_float_cast_operand;

/* A MISRA C complex expression: anything but a name or a constant. */
bool is_complex_expression(const operand* value) {
  // A literal or a bare name is exempt from the integral and floating rules: (char)x passes, while
  // (char)(x + y) is examined.
  return value->kind != opk_constant && !(value->state_flags & sf_plain_name);
}

bool is_routine_or_routine_pointer(type_entry* type) {
  return type_is_routine(type) || (is_pointer_type(type) && type_is_routine(type_pointed_to(type)));
}

bool is_object_pointer(type_entry* type) {
  // A pointer to void counts as an object pointer here, since void is not a routine.
  return is_pointer_type(type) && !type_is_routine(type_pointed_to(type));
}

bool is_void_pointer(type_entry* type) { return is_pointer_type(type) && type_is_void(type_pointed_to(type)); }

/* Whether `target`'s pointed-to type drops a const or volatile that `source`'s has. */
bool drops_const_or_volatile(type_entry* source, type_entry* target) {
  uint32_t from = cumulative_type_qualifiers(type_pointed_to(source), false).qualifiers & tq_cv;
  uint32_t to = cumulative_type_qualifiers(type_pointed_to(target), false).qualifiers & tq_cv;
  // Keeps the bits present in the source and absent from the target: const volatile to const
  // leaves volatile and answers true, while adding const leaves nothing.
  return (from & ~to) != 0;
}

void report(int32_t rule, int32_t message, type_entry* source, type_entry* target, const source_position* position) {
  diag_with_types_at_if_enabled(ds_discretionary_error, message, rule, position, source, target);
}

void check_integral_conversion(operand* value, type_entry* target, const source_position* position) {
  // The rule is judged on the operand's underlying type, which may differ from value->type; a null
  // answer means there is nothing to check.
  type_entry* underlying = operand_underlying_type(value);
  if (!underlying || !type_is_integral(underlying) || !is_complex_expression(value)) return;
  // Accepted only with the same signedness and no greater size. From a 2-byte signed underlying
  // type, a 1-byte signed target passes, but a 4-byte or an unsigned one is reported, as is a
  // floating target.
  bool accepted = type_is_integral(target) && type_is_signed_integral(target) == type_is_signed_integral(underlying) &&
                  f_skip_typerefs(target)->size <= f_skip_typerefs(underlying)->size;
  if (!accepted) report(rule_integral_conversion, ec_misra_int_expl_conv, underlying, target, position);
}

void check_floating_conversion(operand* value, type_entry* source, type_entry* target,
                               const source_position* position) {
  if (!type_is_floating(source) || !is_complex_expression(value)) return;
  // Narrowing from double to float passes; float to double, or either of them to an integer, is
  // reported.
  if (!type_is_floating(target) || f_skip_typerefs(target)->size > f_skip_typerefs(source)->size)
    report(rule_floating_conversion, ec_misra_float_expl_conv, source, target, position);
}

// The rules are tested independently, so one cast can draw several reports: an object pointer cast
// to a function pointer breaks both the function pointer and the data pointer rule.
void check_pointer_conversions(type_entry* source, type_entry* target, const source_position* position) {
  bool same = source == target || f_identical_types(source, target, 0);
  // Integral types are left out because the pointer-to-integral rule below covers them.
  if (!same && (is_routine_or_routine_pointer(source) || is_routine_or_routine_pointer(target)) &&
      !type_is_integral(source) && !type_is_integral(target))
    report(rule_function_pointer, ec_misra_function_pointer_conv, source, target, position);
  auto data_pointer_fits = [](type_entry* other) {
    return type_is_integral(other) || is_object_pointer(other) || is_void_pointer(other);
  };
  // Checked in both directions, so a double cast to an object pointer is reported just like the
  // reverse.
  if ((is_object_pointer(source) && !data_pointer_fits(target)) ||
      (is_object_pointer(target) && !data_pointer_fits(source)))
    report(rule_data_pointer, ec_misra_data_pointer_conv, source, target, position);
  bool pointer_or_routine_source = is_pointer_type(source) || type_is_routine(source);
  bool pointer_or_routine_target = is_pointer_type(target) || type_is_routine(target);
  if ((pointer_or_routine_source && type_is_integral(target)) || (pointer_or_routine_target && type_is_integral(source)))
    report(rule_pointer_integral, ec_misra_pointer_integral_conv, source, target, position);
  if (is_object_pointer(source) && is_object_pointer(target)) {
    type_entry* from = f_skip_typerefs(type_pointed_to(source));
    type_entry* to = f_skip_typerefs(type_pointed_to(target));
    // Qualifiers are ignored, so const int* to int* is left to the const and volatile rule. Void
    // compares like any other type, so int* to void* is reported.
    if (!same_unqualified_type(from, to))
      report(rule_data_pointer_pointer, ec_misra_data_pointer_pointer_conv, source, target, position);
  }
  // Not limited to object pointers. Both types must be pointers before drops_const_or_volatile may
  // look at what they point to.
  if (is_pointer_type(source) && is_pointer_type(target) && drops_const_or_volatile(source, target))
    report(rule_const_volatile, ec_misra_const_volatile_conv, source, target, position);
}

void check_explicit_conversion_rules(operand* value, type_entry* target, const source_position* position) {
  type_entry* source = value->type;
  if (type_is_error(source) || type_is_error(target)) return;
  // A function name is treated as the pointer it decays to, so casting it to its own pointer type
  // counts as no change.
  if (type_is_routine(source)) source = make_pointer_type(source, false, false);
  check_integral_conversion(value, target, position);
  check_floating_conversion(value, source, target, position);
  check_pointer_conversions(source, target, position);
}

/* Outside strict mode an integral constant expression may cast any arithmetic constant (a
   floating one included) to an integral type: the operand is a constant expression of its own,
   whose value the cast then converts. */
void scan_constant_cast_operand(type_entry* target, int32_t precedence, operand* result, bool* failed) {
  expr_stack_entry entry;
  // The new entry replaces the stricter integral context while the operand is scanned, so that
  // (int)2.5 is accepted in an array bound.
  push_expr_stack_entry(ectx_constant, &entry, false, false);
  scan_expr_for_cast_target(cast_operand_options, target, result, nullptr, precedence);
  prepare_operand_value(result, 0);
  // An operand already in error is not reported again, and `failed` stays false for it.
  if (result->kind != opk_constant && result->kind != opk_error) {
    report_operand_error(ec_expr_not_constant, result);
    *failed = true;
  }
  // The entry lives in this function's frame, so it must leave the stack on both paths before
  // returning.
  pop_expr_stack_entry();
}

}  // namespace

void scan_cast_operand_with_checks(int32_t precedence, type_entry* target, operand* result, bool* failed) {
  *failed = false;
  // Saved before the scan, which moves curr_token past the operand; the rule messages point at the
  // operand's start.
  source_position at = curr_token.diagnostic;
  uint8_t kind = expr_stack ? expr_stack->kind : uint8_t(ectx_evaluated);
  // In strict mode the operand takes the other branch and is scanned directly in the surrounding
  // integral context.
  if (!strict_mode && kind == ectx_integral_constant && type_is_integral(target)) {
    scan_constant_cast_operand(target, precedence, result, failed);
  } else {
    /* A C++ cast may take a member function bound to its object. */
    uint32_t options = cast_operand_options | (cplusplus_mode() ? uint32_t(sef_bound_function_ok) : 0u);
    scan_expr_for_cast_target(options, target, result, nullptr, precedence);
  }
  // An error operand returns without setting `failed`, so callers need to look at the operand's
  // kind too.
  if (result->kind == opk_error) return;
  // Runs after the scan because the rules need the operand's final type, and whether it turned out
  // to be a constant or a plain name.
  check_explicit_conversion_rules(result, target, &at);
}
