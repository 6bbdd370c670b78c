/* IL scope records, the parent scope of an entity (a file-scope entity declared inside a
   function keeps a local scope reference instead of a pointer into the function's memory), and
   the choice of the scope whose list takes an entity. */
#include "compiler_core/parser/tqf/il/il_scopes.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"

#include <cstring>

namespace {

// The scope is null for a class that has none yet, and callers have to check for that. Tails exist
// only while the class scope is on the scope stack; a depth of -1 means it is not, and appends
// then walk the list.
il_scope* class_scope_for_list(type_entry* class_type, scope_list_tails** tails) {
  if (!cplusplus_mode()) diag_internal_error("get_scope_for_list: class scope in C mode");
  il_scope* scope = class_type->class_type.supplement->scope;
  *tails = scope && scope->depth != -1 ? scope_tails_at_depth(scope->depth) : nullptr;
  return scope;
}

// Returns the link that points at the reference, not the reference itself, so that clear_parent
// can unlink it by overwriting the link. Null means that the body has no reference for the entity.
local_scope_ref** find_local_scope_ref(il_scope* body, void* entity) {
  for (local_scope_ref** link = &body->local_scope_refs; *link; link = &(*link)->next) {
    if ((*link)->entity == entity) return link;
  }
  return nullptr;
}

}  // namespace

// Allocates from the current region, so the caller must select the right region first, as
// new_il_region and make_class_il_scope do.
il_scope* alloc_il_scope(uint8_t kind, int32_t entity_number, routine_entry* routine) {
  auto scope = static_cast<il_scope*>(alloc_local_il(sizeof(il_scope)));
  std::memset(static_cast<void*>(scope), 0, sizeof(il_scope));
  scope->entity_number = entity_number;
  set_scope_kind(scope, kind, routine);
  // Depth -1 marks a scope that is not on the scope stack. The zero left by the memset would read
  // as the file scope's depth.
  scope->depth = -1;
  pa_record_il_scope(scope);
  return scope;
}

// Sets the kind and resets the fields that depend on it. Only a function body may come with a
// routine; for the other kinds a non-null one is an internal error.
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
    // For these two kinds assoc keeps its value.
    case sk_file:
    case sk_template_declaration: return;
    default: diag_internal_error("set_scope_kind: bad scope kind");
  }
}

// The record is made in the file-scope region even when the class is declared inside a function.
// Members can therefore point straight at it, without a local scope reference.
il_scope* make_class_il_scope(type_entry* class_type) {
  int32_t saved;
  switch_to_file_scope_region(&saved);
  il_scope* scope = alloc_il_scope(sk_class, new_entity_number(), nullptr);
  restore_il_region(saved);
  scope->parent = class_type->header.parent_scope;
  scope->assoc = class_type;
  class_type->class_type.supplement->scope = scope;
  return scope;
}

// Works only while the routine has a body region; body_region 0 means none and ends in the
// internal error.
il_scope* routine_scope(routine_entry* routine) {
  il_scope* scope = routine->body_region ? il_header.region_scope[routine->body_region] : nullptr;
  if (!scope) diag_internal_error("scope for routine is NULL");
  if (scope->kind != sk_function_body) assertion_failed("routine_scope:", "scope is not a function body");
  return scope;
}

namespace {

// The body that holds `scope`. Routines the lowering makes at the unit's end (the
// static-initialization routine) take entities while no function is open on the scope stack.
il_scope* function_body_holding(il_scope* scope) {
  // The innermost enclosing body wins; the scope stack is asked only when the parent chain holds
  // none.
  for (il_scope* enclosing = scope; enclosing; enclosing = enclosing->parent)
    if (enclosing->kind == sk_function_body) return enclosing;
  return current_function_scope();
}

}  // namespace

