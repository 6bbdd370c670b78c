/* The needed flags at the end of the file scope. While the unit was parsed, a needed walk stopped
   at every entity that is not local, so what a needed variable's initializer or a needed
   routine's type reaches was left for now: each needed entity of the file, namespace and class
   scopes is walked again with the end-of-file marking on, which descends everywhere, and the
   entities that must be emitted whether or not anything uses them become needed here. Class
   template instances are classes of their scopes like any other, walked the same way: the
   members they need were defined by the unit's instantiation pass before this. */
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* A variable whose definition the unit emits: an external definition, or a static one that
   something refers to or that the target keeps regardless. A declaration alone defines
   nothing. */
bool variable_needed_test(variable_entry* variable) {
  switch (variable->storage_kind) {
    case stk_external: return true;
    case stk_static: return (variable_use_marks(variable) & vum_referenced) || pa_variable_is_kept(variable);
    default: return false;
  }
}

/* The target leaves out the definition of a variable it places itself without initializing. */
bool variable_is_needed(variable_entry* variable) {
  if (is_needed(&variable->header)) return true;
  return variable_needed_test(variable) && !pa_entity_kind_check(variable);
}

bool routine_is_needed(routine_entry* routine) {
  if (is_needed(&routine->header)) return true;
  return routine_has_definition(routine) && routine->storage_kind != stk_static;
}

/* Marks a needed entity, or walks one that was marked before, with the end-of-file marking. */
void mark_or_rewalk(void* entity, uint8_t kind) {
  if (is_needed(source_corresp_of(entity, kind)))
    repropagate_needed(entity, kind);
  else
    mark_as_needed(entity, kind);
}

void set_needed_flags_in_scope(il_scope* scope) {
  for (type_entry* type = scope->types; type; type = type->next) {
    if (!is_class_kind(type->kind)) continue;
    if (type->class_type.supplement && type->class_type.supplement->scope)
      set_needed_flags_in_scope(type->class_type.supplement->scope);
    if (is_needed(&type->header)) repropagate_needed(type, iek_type);
  }
  for (namespace_entry* entry = scope->namespaces; entry; entry = entry->next)
    if (entry->kind == 0 && entry->scope) set_needed_flags_at_end_of_file_scope(entry->scope);
  for (variable_entry* variable = scope->variables; variable; variable = variable->next)
    if (variable_is_needed(variable)) mark_or_rewalk(variable, iek_variable);
  for (routine_entry* routine = scope->routines; routine; routine = routine->next)
    if (routine_is_needed(routine)) mark_or_rewalk(routine, iek_routine);
}

}  // namespace

void set_needed_flags_at_end_of_file_scope(il_scope* scope) {
  if (scope->kind != sk_file && scope->kind != sk_namespace && scope->kind != sk_class)
    assertion_failed("set_needed_flags_at_end_of_file_scope:", "bad scope kind");
  if (scope->kind != sk_file) {
    set_needed_flags_in_scope(scope);
    return;
  }
  bool saved = marking_at_end_of_file_scope;
  marking_at_end_of_file_scope = true;
  set_needed_flags_in_scope(scope);
  marking_at_end_of_file_scope = saved;
}
