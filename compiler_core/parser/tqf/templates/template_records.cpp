/*
 * Keeps the storage and the accessors for template parameters and the argument lists matched with
 * them. Parameter lists are recycled through a free list, while entries are allocated once and
 * only read afterwards through their entity, whose layout depends on the symbol's kind.
 * template_params_to_arg_list writes pack markers and element flags in the form that the iteration
 * functions expect. An iteration starts with begin_arg_param_iteration and advances with
 * next_arg_param, both of which rely on skip_pack_markers to keep argument and parameter in step.
 */
#include "compiler_core/parser/tqf/templates/template_records.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstring>

namespace {

template_param_list* free_param_lists = nullptr;

/* Parameter lists and entries outlive the declaration that made them: they live in the
   compilation's permanent region. */
template <typename Record>
Record* alloc_template_record() {
  auto record = static_cast<Record*>(alloc_in_region(0, sizeof(Record)));
  // Zeroing gives null links, no flags and no default, so callers set only what differs.
  std::memset(static_cast<void*>(record), 0, sizeof(Record));
  return record;
}

template_arg_entry* own_parameter_arg(const template_param_entry* param) {
  symbol_entry* symbol = param->symbol;
  template_arg_entry* arg = nullptr;
  switch (symbol->kind) {
    case sk_type:
      arg = alloc_template_arg(tak_type);
      arg->value[0] = symbol->value.type;
      break;
    case sk_constant:
      arg = alloc_template_arg(tak_nontype);
      arg->value[0] = symbol->value.constant;
      break;
    case sk_class_template:
      arg = alloc_template_arg(tak_template);
      arg->value[0] = symbol->value.template_info->il_template;
      break;
    default: diag_internal_error("template_params_to_arg_list: bad symbol kind");
  }
  arg->flags |= taf_explicit;
  // A pack names itself as a single element that is also an expansion, as "Ts..." does.
  if (param_is_pack(param)) arg->flags |= taf_pack_element | taf_pack_expansion;
  return arg;
}

}  // namespace

template_param_list* alloc_template_param_list() {
  template_param_list* list = free_param_lists;
  if (list) {
    free_param_lists = list->next_free;
    // A reused list still holds its old contents. Clearing must follow the read of next_free
    // above, or the rest of the free list would be lost.
    std::memset(static_cast<void*>(list), 0, sizeof *list);
  } else {
    list = alloc_template_record<template_param_list>();
  }
  list->level = -1;
  return list;
}

void free_template_param_list(template_param_list* list) {
  // Only the list goes back, not its parameter entries. The caller must drop its pointers, as the
  // next allocation clears and reuses the record.
  list->next_free = free_param_lists;
  free_param_lists = list;
}

template_param_entry* make_template_param_entry(symbol_entry* symbol) {
  if (symbol->kind != sk_type && symbol->kind != sk_constant && symbol->kind != sk_class_template)
    diag_internal_error("make_template_param_entry: bad symbol kind");
  auto entry = alloc_template_record<template_param_entry>();
  entry->symbol = symbol;
  return entry;
}

int32_t template_param_level(const template_param_entry* param) {
  if (!param) return 0;
  switch (param->symbol->kind) {
    case sk_type: return int32_t(static_cast<type_entry*>(param->entity)->template_param.supplement->identity);
    case sk_constant:
      return int32_t(reinterpret_cast<intptr_t>(static_cast<constant_entry*>(param->entity)->template_param.w2));
    case sk_class_template: return static_cast<template_symbol_supplement*>(param->entity)->il_template->param_level;
    default: diag_internal_error("template_param_level: bad symbol kind");
  }
}

