/* Pushing and popping lowering contexts, the object lifetime and cleanup point they carry,
   their temporaries across full expressions and nested blocks, and the return memo list. */
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/symbol_tbl/free_lists.h"

// The top of a stack linked through `previous`. Pushing and popping only relink records that the
// callers own, so a record must stay in place until its own pop.
lowering_context* curr_context = nullptr;
return_memo_node* return_memo_list = nullptr;

namespace {

temp_use_node* free_temp_use_nodes = nullptr;
return_memo_node* free_return_memo_nodes = nullptr;
saved_temps_node* free_saved_temps_nodes = nullptr;

lowering_context* current_context(const char* routine) {
  if (!curr_context) assertion_failed(routine, "no current lowering context");
  return curr_context;
}

}  // namespace

// A null scope is inherited from the previous context. The lifetime is the argument, else the
// scope's own, else the inherited one; only the first two make the context its owner, and only an
// owner changes curr_object_lifetime.
void push_lowering_context(lowering_context* context, il_scope* scope, object_lifetime* lifetime) {
  lowering_context* previous = curr_context;
  context->previous = previous;
  curr_context = context;
  context->scope = scope ? scope : previous ? previous->scope : nullptr;
  object_lifetime* own = lifetime ? lifetime : scope ? scope->lifetime : nullptr;
  context->owns_lifetime = own != nullptr;
  context->lifetime = own ? own : previous ? previous->lifetime : nullptr;
  context->saved_object_lifetime = curr_object_lifetime;
  if (context->owns_lifetime) curr_object_lifetime = own;
  context->handler_entered = false;
  context->cleanup_override = !context->owns_lifetime && previous ? previous->cleanup_override : nullptr;
  // Runs after curr_context and context->lifetime are set, because current_cleanup_point starts
  // its search from them. An owner has a null override here, so its search begins at its own
  // lifetime and moves out to the parents.
  if (!previous)
    context->cleanup_point = nullptr;
  else if (context->owns_lifetime)
    context->cleanup_point = current_cleanup_point(context->cleanup_override);
  else
    context->cleanup_point = previous->cleanup_point;
  // Contexts on the same scope work on one set of temporaries: the lists are taken over here and
  // handed back by the pop. On a different scope both lists start empty.
  bool shares_scope = previous && previous->scope == context->scope;
  context->temporaries = shares_scope ? previous->temporaries : nullptr;
  context->saved_temporaries = shares_scope ? previous->saved_temporaries : nullptr;
  context->in_full_expression = false;
}

void pop_lowering_context() {
  lowering_context* context = current_context("pop_lowering_context:");
  lowering_context* previous = context->previous;
  // An owner's cleanup state ends with its lifetime. A context that borrowed the lifetime passes
  // its cleanup state back, or destructions recorded while it was current would be lost to the
  // previous one.
  if (context->owns_lifetime) {
    curr_object_lifetime = context->saved_object_lifetime;
  } else if (previous) {
    previous->cleanup_override = context->cleanup_override;
    previous->cleanup_point = context->cleanup_point;
  }
  if (previous && previous->scope == context->scope) {
    previous->temporaries = context->temporaries;
    previous->saved_temporaries = context->saved_temporaries;
  } else if (context->temporaries || context->saved_temporaries) {
    // A temporary lives in the context's scope: it may not outlive it.
    assertion_failed("pop_lowering_context:", "temporaries left in a scope being left");
  }
  curr_context = previous;
}

void push_detached_lowering_context(lowering_context* context, il_scope* scope, object_lifetime* lifetime,
                                    lowering_context** saved) {
  lowering_context* current = current_context("push_detached_lowering_context:");
  *saved = current;
  // With no current context the push inherits nothing and starts without temporaries, so scope and
  // lifetime are filled in explicitly. A null `lifetime` thus means the current context's
  // lifetime, which goes before the one of `scope`.
  curr_context = nullptr;
  push_lowering_context(context, scope ? scope : current->scope, lifetime ? lifetime : current->lifetime);
  // Must follow the push, which sets this field to null when there is no previous context.
  context->cleanup_override = current->cleanup_override;
}

// Having no previous context, the popped one must have no temporaries left, or the inner pop
// asserts.
void pop_detached_lowering_context(lowering_context* saved) {
  lowering_context* context = current_context("pop_detached_lowering_context:");
  if (context->previous) assertion_failed("pop_detached_lowering_context:", "context is not detached");
  pop_lowering_context();
  curr_context = saved;
}

