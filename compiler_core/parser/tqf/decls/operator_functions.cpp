/* C++ operator functions: the number and kinds of parameters an operator takes, the parameter
   of class or enumeration type a nonmember operator needs, and the int of a postfix ++ or --. */
#include "compiler_core/parser/tqf/decls/operator_functions.h"

#include "compiler_core/parser/tqf/declarator/declarator_id.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* Operator kinds with rules of their own. */
enum operator_rule_kind : int32_t {
  ork_unary_plus = 5,
  ork_unary_minus = 6,
  ork_indirection = 7,
  ork_address_of = 11,
  ork_complement = 13,
  ork_not = 14,
  ork_increment = 36,
  ork_decrement = 37,
  ork_arrow = 40,
};

/* Enumerations may take part in overloaded operators (the front end's default). */
constexpr bool enums_overload_operators = true;

bool is_allocation_kind(int32_t kind) { return kind >= opk_new && kind <= opk_array_delete; }

bool may_be_unary(int32_t kind) {
  return kind == ork_unary_plus || kind == ork_unary_minus || kind == ork_indirection || kind == ork_address_of ||
         kind == ork_increment || kind == ork_decrement;
}

/* What a parameter's type lets a nonmember operator overload. */
void note_parameter_type(type_entry* type, bool* class_parameter, bool* template_parameter) {
  type_entry* target = f_skip_typerefs(type);
  if (type_is_reference(target)) target = f_skip_typerefs(target->pointer.pointed_to_type);
  bool enumeration = target->kind == tk_integer && (target->integer.int_flags & if_enum);
  if (is_class_kind(target->kind) || (enums_overload_operators && enumeration)) *class_parameter = true;
  else if (target->kind == tk_template_param) *template_parameter = true;
}

/* The extra parameter of a postfix ++ or --: an int. */
bool postfix_parameter_ok(param_type_entry* parameter) {
  type_entry* type = f_skip_typerefs(parameter->type);
  if (type->kind == tk_error || type->kind == tk_template_param) return true;
  return type->kind == tk_integer && !(type->integer.int_flags & if_enum) && type->integer.int_kind == ik_int;
}

/* The checks of steps by the operator's kind; false after an error. */
bool check_parameter_count(routine_supplement* supplement, int32_t kind, int32_t count,
                           param_type_entry* second_written, const id_locator& locator) {
  bool ellipsis = supplement->routine_flags & rf_ellipsis;
  // A function call operator takes any parameters, "..." too, but at least one operand.
  if (kind == opk_call && count > 0) return true;
  if (ellipsis) {
    diag_at(ds_error, ec_ellipsis_on_operator_function, &locator.position);
    return false;
  }
  bool exactly_one = kind == ork_complement || kind == ork_not || kind == ork_arrow;
  if (count == 0 || (count == 1 && !exactly_one && !may_be_unary(kind))) {
    diag_at(ds_error, ec_too_few_args_for_operator, &locator.position);
    return false;
  }
  if (count > 2 || (count == 2 && exactly_one)) {
    diag_at(ds_error, ec_too_many_args_for_operator, &locator.position);
    return false;
  }
  if (count == 2 && (kind == ork_increment || kind == ork_decrement) && !postfix_parameter_ok(second_written)) {
    diag_with_string_at(ds_error, ec_bad_extra_arg_for_postfix_operator, &locator.position,
                        kind == ork_increment ? "++" : "--");
    second_written->type = cached_error_type();
    return false;
  }
  return true;
}

}  // namespace

void check_operator_function_params(type_entry* routine_type, id_locator* locator) {
  if (locator->state_flags & lsf_erroneous) return;
  routine_supplement* supplement = f_skip_typerefs(routine_type)->routine.supplement;
  if (locator->name_flags & lnf_conversion_function) not_built_yet("check_operator_function_params: conversion functions");
  if (!(locator->name_flags & lnf_operator_function)) return;
  auto kind = int32_t(locator->operator_or_conversion);
  if (kind == opk_none) diag_internal_error("check_operator_function_params: no operator kind");
  if (is_allocation_kind(kind)) not_built_yet("check_operator_function_params: allocation and deallocation functions");
  bool member = supplement->member_class_type != nullptr;
  int32_t count = member ? 1 : 0;
  bool class_parameter = false;
  bool template_parameter = false;
  // The parameter that makes `x++` postfix: the second one the operator takes.
  param_type_entry* second_written = nullptr;
  for (param_type_entry* parameter = supplement->param_types; parameter; parameter = parameter->next) {
    ++count;
    if (count == 2) second_written = parameter;
    note_parameter_type(parameter->type, &class_parameter, &template_parameter);
  }
  bool ok = check_parameter_count(supplement, kind, count, second_written, *locator);
  if (ok && !member && !class_parameter && !template_parameter) {
    diag_at(ds_error, enums_overload_operators ? ec_no_params_with_class_or_enum_type : ec_no_params_with_class_type,
            &locator->position);
    ok = false;
  }
  if (!ok) set_error_locator(locator, curr_token.start);
}
