#include "compiler_core/parser/tqf/templates/arg_list_equivalence.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/templates/param_list_comparison.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

#include <string_view>

namespace {

bool is_error_constant(const constant_entry* constant) { return constant && constant->kind == ck_error; }

bool nontype_args_match(const template_arg_entry* a, const template_arg_entry* b, uint32_t flags) {
  if ((a->flags | b->flags) & taf_raw_integer) diag_internal_error("equiv_template_arg_lists: raw integer argument");
  auto ca = static_cast<constant_entry*>(a->value[0]);
  auto cb = static_cast<constant_entry*>(b->value[0]);
  if (!ca || !cb) return !ca && !cb;
  uint32_t strict = ccf_template_params_by_record | ccf_typeof_expressions;
  if (compare_constants(ca, cb, (flags & alc_strict) ? strict : 0)) return true;
  if ((flags & alc_same_parameter) && template_param_constants_match(ca, cb)) return true;
  return (flags & alc_error_matches) && (is_error_constant(ca) || is_error_constant(cb));
}

bool type_args_match(const template_arg_entry* a, const template_arg_entry* b, uint32_t flags) {
  auto ta = static_cast<type_entry*>(a->value[0]);
  auto tb = static_cast<type_entry*>(b->value[0]);
  if (!ta || !tb) return !ta && !tb;
  if (ta == tb || f_identical_types(ta, tb, (flags & alc_strict) ? 0x154 : 0x14)) return true;
  if ((flags & alc_error_matches) && (type_is_error(ta) || type_is_error(tb))) return true;
  if (!(flags & alc_strip_typedefs)) return false;
  type_entry* sa = skip_typedefs(ta);
  type_entry* sb = skip_typedefs(tb);
  return sa == sb || f_identical_types(sa, sb, 0);
}

/* Whether one pair matches; a kind other than the four is an internal error. */
bool arg_pair_matches(const template_arg_entry* a, const template_arg_entry* b, uint32_t flags) {
  switch (a->kind) {
    case tak_nontype: return nontype_args_match(a, b, flags);
    case tak_type: return type_args_match(a, b, flags);
    case tak_template:
      return a->value[0] == b->value[0] ||
             template_entries_equivalent(static_cast<template_entry*>(a->value[0]),
                                         static_cast<template_entry*>(b->value[0]), flags & alc_strict);
    case tak_pack_start: return true;
    default: diag_internal_error("equiv_template_arg_lists: bad arg kind");
  }
}

}  // namespace

bool equiv_template_arg_lists(template_arg_entry* list1, template_arg_entry* list2, uint32_t flags) {
  bool lenient_lengths = flags & (alc_lenient | alc_length_may_differ);
  if (!(flags & alc_lenient) && (!list1 || !list2)) diag_internal_error("equiv_template_arg_lists: NULL arg list");
  if (!list1) return !list2;
  bool result = true;
  template_arg_entry* a = list1;
  template_arg_entry* b = list2;
  for (; a && b; a = a->next, b = b->next) {
    if (a->kind != b->kind) {
      if (lenient_lengths) return false;
      diag_internal_error("equiv_template_arg_lists: arg inconsistency");
    }
    // An expansion against a plain argument: unequal, though the walk still checks the pairs.
    if ((a->flags ^ b->flags) & taf_pack_expansion) result = false;
    if (!arg_pair_matches(a, b, flags)) return false;
  }
  if ((a || b) && !lenient_lengths) diag_internal_error("equiv_template_arg_lists: unequal arg list lengths");
  return result && !a && !b;
}

bool template_param_constants_match(constant_entry* c1, constant_entry* c2) {
  if (!c1 || !c2 || c1->kind != ck_template_param || c1->template_param.kind != tpc_parameter) return false;
  if (c2->kind == ck_template_param && c2->template_param.kind == tpc_conversion)
    c2 = static_cast<constant_entry*>(c2->template_param.w1);
  if (!c2 || c2->kind != ck_template_param || c2->template_param.kind != tpc_parameter) return false;
  // The same parameter under another type: compared as if it had c1's type.
  constant_entry copy = *c2;
  copy.type = c1->type;
  return equal_constants(c1, &copy);
}

