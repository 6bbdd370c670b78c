#include "compiler_core/parser/tqf/templates/call_deduction.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/templates/class_arg_deduction.h"
#include "compiler_core/parser/tqf/templates/function_templates.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/typeref_chains.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <utility>

namespace {

/* `pattern` without the cv-qualifiers `type` lacks: what the call's conversion would add. */
type_entry* without_qualifiers_missing_from(type_entry* pattern, type_entry* type) {
  qualifier_set pattern_quals = typeref_chain_qualifiers(pattern, {});
  qualifier_set type_quals = typeref_chain_qualifiers(type, {});
  uint32_t missing = pattern_quals.qualifiers & tq_cvr & ~type_quals.qualifiers;
  if (!missing) return pattern;
  return qualified_type(f_skip_typerefs(pattern), pattern_quals.qualifiers & ~missing, pattern_quals.extended);
}

/* The pair a parameter and its argument give, adjusted as the call passes the argument. */
deduction_type_pair adjusted_pair(type_entry* parameter, type_entry* argument) {
  if (type_is_reference(argument)) argument = type_pointed_to(argument);
  if (type_is_reference(parameter)) {
    if (type_is_rvalue_reference(parameter)) not_built_yet("deduce_call_template_args: rvalue reference parameters");
    type_entry* referred = type_pointed_to(parameter);
    return {without_qualifiers_missing_from(referred, argument), argument, true};
  }
  if (type_is_array(argument)) argument = array_to_pointer_type(argument);
  else if (type_is_routine(argument)) argument = pointer_type_to(argument);
  else argument = unqualified_type(argument);
  parameter = unqualified_type(parameter);
  // A pointer may gain qualifiers on what it points to: the pair is then the targets.
  type_entry* p = f_skip_typerefs(parameter);
  type_entry* a = f_skip_typerefs(argument);
  if (p->kind == tk_pointer && a->kind == tk_pointer && p->pointer.pointer_flags == a->pointer.pointer_flags)
    return {without_qualifiers_missing_from(p->pointer.pointed_to_type, a->pointer.pointed_to_type),
            a->pointer.pointed_to_type, true};
  return {parameter, argument, true};
}

/* A parameter type as partial ordering compares it: what a reference refers to, without its
   top-level qualifiers. */
type_entry* ordering_form(type_entry* parameter) {
  if (type_is_reference(parameter)) parameter = type_pointed_to(parameter);
  return unqualified_type(parameter);
}

/* Of two reference parameters, the side whose referred type has cv-qualifiers the other's
   lacks: 1 the first, -1 the second, 0 neither (or both, or not two references). */
int more_qualified_reference(type_entry* first, type_entry* second) {
  if (!type_is_reference(first) || !type_is_reference(second)) return 0;
  uint32_t first_cv = cv_qualifiers_of(type_pointed_to(first));
  uint32_t second_cv = cv_qualifiers_of(type_pointed_to(second));
  bool first_more = first_cv & ~second_cv;
  bool second_more = second_cv & ~first_cv;
  return first_more == second_more ? 0 : first_more ? 1 : -1;
}

/* An address (or a pointer to member) written for a parameter of another pointer type, as an
   argument for a known parameter is converted: a qualification added, or in the medium model
   a routine's far address taken by the huge pointer a type-id names. Quietly null when it does
   not convert. */
constant_entry* converted_address(constant_entry* value, type_entry* type) {
  int32_t saved;
  switch_to_file_scope_region(&saved);
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_template_argument, &entry, false, false);
  diag_trial_state trial = begin_diag_trial();
  operand address;
  make_constant_operand(value, &address);
  convert_value_for_assignment(&address, type, ec_bad_nontype_template_arg, &value->header.position);
  constant_entry* converted = alloc_constant(ck_error);
  operand_to_constant(&address, converted);
  bool failed = end_diag_trial(trial);
  pop_expr_stack_entry();
  restore_il_region(saved);
  return failed || converted->kind == ck_error ? nullptr : converted;
}

/* A value written for nontype parameter `param`, in the parameter's type: the list was read
   before the template was known, so each value kept its own type. Null when the value does not
   convert (the template is then no candidate). */
