/* The tree walk: the tree mark on everything that stays in the IL, reached from the file scope
   through the needed entities, with each class and each routine body walked once; and the
   re-propagation of both marks when a routine body closes. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/il/orphan_lists.h"

namespace {

// Tested in class_flags[1]: such a class counts as walked once as soon as a tree walk reaches it,
// just as local and unnamed classes do.
constexpr uint8_t cf2_always_walked_once = 0x04;

bool tree_marked(const void* entry) { return il_entry_flags(entry) & ief_tree_marked; }
void clear_tree_mark(void* entry) { il_entry_flags(entry) &= uint8_t(~ief_tree_marked); }

/* Clears the marks of an entity, and of a class walked once also those of its supplement and
   member scope, so that the next tree walk goes through them again. */
void clear_tree_marks_for_rewalk(void* entity, uint8_t kind) {
  clear_tree_mark(entity);
  if (kind != iek_type || !is_class_kind(static_cast<type_entry*>(entity)->kind)) return;
  auto type = static_cast<type_entry*>(entity);
  // A class not yet walked once keeps the marks of its supplement and member scope. walk_type_once
  // sets the flag before it calls here, so its own call gets past this test and clears all three
  // marks.
  if (!(type->class_type.class_flags[3] & cf4_walked_once) || !type->class_type.supplement) return;
  clear_tree_mark(type->class_type.supplement);
  if (il_scope* members = type->class_type.supplement->scope) clear_tree_mark(members);
}

bool is_class_type(void* entry, uint8_t kind) {
  return kind == iek_type && is_class_kind(static_cast<type_entry*>(entry)->kind);
}

void require_primary_unit_walk(const void* entry) {
  if (il_walk.walking_secondary_unit && !(il_entry_flags(entry) & ief_secondary_unit))
    not_built_yet("walk_entry_tree of a secondary-unit correspondent");
}

void tree_walk(void* entry, uint8_t kind);

// Returns 1 to leave the entry's fields alone and 0 to go on into them. The mark doubles as the
// visited test, which ends the walk on cyclic references; whoever wants an entry walked again must
// clear its mark first.
int tree_walk_callback(void* entry, uint8_t kind) {
  require_primary_unit_walk(entry);
  if (tree_marked(entry)) return 1;
  if (is_class_type(entry, kind)) {
    auto type = static_cast<type_entry*>(entry);
    // This has to come before the mark is set. On an unmarked class walk_type_once only sets the
    // walked-once flag, so a later call returns at once; after the mark it would clear the marks
    // and start a nested walk.
    if ((type->header.flags_a & scfa_local) || (type->type_flags & tf_walked_where_used) || !type->header.name ||
        (type->class_type.class_flags[1] & cf2_always_walked_once))
      walk_type_once(type);
  }
  il_entry_flags(entry) |= ief_tree_marked;
  if (marking_at_end_of_file_scope) return 0;
  source_corresp* header = source_corresp_of(entry, kind);
  // Before the end of the file scope, variables, routines and ordinary classes are marked but not
  // entered. A named class with neither tf_walked_where_used nor scfb_local gets its mark and
  // returns 1; the same class with scfb_local set returns 0 and its fields are walked.
  bool stops = kind == iek_variable || kind == iek_routine ||
               (is_class_type(entry, kind) && !(static_cast<type_entry*>(entry)->type_flags & tf_walked_where_used));
  if (!stops || (header->flags_b & scfb_local)) return 0;
  // A member that the walk stops at still has to keep its class in the IL, so the class is marked
  // first and then passed to walk_type_once, which does more than set its flag only for a marked
  // class.
  if ((header->flags_b & scfb_member) && header->parent_scope && header->parent_scope->assoc) {
    auto owner = static_cast<type_entry*>(header->parent_scope->assoc);
    tree_walk(owner, iek_type);
    walk_type_once(owner);
  }
  return 1;
}

/* A class reached from a file, namespace or class scope list is walked when it is needed or
   was marked before; a mark from before is cleared so that the walk runs again. */
bool walk_listed_entity(void* entity, uint8_t kind) {
  // Read before the mark is tested, but needed only for an unmarked entity: a marked one stays in
  // whatever its needed flag says.
  source_corresp* header = source_corresp_of(entity, kind);
  if (tree_marked(entity)) {
    clear_tree_marks_for_rewalk(entity, kind);
    return true;
  }
  return is_needed(header);
}

// Sends each entry that a field leads to back into tree_walk, so the recursion is depth first.
// Null fields are skipped, and lists are followed through the link accessor that the visitor is
// given.
class tree_fields final : public il_field_visitor {
public:
  explicit tree_fields(void* entry) : entry(entry) {}

  void owned(void** field, uint8_t field_kind, il_field_role) override {
    if (*field) tree_walk(*field, field_kind);
  }
  void reference(void** field, uint8_t field_kind, il_field_role role) override { owned(field, field_kind, role); }
  void link(void** head, uint8_t field_kind) override { owned(head, field_kind, ifr_plain); }
  void list(void** head, uint8_t field_kind, il_next_link next, il_field_role role) override {
    bool filtered = filters(role);
    for (void* element = *head; element; element = *next(element)) {
      // An entity passed over here stays unmarked unless another path reaches it, for example an
      // expression that refers to it.
      if (!filtered || walk_listed_entity(element, field_kind)) tree_walk(element, field_kind);
    }
  }
  // Text is no IL entry and has no mark to set.
  void text(const char**, uint8_t, size_t) override {}

private:
  void* entry;