bool template_supplements_equivalent(template_symbol_supplement* s1, template_symbol_supplement* s2, bool strict) {
  if (s1 == s2 || strict || !s1 || !s2) return s1 == s2;
  if ((s1->flags & tsf_dependent_name) && (s2->flags & tsf_dependent_name)) {
    template_entry* e1 = s1->il_template;
    template_entry* e2 = s2->il_template;
    if (!e1 || !e2 || !e1->header.name || !e2->header.name || std::string_view(e1->header.name) != e2->header.name)
      return false;
    il_scope* p1 = e1->header.parent_scope;
    il_scope* p2 = e2->header.parent_scope;
    auto t1 = p1 ? static_cast<type_entry*>(p1->assoc) : nullptr;
    auto t2 = p2 ? static_cast<type_entry*>(p2->assoc) : nullptr;
    return t1 == t2 || (t1 && t2 && f_identical_types(t1, t2, 0));
  }
  if (template_is_template_param(s1) && template_is_template_param(s2)) {
    template_entry* e1 = s1->il_template;
    template_entry* e2 = s2->il_template;
    if (e1->param_position != e2->param_position) return false;
    if (e1->param_level && e2->param_level && e1->param_level != e2->param_level) return false;
    template_param_entry* first1 = s1->param_list ? s1->param_list->first : nullptr;
    template_param_entry* first2 = s2->param_list ? s2->param_list->first : nullptr;
    return equivalent_template_param_lists(first1, first2, false, 0, nullptr, ds_error);
  }
  return false;
}

bool template_entries_equivalent(template_entry* e1, template_entry* e2, bool strict) {
  if (e1 == e2) return true;
  if (!e1 || !e2) return false;
  return template_supplements_equivalent(e1->supplement, e2->supplement, strict);
}

bool template_arg_is_dependent(const template_arg_entry* arg) {
  switch (arg->kind) {
    case tak_type: return type_is_template_dependent_wide(static_cast<type_entry*>(arg->value[0]));
    case tak_nontype: {
      if (arg->flags & taf_raw_integer) return false;
      if (arg->extra) return true;
      auto constant = static_cast<constant_entry*>(arg->value[0]);
      if (!constant) diag_internal_error("template_arg_is_dependent: missing constant");
      return constant->kind == ck_template_param || type_is_template_dependent_wide(constant->type);
    }
    case tak_template: {
      auto entry = static_cast<template_entry*>(arg->value[0]);
      template_symbol_supplement* supplement = entry ? entry->supplement : nullptr;
      return supplement && ((supplement->flags & tsf_dependent_name) || template_is_template_param(supplement));
    }
    case tak_pack_start: return false;
    default: diag_internal_error("template_arg_is_dependent: bad arg kind");
  }
}

bool template_arg_list_is_dependent(const template_arg_entry* list) {
  for (; list; list = list->next)
    if (template_arg_is_dependent(list)) return true;
  return false;
}

bool template_arg_involves_error(const template_arg_entry* arg) {
  switch (arg->kind) {
    case tak_type: return type_contains_error_type(static_cast<type_entry*>(arg->value[0]));
    case tak_nontype: {
      if (arg->flags & taf_raw_integer) return false;
      auto constant = static_cast<constant_entry*>(arg->value[0]);
      if (!constant) diag_internal_error("template_arg_involves_error: missing constant");
      return constant->kind == ck_error || type_contains_error_type(constant->type);
    }
    case tak_template: {
      auto entry = static_cast<template_entry*>(arg->value[0]);
      return entry && entry->supplement && (entry->supplement->flags & tsf_error_template);
    }
    case tak_pack_start: return false;
    default: diag_internal_error("template_arg_involves_error: bad arg kind");
  }
}

bool template_arg_list_involves_error(const template_arg_entry* list) {
  for (; list; list = list->next)
    if (template_arg_involves_error(list)) return true;
  return false;
}

void normalize_template_arg_types(template_arg_entry* list) {
  // One unit's types are their own canonical types.
  if (further_source_file_count == 0 || !list) return;
  not_built_yet("normalize_template_arg_types: canonical types of several units");
}

uint32_t arg_list_compare_flags(const symbol_entry* template_symbol) {
  template_symbol_supplement* supplement = template_supplement_of(template_symbol);
  if (supplement && template_symbol->kind == sk_class_template && supplement->canonical_symbol &&
      supplement->canonical_symbol != template_symbol)
    supplement = template_supplement_of(supplement->canonical_symbol);
  if (!supplement) return 0;
  uint32_t flags = 0;
  if (supplement->flags & (tsf_dependent_name | tsf_error_template)) flags |= alc_lenient;
  if (supplement->flags & tsf_has_pack) flags |= alc_length_may_differ;
  return flags;
}
