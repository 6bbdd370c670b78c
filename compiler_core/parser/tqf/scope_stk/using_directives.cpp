/* Activation of using-directives. A directive is activated in the entry where it appears and
   made visible in the nearest entry whose namespace encloses both it and the nominated
   namespace; the nominated namespace's own directives follow transitively with the larger of
   the two sequence numbers. Nodes are recycled through a free list. */
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"

#include <algorithm>

// When true, rebuild_using_directive_effects keeps directives whose order lies beyond its limit.
bool using_directives_ignore_order = false;

namespace {

using_directive_node* free_nodes;

// Slots in the words of a directive's record. The kind and the sequence number are integers stored
// in pointer-sized slots, so they must be read back through intptr_t.
enum directive_word : int {
  dw_nominated = 0,
  dw_entry_kind = 1,
  dw_sequence = 2,
};

// The same nodes sit on two lists: linked through next on the entry that activated them, and
// through next_visible on the target entry where their names show up.
using_directive_node* active_list(int32_t depth) {
  return static_cast<using_directive_node*>(scope_stack[depth].active_using_directives);
}
void set_active_list(int32_t depth, using_directive_node* list) { scope_stack[depth].active_using_directives = list; }
using_directive_node* visible_list(int32_t depth) {
  return static_cast<using_directive_node*>(scope_stack[depth].visible_using_directives);
}
void set_visible_list(int32_t depth, using_directive_node* list) { scope_stack[depth].visible_using_directives = list; }

int32_t sequence_of(using_declaration_entry* directive) {
  return int32_t(reinterpret_cast<intptr_t>(directive->words[dw_sequence]));
}

// A recycled node is cleared as well, so no stale link or order survives from its earlier use.
using_directive_node* alloc_node() {
  using_directive_node* node = free_nodes;
  if (node)
    free_nodes = node->next;
  else
    node = static_cast<using_directive_node*>(alloc_in_region(0, sizeof(using_directive_node)));
  *node = {};
  return node;
}

// Keeps the smallest order at which the namespace became visible, with 0 standing for not visible.
// Orders 12, 7 and 9 applied in turn to a mark of 0 leave 12, 7 and 7.
void lower_mark(namespace_info* info, int32_t order) {
  int32_t mark = namespace_visibility_mark(info);
  if (mark == 0 || mark > order) set_namespace_visibility_mark(info, order);
}

bool is_namespace_like(uint8_t kind) { return kind == sk_file || kind == sk_namespace || kind == sk_namespace_extension; }

il_scope* scope_of_namespace(const symbol_entry* namespace_symbol) {
  namespace_entry* space = namespace_symbol->value.namespace_entry_value;
  return space ? space->scope : nullptr;
}

/* The IL scope a symbol is declared in, as far as namespaces go: null for the file scope. A
   member of a nested class lies in the namespace of its outermost class. */
il_scope* enclosing_namespace_scope(const symbol_entry* symbol) {
  while (symbol && (symbol->flags_a & sfa_class_member)) {
    auto owner = static_cast<const type_entry*>(symbol->parent);
    symbol = owner ? owner->header.symbol : nullptr;
  }
  if (!symbol) return nullptr;
  auto space = static_cast<namespace_entry*>(symbol->parent);
  return space ? space->scope : nullptr;
}

}  // namespace

symbol_entry* nominated_namespace(using_declaration_entry* directive) {
  if (reinterpret_cast<intptr_t>(directive->words[dw_entry_kind]) != iek_namespace)
    diag_internal_error("activate_using_directive: directive does not name a namespace");
  return unwrapped_symbol(static_cast<symbol_entry*>(directive->words[dw_nominated]));
}

// The flag is what tells a directive from the other records in a scope's using_decls list;
// activate_namespace_using_directives passes over records without it.
void make_using_directive(using_declaration_entry* record, symbol_entry* nominated, int32_t sequence_number) {
  record->flags |= using_directive_flag;
  record->words[dw_nominated] = nominated;
  record->words[dw_entry_kind] = reinterpret_cast<void*>(intptr_t(iek_namespace));
  record->words[dw_sequence] = reinterpret_cast<void*>(intptr_t(sequence_number));
}

int32_t namespace_visibility_mark(const namespace_info* info) {
  return int32_t(reinterpret_cast<intptr_t>(info->words[2]));
}