constant_entry* written_value_for(const template_param_entry* param, constant_entry* value) {
  if (param->rescan_declaration)
    not_built_yet("deduce_call_template_args: nontype parameters whose type depends on other parameters");
  type_entry* type = static_cast<constant_entry*>(param->entity)->type;
  if (f_identical_types(value->type, type, 0)) return value;
  if (value->kind == ck_template_param) not_built_yet("deduce_call_template_args: dependent nontype arguments");
  if (value->kind == ck_address || value->kind == ck_ptr_to_member) {
    if (!is_pointer_type(type) && !type_is_ptr_to_member(type)) return nullptr;
    return converted_address(value, type);
  }
  // An integral conversion or promotion is what such an argument may undergo; an integer does
  // not become an enumerator.
  if (value->kind != ck_integer || !type_is_integral(value->type)) return nullptr;
  if (!type_is_integral_non_enum(type)) return nullptr;
  int32_t saved;
  switch_to_file_scope_region(&saved);
  constant_entry* converted = duplicate_constant(value);
  // The value as the parameter's type holds it, without a message: host compilers take
  // `f<300>` for a char parameter, and a truncation is no reason to drop the candidate.
  bool not_folded = false;
  type_change_constant(converted, type, false, false, &not_folded, &value->header.position);
  restore_il_region(saved);
  return not_folded || converted->kind == ck_error ? nullptr : converted;
}

/* The written arguments as `params` take them (see written_value_for), in a list of their own;
   false when a value does not convert. Arguments beyond the parameters, or of the wrong kind,
   are left for the deduction to refuse. */
bool written_as_parameters(template_param_list* params, template_arg_entry* written, template_arg_entry** converted) {
  *converted = nullptr;
  template_arg_entry** link = converted;
  const template_param_entry* param = params->first;
  // A trailing pack takes every argument left.
  for (; written; written = written->next, param = param && !param_is_pack(param) ? param->next : param) {
    void* value = written->value[0];
    if (param && written->kind == tak_nontype && param->symbol->kind == sk_constant) {
      value = written_value_for(param, static_cast<constant_entry*>(value));
      if (!value) {
        free_template_arg_list(*converted);
        *converted = nullptr;
        return false;
      }
    }
    *link = alloc_template_arg(written->kind);
    (*link)->value[0] = value;
    link = &(*link)->next;
  }
  return true;
}

}  // namespace

namespace {

/* The ordering of two templates on the pairs of their types that the use compares. */
int compare_on_type_pairs(const function_template_signature& a_signature,
                          const function_template_signature& b_signature,
                          const std::vector<std::pair<type_entry*, type_entry*>>& compared) {
  // `a` is at least as specialized as `b` when b's parameters are deduced from a's types, and
  // the converse.
  std::vector<deduction_type_pair> b_from_a, a_from_b;
  std::vector<int> more_qualified;
  for (const auto& [a_written, b_written] : compared) {
    type_entry* a_type = ordering_form(a_written);
    type_entry* b_type = ordering_form(b_written);
    b_from_a.push_back({b_type, a_type});
    a_from_b.push_back({a_type, b_type});
    more_qualified.push_back(more_qualified_reference(a_written, b_written));
  }
  size_t b_deduced = type_pairs_matched(b_from_a, b_signature.params);
  size_t a_deduced = type_pairs_matched(a_from_b, a_signature.params);
  bool a_special = b_deduced == b_from_a.size();
  bool b_special = a_deduced == a_from_b.size();
  // A pair of references deduced both ways goes to the more qualified side.
  for (size_t i = 0; i < more_qualified.size() && i < a_deduced && i < b_deduced; ++i) {
    if (more_qualified[i] > 0) b_special = false;
    if (more_qualified[i] < 0) a_special = false;
  }
  return a_special == b_special ? 0 : a_special ? 1 : -1;
}

}  // namespace

