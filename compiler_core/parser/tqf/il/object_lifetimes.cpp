/* The lifetime tree: binding lifetimes to the IL entries they belong to, the push and pop
   discipline that drops lifetimes without destructions, destructions lists with the start
   points of child lifetimes, and the undoing of an expression's lifetimes. */
#include "compiler_core/parser/tqf/il/object_lifetimes.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

// Keeps a tree of lifetimes through parent, first_child and next_sibling, with
// curr_object_lifetime as the cursor that push and pop move. Push links a record under the cursor
// and binds it to its entity; destructions are then listed on it; pop keeps the record, or hands
// its children up and recycles it. Two links must stay in step: an entry's destructions_lifetime
// names the lifetime whose list holds it, and a child's start_point names an entry of its parent's
// list, so a removal has to repair both.
lifetime_settings_record lifetime_settings = {};
object_lifetime* curr_object_lifetime = nullptr;

namespace {

il_scope* scope_entity(const object_lifetime* lifetime) {
  return lifetime->entity_kind == iek_scope ? static_cast<il_scope*>(lifetime->entity) : nullptr;
}

bool is_function_body_lifetime(const object_lifetime* lifetime) {
  il_scope* scope = scope_entity(lifetime);
  return lifetime->kind == olk_block && scope && scope->kind == sk_function_body;
}

/* The scope-stack entry whose free list keeps lifetimes of this memory: the file scope's for
   file-scope memory, the current function body's otherwise; none outside both. */
scope_stack_entry* free_list_owner(bool file_scope_memory) {
  if (!scope_stack || scope_depth < 0) return nullptr;
  if (file_scope_memory) return &scope_stack[0];
  return function_scope_depth >= 0 ? &scope_stack[function_scope_depth] : nullptr;
}

// Takes a record from the free list that suits the current region, or allocates one. A recycled
// record still holds old fields, so the memset is needed, but only after next_sibling was read as
// the free-list link.
object_lifetime* alloc_object_lifetime(uint8_t kind) {
  scope_stack_entry* owner = free_list_owner(curr_il_region == file_scope_region_number);
  auto lifetime = owner ? static_cast<object_lifetime*>(owner->free_lifetimes) : nullptr;
  if (lifetime)
    owner->free_lifetimes = lifetime->next_sibling;
  else
    lifetime = static_cast<object_lifetime*>(alloc_local_il(sizeof(object_lifetime)));
  std::memset(static_cast<void*>(lifetime), 0, sizeof *lifetime);
  lifetime->kind = kind;
  return lifetime;
}

bool holds_wanted_destruction(const dynamic_init* list) {
  for (; list; list = list->destruction_link)
    if (list->flags[0] & dif0_destruction_wanted) return true;
  return false;
}

bool child_holds_wanted_destruction(const object_lifetime* lifetime) {
  for (const object_lifetime* child = lifetime->first_child; child; child = child->next_sibling)
    if (holds_wanted_destruction(child->destructions)) return true;
  return false;
}

// The lifetime must have a parent. Its own parent and next_sibling keep their values, so the
// caller resets them; routine_text is the error raised when the parent's list lacks it.
void unlink_child(object_lifetime* lifetime, const char* routine_text) {
  object_lifetime* parent = lifetime->parent;
  object_lifetime** link = &parent->first_child;
  while (*link && *link != lifetime) link = &(*link)->next_sibling;
  if (!*link) diag_internal_error(routine_text);
  *link = lifetime->next_sibling;
}

/* A dropped lifetime's children take its place under its parent, starting where it started. */
void give_children_to_parent(object_lifetime* lifetime) {
  // The children's start points referred to the dropped lifetime's list, which is empty by now, so
  // they take over its own start, an entry of the new parent's list or null. Pushing at the front
  // reverses them: C, B, A moved before X end as A, B, C, X.
  object_lifetime* parent = lifetime->parent;
  object_lifetime* child = lifetime->first_child;
  while (child) {
    object_lifetime* next = child->next_sibling;
    child->parent = parent;
    child->start_point = lifetime->start_point;
    child->next_sibling = parent->first_child;
    parent->first_child = child;
    child = next;
  }
  lifetime->first_child = nullptr;
}

// An entry has a single destruction_link, so it can be on one list at a time. The region test
// matters because a function body's region can be freed while file-scope memory lives on.
void check_destruction_regions(dynamic_init* init, object_lifetime* lifetime, const char* routine_text,
                               const char* routine_colon) {
  if (in_file_scope_memory(init) != in_file_scope_memory(lifetime))
    assertion_failed(routine_text, "and dynamic init in different memory regions");
  if (init->destructions_lifetime) assertion_failed(routine_colon, "entry is already on a destructions list");
}

bool templates_suppress_destructions() {
  if (lifetime_settings.record_destructions_in_templates || type_language.keep_template_il) return false;
  if (scope_depth < 0 || !scope_stack) return false;
  return template_decl_scope_depth >= 0 || (scope_stack[scope_depth].flags[2] & sf2_template_context);
}

// Created on first use and bound without a parent, so it is reached through the body's
// function_lifetime, which the bind fills in. Outside a function body the file scope's lifetime
// serves.
object_lifetime* function_static_lifetime() {
  il_scope* body = current_function_scope();
  if (!body) return il_header.file_scope->lifetime;
  if (!body->function_lifetime) {
    object_lifetime* lifetime = alloc_object_lifetime(olk_function_static);
    bind_object_lifetime(lifetime, iek_scope, body);
  }
  return body->function_lifetime;
}

}  // namespace

