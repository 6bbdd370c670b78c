#include "compiler_core/parser/tqf/templates/class_arg_deduction.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/templates/arg_list_equivalence.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/typeref_chains.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <vector>

namespace {

/* Template parameters of the two sides compare by level and position. */
constexpr uint32_t same_type_flags = itf_cross_unit | itf_exact_param_identity;

/* A pair still to match: two arguments, or (without arguments) two types. */
struct pending_pair {
  const template_arg_entry* pattern_arg;
  const template_arg_entry* arg;
  type_entry* pattern_type;
  type_entry* arg_type;
};

struct deduction {
  int32_t level;
  /* By parameter position - 1; null: not deduced. A pack's value is its marker followed by
     its elements. */
  std::vector<template_arg_entry*> values;
  std::vector<pending_pair> pending;
  /* The position of a trailing pack parameter (0: none), which takes explicit arguments only. */
  size_t pack_position = 0;
};

/* The parameter of the specialization a pattern's parameter type or constant stands for. */
template_arg_entry** deduced_slot(deduction* d, int32_t level, intptr_t position) {
  if (level != d->level) return nullptr;
  if (position < 1 || size_t(position) > d->values.size())
    diag_internal_error("deduce_args_from_arg_lists: bad position");
  if (size_t(position) == d->pack_position) not_built_yet("deduce_call_template_args: function parameter packs");
  return &d->values[size_t(position) - 1];
}

bool bind(template_arg_entry** slot, uint8_t kind, void* value) {
  if (*slot) {
    void* known = (*slot)->value[0];
    if (kind == tak_type)
      return known == value ||
             f_identical_types(static_cast<type_entry*>(known), static_cast<type_entry*>(value), same_type_flags);
    if (kind == tak_template)
      return known == value || template_entries_equivalent(static_cast<template_entry*>(known),
                                                           static_cast<template_entry*>(value), false);
    return equal_constants(static_cast<constant_entry*>(known), static_cast<constant_entry*>(value));
  }
  *slot = alloc_template_arg(kind);
  (*slot)->value[0] = value;
  return true;
}

/* A bound written as a nontype parameter takes the argument's element count, in the
   parameter's type. */
bool deduce_bound(deduction* d, type_entry* pattern, type_entry* arg) {
  constant_entry* bound = pattern->array.array_flags & af_dependent_constant_bound ? pattern->array.bound_constant : nullptr;
  if (!bound || bound->kind != ck_template_param || bound->template_param.kind != tpc_parameter)
    not_built_yet("deduce_template_args_from_type: array bounds written as expressions");
  template_arg_entry** slot = deduced_slot(d, int32_t(reinterpret_cast<intptr_t>(bound->template_param.w2)),
                                           reinterpret_cast<intptr_t>(bound->template_param.w1));
  if (!slot) not_built_yet("deduce_template_args_from_type: array bounds of enclosing templates' parameters");
  if (type_is_array_without_bound(arg)) return false;
  // An element count converts to an enumeration only by a cast, which deduction never writes.
  type_entry* bound_type = f_skip_typerefs(bound->type);
  if (bound_type->kind == tk_integer && (bound_type->integer.int_flags & if_enum)) return false;
  int32_t saved;
  switch_to_file_scope_region(&saved);
  constant_entry* count = alloc_constant(ck_integer);
  set_integer_constant_of_kind(count, arg->array.element_count, bound_type->integer.int_kind);
  count->type = bound->type;
  restore_il_region(saved);
  return bind(slot, tak_nontype, count);
}

/* A parameter's type under qualifiers takes what the argument has beyond them. The memory a
   pointer's target lies in stays out of the value unless the pattern names one: the target of
   a written pointer carries the default memory, which the pattern's pointer gets again. */
bool deduce_type_param(template_arg_entry** slot, type_entry* arg, qualifier_set pattern_quals,
                       qualifier_set arg_quals) {
  uint32_t removed = pattern_quals.qualifiers & tq_cvr;
  if ((arg_quals.qualifiers & removed) != removed) return false;
  if ((pattern_quals.qualifiers & tq_memory) && memory_attribute_of(pattern_quals) != memory_attribute_of(arg_quals))
    return false;
  removed |= tq_memory | tq_memory_number_mask;
  type_entry* value = qualified_type(f_skip_typerefs(arg), arg_quals.qualifiers & ~removed, arg_quals.extended);
  return bind(slot, tak_type, value);
}

/* A part of the pattern that names no parameter matches the argument's part of the same type;
   the memory the argument lies in counts only where the pattern names one (the elements of an
   array object carry its memory). */
bool same_fixed_part(type_entry* pattern, type_entry* arg, qualifier_set pattern_quals, qualifier_set arg_quals) {
  if (pattern == arg) return true;
  if (!(pattern_quals.qualifiers & tq_memory) && (arg_quals.qualifiers & tq_memory)) {
    uint32_t removed = tq_memory | tq_memory_number_mask;
    arg = qualified_type(f_skip_typerefs(arg), arg_quals.qualifiers & ~removed, arg_quals.extended);
  }
  return f_identical_types(pattern, arg, same_type_flags);
}

bool push_arg_lists(deduction* d, template_arg_entry* pattern, template_arg_entry* args) {
  for (; pattern && args; pattern = pattern->next, args = args->next) {
    if (pattern->kind != args->kind) return false;
    if ((pattern->flags | args->flags) & taf_pack_expansion)
      not_built_yet("deduce_from_template_arg_lists: pack expansions");
    d->pending.push_back({pattern, args, nullptr, nullptr});
  }
  return !pattern && !args;
}

/* A template template parameter of the specialization takes the argument's template; one of
   an enclosing template matches only itself. */
bool deduce_template_name(deduction* d, template_entry* pattern, template_entry* arg) {
  if (pattern->template_kind == itk_template_template_param) {
    if (template_arg_entry** slot = deduced_slot(d, pattern->param_level, pattern->param_position))
      return arg && bind(slot, tak_template, arg);
  }
  return pattern == arg || (arg && template_entries_equivalent(pattern, arg, false));
}

bool deduce_class(deduction* d, type_entry* pattern, type_entry* arg) {
  symbol_entry* p = pattern->header.symbol;
  symbol_entry* a = arg->header.symbol;
  if (!p || !a || !(pattern->class_type.class_flags[1] & cf2_template_instance)) return false;
  symbol_entry* templ = primary_template_of(p->word2.class_info->template_class);
  symbol_entry* arg_templ = primary_template_of(a->word2.class_info->template_class);
  if (!templ || !arg_templ) return false;
  if (template_is_template_param(templ->value.template_info)) {
    if (!deduce_template_name(d, templ->value.template_info->il_template, arg_templ->value.template_info->il_template))
      return false;
  } else if (templ != arg_templ) {
    return false;
  }
  return push_arg_lists(d, pattern->class_type.supplement->template_args, arg->class_type.supplement->template_args);
}

void push_types(deduction* d, type_entry* pattern, type_entry* arg) {
  d->pending.push_back({nullptr, nullptr, pattern, arg});
}

/* The pattern's type as matching sees it: the class that "C::*" names through a parameter C
   is that parameter. */
type_entry* pattern_view(type_entry* pattern) {
  type_entry* p = f_skip_typerefs(pattern);
  type_entry* param = template_param_of_dependent_class(p);
  return param ? param : p;
}

/* Structural match of a type that depends on the parameters; the parts go on the pending list. */
bool deduce_type(deduction* d, type_entry* pattern, type_entry* arg) {
  qualifier_set pattern_quals = typeref_chain_qualifiers(pattern, {});
  qualifier_set arg_quals = typeref_chain_qualifiers(arg, {});
  type_entry* p = pattern_view(pattern);
  type_entry* a = f_skip_typerefs(arg);
  if (p->kind == tk_template_param && p->template_param.template_param_kind == 0) {
    template_arg_entry** slot =
        deduced_slot(d, int32_t(p->template_param.supplement->identity), p->template_param.supplement->position);
    if (slot) return deduce_type_param(slot, arg, pattern_quals, arg_quals);
    // A parameter of an enclosing template is fixed while its member templates are read.
    return same_fixed_part(pattern, arg, pattern_quals, arg_quals);
  }
  if (!type_is_template_dependent_wide(p)) return same_fixed_part(pattern, arg, pattern_quals, arg_quals);
  // An instance of a template template parameter has no class key of its own: the classes'
  // templates decide.
  bool same_kind = p->kind == a->kind || (is_class_kind(p->kind) && is_class_kind(a->kind));
  if ((pattern_quals.qualifiers & tq_cvr) != (arg_quals.qualifiers & tq_cvr) || !same_kind) return false;
  switch (p->kind) {
    case tk_pointer:
      if (p->pointer.pointer_flags != a->pointer.pointer_flags) return false;
      push_types(d, p->pointer.pointed_to_type, a->pointer.pointed_to_type);
      return true;
    case tk_array:
      if (array_has_dependent_bound(a)) return false;
      if (array_has_dependent_bound(p) ? !deduce_bound(d, p, a) : num_array_elements(p) != num_array_elements(a))
        return false;
      push_types(d, p->array.element_type, a->array.element_type);
      return true;
    case tk_ptr_to_member:
      push_types(d, p->ptr_to_member.member_class_type, a->ptr_to_member.member_class_type);
      push_types(d, p->ptr_to_member.member_type, a->ptr_to_member.member_type);
      return true;
    case tk_class:
    case tk_struct:
    case tk_union: return deduce_class(d, p, a);
    case tk_template_param:
      not_built_yet("deduce_template_args_from_type: dependent member types");
    default: not_built_yet("deduce_template_args_from_type: routine types and the other dependent types");
  }
}

bool deduce_nontype(deduction* d, const template_arg_entry* pattern, const template_arg_entry* arg) {
  auto p = static_cast<constant_entry*>(pattern->value[0]);
  auto a = static_cast<constant_entry*>(arg->value[0]);
  if ((pattern->flags | arg->flags) & taf_raw_integer) diag_internal_error("deduce_args_from_arg_lists: raw integer");
  if (p && p->kind == ck_template_param) {
    if (p->template_param.kind != tpc_parameter)
      not_built_yet("deduce_template_args_from_type: nontype arguments that are expressions");
    template_arg_entry** slot = deduced_slot(d, int32_t(reinterpret_cast<intptr_t>(p->template_param.w2)),
                                             reinterpret_cast<intptr_t>(p->template_param.w1));
    if (slot) return bind(slot, tak_nontype, a);
  }
  return p && a && (equal_constants(p, a) || template_param_constants_match(p, a));
}

bool deduce_pair(deduction* d, const template_arg_entry* pattern, const template_arg_entry* arg) {
  switch (pattern->kind) {
    case tak_type:
      return deduce_type(d, static_cast<type_entry*>(pattern->value[0]), static_cast<type_entry*>(arg->value[0]));
    case tak_nontype: return deduce_nontype(d, pattern, arg);
    case tak_template:
      return deduce_template_name(d, static_cast<template_entry*>(pattern->value[0]),
                                  static_cast<template_entry*>(arg->value[0]));
    case tak_pack_start: not_built_yet("deduce_from_template_arg_lists: pack expansions");
    default: diag_internal_error("deduce_args_from_arg_lists: bad arg kind");
  }
}

void free_values(deduction* d) {
  for (template_arg_entry* value : d->values) {
    if (value) free_template_arg_list(value);
  }
}

/* `trailing_pack`: a function template's last parameter may be a pack. */
void start_deduction(deduction* d, template_param_list* params, bool trailing_pack = false) {
  d->level = template_param_level(params->first);
  for (template_param_entry* param = params->first; param; param = param->next) {
    d->values.push_back(nullptr);
    if (!param_is_pack(param)) continue;
    if (!trailing_pack) not_built_yet("partial_specialization_matches: parameter packs");
    if (param->next) not_built_yet("deduce_call_template_args: packs before other parameters");
    d->pack_position = d->values.size();
  }
}

/* The pending pairs matched until one fails; `d->values` holds what was deduced so far. */
bool match_pending(deduction* d) {
  bool matched = true;
  while (matched && !d->pending.empty()) {
    pending_pair pair = d->pending.back();
    d->pending.pop_back();
    matched = pair.pattern_arg ? deduce_pair(d, pair.pattern_arg, pair.arg)
                               : deduce_type(d, pair.pattern_type, pair.arg_type);
  }
  return matched;
}

bool run_deduction(deduction* d, template_arg_entry* pattern, template_arg_entry* args, template_param_list* params) {
  start_deduction(d, params);
  return push_arg_lists(d, pattern, args) && match_pending(d);
}

/* The values in parameter order when all matched and every parameter has one; null (and the
   values freed) otherwise. */
template_arg_entry* take_values(deduction* d, bool matched) {
  // A trailing pack no argument was written for is empty.
  if (matched && d->pack_position && !d->values[d->pack_position - 1])
    d->values[d->pack_position - 1] = alloc_template_arg(tak_pack_start);
  for (template_arg_entry* value : d->values) matched = matched && value;
  if (!matched) {
    free_values(d);
    return nullptr;
  }
  template_arg_entry* first = nullptr;
  template_arg_entry** link = &first;
  for (template_arg_entry* value : d->values) {
    *link = value;
    while (*link) link = &(*link)->next;
  }
  return first;
}

/* The written values of the first parameters, copied into `d` (a trailing pack takes all
   that are left, as its elements); false when there are more than parameters or one is of
   the wrong kind. */
bool take_known_values(deduction* d, template_param_list* params, template_arg_entry* known) {
  template_param_entry* param = params->first;
  size_t index = 0;
  template_arg_entry** element = nullptr;
  for (; known; known = known->next) {
    if (!param) return false;
    uint8_t kind = param->symbol->kind == sk_type ? tak_type : param->symbol->kind == sk_constant ? tak_nontype : tak_template;
    if (known->kind != kind) return false;
    template_arg_entry* value = alloc_template_arg(kind);
    value->value[0] = known->value[0];
    if (!param_is_pack(param)) {
      d->values[index++] = value;
      param = param->next;
      continue;
    }
    if (!element) {
      d->values[index] = alloc_template_arg(tak_pack_start);
      element = &d->values[index]->next;
    }
    value->flags |= taf_pack_element;
    *element = value;
    element = &value->next;
  }
  return true;
}

/* The parameters a pattern's parts name where matching reads them off, pushed on `parts`
   (what names none, or only in a member of a dependent type, pushes nothing); false when one
   beyond the first `count` of `level` is named. */
struct named_params_walk {
  int32_t level;
  size_t count;
  std::vector<const template_arg_entry*> args;
  std::vector<type_entry*> types;
};

bool within_known(const named_params_walk& walk, int32_t level, intptr_t position) {
  return level != walk.level || (position >= 1 && size_t(position) <= walk.count);
}

bool type_names_only_known(named_params_walk* walk, type_entry* pattern) {
  type_entry* p = pattern_view(pattern);
  if (!type_is_template_dependent_wide(p)) return true;
  switch (p->kind) {
    case tk_template_param:
      // A member of a dependent type reads nothing off.
      return p->template_param.template_param_kind != 0 ||
             within_known(*walk, int32_t(p->template_param.supplement->identity), p->template_param.supplement->position);
    case tk_pointer: walk->types.push_back(p->pointer.pointed_to_type); return true;
    case tk_array: walk->types.push_back(p->array.element_type); return true;
    case tk_ptr_to_member:
      walk->types.push_back(p->ptr_to_member.member_class_type);
      walk->types.push_back(p->ptr_to_member.member_type);
      return true;
    case tk_class:
    case tk_struct:
    case tk_union:
      if (!(p->class_type.class_flags[1] & cf2_template_instance)) return true;
      for (const template_arg_entry* arg = p->class_type.supplement->template_args; arg; arg = arg->next)
        walk->args.push_back(arg);
      return true;
    default: return false;
  }
}

bool arg_names_only_known(named_params_walk* walk, const template_arg_entry* arg) {
  if (arg->kind == tak_type) {
    walk->types.push_back(static_cast<type_entry*>(arg->value[0]));
    return true;
  }
  if (arg->kind != tak_nontype) return false;
  auto c = static_cast<constant_entry*>(arg->value[0]);
  if (!c || c->kind != ck_template_param || c->template_param.kind != tpc_parameter) return true;
  return within_known(*walk, int32_t(reinterpret_cast<intptr_t>(c->template_param.w2)),
                      reinterpret_cast<intptr_t>(c->template_param.w1));
}

/* A copy of the values deduced so far, in entries of its own: a trial match on it must see what
   the real one would, packs and entry flags included. */
deduction copy_of(const deduction& d) {
  deduction copy{d.level, {}, {}, d.pack_position};
  for (template_arg_entry* value : d.values) copy.values.push_back(copy_template_arg_list(value));
  return copy;
}

bool match_pair(deduction* d, type_entry* pattern, type_entry* arg) {
  push_types(d, pattern, arg);
  bool matched = match_pending(d);
  d->pending.clear();
  return matched;
}

/* A pattern naming a class template's instance and an argument class with bases, each
   without its typedefs; the argument may add no qualifier the pattern lacks (a call binds or
   points to the base subobject with at least the argument's qualifiers). */
bool derived_class_parts(type_entry* pattern, type_entry* arg, type_entry** pattern_class, type_entry** arg_class) {
  type_entry* p = f_skip_typerefs(pattern);
  type_entry* a = f_skip_typerefs(arg);
  if (!type_is_class(p) || !(p->class_type.class_flags[1] & cf2_template_instance) || !type_is_class(a)) return false;
  uint32_t pattern_quals = typeref_chain_qualifiers(pattern, {}).qualifiers;
  if (typeref_chain_qualifiers(arg, {}).qualifiers & ~pattern_quals & tq_cvr) return false;
  f_instantiate_template_class(a);
  *pattern_class = p;
  *arg_class = a;
  return a->class_type.supplement->base_classes != nullptr;
}

/* A pair whose argument may be derived: matched as written, else through the one base of the
   argument's class that matches (each base tried on a copy of the values; none, or a second
   one, fails). */
bool match_derived_allowed_pair(deduction* d, const deduction_type_pair& pair) {
  deduction trial = copy_of(*d);
  bool direct = match_pair(&trial, pair.pattern, pair.type);
  free_values(&trial);
  if (direct) return match_pair(d, pair.pattern, pair.type);
  type_entry* pattern_class = nullptr;
  type_entry* arg_class = nullptr;
  if (!derived_class_parts(pair.pattern, pair.type, &pattern_class, &arg_class)) return false;
  type_entry* matching = nullptr;
  for (base_class_entry* base = arg_class->class_type.supplement->base_classes; base; base = base->next) {
    trial = copy_of(*d);
    bool matched = deduce_class(&trial, pattern_class, f_skip_typerefs(base->base_class_type)) && match_pending(&trial);
    free_values(&trial);
    if (!matched) continue;
    if (matching) return false;
    matching = f_skip_typerefs(base->base_class_type);
  }
  if (!matching) return false;
  bool matched = deduce_class(d, pattern_class, matching) && match_pending(d);
  d->pending.clear();
  return matched;
}

}  // namespace

