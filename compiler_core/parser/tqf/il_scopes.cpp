/* IL scopes and their entity lists. Appends go after the tail kept beside the scope-stack
   entry when the scope is on the stack, and after the last element found by walking
   otherwise. The stack itself is reached through the unit services. */
#include "compiler_core/parser/tqf/il_scopes.h"

#include "compiler_core/parser/tqf/adapter_hooks.h"
#include "compiler_core/parser/tqf/diag_services.h"
#include "compiler_core/parser/tqf/error.h"
#include "compiler_core/parser/tqf/fe_settings.h"
#include "compiler_core/parser/tqf/il_alloc.h"
#include "compiler_core/parser/tqf/il_header.h"
#include "compiler_core/parser/tqf/il_region.h"
#include "compiler_core/parser/tqf/mem_manage.h"
#include "compiler_core/parser/tqf/pending_services.h"
#include "compiler_core/parser/tqf/type_settings.h"
#include "compiler_core/parser/tqf/unit_services.h"

#include <cstring>

namespace {

constexpr uint8_t has_local_scope_ref = 0x01;  // flags_b
constexpr uint8_t class_member = 0x02;         // flags_b
constexpr uint8_t linkage_bits = 0x30;         // flags_a
/* Routine flags that exist only while the body's IL does: body walked and the lowering's. */
constexpr uint8_t routine_body_il_flags = 0x40 | 0x08 | 0x10;

bool static_storage(uint8_t storage_kind) { return storage_kind == 0 || storage_kind == 1 || storage_kind == 3; }

template <class Entry>
void append_to_list(Entry*& head, Entry** tail, Entry* entry) {
  entry->next = nullptr;
  Entry* last = tail ? *tail : head;
  if (!tail) {
    while (last && last->next) last = last->next;
  }
  if (last) {
    last->next = entry;
  } else {
    head = entry;
  }
  if (tail) *tail = entry;
}

/* Unlinks `entry`; answers false when it is not on the list. The tail moves back with it. */
template <class Entry>
bool unlink_from_list(Entry*& head, Entry** tail, Entry* entry) {
  Entry* previous = nullptr;
  for (Entry* element = head; element; previous = element, element = element->next) {
    if (element != entry) continue;
    (previous ? previous->next : head) = entry->next;
    if (tail && *tail == entry) *tail = previous;
    entry->next = nullptr;
    return true;
  }
  return false;
}

il_scope* class_scope_for_list(type_entry* class_type, scope_list_tails** tails) {
  if (!cplusplus_mode()) diag_internal_error("get_scope_for_list: class scope in C mode");
  il_scope* scope = class_type->class_type.supplement->scope;
  *tails = scope && scope->depth != -1 ? scope_tails_at_depth(scope->depth) : nullptr;
  return scope;
}

void set_parent_if_missing(source_corresp* header, uint8_t entry_kind, il_scope* scope) {
  if (header->parent_scope || (header->flags_b & has_local_scope_ref)) return;
  set_parent_scope_of_entry(header, entry_kind, scope);
}

}  // namespace

il_scope* alloc_il_scope(uint8_t kind, int32_t entity_number, routine_entry* routine) {
  auto scope = static_cast<il_scope*>(alloc_local_il(sizeof(il_scope)));
  std::memset(static_cast<void*>(scope), 0, sizeof(il_scope));
  scope->entity_number = entity_number;
  set_scope_kind(scope, kind, routine);
  scope->depth = -1;
  pa_record_il_scope(scope);
  return scope;
}

void set_scope_kind(il_scope* scope, uint8_t kind, routine_entry* routine) {
  if (routine && kind != sk_function_body) diag_internal_error("set_scope_kind: assoc_routine is non-NULL");
  scope->kind = kind;
  switch (kind) {
    case sk_prototype:
    case sk_block:
    case sk_namespace:
    case sk_class:
    case sk_condition:
    case sk_enumeration: scope->assoc = nullptr; return;
    case sk_function_body:
      scope->assoc = routine;
      scope->parameters = nullptr;
      scope->ctor_inits = nullptr;
      scope->function_lifetime = nullptr;
      scope->variable = nullptr;
      for (void*& word : scope->function_words) word = nullptr;
      return;
    case sk_file:
    case sk_template_declaration: return;
    default: diag_internal_error("set_scope_kind: bad scope kind");
  }
}