// Records the parent in one of two forms. A static variable in a block, for example, lives in
// file-scope memory while the block lives in the function's: its parent_scope ends up null, the
// reference bit is set, and the body's list holds a reference naming the block. In the other cases
// parent_scope points at the scope directly.
void set_parent_scope_of_entry(source_corresp* entity, uint8_t entry_kind, il_scope* scope) {
  if (!scope) assertion_failed("set_parent_scope_of_entry:", "NULL scope");
  // The parent may be set only once; callers that replace one must clear it first.
  if (entity->parent_scope || (entity->flags_b & header_has_local_scope_ref))
    assertion_failed("set_parent_scope_of_entry:", "parent scope already set");
  entity->parent_scope = scope;
  // A scope in file-scope memory can be pointed at from anywhere, and no enclosing routine is
  // recorded for it.
  if (in_file_scope_memory(scope)) return;
  il_scope* body = function_body_holding(scope);
  if (!body) assertion_failed("set_parent_scope_of_entry:", "no function body");
  if (body->kind != sk_function_body) assertion_failed("set_parent_scope_of_entry:", "not a function body");
  auto routine = static_cast<routine_entry*>(body->assoc);
  entity->enclosing_routine = routine;
  // An entity in function memory may keep the direct pointer, since that does not lead from
  // file-scope memory into a function's.
  if (!in_file_scope_memory(entity)) return;
  // A file-scope entity never points into function memory: the body keeps the link instead.
  int32_t saved = curr_il_region;
  // The reference has to be allocated in the body's own region, which need not be the current one;
  // the current region is put back right after.
  set_current_il_region(routine->body_region);
  auto reference = static_cast<local_scope_ref*>(alloc_local_il(sizeof(local_scope_ref)));
  set_current_il_region(saved);
  reference->scope = scope;
  reference->entry_kind = entry_kind;
  reference->entity = entity;
  reference->next = body->local_scope_refs;
  body->local_scope_refs = reference;
  entity->flags_b |= header_has_local_scope_ref;
  // The pointer and the bit exclude each other; parent_scope_of_entity reads the pointer only when
  // the bit is clear.
  entity->parent_scope = nullptr;
}

// Undoes only the reference form: a direct parent_scope pointer is left as it is. It needs
// enclosing_routine to find the body, so that field must still be set.
void clear_parent(source_corresp* entity) {
  if (!(entity->flags_b & header_has_local_scope_ref)) return;
  il_scope* body = routine_scope(entity->enclosing_routine);
  local_scope_ref** link = find_local_scope_ref(body, entity);
  if (!link) diag_internal_error("clear_parent: local scope ref entry not found");
  *link = (*link)->next;
  entity->flags_b &= uint8_t(~header_has_local_scope_ref);
}

void make_file_scope_entity(source_corresp* entity) {
  // Read before clear_parent, which removes the bit that may be the only sign of a parent.
  bool had_parent = entity->parent_scope || (entity->flags_b & header_has_local_scope_ref);
  clear_parent(entity);
  entity->flags_b &= uint8_t(~header_class_member);
  entity->flags_a &= uint8_t(~scfa_local);
  // Only after clear_parent, which finds the body through this field.
  entity->enclosing_routine = nullptr;
  // An entity that had no parent is left without one, so a later add to a list can still set it.
  if (had_parent) entity->parent_scope = il_header.file_scope;
}

// Resolves both forms of parent. Null is a possible answer, also when the bit is set but the
// routine has no body region or the body holds no matching reference; clear_parent treats a
// missing reference as an internal error instead.
il_scope* parent_scope_of_entity(source_corresp* entity) {
  if (!(entity->flags_b & header_has_local_scope_ref)) return entity->parent_scope;
  routine_entry* routine = entity->enclosing_routine;
  if (!routine || !routine->body_region) return nullptr;
  local_scope_ref** link = find_local_scope_ref(routine_scope(routine), entity);
  return link ? (*link)->scope : nullptr;
}

// Depth 0 is the file scope, a positive depth a scope on the stack, and -1 leaves the choice to
// the entity's header. The tails may come back null, and the caller then has to do without a tail
// slot.
il_scope* get_scope_for_list(int32_t depth, source_corresp* entity, scope_list_tails** tails) {
  *tails = nullptr;
  if (depth == -1) {
    il_scope* parent = entity->parent_scope;
    // A class member must have its parent pointer set, because the class is reached through it.
    if (entity->flags_b & header_class_member) return class_scope_for_list(static_cast<type_entry*>(parent->assoc), tails);
    // In C++ an entity with both linkage bits set (0x30) is listed at file scope even when its
    // parent is a namespace.
    bool listed_at_file_scope = cplusplus_mode() && (entity->flags_a & header_linkage_bits) == header_linkage_bits;
    // A namespace scope without an associated entry does not count here, so its entities go to the
    // file scope's list.
    if (!listed_at_file_scope && parent && parent->kind == sk_namespace && parent->assoc) {
      *tails = namespace_scope_tails(parent);
      return parent;
    }
    // A local entity should come with a real depth. After a reported error this is tolerated, and
    // the entity goes to the file scope's list.
    if (!listed_at_file_scope && (entity->flags_a & scfa_local) && front_end_error_count == 0)
      assertion_failed("get_scope_for_list:", "local entity");
    depth = 0;
  }
  if (depth == 0) {
    *tails = file_scope_tails();
    return il_header.file_scope;
  }
  if (depth > current_scope_depth()) assertion_failed("get_scope_for_list:", "depth beyond the scope stack");
  // Tails are fetched after this call, so that the scope at that depth has been asked for first.
  il_scope* scope = ensure_il_scope_at_depth(depth);
  *tails = scope_tails_at_depth(depth);
  return scope;
}