// Hands out the slot's address so that callers can test, fill or clear it. The lifetime kind
// matters just for a scope, which has two slots. A statement has none and ends in the error.
object_lifetime** addr_of_lifetime_ptr(uint8_t entity_kind, void* entity, uint8_t lifetime_kind) {
  switch (entity_kind) {
    case iek_expr_node: {
      auto node = static_cast<expr_node*>(entity);
      if (node->kind != enk_object_lifetime) diag_internal_error("addr_of_lifetime_ptr: bad expr kind");
      return &node->lifetime.lifetime;
    }
    case iek_try_block: return &static_cast<try_record*>(entity)->lifetime;
    case iek_block: return &static_cast<block_record*>(entity)->lifetime;
    case iek_scope: {
      auto scope = static_cast<il_scope*>(entity);
      return lifetime_kind == olk_function_static ? &scope->function_lifetime : &scope->lifetime;
    }
    case iek_dynamic_init: return &static_cast<dynamic_init*>(entity)->lifetime;
    case iek_local_static_init: return &static_cast<local_static_init_entry*>(entity)->lifetime;
    default: diag_internal_error("addr_of_lifetime_ptr: bad il entry kind");
  }
}

void bind_object_lifetime(object_lifetime* lifetime, uint8_t entity_kind, void* entity) {
  if (!entity) assertion_failed("bind_object_lifetime:", "NULL entity");
  if (lifetime->entity) assertion_failed("bind_object_lifetime:", "lifetime already bound");
  // 0xFF matches no scope_kind, so the scope tests also reject other entities: olk_global_static
  // with a block compares 0xFF to sk_file, 0, and fails.
  uint8_t scope_kind = entity_kind == iek_scope ? static_cast<il_scope*>(entity)->kind : 0xFF;
  const char* fault = nullptr;
  switch (lifetime->kind) {
    case olk_global_static:
      if (scope_kind != sk_file) fault = "bad entity or scope kind for olk_global_static";
      break;
    case olk_block:
      if (entity_kind == iek_scope) {
        if (scope_kind != sk_block && scope_kind != sk_condition && scope_kind != sk_function_body)
          fault = "bad scope kind for olk_block";
      } else if (entity_kind != iek_block && entity_kind != iek_local_static_init) {
        fault = "bad entity kind for olk_block";
      }
      break;
    case olk_block_after_label:
      if (entity_kind != iek_statement) fault = "bad entity kind for olk_block_after_label";
      break;
    case olk_function_static:
      if (scope_kind != sk_function_body) fault = "bad entity or scope kind for olk_function_static";
      break;
    case olk_expr_temporary:
      if (entity_kind != iek_expr_node && entity_kind != iek_block && entity_kind != iek_dynamic_init)
        fault = "bad entity kind for olk_expr_temporary";
      break;
    case olk_try_block:
      if (entity_kind != iek_try_block && entity_kind != iek_block) fault = "bad entity kind for olk_try_block";
      break;
    default: fault = "bad object lifetime kind";
  }
  if (fault) assertion_failed("bind_object_lifetime:", fault);
  lifetime->entity_kind = entity_kind;
  lifetime->entity = entity;
  // A statement has no slot to fill: the link runs one way, from lifetime to statement, and
  // addr_of_lifetime_ptr would raise an error.
  if (lifetime->kind == olk_block_after_label) return;
  object_lifetime** slot = addr_of_lifetime_ptr(entity_kind, entity, lifetime->kind);
  if (*slot) assertion_failed("bind_object_lifetime:", "entity already has a lifetime");
  *slot = lifetime;
}

