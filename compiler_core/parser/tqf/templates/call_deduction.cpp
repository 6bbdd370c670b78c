#include "compiler_core/parser/tqf/templates/call_deduction.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/templates/class_arg_deduction.h"
#include "compiler_core/parser/tqf/templates/function_templates.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/typeref_chains.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* `pattern` without the cv-qualifiers `type` lacks: what the call's conversion would add. */
type_entry* without_qualifiers_missing_from(type_entry* pattern, type_entry* type) {
  qualifier_set pattern_quals = typeref_chain_qualifiers(pattern, {});
  qualifier_set type_quals = typeref_chain_qualifiers(type, {});
  uint32_t missing = pattern_quals.qualifiers & tq_cvr & ~type_quals.qualifiers;
  if (!missing) return pattern;
  return qualified_type(f_skip_typerefs(pattern), pattern_quals.qualifiers & ~missing, pattern_quals.extended);
}

/* Whether a class pattern failed only where the argument's class could match through one of
   its bases, which is not read yet. */
bool base_class_could_match(type_entry* pattern, type_entry* type) {
  type_entry* p = f_skip_typerefs(pattern);
  type_entry* a = f_skip_typerefs(type);
  if (is_pointer_type(p) && is_pointer_type(a)) {
    p = f_skip_typerefs(type_pointed_to(p));
    a = f_skip_typerefs(type_pointed_to(a));
  }
  return type_is_class(p) && type_is_class(a) && a->class_type.supplement->base_classes;
}

/* The pair a parameter and its argument give, adjusted as the call passes the argument. */
deduction_type_pair adjusted_pair(type_entry* parameter, type_entry* argument) {
  if (type_is_reference(argument)) argument = type_pointed_to(argument);
  if (type_is_reference(parameter)) {
    if (type_is_rvalue_reference(parameter)) not_built_yet("deduce_call_template_args: rvalue reference parameters");
    type_entry* referred = type_pointed_to(parameter);
    return {without_qualifiers_missing_from(referred, argument), argument};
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
            a->pointer.pointed_to_type};
  return {parameter, argument};
}

/* A parameter type as partial ordering compares it: what a reference refers to, without its
   top-level qualifiers. */
type_entry* ordering_form(type_entry* parameter) {
  if (type_is_reference(parameter)) parameter = type_pointed_to(parameter);
  return unqualified_type(parameter);
}

bool at_least_as_specialized(const symbol_entry* special, const symbol_entry* general, size_t count) {
  function_template_signature from = signature_of_function_template(special);
  function_template_signature to = signature_of_function_template(general);
  param_type_entry* argument = f_skip_typerefs(from.prototype)->routine.supplement->param_types;
  param_type_entry* parameter = f_skip_typerefs(to.prototype)->routine.supplement->param_types;
  std::vector<deduction_type_pair> pairs;
  for (; count && argument && parameter; --count, argument = argument->next, parameter = parameter->next)
    pairs.push_back({ordering_form(parameter->type), ordering_form(argument->type)});
  return type_pairs_match(pairs, to.params);
}

}  // namespace

int compare_function_templates(const symbol_entry* a, const symbol_entry* b, size_t argument_count) {
  bool a_special = at_least_as_specialized(a, b, argument_count);
  bool b_special = at_least_as_specialized(b, a, argument_count);
  return a_special == b_special ? 0 : a_special ? 1 : -1;
}

template_arg_entry* deduce_call_template_args(const symbol_entry* templ, const std::vector<type_entry*>& argument_types,
                                              template_arg_entry* written) {
  function_template_signature signature = signature_of_function_template(templ);
  std::vector<deduction_type_pair> pairs;
  param_type_entry* parameter = f_skip_typerefs(signature.prototype)->routine.supplement->param_types;
  for (size_t i = 0; i < argument_types.size() && parameter; ++i, parameter = parameter->next) {
    if (!type_is_template_dependent_wide(parameter->type)) continue;
    if (written && !pattern_deduces_beyond(parameter->type, signature.params, written)) continue;
    if (type_is_error(argument_types[i])) return nullptr;
    pairs.push_back(adjusted_pair(parameter->type, argument_types[i]));
  }
  template_arg_entry* deduced = deduce_args_from_type_pairs(pairs, signature.params, written);
  if (deduced) return deduced;
  for (const deduction_type_pair& pair : pairs)
    if (base_class_could_match(pair.pattern, pair.type))
      not_built_yet("deduce_call_template_args: a base class of the argument");
  return nullptr;
}