// Borrowers carry the same lifetime pointer, so only the owner matches. The walk ends at a
// detached context, and a lifetime owned only by contexts set aside beneath it is not found.
lowering_context* context_for_lifetime(object_lifetime* lifetime) {
  for (lowering_context* context = curr_context; context; context = context->previous)
    if (context->owns_lifetime && context->lifetime == lifetime) return context;
  assertion_failed("context_for_lifetime:", "lifetime not found");
}

dynamic_init* current_cleanup_point(dynamic_init* override_entry) {
  if (override_entry) return override_entry;
  object_lifetime* lifetime = curr_context ? curr_context->lifetime : nullptr;
  for (; lifetime; lifetime = lifetime->parent) {
    dynamic_init* entry = lifetime->start_point;
    // A conditional destruction whose state variable does not exist yet cannot be the point.
    if (entry && destruction_is_conditional_without_state(entry)) entry = entry->next;
    // A lifetime whose only entry was passed over leaves null here, and the search goes on to its
    // parent.
    if (entry) return entry;
  }
  return nullptr;
}

// cleanup_point is a stored result: it has to be computed again after the override or a lifetime's
// start_point changes.
void update_cleanup_point() {
  lowering_context* context = current_context("update_cleanup_point:");
  context->cleanup_point = current_cleanup_point(context->cleanup_override);
}

void release_context_temporaries() {
  lowering_context* context = current_context("release_context_temporaries:");
  // The nodes stay listed, so their variables remain known to the context; just the in_use marks
  // are cleared.
  for (temp_use_node* node = context->temporaries; node; node = node->next) node->in_use = false;
}

void attach_context_temporaries(statement_entry* statement) {
  if (!curr_context) return;
  statement->flags |= stmf_has_temporaries;
  statement_temporaries(statement) = curr_context->temporaries;
  // The list is moved, not copied: the statement is now its one holder, and a later pop finds the
  // context empty.
  curr_context->temporaries = nullptr;
}

// Gives a nested block an empty list of its own. The order is push, lower the block,
// attach_context_temporaries for what it made, then pop, which asserts if the block's list is not
// empty.
void push_block_temporaries(statement_entry* block) {
  lowering_context* context = current_context("push_block_temporaries:");
  saved_temps_node* node = take_free_record(free_saved_temps_nodes);
  node->block = block;
  node->temporaries = context->temporaries;
  node->next = context->saved_temporaries;
  context->saved_temporaries = node;
  context->temporaries = nullptr;
}

void pop_block_temporaries() {
  lowering_context* context = current_context("pop_block_temporaries:");
  saved_temps_node* node = context->saved_temporaries;
  if (!node) assertion_failed("pop_block_temporaries:", "no saved temporaries");
  if (context->temporaries) assertion_failed("pop_block_temporaries:", "temporaries left in the block");
  context->temporaries = node->temporaries;
  context->saved_temporaries = node->next;
  give_back_record(node, free_saved_temps_nodes);
}

temp_use_node* alloc_temp_use_node(variable_entry* variable) {
  temp_use_node* node = take_free_record(free_temp_use_nodes);
  node->variable = variable;
  node->in_use = true;
  return node;
}

// Accepts return statements only; null or any other kind asserts.
void add_to_return_memo_list(statement_entry* statement) {
  if (!statement || statement->kind != stmk_return) assertion_failed("add_to_return_memo_list:", "bad stmt");
  return_memo_node* node = take_free_record(free_return_memo_nodes);
  node->statement = statement;
  node->next = return_memo_list;
  return_memo_list = node;
}

// Leaves return_memo_list alone, so a caller passing the current list must also reset it, as
// clear_return_memo_list does.
void free_return_memo_list(return_memo_node* list) { give_back_record_list(list, free_return_memo_nodes); }

void clear_return_memo_list() {
  free_return_memo_list(return_memo_list);
  return_memo_list = nullptr;
}

// Contexts are dropped without being popped, so curr_object_lifetime is not restored here. The
// memo nodes are not given back either, since the free list they would join is emptied too.
void reset_lowering_contexts() {
  curr_context = nullptr;
  return_memo_list = nullptr;
  free_temp_use_nodes = nullptr;
  free_return_memo_nodes = nullptr;
  free_saved_temps_nodes = nullptr;
}