void clear_lifetime_ptr(object_lifetime* lifetime) {
  if (lifetime->kind != olk_block_after_label && lifetime->entity)
    *addr_of_lifetime_ptr(lifetime->entity_kind, lifetime->entity, lifetime->kind) = nullptr;
  lifetime->entity = nullptr;
  lifetime->entity_kind = 0;
}

// Makes the new lifetime current. A null entity leaves it unbound; unless it is
// olk_block_after_label, the caller must then bind it before a pop that keeps it.
object_lifetime* push_object_lifetime(uint8_t entity_kind, void* entity, uint8_t kind) {
  if (kind == olk_function_static) diag_internal_error("push_object_lifetime: olk_function_static not allowed");
  object_lifetime* lifetime = alloc_object_lifetime(kind);
  if (kind != olk_global_static) {
    object_lifetime* parent = curr_object_lifetime;
    if (parent && parent->kind == olk_expr_temporary)
      assertion_failed("push_object_lifetime:", "pushing on top of olk_expr_temporary not allowed");
    lifetime->parent = parent;
    bool function_body = entity_kind == iek_scope && static_cast<il_scope*>(entity)->kind == sk_function_body;
    if (function_body) {
      // Reached through its scope, not through the file scope's children.
      if (!parent || parent->entity != il_header.file_scope)
        diag_internal_error("push_object_lifetime: function body lifetime outside the file scope's");
    } else if (parent) {
      if (in_file_scope_memory(parent) && !in_file_scope_memory(lifetime))
        assertion_failed("push_object_lifetime: parent is in", "file scope memory, new olp is not");
      if (!in_file_scope_memory(parent) && in_file_scope_memory(lifetime))
        assertion_failed("push_object_lifetime: new olp is in", "file scope memory, parent is not");
      lifetime->next_sibling = parent->first_child;
      parent->first_child = lifetime;
      if (kind == olk_block_after_label) parent->flags |= olf_has_block_after_label_child;
      // Records the head of the parent's list at this moment: with D2, D1 listed it is D2, and a
      // plain add of D3 in front later leaves it there.
      lifetime->start_point = parent->destructions;
    }
  }
  if (entity) bind_object_lifetime(lifetime, entity_kind, entity);
  curr_object_lifetime = lifetime;
  return lifetime;
}

// Returns 1 when the lifetime is kept and 0 when it is dropped. A dropped record goes back for
// reuse, so the caller must not touch it again.
int pop_object_lifetime() {
  object_lifetime* lifetime = curr_object_lifetime;
  if (!lifetime) diag_internal_error("pop_object_lifetime: no current lifetime");
  curr_object_lifetime = lifetime->parent;
  bool function_body = is_function_body_lifetime(lifetime);
  if (!is_useless_object_lifetime(lifetime)) {
    if (!lifetime->entity && lifetime->kind != olk_block_after_label)
      diag_internal_error("pop_object_lifetime: useful lifetime is unbound");
    // A function body is not among its parent's children, so this flag is what keeps the
    // file-scope lifetime from looking empty in is_useless_object_lifetime.
    if (function_body && lifetime->parent) lifetime->parent->flags |= olf_function_body_kept;
    return 1;
  }
  object_lifetime* parent = lifetime->parent;
  if (parent && !function_body) {
    unlink_child(lifetime, "pop_object_lifetime: lifetime not among its parent's children");
    give_children_to_parent(lifetime);
    // The parent's flag must go with its last label child. If the dropped lifetime had such a
    // child itself, that child has just moved up and the flag stays.
    if (lifetime->kind == olk_block_after_label && !(lifetime->flags & olf_has_block_after_label_child)) {
      bool sibling_after_label = false;
      for (object_lifetime* child = parent->first_child; child; child = child->next_sibling)
        sibling_after_label |= child->kind == olk_block_after_label;
      if (!sibling_after_label) parent->flags &= uint8_t(~olf_has_block_after_label_child);
    }
  } else if (lifetime->first_child) {
    diag_internal_error("pop_object_lifetime: useless lifetime has children");
  }
  // The entity's slot is emptied before the release, so it cannot point at a reused record. The
  // release comes last because it writes next_sibling as the free-list link.
  lifetime->parent = lifetime->first_child = lifetime->next_sibling = nullptr;
  clear_lifetime_ptr(lifetime);
  release_object_lifetime(lifetime);
  return 0;
}