il_scope* make_class_il_scope(type_entry* class_type) {
  int32_t saved;
  switch_to_file_scope_region(&saved);
  il_scope* scope = alloc_il_scope(sk_class, new_scope_entity_number(), nullptr);
  restore_il_region(saved);
  scope->parent = class_type->header.parent_scope;
  scope->assoc = class_type;
  class_type->class_type.supplement->scope = scope;
  return scope;
}

il_scope* routine_scope(routine_entry* routine) {
  il_scope* scope = routine->body_region ? il_header.region_scope[routine->body_region] : nullptr;
  if (!scope) diag_internal_error("scope for routine is NULL");
  if (scope->kind != sk_function_body) assertion_failed("routine_scope:", "scope is not a function body");
  return scope;
}

void set_parent_scope_of_entry(source_corresp* entity, uint8_t entry_kind, il_scope* scope) {
  if (!scope) assertion_failed("set_parent_scope_of_entry:", "NULL scope");
  if (entity->parent_scope || (entity->flags_b & has_local_scope_ref))
    assertion_failed("set_parent_scope_of_entry:", "parent scope already set");
  entity->parent_scope = scope;
  if (in_file_scope_memory(scope)) return;
  il_scope* body = current_function_scope();
  if (!body) assertion_failed("set_parent_scope_of_entry:", "no function body");
  if (body->kind != sk_function_body) assertion_failed("set_parent_scope_of_entry:", "not a function body");
  auto routine = static_cast<routine_entry*>(body->assoc);
  entity->enclosing_routine = routine;
  if (!in_file_scope_memory(entity)) return;
  // A file-scope entity never points into function memory: the body keeps the link instead.
  int32_t saved = curr_il_region;
  set_current_il_region(routine->body_region);
  auto reference = static_cast<local_scope_ref*>(alloc_local_il(sizeof(local_scope_ref)));
  set_current_il_region(saved);
  reference->scope = scope;
  reference->entry_kind = entry_kind;
  reference->entity = entity;
  reference->next = body->local_scope_refs;
  body->local_scope_refs = reference;
  entity->flags_b |= has_local_scope_ref;
  entity->parent_scope = nullptr;
}

il_scope* get_scope_for_list(int32_t depth, source_corresp* entity, scope_list_tails** tails) {
  *tails = nullptr;
  if (depth == -1) {
    il_scope* parent = entity->parent_scope;
    if (entity->flags_b & class_member) return class_scope_for_list(static_cast<type_entry*>(parent->assoc), tails);
    bool listed_at_file_scope = cplusplus_mode() && (entity->flags_a & linkage_bits) == linkage_bits;
    if (!listed_at_file_scope && parent && parent->kind == sk_namespace && parent->assoc)
      not_built_yet("get_scope_for_list: namespace list tails");
    if (!listed_at_file_scope && (entity->flags_a & scfa_local) && front_end_error_count == 0)
      assertion_failed("get_scope_for_list:", "local entity");
    depth = 0;
  }
  if (depth == 0) {
    *tails = file_scope_tails();
    return il_header.file_scope;
  }
  if (depth > current_scope_depth()) assertion_failed("get_scope_for_list:", "depth beyond the scope stack");
  il_scope* scope = ensure_il_scope_at_depth(depth);
  *tails = scope_tails_at_depth(depth);
  return scope;
}

void add_to_types_list(type_entry* type, int32_t depth) {
  scope_list_tails* tails;
  il_scope* scope = get_scope_for_list(depth, &type->header, &tails);
  if (!scope) diag_internal_error("add_to_types_list: NULL IL scope");
  append_to_list(scope->types, tails ? &tails->types : nullptr, type);
  set_parent_if_missing(&type->header, iek_type, scope);
}

void add_to_variables_list(variable_entry* variable, int32_t depth) {
  scope_list_tails* tails;
  il_scope* scope = get_scope_for_list(depth, &variable->header, &tails);
  if (!scope) diag_internal_error("add_to_variables_list: NULL IL scope");
  bool file_level = scope->kind == sk_file || scope->kind == sk_namespace;
  if (file_level && !static_storage(variable->storage_kind))
    diag_internal_error("add_to_variables_list: bad storage class for file scope list");
  if (scope->kind == sk_prototype) return;
  if (!static_storage(variable->storage_kind)) {
    if (in_file_scope_memory(variable)) diag_internal_error("add_to_variables_list: var in file scope region");
    append_to_list(scope->auto_variables, static_cast<variable_entry**>(nullptr), variable);
    variable->header.parent_scope = nullptr;
    set_parent_scope_of_entry(&variable->header, iek_variable, scope);
    return;
  }
  if (!in_file_scope_memory(variable)) diag_internal_error("add_to_variables_list: var not in file scope region");
  append_to_list(scope->variables, tails ? &tails->variables : nullptr, variable);
  set_parent_if_missing(&variable->header, iek_variable, scope);
}