void set_namespace_visibility_mark(namespace_info* info, int32_t mark) {
  info->words[2] = reinterpret_cast<void*>(intptr_t(mark));
}

namespace {

strong_user_node*& strong_users(namespace_info* info) { return reinterpret_cast<strong_user_node*&>(info->words[0]); }

}  // namespace

void add_strong_user(symbol_entry* nominated, il_scope* user) {
  // Walking by the address of each link lets the new node be appended at the tail, the empty list
  // included, and a user already present is not added twice.
  strong_user_node** link = &strong_users(unwrapped_symbol(nominated)->word2.namespace_info);
  for (; *link; link = &(*link)->next)
    if ((*link)->user == user) return;
  auto* node = static_cast<strong_user_node*>(alloc_in_region(0, sizeof(strong_user_node)));
  *node = {nullptr, user};
  *link = node;
}

const strong_user_node* strong_users_of(const namespace_entry* space) {
  return strong_users(space->header.symbol->word2.namespace_info);
}

// The file scope accepts every symbol. For a namespace entry the walk starts at the scope around
// the symbol, so a namespace does not belong to itself. A::B::C tested against A passes B's scope
// and then matches A's.
bool symbol_belongs_to_scope(const symbol_entry* symbol, int32_t depth) {
  const scope_stack_entry& entry = scope_stack[depth];
  if (entry.kind == sk_file) return true;
  if (entry.kind != sk_namespace && entry.kind != sk_namespace_extension) return false;
  il_scope* wanted = entry.assoc_namespace ? entry.assoc_namespace->scope : nullptr;
  for (il_scope* scope = enclosing_namespace_scope(symbol); scope && scope->kind == sk_namespace; scope = scope->parent)
    if (scope == wanted) return true;
  return false;
}

// Follows parent_depth rather than counting down, as the lexical parent need not be the entry just
// below. From inside A::B, nominating A::C stops at A's entry, while a top-level D falls through
// to the file scope. If nothing matches, the outermost entry reached is returned.
int32_t find_directive_target(int32_t depth, const symbol_entry* namespace_symbol) {
  int32_t last = depth;
  for (int32_t at = depth; at >= 0; at = scope_stack[at].parent_depth) {
    last = at;
    if (is_namespace_like(scope_stack[at].kind) && symbol_belongs_to_scope(namespace_symbol, at)) return at;
  }
  return last;
}

// Returns the mark the namespace had just before it is lowered here. A namespace has at most one
// node on an entry's active list, so nominating it again matters only when the order is smaller;
// the smaller order is then passed on to the directives inside it.
int32_t activate_using_directive(int32_t depth, using_declaration_entry* directive, int32_t order) {
  symbol_entry* space = nominated_namespace(directive);
  namespace_info* info = space->word2.namespace_info;
  int32_t target = find_directive_target(depth, space);
  using_directive_node* node = active_list(depth);
  while (node && node->info != info) node = node->next;
  if (node) {
    if (order < node->order) {
      node->order = order;
      activate_namespace_using_directives(scope_of_namespace(space), depth, order);
    }
  } else {
    node = alloc_node();
    node->directive = directive;
    node->info = info;
    node->target_depth = target;
    node->order = order;
    node->next = active_list(depth);
    // The node must be on the active list before the nested activation below. When A and B
    // nominate each other, the second visit to A finds this node with an order that is no smaller
    // and the recursion ends.
    set_active_list(depth, node);
    node->next_visible = visible_list(target);
    set_visible_list(target, node);
    activate_namespace_using_directives(scope_of_namespace(space), depth, order);
    scope_stack[scope_depth].flags[1] |= sf1_using_directives_seen;
  }
  int32_t previous = namespace_visibility_mark(info);
  lower_mark(info, node->order);
  return previous;
}

void activate_namespace_using_directives(il_scope* namespace_scope, int32_t depth, int32_t order) {
  if (!namespace_scope) return;
  // A nested directive takes effect only once both it and the outer one exist. With an outer order
  // of 9, one of sequence 5 gets 9 and one of sequence 12 keeps 12.
  for (using_declaration_entry* entry = namespace_scope->using_decls; entry; entry = entry->next)
    if (entry->flags & using_directive_flag)
      activate_using_directive(depth, entry, std::max(sequence_of(entry), order));
}

