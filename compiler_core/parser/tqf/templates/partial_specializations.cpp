#include "compiler_core/parser/tqf/templates/partial_specializations.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/templates/class_arg_deduction.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <vector>

namespace {

struct candidate {
  symbol_entry* specialization;
  template_arg_entry* deduced;
};

type_entry* prototype_class_of(const symbol_entry* specialization) {
  return specialization->value.template_info->prototype_symbol->value.type;
}

/* The values of the specialization's parameters for the list, or null when it does not apply. */
template_arg_entry* deduce_for_args(symbol_entry* specialization, template_arg_entry* args) {
  template_symbol_supplement* supplement = specialization->value.template_info;
  return deduce_args_from_arg_lists(prototype_class_of(specialization)->class_type.supplement->template_args, args,
                                    supplement->param_list);
}

bool matches_args(symbol_entry* specialization, template_arg_entry* args) {
  template_arg_entry* deduced = deduce_for_args(specialization, args);
  if (deduced) free_template_arg_list(deduced);
  return deduced;
}

/* Whether the specialization applies to the instance; `deduced`, when not null, receives
   the values of its parameters on a match (the caller frees them). */
bool partial_specialization_matches(symbol_entry* specialization, symbol_entry* instance,
                                    template_arg_entry** deduced) {
  template_arg_entry* values =
      deduce_for_args(specialization, instance->value.type->class_type.supplement->template_args);
  if (deduced)
    *deduced = values;
  else if (values)
    free_template_arg_list(values);
  return values;
}

/* 1: ps2 is more specialized than ps1; -1: ps1 is; 0: neither. */
int compare_partial_specializations(symbol_entry* ps1, symbol_entry* ps2) {
  bool a = matches_args(ps1, prototype_class_of(ps2)->class_type.supplement->template_args);
  bool b = matches_args(ps2, prototype_class_of(ps1)->class_type.supplement->template_args);
  if (a && !b) return 1;
  if (b && !a) return -1;
  return 0;
}

/* A list that keeps only candidates no other one beats: unordered ones stay side by side. */
void add_unbeaten_candidate(std::vector<candidate>* candidates, candidate added) {
  bool beaten = false;
  std::vector<candidate> kept;
  for (const candidate& listed : *candidates) {
    int order = compare_partial_specializations(listed.specialization, added.specialization);
    if (order > 0) {
      free_template_arg_list(listed.deduced);
      continue;
    }
    if (order < 0) beaten = true;
    kept.push_back(listed);
  }
  if (beaten)
    free_template_arg_list(added.deduced);
  else
    kept.push_back(added);
  *candidates = kept;
}

/* Severity of what g++ lets pass with a warning: instances made too early, parameters the
   arguments do not determine. */
diag_severity gnu_lenient_severity() { return type_language.gnu_cplusplus_mode ? ds_warning : ds_error; }

}  // namespace

template_arg_entry* template_args_of_class_type(const type_entry* class_type) {
  class_supplement* supplement = class_type->class_type.supplement;
  return supplement->partial_specialization_args ? supplement->partial_specialization_args : supplement->template_args;
}

symbol_entry* template_defining_instance(const symbol_entry* instance) {
  const class_symbol_supplement* info = instance->word2.class_info;
  return info->partial_specialization ? info->partial_specialization : info->template_class;
}

symbol_entry* select_partial_specialization(type_entry* class_type, symbol_entry* templ, symbol_entry* instance) {
  std::vector<candidate> candidates;
  for (symbol_entry* specialization = templ->value.template_info->specializations; specialization;
       specialization = specialization->next) {
    template_arg_entry* deduced = nullptr;
    if (partial_specialization_matches(specialization, instance, &deduced))
      add_unbeaten_candidate(&candidates, {specialization, deduced});
  }
  if (candidates.empty()) return nullptr;
  if (candidates.size() > 1) {
    open_diag_group_error_with_symbol_at(ec_ambiguous_partial_spec, &curr_token.start, instance);
    for (const candidate& listed : candidates)
      add_diag_group_note_with_symbol(839, listed.specialization->value.template_info->prototype_symbol);
    close_diag_group();
    for (size_t i = 1; i < candidates.size(); ++i) free_template_arg_list(candidates[i].deduced);
  }
  class_type->class_type.supplement->partial_specialization_args = candidates.front().deduced;
  return candidates.front().specialization;
}

void check_partial_specialization_args(template_decl_context* ctx, symbol_entry* specialization) {
  template_symbol_supplement* supplement = specialization->value.template_info;
  template_arg_entry* pattern = prototype_class_of(specialization)->class_type.supplement->template_args;
  diag_severity severity = gnu_lenient_severity();
  for (template_param_entry* param : params_not_deduced_from(pattern, supplement->param_list)) {
    diag_with_symbols_at(severity, ec_not_used_in_partial_spec_arg_list, &specialization->position, param->symbol,
                         specialization);
    ctx->error_seen = true;
  }
}

void check_partial_spec_against_instances(symbol_entry* specialization) {
  template_symbol_supplement* primary = specialization->value.template_info->primary_template->value.template_info;
  for (template_instance_node* node = primary->instances; node; node = node->next) {
    symbol_entry* instance = node->instance;
    type_entry* type = instance->value.type;
    if (type_is_incomplete(type) || (type->class_type.class_flags[1] & cf2_dependent)) continue;
    if (!partial_specialization_matches(specialization, instance, nullptr)) continue;
    symbol_entry* older = instance->word2.class_info->partial_specialization;
    int order = older ? compare_partial_specializations(older, specialization) : 1;
    if (order < 0) continue;
    if (order == 0)
      diag_with_symbols_at(gnu_lenient_severity(), ec_partial_spec_after_instantiation_ambiguous,
                           &specialization->position, older->value.template_info->prototype_symbol, instance);
    else
      diag_with_symbol_at(gnu_lenient_severity(), ec_partial_spec_after_instantiation, &specialization->position,
                          instance);
  }
}