template_arg_entry* deduce_args_from_type_pairs(const std::vector<deduction_type_pair>& pairs,
                                                template_param_list* params, template_arg_entry* known) {
  deduction d;
  start_deduction(&d, params, true);
  if (!take_known_values(&d, params, known)) return take_values(&d, false);
  bool matched = true;
  for (auto pair = pairs.begin(); matched && pair != pairs.end(); ++pair)
    matched = pair->derived_allowed ? match_derived_allowed_pair(&d, *pair) : match_pair(&d, pair->pattern, pair->type);
  return take_values(&d, matched);
}

size_t type_pairs_matched(const std::vector<deduction_type_pair>& pairs, template_param_list* params) {
  deduction d;
  start_deduction(&d, params, true);
  size_t matched = 0;
  for (; matched < pairs.size(); ++matched) {
    push_types(&d, pairs[matched].pattern, pairs[matched].type);
    if (!match_pending(&d)) break;
  }
  free_values(&d);
  return matched;
}

bool pattern_deduces_beyond(type_entry* pattern, template_param_list* params, template_arg_entry* known) {
  named_params_walk walk{template_param_level(params->first), 0, {}, {pattern}};
  for (; known; known = known->next) ++walk.count;
  while (!walk.types.empty() || !walk.args.empty()) {
    bool only_known;
    if (!walk.types.empty()) {
      type_entry* type = walk.types.back();
      walk.types.pop_back();
      only_known = type_names_only_known(&walk, type);
    } else {
      const template_arg_entry* arg = walk.args.back();
      walk.args.pop_back();
      only_known = arg_names_only_known(&walk, arg);
    }
    if (!only_known) return true;
  }
  return false;
}

template_arg_entry* deduce_args_from_arg_lists(template_arg_entry* pattern, template_arg_entry* args,
                                               template_param_list* params) {
  deduction d;
  return take_values(&d, run_deduction(&d, pattern, args, params));
}

std::vector<template_param_entry*> params_not_deduced_from(template_arg_entry* pattern, template_param_list* params) {
  deduction d;
  run_deduction(&d, pattern, pattern, params);
  std::vector<template_param_entry*> missing;
  template_param_entry* param = params->first;
  for (template_arg_entry* value : d.values) {
    if (!value) missing.push_back(param);
    param = param->next;
  }
  free_values(&d);
  return missing;
}