void remove_from_variables_list(variable_entry* variable, int32_t depth) {
  if (variable->header.flags_b & class_member)
    diag_internal_error("remove_from_variables_list: class member not expected");
  scope_list_tails* tails;
  il_scope* scope = get_scope_for_list(depth, &variable->header, &tails);
  if (!scope) diag_internal_error("remove_from_variables_list: NULL IL scope");
  if (!unlink_from_list(scope->variables, tails ? &tails->variables : nullptr, variable))
    diag_internal_error("remove_from_variables_list: not found");
}

void add_to_routines_list(routine_entry* routine, int32_t depth) {
  scope_list_tails* tails;
  il_scope* scope = get_scope_for_list(depth, &routine->header, &tails);
  if (!scope) diag_internal_error("add_to_routines_list: NULL IL scope");
  append_to_list(scope->routines, tails ? &tails->routines : nullptr, routine);
  set_parent_if_missing(&routine->header, iek_routine, scope);
}

void remove_from_routines_list(routine_entry* routine, int32_t depth) {
  if (routine->header.flags_b & class_member)
    diag_internal_error("remove_from_routines_list: class member not expected");
  scope_list_tails* tails;
  il_scope* scope = get_scope_for_list(depth, &routine->header, &tails);
  if (!scope) diag_internal_error("remove_from_routines_list: NULL IL scope");
  if (!unlink_from_list(scope->routines, tails ? &tails->routines : nullptr, routine))
    diag_internal_error("remove_from_routines_list: routine not found on list");
}

type_expr_assoc* alloc_type_expr_assoc() {
  auto record = static_cast<type_expr_assoc*>(alloc_local_il(sizeof(type_expr_assoc)));
  std::memset(static_cast<void*>(record), 0, sizeof(type_expr_assoc));
  record->entry_kind = iek_type;
  return record;
}

void add_type_expr_assoc(expr_node* expression, uint8_t assoc_kind, type_entry* type, il_scope* body_scope) {
  if (in_file_scope_memory(expression)) assertion_failed("add_type_expr_assoc:", "expression in file-scope memory");
  if (!in_file_scope_memory(type)) assertion_failed("add_type_expr_assoc:", "type not in file-scope memory");
  if (body_scope->kind != sk_function_body) assertion_failed("add_type_expr_assoc:", "scope is not a function body");
  if (assoc_kind < teak_typeof || assoc_kind > teak_decltype) assertion_failed("add_type_expr_assoc:", "bad kind");
  int32_t saved = curr_il_region;
  set_current_il_region(static_cast<routine_entry*>(body_scope->assoc)->body_region);
  type_expr_assoc* record = alloc_type_expr_assoc();
  set_current_il_region(saved);
  if (in_file_scope_memory(record)) assertion_failed("add_type_expr_assoc:", "record in file-scope memory");
  record->expression = expression;
  record->assoc_kind = assoc_kind;
  record->type = type;
  record->next = body_scope->type_expr_assocs;
  body_scope->type_expr_assocs = record;
  if (assoc_kind == teak_array_bound) type->array.array_flags |= af_bound_expression_recorded;
}

expr_node* find_type_expr_assoc(type_entry* type, uint8_t assoc_kind) {
  il_scope* body = current_function_scope();
  if (!body) return nullptr;
  for (type_expr_assoc* record = body->type_expr_assocs; record; record = record->next) {
    if (record->type == type && record->assoc_kind == assoc_kind) return record->expression;
  }
  return nullptr;
}

void release_function_il_region(il_scope* body_scope) {
  if (type_language.vla_enabled) {
    for (vla_dimension_entry* dimension = body_scope->vla_dimensions; dimension; dimension = dimension->next)
      dimension->array_type->array.array_flags &= uint8_t(~af_vla_dimension_recorded);
  }
  auto routine = static_cast<routine_entry*>(body_scope->assoc);
  int32_t region = routine->body_region;
  routine->flags[0] &= uint8_t(~routine_body_il_flags);
  routine->body_region = 0;
  if (routine->type) routine->type->routine.supplement->body_routine = nullptr;
  if (routine->storage_kind == 3) routine->storage_kind = 0;
  release_region_blocks(region);
}