void add_using_directive(using_declaration_entry* directive, int32_t depth) {
  activate_using_directive(depth, directive, sequence_of(directive));
  const scope_stack_entry& entry = scope_stack[depth];
  if (entry.kind != sk_namespace && entry.kind != sk_namespace_extension) return;
  // Where this namespace is already nominated, the new directive takes effect too.
  namespace_info* own = entry.assoc_namespace->header.symbol->word2.namespace_info;
  // Goes through every entry below, not just the lexical parents. The directive takes the current
  // sequence number there, since it takes effect only from this point on, however early the
  // namespace was nominated.
  for (int32_t below = depth; below >= 0; --below) {
    bool nominates_it = false;
    for (using_directive_node* node = active_list(below); node && !nominates_it; node = node->next)
      nominates_it = node->info == own;
    if (nominates_it) activate_using_directive(below, directive, declaration_sequence_number);
  }
}

// With rebuild false, clears the marks and visible lists from start_depth down to 0. With rebuild
// true, remakes them along the parent chain from the active lists. The second form only lowers
// marks, so outdated ones must first be cleared by the first form.
void rebuild_using_directive_effects(int32_t start_depth, bool rebuild, int32_t order_limit) {
  if (!rebuild) {
    for (int32_t depth = start_depth; depth >= 0; --depth) {
      for (using_directive_node* node = active_list(depth); node; node = node->next)
        set_namespace_visibility_mark(node->info, 0);
      set_visible_list(depth, nullptr);
    }
    return;
  }
  // All visible lists are emptied before any node is linked, because a node's target may lie
  // further out; clearing during the second loop would drop nodes already placed there.
  for (int32_t depth = start_depth; depth >= 0; depth = scope_stack[depth].parent_depth) set_visible_list(depth, nullptr);
  for (int32_t depth = start_depth; depth >= 0; depth = scope_stack[depth].parent_depth) {
    uint8_t kind = scope_stack[depth].kind;
    bool local = kind == sk_block || kind == sk_function_body;
    for (using_directive_node* node = active_list(depth); node; node = node->next) {
      // An order_limit of 0 means no limit, and blocks and function bodies are exempt. With a
      // limit of 20, a namespace's directive of order 25 is left out, but the same order in a
      // block stays.
      if (!local && !using_directives_ignore_order && order_limit != 0 && order_limit < node->order) continue;
      lower_mark(node->info, node->order);
      node->next_visible = visible_list(node->target_depth);
      set_visible_list(node->target_depth, node);
    }
  }
}

// An instantiation entry wins even over a nearer entry with active directives: with directives at
// depth 5 and an instantiation at 3, the result is 3. Depth 0 is the fallback.
int32_t using_declaration_scope_depth() {
  for (int32_t depth = scope_depth; depth > 0; --depth)
    if (scope_stack[depth].kind == sk_template_instantiation) return depth;
  for (int32_t depth = scope_depth; depth > 0; --depth)
    if (active_list(depth)) return depth;
  return 0;
}

void activate_directives_of_pushed_namespace(int32_t depth) {
  const scope_stack_entry& entry = scope_stack[depth];
  bool reopened = entry.kind == sk_namespace_extension || entry.kind == sk_namespace_reactivation;
  // An order of 0 lets each directive keep its own sequence number, as the larger of the two is
  // taken.
  if (reopened && entry.assoc_namespace)
    activate_namespace_using_directives(entry.assoc_namespace->scope, depth, 0);
}

void release_using_directives_at_pop(int32_t depth) {
  using_directive_node* nodes = active_list(depth);
  if (!nodes) return;
  // Must run while the nodes are still on the active list, since it finds the marks to reset
  // through them. It also unhooks them from the visible lists of outer entries before they are
  // recycled.
  rebuild_using_directive_effects(depth, false, 0);
  while (nodes) {
    using_directive_node* next = nodes->next;
    nodes->next = free_nodes;
    free_nodes = nodes;
    nodes = next;
  }
  set_active_list(depth, nullptr);
  int32_t parent = scope_stack[depth].parent_depth;
  // The clearing above also wiped the effects of outer entries' directives, so these are restored
  // from the parent outwards, without an order limit.
  if (parent >= 0) rebuild_using_directive_effects(parent, true, 0);
}

void using_directives_one_time_init() {
  // The head is dropped without touching the old nodes, so the next allocations take new memory
  // from region 0.
  free_nodes = nullptr;
  using_directives_ignore_order = false;
}