int32_t template_param_position(const template_param_entry* param) {
  // Real positions start at 1, so 0 cannot be mistaken for one.
  if (!param) return 0;
  switch (param->symbol->kind) {
    case sk_type: return int32_t(static_cast<type_entry*>(param->entity)->template_param.supplement->position);
    case sk_constant:
      return int32_t(reinterpret_cast<intptr_t>(static_cast<constant_entry*>(param->entity)->template_param.w1));
    case sk_class_template:
      return static_cast<template_symbol_supplement*>(param->entity)->il_template->param_position;
    default: diag_internal_error("template_param_position: bad symbol kind");
  }
}

template_arg_entry* template_params_to_arg_list(template_param_entry* first) {
  template_arg_entry* head = nullptr;
  template_arg_entry** link = &head;
  for (template_param_entry* param = first; param; param = param->next) {
    // For "template <class T, class... Ts>" the result is T, a pack start marker, then Ts.
    if (param_is_pack(param)) {
      *link = alloc_template_arg(tak_pack_start);
      link = &(*link)->next;
    }
    *link = own_parameter_arg(param);
    link = &(*link)->next;
  }
  return head;
}

void skip_pack_markers(template_arg_entry** arg, bool keep, template_param_entry** param) {
  if (!arg) diag_internal_error("skip_pack_markers: NULL iterator");
  // A loop, because the marker of an empty pack may be followed directly by another marker.
  while (*arg && (*arg)->kind == tak_pack_start) {
    *arg = (*arg)->next;
    // A marker with no element behind it stands for an empty pack, so the parameter moves on. With
    // elements behind it and `keep` set, the parameter stays for the caller to place.
    bool element_follows = *arg && ((*arg)->flags & taf_pack_element);
    if (param && *param && !(keep && element_follows)) *param = (*param)->next;
  }
}

void begin_arg_param_iteration(template_arg_entry* args, template_param_entry* params, template_arg_entry** arg,
                               template_param_entry** param) {
  if (!arg || !param) diag_internal_error("begin_arg_param_iteration: NULL iterator");
  *arg = args;
  *param = params;
  // The marker of a pack that opens the list stands in front of the pack's own parameter.
  skip_pack_markers(arg, true, param);
}

void next_arg_param(template_param_entry** param, template_arg_entry** arg) {
  // The current argument must not be null, so callers stop at the end of the arguments before
  // advancing.
  if (!arg || !*arg || !param) diag_internal_error("next_arg_param: NULL iterator");
  *arg = (*arg)->next;
  skip_pack_markers(arg, true, param);
  // Take "template <class T, class... Ts>" with int, marker, char, long. From int the marker is
  // skipped and T, no pack, gives way to Ts at char; at long this test keeps Ts; the next step
  // ends both.
  if (*arg && ((*arg)->flags & taf_pack_element) && *param && param_is_pack(*param)) return;
  if (*param) *param = (*param)->next;
}

template_symbol_supplement* template_supplement_of(const symbol_entry* symbol) {
  switch (symbol->kind) {
    case sk_class_or_struct:
    case sk_union:
      // A class without class information gives null, so the result needs a test before use.
      return symbol->word2.class_info ? static_cast<template_symbol_supplement*>(symbol->word2.class_info->template_information)
                                      : nullptr;
    case sk_class_template:
    case sk_function_template: return symbol->value.template_info;
    default: return nullptr;
  }
}

const template_symbol_supplement* definition_supplement(const template_symbol_supplement* supplement) {
  if (!supplement->template_member || (supplement->flags & tsf_owns_definition)) return supplement;
  return supplement->template_member;
}

bool is_template_own_class(const type_entry* class_type) {
  const symbol_entry* symbol = class_type->header.symbol;
  // The symbol is tested for null here because template_supplement_of dereferences it.
  if (!(class_type->class_type.class_flags[1] & cf2_dependent) || !symbol) return false;
  const template_symbol_supplement* templ = template_supplement_of(symbol);
  return templ && templ->prototype_symbol == symbol;
}

// The recycled lists lie in the permanent region of the compilation that made them, so the next
// one must not draw on them. Only the head is reset; nothing is freed.
void template_records_init_for_compilation() { free_param_lists = nullptr; }
