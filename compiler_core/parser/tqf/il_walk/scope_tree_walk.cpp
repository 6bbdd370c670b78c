/* The walk over the tree of IL scopes that reaches the types declared in local scopes: those
   of closed routine bodies through their routine-local entity records, those of open ones
   through the scopes themselves. */
#include "compiler_core/parser/tqf/il_walk/il_walker.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

namespace {

/* Restores the current routine scope on every way out. */
class routine_scope_switch {
public:
  explicit routine_scope_switch(il_scope* scope) : saved(curr_routine_scope) { curr_routine_scope = scope; }
  ~routine_scope_switch() { curr_routine_scope = saved; }
  routine_scope_switch(const routine_scope_switch&) = delete;
  routine_scope_switch& operator=(const routine_scope_switch&) = delete;

private:
  il_scope* saved;
};

void walk_local_entity_records(void (*callback)(type_entry* types)) {
  for (routine_local_entities* record = routine_local_entity_lists; record; record = record->next) {
    if (!record->routine) assertion_failed("walk_scope_tree:", "routine-local entity record without routine");
    routine_scope_switch in_body(routine_body_scope(record->routine));
    callback(record->types);
  }
}

}  // namespace

il_scope* routine_body_scope(const routine_entry* routine) {
  return routine->body_region ? il_header.region_scope[routine->body_region] : nullptr;
}

void walk_scope_tree(il_scope* scope, void (*callback)(type_entry* types)) {
  if (scope->kind == sk_file) {
    walk_local_entity_records(callback);
    if (!cplusplus_mode() || !is_primary_translation_unit) return;
    /* A C++ primary unit may hold routine bodies that the scope stack keeps open for later;
       telling them apart needs the scope stack's record of them. */
    not_built_yet("walk_scope_tree: routine bodies kept for later processing");
  }
  for (routine_entry* routine = scope->routines; routine; routine = routine->next) {
    il_scope* body = routine_body_scope(routine);
    if (!body || body->complete) continue;
    routine_scope_switch in_body(body);
    walk_scope_tree(body, callback);
  }
  if (scope->kind == sk_function_body || scope->kind == sk_block) {
    if (scope->recorded) assertion_failed("walk_scope_tree:", "scope lists already recorded");
    callback(scope->types);
  }
  if (cplusplus_mode()) {
    for (type_entry* type = scope->types; type; type = type->next) {
      if (!is_class_kind(type->kind)) continue;
      class_supplement* supplement = type->class_type.supplement;
      if (supplement && supplement->scope) walk_scope_tree(supplement->scope, callback);
    }
    for (namespace_entry* entry = scope->namespaces; entry; entry = entry->next) {
      if (entry->kind == 0) walk_scope_tree(entry->scope, callback);
    }
  }
  for (il_scope* child = scope->nested_scopes; child; child = child->next) walk_scope_tree(child, callback);
}
