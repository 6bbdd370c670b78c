#include "compiler_core/parser/tqf/templates/param_list_comparison.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/templates/arg_list_equivalence.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

const source_position* position_of(const template_param_entry* param) { return &param->symbol->position; }

bool params_match(template_param_entry* p1, template_param_entry* p2, uint32_t flags, bool* warn_same_parameter) {
  switch (p1->symbol->kind) {
    case sk_type: return true;
    case sk_constant: {
      auto c1 = static_cast<constant_entry*>(p1->entity);
      auto c2 = static_cast<constant_entry*>(p2->entity);
      const bool many = param_is_pack(p1) && (flags & plc_pack_takes_many);
      const uint32_t compare = many ? uint32_t{ccf_any_parameter_matches} : 0u;
      if (compare_constants(c1, c2, compare)) return true;
      if ((flags & plc_same_parameter_warns) && template_param_constants_match(c1, c2)) {
        *warn_same_parameter = true;
        return true;
      }
      return false;
    }
    case sk_class_template:
      return template_supplements_equivalent(static_cast<template_symbol_supplement*>(p1->entity),
                                             static_cast<template_symbol_supplement*>(p2->entity), false);
    default: diag_internal_error("equivalent_template_param_lists: bad param kind");
  }
}

void copy_default(template_param_entry* to, const template_param_entry* from) {
  switch (from->symbol->kind) {
    case sk_type:
    case sk_constant:
    case sk_class_template: break;
    default: diag_internal_error("merge_template_param_list_defaults: bad param kind");
  }
  to->flags |= tpf_has_default | (from->flags & tpf_default_as_tokens);
  if (from->symbol->kind == sk_constant) to->rescan_declaration = from->rescan_declaration;
  if (from->default_tokens.cache.first) to->default_tokens = from->default_tokens;
  to->default_value = from->default_value;
}

}  // namespace

bool equivalent_template_param_lists(template_param_entry* first1, template_param_entry* first2, bool issue,
                                     uint32_t flags, const source_position* position, diag_severity severity) {
  if (!(flags & plc_skip_level)) {
    int32_t level1 = template_param_level(first1), level2 = template_param_level(first2);
    if (level1 != level2 && level1 && level2) return false;
  }
  bool mismatch = false;
  template_param_entry* p1 = first1;
  template_param_entry* last1 = nullptr;
  template_param_entry* last2 = nullptr;
  template_param_entry* p2 = first2;
  for (; p2 && p1; p2 = p2->next) {
    bool pack_takes_many = param_is_pack(p1) && (flags & plc_pack_takes_many);
    bool warn_same_parameter = false;
    bool same = p1->symbol->kind == p2->symbol->kind &&
                (param_is_pack(p1) == param_is_pack(p2) || pack_takes_many) &&
                params_match(p1, p2, flags, &warn_same_parameter);
    if (same && warn_same_parameter && !mismatch)
      diag_with_symbol_at(ds_warning, ec_not_compatible_with_previous_decl, position_of(p2), p1->symbol);
    if (!same) {
      if (issue) diag_with_symbol_at(severity, ec_not_compatible_with_previous_decl, position_of(p2), p1->symbol);
      mismatch = true;
    }
    last1 = p1;
    last2 = p2;
    if (!pack_takes_many) p1 = p1->next;
  }
  bool first_left = p1 && !(param_is_pack(p1) && (flags & plc_pack_takes_many));
  if (first_left || p2) {
    if (issue) {
      const source_position* declared = last1 ? position_of(last1) : position;
      if (first_left)
        diag_with_position_at(severity, ec_too_few_template_params, last2 ? position_of(last2) : position, declared);
      else
        diag_with_position_at(severity, ec_too_many_template_params, position_of(p2), declared);
    }
    return false;
  }
  return !mismatch;
}

bool merge_template_param_list_defaults(template_param_entry* new_first, symbol_entry* template_symbol,
                                        const source_position* position, bool allow_new_defaults, bool version_check,
                                        bool skip_level_check, diag_severity severity) {
  template_symbol_supplement* supplement = template_supplement_of(template_symbol);
  template_param_entry* old_first = supplement && supplement->param_list ? supplement->param_list->first : nullptr;
  uint32_t flags = 0;
  if (type_language.gnu_cplusplus_mode && (!version_check || type_language.gnu_version < 30300))
    flags |= plc_same_parameter_warns;
  if (skip_level_check) flags |= plc_skip_level;
  if (!equivalent_template_param_lists(old_first, new_first, true, flags, position, severity)) return false;
  for (template_param_entry *added = new_first, *old = old_first; added && old;
       added = added->next, old = old->next) {
    if (added->symbol->kind == sk_type)
      added->symbol->value.type->template_param.supplement = old->symbol->value.type->template_param.supplement;
    bool new_default = added->flags & tpf_has_default;
    bool old_default = old->flags & tpf_has_default;
    if (new_default && old_default) {
      diag_at(severity, ec_default_arg_already_defined, position_of(added));
    } else if (new_default) {
      if (allow_new_defaults)
        copy_default(old, added);
      else
        diag_at(severity, ec_default_arg_on_member_decl, position_of(added));
    } else if (old_default) {
      copy_default(added, old);
    }
  }
  return true;
}

void check_template_param_defaults(template_param_entry* first, const symbol_entry* partial_specialization) {
  template_param_entry* last_with_default = nullptr;
  bool reported_306 = false;
  for (template_param_entry* param = first; param; param = param->next) {
    bool has_default = param->flags & tpf_has_default;
    bool primary_pack = !partial_specialization && param_is_pack(param);
    if (partial_specialization && has_default)
      diag_at(ds_error, ec_default_not_allowed_on_partial_spec, position_of(param));
    if (primary_pack && param->next) diag_at(ds_error, ec_template_param_pack_not_at_end, position_of(param));
    if (has_default) {
      last_with_default = param;
    } else if (last_with_default && !primary_pack && !reported_306) {
      diag_at(ds_error, ec_default_arg_not_at_end, position_of(last_with_default));
      reported_306 = true;
    }
  }
}
