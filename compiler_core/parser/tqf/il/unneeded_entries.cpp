/* The removal of unmarked entities from the scope lists of a translation unit, the pruning of
   the routine-local entity records, and the records themselves. */
#include "compiler_core/parser/tqf/il/unneeded_entries.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_queries.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>

namespace {

/* The kind of a namespace entry that is a namespace (an alias has another). */
constexpr int32_t namespace_proper = 0;

// Unlinks the entries that carry no tree mark from the file scope, its namespaces and the
// routine-local records, and turns classes whose definition is not needed into incomplete types.
// The marks must be final before remove_unneeded_il_entities runs: it releases the unwalked
// function bodies, then starts remove_unneeded_entries at the file scope. There filter_list edits
// each list in place, and the last entry it keeps becomes the stored tail. Records made earlier by
// record_function_scope_lists are pruned on the same marks.
bool tree_marked(const void* entry) { return il_entry_flags(entry) & ief_tree_marked; }

/* An unnamed typedef stays or goes with the named type it leads to. */
bool type_is_kept(type_entry* type) {
  // Only unnamed typedefs are followed: two of them in a row leading to a class answer with the
  // mark of the class, while a named typedef answers with its own.
  while (type->kind == tk_typeref && !type->header.name && type->typeref.referenced_type)
    type = type->typeref.referenced_type;
  return tree_marked(type);
}

/* Keeps the entries that `kept` accepts, in order; answers the last one kept. */
template <class Entry, class Keep>
Entry* filter_list(Entry*& head, Keep kept, void (*on_removed)(Entry*) = nullptr) {
  Entry* last = nullptr;
  // `link` is the pointer that leads to the current entry, so the head needs no special case. With
  // A, B, C and only B refused, `link` stands at A's next, which is set to C; C is then kept and
  // returned.
  Entry** link = &head;
  while (Entry* entry = *link) {
    if (kept(entry)) {
      last = entry;
      link = &entry->next;
      continue;
    }
    *link = entry->next;
    // Cleared only after the list has taken over the successor, or the rest of the list would be
    // lost.
    entry->next = nullptr;
    if (on_removed) on_removed(entry);
  }
  // Null when nothing was kept, which is the right tail for an empty list.
  return last;
}

/* A removed C++ routine or variable leaves the default arguments of its type behind: those
   whose temporaries have an object lifetime leave the lifetime tree with it, so that no walk of
   the lifetimes meets what is gone. */
void drop_default_argument_lifetimes(type_entry* type) {
  // A variable can reach a routine type through several pointers with typedefs between them, so
  // each level is peeled; a type that ends in anything else has nothing to drop.
  type_entry* routine = f_skip_typerefs(type);
  while (routine->kind == tk_pointer) routine = f_skip_typerefs(routine->pointer.pointed_to_type);
  if (routine->kind != tk_routine) return;
  for (param_type_entry* param = routine->routine.supplement->param_types; param; param = param->next) {
    if (!param->default_arg || param->default_arg->kind != enk_object_lifetime) continue;
    object_lifetime* lifetime = param->default_arg->lifetime.lifetime;
    if (!lifetime) assertion_failed("drop_default_argument_lifetimes:", "default argument without its lifetime");
    detach_object_lifetime(lifetime);
    // The cleared argument is skipped if the same type is met again through another entity, so its
    // lifetime is detached once.
    param->default_arg = nullptr;
  }
}

// A refusal also detaches lifetimes, so ask this only about a variable that is then unlinked;
// filter_list asks once per entry.
bool keep_variable(variable_entry* variable) {
  if (tree_marked(variable)) return true;
  if (cplusplus_mode()) drop_default_argument_lifetimes(variable->type);
  return false;
}

bool keep_routine(routine_entry* routine) {
  if (tree_marked(routine)) return true;
  if (!cplusplus_mode()) return false;
  if (routine->templ) not_built_yet("remove_unneeded_entries: unneeded template instances");
  drop_default_argument_lifetimes(routine->type);
  return false;
}

/* The list tails of a file scope, or of a namespace (kept with its symbol once it is closed). */
scope_list_tails* tails_of(il_scope* scope) {
  if (scope->kind == sk_file) return file_scope_tails();
  scope_pointers_block* block = scope->kind == sk_namespace ? get_pointers_block_for_scope(scope) : nullptr;
  if (!block) assertion_failed("remove_unneeded_entries:", "scope has no list tails");
  return &block->tails;
}

routine_local_entities* new_record(il_scope* scope, routine_entry* routine) {
  int32_t saved = 0;
  // The record must outlast the routine's own region, since pruning reads it after bodies have
  // been released.
  switch_to_file_scope_region(&saved);
  auto record = static_cast<routine_local_entities*>(alloc_il(sizeof(routine_local_entities)));
  restore_il_region(saved);
  // The zeroed `next` is what lets record_scope_lists append the record as the end of the list.
  std::memset(static_cast<void*>(record), 0, sizeof(routine_local_entities));
  record->routine = routine;
  record->entity_number = scope->entity_number;
  // Only the heads are copied; the entries stay shared with the scope, so later pruning relinks
  // the same entries but leaves the scope's own heads alone.
  record->types = scope->types;
  record->variables = scope->variables;
  record->namespaces = scope->namespaces;
  return record;
}

void record_scope_lists(il_scope* scope, routine_entry* routine) {
  // A scope with none of the three gets no record, but its nested scopes are still visited.
  if (scope->types || scope->variables || scope->namespaces) {
    routine_local_entities* record = new_record(scope, routine);
    if (routine_local_entity_lists_tail) routine_local_entity_lists_tail->next = record;
    else routine_local_entity_lists = record;
    routine_local_entity_lists_tail = record;
    scope->recorded = 1;
  }
  for (il_scope* child = scope->nested_scopes; child; child = child->next) record_scope_lists(child, routine);
}

}  // namespace