  /* Routine bodies, blocks and the scopes of local classes keep all their entities. */
  bool filters(il_field_role role) const {
    // The cast below relies on these three roles being used for the lists of a scope entry only;
    // every other role is answered before it.
    if (role != ifr_scope_types && role != ifr_scope_variables && role != ifr_scope_routines) return false;
    auto scope = static_cast<il_scope*>(entry);
    switch (scope->kind) {
      case sk_file:
      case sk_namespace: return true;
      // A member list is filtered only for a class that is not local and whose scope is not from a
      // secondary unit. A class scope without an owner type is judged by the secondary-unit flag
      // alone.
      case sk_class: {
        auto owner = static_cast<type_entry*>(scope->assoc);
        if (owner && (owner->header.flags_a & scfa_local)) return false;
        return !(il_entry_flags(scope) & ief_secondary_unit);
      }
      default: return false;
    }
  }
};

// Follows what field visiting alone does not ensure: the class of a member, and the body of a
// routine that a variable, routine, address constant or expression node names. Runs after the
// entry's fields, and only if the callback let the walk go in.
void apply_tree_hooks(void* entry, uint8_t kind) {
  if (source_corresp* header = source_corresp_of(entry, kind)) {
    if ((header->flags_b & scfb_member) && header->parent_scope && header->parent_scope->assoc)
      walk_type_once(static_cast<type_entry*>(header->parent_scope->assoc));
  }
  switch (kind) {
    case iek_variable: {
      auto variable = static_cast<variable_entry*>(entry);
      if (variable->routine) walk_routine_body_once(variable->routine);
      break;
    }
    case iek_routine: {
      auto routine = static_cast<routine_entry*>(entry);
      if (routine->routine_a) walk_routine_body_once(routine->routine_a);
      break;
    }
    case iek_constant: {
      auto constant = static_cast<constant_entry*>(entry);
      if (constant->kind == ck_address && constant->address.address_kind == ak_routine && constant->address.entity)
        walk_routine_body_once(static_cast<routine_entry*>(constant->address.entity));
      break;
    }
    case iek_expr_node: {
      auto node = static_cast<expr_node*>(entry);
      if (node->kind == enk_routine && node->routine) walk_routine_body_once(node->routine);
      break;
    }
    default: break;
  }
}

void tree_walk(void* entry, uint8_t kind) {
  if (tree_walk_callback(entry, kind)) return;
  tree_fields fields(entry);
  visit_il_entry_fields(entry, kind, fields);
  apply_tree_hooks(entry, kind);
}

void tree_walk_orphaned_entries() {
  for (uint8_t kind : orphan_walk_kinds) {
    for (void* entry = orphaned_entries[kind].head; entry; entry = il_entry_link(entry)) tree_walk(entry, kind);
  }
}

// Descends only into classes that are already marked, so it must run after the walk that marks
// them. Virtual member functions get their bodies walked even without a direct reference, since a
// virtual call can reach them without naming them.
void tree_walk_marked_class_scopes(il_scope* scope) {
  for (type_entry* type = scope->types; type; type = type->next) {
    if (is_class_kind(type->kind) && tree_marked(type) && type->class_type.supplement &&
        type->class_type.supplement->scope)
      tree_walk_marked_class_scopes(type->class_type.supplement->scope);
  }
  for (namespace_entry* entry = scope->namespaces; entry; entry = entry->next)
    if (entry->kind == 0 && entry->scope) tree_walk_marked_class_scopes(entry->scope);
  for (il_scope* child = scope->nested_scopes; child; child = child->next) tree_walk_marked_class_scopes(child);
  if (scope->kind == sk_class) {
    for (routine_entry* routine = scope->routines; routine; routine = routine->next)
      if (routine->member_flags & rmf_virtual) walk_routine_body_once(routine);
  }
}

void rewalk_entity_as_local(void* entity, uint8_t kind) {
  source_corresp* header = source_corresp_of(entity, kind);
  // Set before the rewalk, because the callback stops at variables, routines and most classes
  // until this flag is there. Needed propagation and the tree mark are handled separately: an
  // entity can have either one without the other.
  header->flags_b |= scfb_local;
  if (is_needed(header)) repropagate_needed(entity, kind);
  if (!tree_marked(entity)) return;
  clear_tree_marks_for_rewalk(entity, kind);
  walk_entry_tree(entity, kind);
}

}  // namespace