bool is_useless_object_lifetime(object_lifetime* lifetime) {
  if (lifetime->destructions) return false;
  switch (lifetime->kind) {
    case olk_global_static:
      return !lifetime->first_child && !(lifetime->flags & olf_function_body_kept);
    case olk_block: {
      il_scope* scope = scope_entity(lifetime);
      // A handler's scope is where its catch ends, whatever else it holds.
      if (scope && scope->kind == sk_block && scope->assoc) return false;
      // The order of these tests counts: a childless function body is dropped here, so the next
      // line meets just those with children, which pop could not move up to the parent.
      if (scope && !lifetime->first_child) return true;
      if (scope && scope->kind == sk_function_body) return false;
      if (lifetime->entity_kind == iek_local_static_init && lifetime_settings.keep_local_static_init_lifetimes)
        return false;
      if (lifetime->flags & olf_has_block_after_label_child) return false;
      return !child_holds_wanted_destruction(lifetime);
    }
    case olk_block_after_label:
      // Wanted destructions in direct children keep a label's lifetime. The enclosing lifetime's
      // own list counts only when the setting is on.
      if (child_holds_wanted_destruction(lifetime)) return false;
      if (lifetime_settings.labels_see_enclosing_destructions && lifetime->parent)
        return !holds_wanted_destruction(lifetime->parent->destructions);
      return true;
    case olk_expr_temporary: return true;
    case olk_try_block: return false;
    default: assertion_failed("is_useless_object_lifetime:", "bad object lifetime kind");
  }
}

// Empties the list but leaves the record in the tree; dropping it is up to a later pop, which may
// still keep it, for instance as a handler's scope.
void mark_object_lifetime_as_useless(object_lifetime* lifetime) {
  il_scope* scope = scope_entity(lifetime);
  bool bad_scope = lifetime->entity_kind == iek_scope && (!scope || scope->kind != sk_block);
  if (bad_scope || lifetime->entity_kind == iek_try_block)
    diag_internal_error("mark_object_lifetime_as_useless: bad entity kind");
  while (dynamic_init* init = lifetime->destructions) {
    // Removal edits the list of the lifetime the entry names. Were that another one, the head here
    // would not change and the loop would not end.
    if (init->destructions_lifetime != lifetime)
      diag_internal_error("mark_object_lifetime_as_useless: destruction names another lifetime");
    remove_from_destruction_list(init);
  }
}

// The search starts with the given lifetime itself. A null argument, or a chain without a block or
// label lifetime, is an internal error.
object_lifetime* innermost_block_object_lifetime(object_lifetime* lifetime) {
  for (; lifetime; lifetime = lifetime->parent)
    if (lifetime->kind == olk_block || lifetime->kind == olk_block_after_label) return lifetime;
  diag_internal_error("innermost_block_object_lifetime: not found");
}

// The record must already be off its parent's list, because next_sibling becomes the free-list
// link. With no scope entry to own a list, the record is left alone and not recycled.
void release_object_lifetime(object_lifetime* lifetime) {
  scope_stack_entry* owner = free_list_owner(in_file_scope_memory(lifetime));
  if (!owner) return;
  lifetime->next_sibling = static_cast<object_lifetime*>(owner->free_lifetimes);
  owner->free_lifetimes = lifetime;
}

void detach_object_lifetime(object_lifetime* lifetime) {
  if (!lifetime->parent) diag_internal_error("detach_object_lifetime: no parent");
  unlink_child(lifetime, "detach_object_lifetime: lifetime not among its parent's children");
  lifetime->parent = nullptr;
  lifetime->next_sibling = nullptr;
}