// The scope may be a block deep inside a body: the walk upwards only finds the routine, and
// recording covers the given scope and those nested in it.
void record_function_scope_lists(il_scope* scope) {
  il_scope* body = scope;
  while (body && body->kind != sk_function_body) body = body->parent;
  if (!body) assertion_failed("record_function_scope_lists:", "scope outside a routine body");
  record_scope_lists(scope, static_cast<routine_entry*>(body->assoc));
}

void prune_function_scope_lists() {
  routine_local_entities* last = nullptr;
  for (routine_local_entities** link = &routine_local_entity_lists; routine_local_entities* record = *link;) {
    // A routine that still has a body region keeps its record whole, with no entry tested.
    if (record->routine && record->routine->body_region) {
      last = record;
      link = &record->next;
      continue;
    }
    filter_list(record->types, type_is_kept);
    filter_list(record->variables, [](variable_entry* variable) { return tree_marked(variable); });
    filter_list(record->namespaces, [](namespace_entry* entry) { return tree_marked(entry); });
    if (!record->types && !record->variables && !record->namespaces) {
      *link = record->next;
      continue;
    }
    // This tests the mark and not list membership, because the routine list is filtered only after
    // this pruning.
    if (!record->routine || !tree_marked(record->routine))
      assertion_failed("prune_function_scope_lists:", "entities kept for a routine that is not");
    last = record;
    link = &record->next;
  }
  // The old tail may have been dropped. If no record is left this is null, and the next one
  // recorded becomes the head again.
  routine_local_entity_lists_tail = last;
}

void turn_class_definition_into_declaration(type_entry* class_type) {
  if (class_type->type_flags & tf_incomplete) return;
  uint8_t flags = class_type->class_type.class_flags[2];
  // Without the needed flag the whole definition goes; with it the class stays and only its nested
  // classes are examined. A needed class holding an unneeded one thus stays complete while the
  // inner one becomes incomplete.
  if (!(flags & cf3_definition_needed)) {
    if (flags & cf3_definition_required)
      assertion_failed("turn_class_definition_into_declaration:", "class def needed");
    // Members are reached through the class's scope, so their lifetimes and nested classes are
    // dealt with before the reset.
    if (cplusplus_mode()) {
      // Friends are not declared yet, so no class names this one among its befriending classes.
      il_scope* scope = class_type->class_type.supplement->scope;
      for (routine_entry* routine = scope ? scope->routines : nullptr; routine; routine = routine->next)
        drop_default_argument_lifetimes(routine->type);
      for (type_entry* nested = scope ? scope->types : nullptr; nested; nested = nested->next)
        if (is_class_kind(nested->kind)) turn_class_definition_into_declaration(nested);
    }
    reset_class_type_to_incomplete(class_type);
    return;
  }
  class_supplement* supplement = class_type->class_type.supplement;
  if (!cplusplus_mode() || !supplement || !supplement->scope) return;
  for (type_entry* nested = supplement->scope->types; nested; nested = nested->next)
    if (is_class_kind(nested->kind)) turn_class_definition_into_declaration(nested);
}

void remove_unneeded_entries(il_scope* scope) {
  // Fetched before anything is unlinked, so a scope of the wrong kind stops with its lists
  // untouched.
  scope_list_tails* tails = tails_of(scope);
  for (namespace_entry* space = scope->namespaces; space; space = space->next)
    if (space->kind == namespace_proper && space->scope) remove_unneeded_entries(space->scope);

  // The tail must follow the filtering, or a later append could hang on a removed variable.
  tails->variables = filter_list(scope->variables, keep_variable);
  // Nested namespaces skip this, so the records are pruned once per run from the file scope.
  if (scope->kind == sk_file) prune_function_scope_lists();
  tails->routines = filter_list(scope->routines, keep_routine);
  // A kept class may have been marked by name alone, so its definition is judged separately.
  tails->types = filter_list(scope->types, [](type_entry* type) {
    if (!type_is_kept(type)) return false;
    if (is_class_kind(type->kind)) turn_class_definition_into_declaration(type);
    return true;
  });
  filter_list(il_roots.file_scope_types, type_is_kept);
}

void remove_unneeded_il_entities() {
  if (!front_end_settings.remove_unneeded_entities) return;
  // Starts past the file-scope region, which holds what outlives the bodies.
  for (int32_t region = file_scope_region_number + 1; region <= highest_region_number; ++region) {
    il_scope* body = il_header.region_scope[region];
    if (!body || body->kind != sk_function_body || !body->assoc) continue;
    auto routine = static_cast<routine_entry*>(body->assoc);
    // A body is released only if its routine still names this region as its own and the walked
    // flag is unset.
    if (routine->body_region == region && !(routine->flags[2] & rf2_body_walked)) release_function_il_region(body);
  }
  remove_unneeded_entries(il_header.file_scope);
}