void walk_entry_tree(void* entry, uint8_t kind) {
  // Walks nest, as the hooks start new ones in the middle of a running one, so the outer walk's
  // state is saved before it is replaced.
  saved_walk_state saved;
  il_walk = il_walk_state{};
  il_walk.pre_walk_callback = tree_walk_callback;
  il_walk.walking_secondary_unit = il_entry_flags(entry) & ief_secondary_unit;
  bool file_scope = kind == iek_scope && static_cast<il_scope*>(entry)->kind == sk_file;
  // The callback would return at once on a file scope that still had a mark, and nothing below it
  // would be walked.
  if (file_scope) clear_tree_mark(entry);
  tree_walk(entry, kind);
  if (!file_scope) return;
  auto scope = static_cast<il_scope*>(entry);
  if (cplusplus_mode() && il_walk.walking_secondary_unit) tree_walk_marked_class_scopes(scope);
  for (macro_entry* macro = il_roots.macros; macro; macro = macro->next) tree_walk(macro, iek_macro);
  if (!marking_at_end_of_file_scope) assertion_failed("walk_entry_tree:", "file scope walked outside its marking");
  // Comes after the scope and the macros, since those walks set the body-walked flags tested here.
  // Records of routines whose bodies were not walked are not entered from this loop.
  for (routine_local_entities* record = routine_local_entity_lists; record; record = record->next) {
    if (record->routine && (record->routine->flags[2] & rf2_body_walked)) tree_walk(record, iek_routine_local_entities);
  }
  tree_walk_orphaned_entries();
  if (il_roots.macro_table_root) tree_walk(il_roots.macro_table_root, iek_macro_table_node);
}

void walk_type_once(type_entry* class_type) {
  uint8_t& flags = class_type->class_type.class_flags[3];
  if (flags & cf4_walked_once) return;
  // Set before anything else, so that a class that leads back to itself returns at the top, and so
  // that clear_tree_marks_for_rewalk also clears the supplement and member scope. An unmarked
  // class gets only the flag here.
  flags |= cf4_walked_once;
  if (!tree_marked(class_type)) return;
  clear_tree_marks_for_rewalk(class_type, iek_type);
  walk_entry_tree(class_type, iek_type);
}

void walk_routine_body_once(routine_entry* routine) {
  if (routine->flags[2] & rf2_body_walked) return;
  // Set before the walk, so a recursive routine does not enter its own body again. It is set for
  // an open body too, although that is not walked now; remark_routine_definition clears it so that
  // the body can be walked later.
  routine->flags[2] |= rf2_body_walked;
  il_scope* body = routine_body_scope(routine);
  if (body && body->complete) {
    il_scope* saved = curr_routine_scope;
    curr_routine_scope = body;
    walk_entry_tree(body, iek_scope);
    if (cplusplus_mode() && (il_entry_flags(body) & ief_secondary_unit)) tree_walk_marked_class_scopes(body);
    curr_routine_scope = saved;
  }
  // The related routines are followed even if this one has no complete body.
  if (routine_entry* origin = routine->related[3]) walk_routine_body_once(origin);
  if (routine_entry* third = routine->related[2]) walk_routine_body_once(third);
}

// Goes through nested block scopes and the member scopes of classes by recursion. Types other than
// classes are passed over, and parameters are taken only from a function body scope.
void rewalk_scope_entities_as_local(il_scope* scope) {
  if (scope->kind == sk_function_body) {
    for (variable_entry* parameter = scope->parameters; parameter; parameter = parameter->next)
      rewalk_entity_as_local(parameter, iek_variable);
  }
  for (variable_entry* variable = scope->variables; variable; variable = variable->next)
    rewalk_entity_as_local(variable, iek_variable);
  for (variable_entry* variable = scope->auto_variables; variable; variable = variable->next)
    rewalk_entity_as_local(variable, iek_variable);
  for (type_entry* type = scope->types; type; type = type->next) {
    if (!is_class_kind(type->kind)) continue;
    rewalk_entity_as_local(type, iek_type);
    if (type->class_type.supplement && type->class_type.supplement->scope)
      rewalk_scope_entities_as_local(type->class_type.supplement->scope);
  }
  for (routine_entry* routine = scope->routines; routine; routine = routine->next)
    rewalk_entity_as_local(routine, iek_routine);
  for (il_scope* child = scope->nested_scopes; child; child = child->next) rewalk_scope_entities_as_local(child);
}

void remark_routine_definition(routine_entry* routine) {
  if (routine->flags[2] & rf2_definition_needed) {
    // Both flags are dropped so that the definition is marked afresh; with the body-walked flag
    // left on, walk_routine_body_once would return without doing anything.
    routine->flags[2] &= uint8_t(~(rf2_definition_needed | rf2_body_walked));
    set_routine_definition_needed(routine);
  } else if (routine->flags[2] & rf2_body_walked) {
    routine->flags[2] &= uint8_t(~rf2_body_walked);
    walk_routine_body_once(routine);
  }
}

// With the flag on, the callback enters every entry it newly marks instead of stopping at
// variables, routines and classes. walk_entry_tree also asserts the flag for a file scope, so this
// is the way to start that walk.
void walk_file_scope_tree() {
  bool saved = marking_at_end_of_file_scope;
  marking_at_end_of_file_scope = true;
  walk_entry_tree(il_header.file_scope, iek_scope);
  marking_at_end_of_file_scope = saved;
}