void unbind_and_detach_object_lifetime(object_lifetime* lifetime) {
  if (lifetime->entity) clear_lifetime_ptr(lifetime);
  detach_object_lifetime(lifetime);
}

// The new entry becomes the head, so D1 and then D2 are met as D2, D1, the reverse of the order of
// adding.
void add_to_destructions_list(dynamic_init* init, object_lifetime* lifetime) {
  check_destruction_regions(init, lifetime, "add_to_destructions_list: object lifetime", "add_to_destructions_list:");
  init->destruction_link = lifetime->destructions;
  lifetime->destructions = init;
  init->destructions_lifetime = lifetime;
}

void add_to_end_of_destructions_list(dynamic_init* init, object_lifetime* lifetime) {
  check_destruction_regions(init, lifetime, "add_to_end_of_destructions_list: object lifetime",
                            "add_to_end_of_destructions_list:");
  dynamic_init** link = &lifetime->destructions;
  while (*link) link = &(*link)->destruction_link;
  *link = init;
  init->destruction_link = nullptr;
  init->destructions_lifetime = lifetime;
  // A null start point meant there was nothing older on the parent's list. The appended entry is
  // now the oldest, so such a child must start there: with D1 added since, the list reads D1, init
  // and the start is init. Other children already have the new entry behind their start.
  for (object_lifetime* child = lifetime->first_child; child; child = child->next_sibling)
    if (!child->start_point) child->start_point = init;
}

// Only the lifetime is taken from the existing entry; the added one goes to the head of that list,
// not next to it.
void add_destruction_after(dynamic_init* existing, dynamic_init* added) {
  if (!existing->destructions_lifetime) diag_internal_error("add_destruction_after: entry is not on a destructions list");
  add_to_destructions_list(added, existing->destructions_lifetime);
}

// Accepts an entry that is on no list, for which it just clears lowering_record. A removed entry
// has both link fields null, so it can be added again.
void remove_from_destruction_list(dynamic_init* init) {
  if (object_lifetime* lifetime = init->destructions_lifetime) {
    dynamic_init* successor = init->destruction_link;
    if (lifetime->destructions == init) {
      lifetime->destructions = successor;
      dynamic_init* start = lifetime->start_point;
      // Undoes the move made by bind_lifetime_and_add_destruction once this list runs empty. If
      // the start was P1 and P2 was then listed before it as the new start, P2 loses its mark and
      // the start returns to P1.
      if (!successor && start && (start->flags[1] & dif1_start_point) && start->start_point_of == lifetime) {
        start->flags[1] &= uint8_t(~dif1_start_point);
        start->start_point_of = nullptr;
        lifetime->start_point = start->destruction_link;
      }
    } else {
      dynamic_init* previous = lifetime->destructions;
      while (previous && previous->destruction_link != init) previous = previous->destruction_link;
      if (!previous) assertion_failed("remove_from_destruction_list:", "dynamic init not on list of assoc lifetime");
      previous->destruction_link = successor;
    }
    // A child must not start at a removed entry: in D3, D2, D1 a start at D2 moves to D1 when D2
    // goes, and a start at D1 becomes null when D1 goes.
    for (object_lifetime* child = lifetime->first_child; child; child = child->next_sibling)
      if (child->start_point == init) child->start_point = successor;
    init->destruction_link = nullptr;
    init->destructions_lifetime = nullptr;
  }
  init->lowering_record = nullptr;
}

object_lifetime* lifetime_of_dynamic_init(dynamic_init* init) {
  if (init->lifetime) return init->lifetime;
  bool expression = init->kind == dik_expression || init->kind == dik_class_returning_call;
  if (expression && init->expression && init->expression->kind == enk_object_lifetime)
    return init->expression->lifetime.lifetime;
  return nullptr;
}

