/* Deferred member function bodies. The fix-ups of a nest of classes wait in one queue until
   its outermost class is complete; each class's bodies are then parsed in the order the
   classes completed (inner classes first), with the class scope reactivated and the cached
   tokens read again. A class defined inside such a body starts a queue of its own, which is
   parsed when that class completes. */
#include "compiler_core/parser/tqf/class_decl/deferred_member_bodies.h"

#include "compiler_core/parser/tqf/class_decl/friendship.h"
#include "compiler_core/parser/tqf/declarator/deferred_default_arguments.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"

namespace {

struct completed_class {
  completed_class* next;
  type_entry* class_type;
};

routine_fixup* free_fixups = nullptr;
routine_fixup* queued_fixups = nullptr;
routine_fixup* queued_fixups_tail = nullptr;
completed_class* completed_classes = nullptr;
completed_class* completed_classes_tail = nullptr;
completed_class* free_completed_classes = nullptr;

bool class_scope_open() {
  for (int32_t depth = scope_depth; depth >= 0; --depth)
    if (scope_stack[depth].kind == sk_class) return true;
  return false;
}

void parse_deferred_member_bodies(type_entry* class_type, routine_fixup** fixups) {
  for (routine_fixup** link = fixups; routine_fixup* fixup = *link;) {
    if (fixup->class_type != class_type) {
      link = &fixup->next;
      continue;
    }
    *link = fixup->next;
    if (fixup->has_body) parse_member_body(fixup, &fixup->body);
    free_routine_fixup(fixup);
  }
}

/* A segment for `member` whose range is the tokens `copy` holds (copies of kept tokens keep
   their serial numbers; an end of source ends the copy). */
void record_member_range(symbol_entry* member, const token_cache* copy) {
  const cached_token* first = copy->first;
  while (first && first->kind == ctk_pragmas) first = first->next;
  const cached_token* last = nullptr;
  for (const cached_token* token = first; token; token = token->next)
    if (token->kind != ctk_pragmas && token->code != tok_end_of_source) last = token;
  if (!last) diag_internal_error("record_member_range: empty range");
  template_cache_segment* segment = alloc_template_cache_segment(member, nullptr);
  segment->first_seq = int32_t(first->tsn);
  segment->last_seq = int32_t(last->tsn);
}

}  // namespace

void parse_member_body(routine_fixup* fixup, token_cache* body) {
  routine_entry* routine = fixup->member->value.routine;
  push_class_and_template_reactivation_scope(fixup->class_type, false);
  insert_token_cache_into_input(body, false);
  parse_function_body(routine, &fixup->info,
                      fbo_class_scope_active | fbo_save_statement_state | fbo_restore_saved_pragma_state);
  consume_token_if(tok_rbrace);
  while (curr_token.code != tok_end_of_source) get_token();
  get_token();
  pop_class_reactivation_scope();
}

routine_fixup* new_routine_fixup(type_entry* class_type) {
  routine_fixup* fixup = free_fixups;
  if (fixup) free_fixups = fixup->next;
  else fixup = new routine_fixup;
  *fixup = {};
  fixup->class_type = class_type;
  init_func_info(&fixup->info);
  fixup->body.reusable = true;
  return fixup;
}

void free_routine_fixup(routine_fixup* fixup) {
  free_decl_list_nodes(fixup->info.parameters);
  release_token_cache(&fixup->body);
  fixup->next = free_fixups;
  free_fixups = fixup;
}

void queue_routine_fixup(routine_fixup* fixup) {
  if (!fixup->class_type || !class_scope_open()) assertion_failed("queue_routine_fixup:", "no class scope");
  fixup->next = nullptr;
  if (queued_fixups_tail) queued_fixups_tail->next = fixup;
  else queued_fixups = fixup;
  queued_fixups_tail = fixup;
}

void prescan_function_definition(routine_fixup* fixup, bool constructor) {
  if (!fixup) assertion_failed("prescan_function_definition:", "curr_routine_fixup == NULL");
  source_position start, end;
  cache_function_body(&fixup->body, constructor, &start, &end);
  if (fixup->member && prototype_instantiation_in_progress()) {
    // A prototype's bodies are parsed for each instance: the range is cut out of the kept
    // definition instead.
    record_member_range(fixup->member, &fixup->body);
    release_token_cache(&fixup->body);
    return;
  }
  fixup->has_body = true;
}

void finish_member_routine_fixup(routine_fixup* fixup) {
  if (fixup->member && fixup->has_body) queue_routine_fixup(fixup);
  else if (!fixup->taken) free_routine_fixup(fixup);
}

void note_completed_class(type_entry* class_type) {
  completed_class* node = free_completed_classes;
  if (node) free_completed_classes = node->next;
  else node = new completed_class;
  *node = {nullptr, class_type};
  if (completed_classes_tail) completed_classes_tail->next = node;
  else completed_classes = node;
  completed_classes_tail = node;
}

void process_pending_class_fixups() {
  // A class still being defined, also one whose member's declarator defined this class, waits.
  for (int32_t depth = scope_depth; depth >= 0; --depth)
    if (scope_stack[depth].kind == sk_class) return;
  // Taken off the queues first: a class defined in one of the bodies queues its own.
  completed_class* classes = completed_classes;
  routine_fixup* fixups = queued_fixups;
  completed_classes = completed_classes_tail = nullptr;
  queued_fixups = queued_fixups_tail = nullptr;
  while (completed_class* node = classes) {
    classes = node->next;
    // Default arguments first: the bodies' calls may leave parameters out.
    parse_deferred_default_arguments(node->class_type);
    parse_deferred_member_bodies(node->class_type, &fixups);
    node->next = free_completed_classes;
    free_completed_classes = node;
  }
  if (fixups) assertion_failed("process_pending_class_fixups:", "fix-up of a class that did not complete");
}

void class_decl_init_for_compilation() {
  queued_fixups = queued_fixups_tail = nullptr;
  completed_classes = completed_classes_tail = nullptr;
  // The symbol table's one-time set-up, which runs after this module's, clears the access hooks.
  install_friendship_hooks();
  access_hooks.reactivate_class = [](type_entry* class_type) {
    push_class_and_template_reactivation_scope(class_type, false);
  };
  access_hooks.leave_reactivated_class = pop_class_reactivation_scope;
}