int compare_function_templates(const symbol_entry* a, const symbol_entry* b, size_t argument_count) {
  function_template_signature a_signature = signature_of_function_template(a);
  function_template_signature b_signature = signature_of_function_template(b);
  param_type_entry* a_param = f_skip_typerefs(a_signature.prototype)->routine.supplement->param_types;
  param_type_entry* b_param = f_skip_typerefs(b_signature.prototype)->routine.supplement->param_types;
  std::vector<std::pair<type_entry*, type_entry*>> compared;
  for (; argument_count && a_param && b_param; --argument_count, a_param = a_param->next, b_param = b_param->next)
    compared.emplace_back(a_param->type, b_param->type);
  return compare_on_type_pairs(a_signature, b_signature, compared);
}

int compare_conversion_templates(const symbol_entry* a, const symbol_entry* b) {
  function_template_signature a_signature = signature_of_function_template(a);
  function_template_signature b_signature = signature_of_function_template(b);
  return compare_on_type_pairs(a_signature, b_signature,
                               {{f_skip_typerefs(a_signature.prototype)->routine.return_type,
                                 f_skip_typerefs(b_signature.prototype)->routine.return_type}});
}

template_arg_entry* deduce_conversion_template_args(const symbol_entry* templ, type_entry* target) {
  function_template_signature signature = signature_of_function_template(templ);
  type_entry* result = f_skip_typerefs(signature.prototype)->routine.return_type;
  // References and top-level qualifiers are dropped on both sides; a result that is no
  // reference is deduced from what an array or routine target decays to.
  bool reference = type_is_reference(result);
  if (reference) result = type_pointed_to(result);
  if (type_is_reference(target)) target = type_pointed_to(target);
  if (!reference && type_is_array(target)) target = array_to_pointer_type(target);
  else if (!reference && type_is_routine(target)) target = pointer_type_to(target);
  return deduce_args_from_type_pairs({{unqualified_type(result), unqualified_type(target)}}, signature.params);
}

template_arg_entry* deduce_call_template_args(const symbol_entry* templ, const std::vector<type_entry*>& argument_types,
                                              template_arg_entry* written) {
  function_template_signature signature = signature_of_function_template(templ);
  template_arg_entry* taken = nullptr;
  if (written && !written_as_parameters(signature.params, written, &taken)) return nullptr;
  written = taken;
  std::vector<deduction_type_pair> pairs;
  param_type_entry* parameter = f_skip_typerefs(signature.prototype)->routine.supplement->param_types;
  for (size_t i = 0; i < argument_types.size() && parameter; ++i, parameter = parameter->next) {
    if (!type_is_template_dependent_wide(parameter->type)) continue;
    if (written && !pattern_deduces_beyond(parameter->type, signature.params, written)) continue;
    if (type_is_error(argument_types[i])) {
      free_template_arg_list(taken);
      return nullptr;
    }
    pairs.push_back(adjusted_pair(parameter->type, argument_types[i]));
  }
  template_arg_entry* deduced = deduce_args_from_type_pairs(pairs, signature.params, written);
  free_template_arg_list(taken);
  return deduced;
}

template_arg_entry* deduce_address_template_args(const symbol_entry* templ, type_entry* function_type,
                                                 template_arg_entry* written) {
  function_template_signature signature = signature_of_function_template(templ);
  type_entry* prototype = f_skip_typerefs(signature.prototype);
  type_entry* wanted = f_skip_typerefs(function_type);
  // The shape first: a type with another number of parameters is no instance of the template,
  // whatever would be deduced.
  std::vector<deduction_type_pair> pairs{{prototype->routine.return_type, wanted->routine.return_type}};
  param_type_entry* parameter = prototype->routine.supplement->param_types;
  param_type_entry* target = wanted->routine.supplement->param_types;
  for (; parameter && target; parameter = parameter->next, target = target->next)
    pairs.push_back({parameter->type, target->type});
  if (parameter || target) return nullptr;
  template_arg_entry* taken = nullptr;
  if (written && !written_as_parameters(signature.params, written, &taken)) return nullptr;
  template_arg_entry* deduced = deduce_args_from_type_pairs(pairs, signature.params, taken);
  free_template_arg_list(taken);
  return deduced;
}