// Nothing is recorded when there is neither a routine nor a variable that needs destruction, or
// where templates suppress it, so a caller cannot count on the entry being listed.
void bind_lifetime_and_add_destruction(dynamic_init* init, bool function_static, bool innermost_block) {
  if (!init->routine && !variable_needs_destruction(init->variable)) return;
  if (templates_suppress_destructions()) return;
  object_lifetime* target;
  if (function_static) {
    target = function_static_lifetime();
  } else {
    target = innermost_block ? innermost_block_object_lifetime(curr_object_lifetime) : curr_object_lifetime;
    object_lifetime* own = lifetime_of_dynamic_init(init);
    // Climbs to the direct child of the target. If the current lifetime is itself the target and
    // the initialization has none of its own, nothing matches and no start point moves.
    for (object_lifetime* lifetime = own ? own : curr_object_lifetime; lifetime; lifetime = lifetime->parent) {
      if (lifetime->parent != target) continue;
      // The new destruction runs before those of the lifetime that follows it.
      if (lifetime->destructions) {
        // The entry is not listed yet; the add at the end makes it the head of the target's list.
        // The flag and back pointer let remove_from_destruction_list undo this.
        lifetime->start_point = init;
        init->flags[1] |= dif1_start_point;
        init->start_point_of = lifetime;
      }
      break;
    }
  }
  if (!target) diag_internal_error("bind_lifetime_and_add_destruction: no lifetime");
  add_to_destructions_list(init, target);
}

// The recursion adds the oldest entry first, so D3, D2, D1 goes on as D1, D2, D3 and reads D3, D2,
// D1 again. It also follows the link before it is cleared.
void readd_destructions(dynamic_init* chain) {
  if (!chain) return;
  readd_destructions(chain->destruction_link);
  chain->destruction_link = nullptr;
  chain->destructions_lifetime = nullptr;
  bind_lifetime_and_add_destruction(chain, false, false);
}

// The wrapper copies the type and lvalue flag so that it can stand in the expression's place. The
// lifetime must be unbound and of kind olk_expr_temporary, the one kind that binding accepts for
// an expression node.
expr_node* make_lifetime_node(expr_node* expression, object_lifetime* lifetime) {
  expr_node* node = alloc_expr_node(enk_object_lifetime);
  node->type = expression->type;
  node->flags |= expression->flags & enf_lvalue;
  node->lifetime.expression = expression;
  bind_object_lifetime(lifetime, iek_expr_node, node);
  return node;
}

namespace {

// Prepares a walk that unbinds lifetimes and unlists destructions as it meets them. The lifetime
// records are not put on the free list.
traversal_block* cancelling_block(traversal_block* block) {
  clear_walk_callbacks(block);
  block->walk_constant_values = true;
  block->expr_pre = [](expr_node* node, traversal_block* b) {
    if (node->kind == enk_statement) b->caller_word = 1;
    if (node->kind != enk_object_lifetime || !node->lifetime.lifetime) return;
    object_lifetime* lifetime = node->lifetime.lifetime;
    // A root has to skip the detaching, which treats a missing parent as an internal error.
    if (lifetime->parent)
      unbind_and_detach_object_lifetime(lifetime);
    else
      clear_lifetime_ptr(lifetime);
  };
  block->dynamic_init_pre = [](dynamic_init* init, traversal_block*) { remove_from_destruction_list(init); };
  return block;
}

}  // namespace

bool cancel_expr_lifetimes(expr_node* expression) {
  traversal_block block;
  traverse_expr(expression, cancelling_block(&block));
  return block.caller_word;
}

// A dynamic initialization must first leave the lifetimes and the file scope's list; other
// initializer kinds need just the fields at the end reset.
void clear_variable_definition(variable_entry* variable) {
  if (variable->init_kind == vik_dynamic) {
    auto init = static_cast<dynamic_init*>(variable->initializer);
    if (variable->header.flags_a & scfa_local)
      diag_internal_error("clear_variable_definition: local variable");
    traversal_block block;
    traverse_dynamic_init(init, cancelling_block(&block));
    dynamic_init** link = &il_header.file_scope->dynamic_inits;
    dynamic_init* previous = nullptr;
    while (*link && *link != init) {
      previous = *link;
      link = &(*link)->next;
    }
    if (!*link) diag_internal_error("clear_variable_definition: entry not found");
    *link = init->next;
    scope_list_tails* tails = file_scope_tails();
    // If the removed entry was the last, the tail steps back to the one before it, or to null when
    // the list is now empty.
    if (tails && tails->dynamic_inits == init) tails->dynamic_inits = previous;
  }
  variable->init_kind = vik_none;
  if (variable->storage_kind == 3) variable->storage_kind = 0;
}
