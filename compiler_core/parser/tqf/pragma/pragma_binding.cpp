/* Pending pragmas: their records, the list of the current token, and the rules that bind them
   to the next construct or scope, run their handlers, record them in the IL or reject them. */
#include "compiler_core/parser/tqf/pragma/pragma.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens_as_text.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"

#include <string>

pending_pragma* curr_token_pragmas;

namespace {

// Released records, linked through next; alloc_pending_pragma takes from here before it calls new.
pending_pragma* free_pragmas;
// Lowered by process_bound_pragmas_quietly for the length of one process_bound call.
bool report_unhandled_pragmas = true;

// Answers a reference into the top scope entry, so its meaning changes with every push or pop of a
// scope. Code that must keep the list across such a change takes it into a local first.
pending_pragma*& construct_pragmas() {
  return reinterpret_cast<pending_pragma*&>(scope_stack[scope_depth].curr_construct_pragmas);
}

pending_pragma*& scope_pending_pragmas(int32_t depth) {
  return reinterpret_cast<pending_pragma*&>(scope_stack[depth].pending_pragmas);
}

// Overwrites next before linking, so a caller that walks a list while moving its elements must
// read the successor beforehand.
void append(pending_pragma*& list, pending_pragma* pragma) {
  pragma->next = nullptr;
  pending_pragma** tail = &list;
  while (*tail) tail = &(*tail)->next;
  *tail = pragma;
}

void reject(const pending_pragma* pragma, int32_t message) {
  diag_at(diag_severity(pragma->description->reject_severity), message, &pragma->position);
}

// Kinds with this severity get no message when misplaced; callers test it before reject.
bool severity_silent(const pending_pragma* pragma) { return pragma->description->reject_severity == ds_note; }

void run_handler(pending_pragma* pragma, void* entity, statement_entry* statement) {
  if (pragma->description->flags & pf_make_il_entry) create_il_entry_for_pragma(pragma, entity, statement);
  if (pragma->description->handler) pragma->description->handler(pragma, entity, statement);
}

/* The scope an entry-less pragma goes to: the first on the lookup chain that holds IL. */
int32_t scope_for_pragma_entry() {
  for (int32_t depth = scope_depth; depth >= 0; depth = scope_stack[depth].parent_depth) {
    switch (scope_stack[depth].kind) {
      case sk_file:
      case sk_block:
      case sk_namespace:
      case sk_namespace_extension:
      case sk_enumeration:
      case sk_function_body: return depth;
      case sk_class:
        if (cplusplus_mode()) return depth;
        break;
      case sk_instantiation_boundary: diag_internal_error("add_pragma_to_il: bad scope kind");
      default: break;
    }
    // Stops at the bottom entry without following its parent_depth; the answer is then the file
    // scope, 0.
    if (depth == 0) break;
  }
  return 0;
}

/* Where the pragma of an entity is listed. In C every entity outside blocks is listed at file
   scope and found there by its entity. In C++ a class or namespace member, and any other entity
   outside blocks, is listed in the scope it belongs to. A local entity is listed in the innermost
   scope that holds IL (a pragma's own rescan scope holds none), unless it lives in file-scope
   memory. Answers the stack depth whose region and scope take the entry, or -1 with the scope. */
int32_t scope_for_entity_pragma(source_corresp* header, const void* entity_entry, il_scope** own_scope) {
  if (!header) diag_internal_error("add_pragma_to_il: invalid entity kind (no source corresp)");
  // A member of a local class carries the local flag too but belongs to its class, so it is not
  // treated as local here.
  bool local = (header->flags_a & scfa_local) && !(header->flags_b & header_class_member);
  if (local) return in_file_scope_memory(entity_entry) ? 0 : scope_for_pragma_entry();
  if (!cplusplus_mode()) return 0;
  *own_scope = parent_scope_of_entity(header);
  // An entity without a parent scope goes to the file scope, depth 0; otherwise -1 tells the
  // caller to use *own_scope instead of a stack entry.
  return *own_scope ? -1 : 0;
}

/* Records the pragma in the IL: bound to a statement (entry kind 20), to an entity with its
   source correspondence `header`, or to nothing. */
void add_pragma_to_il(pending_pragma* pragma, uint8_t entry_kind, void* entity_entry, source_corresp* header,
                      bool at_file_scope) {
  if (scope_depth >= 0 && (scope_stack[scope_depth].flags[2] & sf2_template_definition_context)) return;
  il_scope* scope = nullptr;
  int32_t depth = 0;
  if (entry_kind == iek_statement) {
    static_cast<statement_entry*>(entity_entry)->flags |= stmf_has_pragmas;
    depth = scope_for_pragma_entry();
  } else if (entity_entry) {
    depth = scope_for_entity_pragma(header, entity_entry, &scope);
  } else if (!at_file_scope) {
    depth = scope_for_pragma_entry();
  }
  // A block gets its IL scope when something is first listed in it.
  if (!scope) scope = ensure_il_scope_at_depth(depth);
  // The entry has to be allocated in the region of the scope that lists it, or the list would
  // point into memory with another lifetime. The current region is put back once the entry is
  // linked.
  int32_t saved = curr_il_region;
  // A scope of its own: the entry goes with the scope's memory (a local class's members live
  // in their function's memory, every other scope in file-scope memory).
  int32_t region = depth >= 0 ? scope_stack[depth].region
                   : in_file_scope_memory(scope) ? scope_stack[0].region
                                                 : curr_il_region;
  set_current_il_region(region);
  pragma_entry* entry = alloc_pragma(pragma->description->kind, nullptr);
  // The IL entry carries the end position, whereas the messages of this module use the start
  // position.
  entry->position = pragma->end_position;
  entry->bytes[0] = pragma->description->flags2 & pf2_il_flag;
  // The pointer is shared, not the characters. free_pending_pragma does not release the text, so
  // the entry stays valid when the pending record is recycled.
  entry->text = pragma->text;
  entry->entry_kind = entry_kind;
  entry->entry = entity_entry;
  if (header) header->flags_a |= scfa_has_pragmas;
  // Appending at the tail keeps the entries of a scope in the order in which they were recorded.
  pragma_entry** tail = &scope->pragmas;
  while (*tail) tail = &(*tail)->next;
  *tail = entry;
  set_current_il_region(saved);
  pragma->il_entry = entry;
}

void process_bound(void* entity, statement_entry* statement) {
  if ((entity == nullptr) == (statement == nullptr)) diag_internal_error("process_pragmas_bound...: invalid arguments");
  // Handlers may rescan tokens and so move curr_token.diagnostic; it is restored at the end so
  // that later messages about the construct point where they did before.
  source_position diagnostic = curr_token.diagnostic;
  pending_pragma* list = construct_pragmas();
  construct_pragmas() = nullptr;
  for (pending_pragma* pragma = list; pragma; pragma = pragma->next) {
    const pragma_kind_description* description = pragma->description;
    // A kind may carry both flags and then accepts either construct. With pf_for_statements alone,
    // a call that names an entity leaves applies false and ends in message "must precede
    // statement".
    bool applies = ((description->flags & pf_for_declarations) && entity) ||
                   ((description->flags & pf_for_statements) && statement);
    if (applies) {
      run_handler(pragma, entity, statement);
      if (!description->handler && !(description->flags & pf_make_il_entry) && !severity_silent(pragma) &&
          report_unhandled_pragmas)
        reject(pragma, ec_pragma_may_not_be_used_here);
      continue;
    }
    if (severity_silent(pragma)) continue;
    if (description->flags & pf_for_declarations) {
      reject(pragma, ec_pragma_must_precede_declaration);
    } else if (description->flags & pf_for_statements) {
      reject(pragma, ec_pragma_must_precede_statement);
    } else {
      diag_internal_error("process_pragmas_bound...: invalid description");
    }
  }
  free_pragma_list(list);
  curr_token.diagnostic = diagnostic;
}

/* Pragmas met among cached tokens, written as they could be read again: a directive, the
   operator form, or a lint comment for the kinds that are never written as directives. */
void append_pragmas_as_text(const pending_pragma* pragmas, std::string* text) {
  for (const pending_pragma* pragma = pragmas; pragma; pragma = pragma->next) {
    bool comment = pragma->description->flags2 & pf2_unlisted;
    bool from_operator = pragma->flags & ppf_from_operator;
    *text += comment ? "/*" : from_operator ? "__pragma(" : "#pragma ";
    *text += pragma_kind_names[pragma->description->kind];
    std::string arguments;
    // Preprocessing text, where present, is used as it stands; otherwise the arguments are
    // respelled from the cached tokens.
    if (pragma->text) {
      arguments = pragma->text;
    } else {
      append_cached_tokens_text(&pragma->tokens, 0, 0, false, &arguments);
    }
    if (!arguments.empty()) *text += ' ' + arguments;
    *text += comment ? "*/" : from_operator ? ")" : "";
    if (pragma->next) *text += ' ';
  }
}

/* The end-of-file check installed before this module's (the preprocessing directives' close
   of a file's conditionals); it still runs, after the check of an open language save. */
void (*end_of_file_check_before_pragmas)() = nullptr;

void end_of_file_checks() {
  check_open_language_save();
  if (end_of_file_check_before_pragmas) end_of_file_check_before_pragmas();
}

}  // namespace

pending_pragma* alloc_pending_pragma(pragma_kind_description* description) {
  if (!description || description->kind < 1 || description->kind >= pragma_kind_count)
    assertion_failed("alloc_pending_pragma:", "bad pragma kind");
  pending_pragma* pragma = free_pragmas;
  if (pragma) {
    free_pragmas = pragma->next;
  } else {
    pragma = new pending_pragma;
  }
  *pragma = {};
  pragma->description = description;
  pragma->tokens.reusable = true;
  pragma->position = pragma->end_position = null_source_position;
  pragma->flags = ppf_owns_tokens;
  return pragma;
}

// The copy does not own the tokens, so freeing it leaves the token cache alone and the release is
// left to the original. Clearing ppf_done_at_directive lets the copy run at a directive even if
// the original already has.
pending_pragma* copy_pending_pragma(const pending_pragma* pragma) {
  pending_pragma* copy = alloc_pending_pragma(pragma->description);
  *copy = *pragma;
  copy->next = nullptr;
  copy->flags &= uint8_t(~(ppf_owns_tokens | ppf_done_at_directive));
  return copy;
}

pending_pragma* copy_pragma_list(const pending_pragma* list) {
  pending_pragma* copies = nullptr;
  for (const pending_pragma* pragma = list; pragma; pragma = pragma->next) append(copies, copy_pending_pragma(pragma));
  return copies;
}

// The tokens go first, if owned, then the record joins free_pragmas. The next field is overwritten
// here, so a caller walking a list reads it earlier, as free_pragma_list does.
void free_pending_pragma(pending_pragma* pragma) {
  if (pragma->flags & ppf_owns_tokens) free_token_cache(&pragma->tokens);
  pragma->next = free_pragmas;
  free_pragmas = pragma;
}

void free_pragma_list(pending_pragma* list) {
  while (list) {
    pending_pragma* next = list->next;
    free_pending_pragma(list);
    list = next;
  }
}

void queue_curr_token_pragma(pending_pragma* pragma) { append(curr_token_pragmas, pragma); }

void queue_comment_pragma(uint8_t kind, const source_position& position, int32_t varargs_count) {
  pending_pragma* pragma = alloc_pending_pragma(pragma_descriptions[kind]);
  pragma->position = pragma->end_position = position;
  pragma->varargs_count = varargs_count;
  queue_curr_token_pragma(pragma);
}

void process_directive_pragmas() {
  for (pending_pragma* pragma = curr_token_pragmas; pragma; pragma = pragma->next) {
    if (pragma->description->binding != pb_at_directive || (pragma->flags & ppf_done_at_directive)) continue;
    pragma->flags |= ppf_done_at_directive;
    run_handler(pragma, nullptr, nullptr);
  }
}

void process_curr_token_pragmas() {
  pending_pragma* list = curr_token_pragmas;
  curr_token_pragmas = nullptr;
  while (list) {
    pending_pragma* pragma = list;
    list = list->next;
    const pragma_kind_description* description = pragma->description;
    switch (description->binding) {
      case pb_next_construct:
        if (severity_silent(pragma)) break;
        if ((description->flags & pf_for_declarations) && (description->flags & pf_for_statements)) {
          reject(pragma, ec_pragma_must_precede_decl_or_stmt);
        } else if (description->flags & pf_for_declarations) {
          reject(pragma, ec_pragma_must_precede_declaration);
        } else {
          reject(pragma, ec_pragma_must_precede_statement);
        }
        break;
      case pb_at_directive:
        if (pragma->flags & ppf_done_at_directive) break;
        [[fallthrough]];
      case pb_at_token: run_handler(pragma, nullptr, nullptr); break;
      case pb_scope:
        append(scope_pending_pragmas(scope_depth), pragma);
        // Ownership has passed to the scope's list, so the free after the switch must be skipped.
        continue;
      default: diag_internal_error("process_curr_token_pragmas: bad binding kind");
    }
    free_pending_pragma(pragma);
  }
}

bool select_curr_construct_pragmas(bool append_to_list) {
  if (!append_to_list && construct_pragmas()) {
    if (!front_end_error_count) assertion_failed("select_curr_construct_pragmas:", "previous list not NULL");
    free_pragma_list(construct_pragmas());
    construct_pragmas() = nullptr;
  }
  pending_pragma* others = nullptr;
  for (pending_pragma* pragma = curr_token_pragmas; pragma;) {
    pending_pragma* next = pragma->next;
    append(pragma->description->binding == pb_next_construct ? construct_pragmas() : others, pragma);
    pragma = next;
  }
  curr_token_pragmas = others;
  if (curr_token_pragmas) process_curr_token_pragmas();
  return construct_pragmas() != nullptr;
}

void process_bound_pragmas(void* entity, statement_entry* statement) { process_bound(entity, statement); }

void process_routine_pragmas(symbol_entry* routine, bool definition) {
  if (definition && fe_adapter_hooks.default_pragma_optimize_step) fe_adapter_hooks.default_pragma_optimize_step(routine);
  process_bound(routine, nullptr);
}

void process_bound_pragmas_quietly(void* entity, statement_entry* statement) {
  report_unhandled_pragmas = false;
  process_bound(entity, statement);
  report_unhandled_pragmas = true;
}

void reject_pending_pragmas() {
  for (pending_pragma* pragma = construct_pragmas(); pragma; pragma = pragma->next)
    if (!severity_silent(pragma)) reject(pragma, ec_pragma_may_not_be_used_here);
  discard_curr_construct_pragmas();
}

void discard_curr_construct_pragmas() {
  free_pragma_list(construct_pragmas());
  construct_pragmas() = nullptr;
}

pending_pragma* take_curr_construct_pragmas() {
  pending_pragma* list = construct_pragmas();
  construct_pragmas() = nullptr;
  return list;
}

void give_curr_construct_pragmas(pending_pragma* list) {
  if (construct_pragmas()) assertion_failed("give_curr_construct_pragmas:", "pragma list not already empty");
  construct_pragmas() = list;
}

// Works on copies, so the caller keeps its list and can reactivate it again for a later pass.
void reactivate_curr_construct_pragmas(const pending_pragma* list) {
  if (construct_pragmas()) assertion_failed("reactivate_curr_construct_pragmas:", "pragma list not already empty");
  construct_pragmas() = copy_pragma_list(list);
}

pending_pragma* take_scope_pragmas_of_kind(uint8_t kind, void* entity, void* extra, bool this_scope_only,
                                           pragma_kind_description** description) {
  *description = pragma_descriptions[kind];
  pending_pragma* taken = nullptr;
  // Rebuilds the list from the elements that do not match, so both halves keep their order.
  auto take_from = [&](pending_pragma*& list) {
    pending_pragma* kept = nullptr;
    for (pending_pragma* pragma = list; pragma;) {
      pending_pragma* next = pragma->next;
      append(pragma->description->kind == kind ? taken : kept, pragma);
      pragma = next;
    }
    list = kept;
  };
  // An unregistered kind has a null description and takes the scope branch.
  if (*description && (*description)->binding == pb_next_construct) {
    take_from(construct_pragmas());
  } else {
    for (int32_t depth = scope_depth; depth >= 0; --depth) {
      take_from(scope_pending_pragmas(depth));
      if (this_scope_only) break;
      // From an instantiation the search goes straight to the file scope.
      if (scope_stack[depth].kind == sk_template_instantiation && depth > 0) depth = 1;
    }
  }
  if (!*description || !((*description)->flags & pf_make_il_entry)) return taken;
  for (pending_pragma* pragma = taken; pragma; pragma = pragma->next) {
    // A caller that names nothing takes the pragmas for its scope.
    if (entity || extra) {
      create_il_entry_for_pragma(pragma, entity, static_cast<statement_entry*>(extra));
    } else {
      add_pragma_to_il(pragma, 0, nullptr, nullptr, false);
    }
  }
  return taken;
}

// An entity takes precedence if a statement is given too. Next-construct kinds must name exactly
// one of the two, while the other bindings may name neither and are then listed by scope.
void create_il_entry_for_pragma(pending_pragma* pragma, void* entity, statement_entry* statement) {
  if (pragma->description->binding == pb_next_construct && (entity == nullptr) == (statement == nullptr))
    assertion_failed("create_il_entry_for_pragma:", "invalid next_construct call");
  if (!entity && statement) return add_pragma_to_il(pragma, iek_statement, statement, nullptr, false);
  bool at_file_scope = (pragma->description->flags & pf_il_entry_at_file_scope) != 0;
  if (!entity) return add_pragma_to_il(pragma, 0, nullptr, nullptr, at_file_scope);
  auto* symbol = static_cast<symbol_entry*>(entity);
  uint8_t entry_kind = 0;
  void* entity_entry = il_entry_and_kind_for_symbol(symbol, &entry_kind);
  add_pragma_to_il(pragma, entry_kind, entity_entry, source_entry_for_symbol(symbol), at_file_scope);
  if (entry_kind == iek_routine) static_cast<routine_entry*>(entity_entry)->symbol_marks |= rmk_declared_for_back_end;
}

void diag_pragma_needs_definition(const source_position* position, uint8_t kind) {
  diag_with_string_at(ds_error, ec_zrn_pragma_only_on_definition, position, pragma_kind_names[kind]);
}

void pragma_init_for_compilation() {
  // When moving, the queue takes over the list itself; when copying, the cache keeps its records
  // for another replay. The successor is read first because queueing resets next.
  take_cached_pragmas = [](pending_pragma* list, bool copy) {
    while (list) {
      pending_pragma* next = list->next;
      queue_curr_token_pragma(copy ? copy_pending_pragma(list) : list);
      list = next;
    }
  };
  release_cached_pragmas = free_pragma_list;
  append_pragma_list_text = append_pragmas_as_text;
  take_pending_pragmas = [](bool for_reusable_cache) {
    pending_pragma* list = curr_token_pragmas;
    curr_token_pragmas = nullptr;
    if (for_reusable_cache)
      for (pending_pragma* pragma = list; pragma; pragma = pragma->next) pragma->flags &= uint8_t(~ppf_done_at_directive);
    return list;
  };
  lexer_hooks.lint_comment = queue_comment_pragma;
  // On a second initialization the hook already holds end_of_file_checks. Saving that as the
  // earlier check would make the function call itself without end.
  if (at_end_of_source_file != end_of_file_checks) end_of_file_check_before_pragmas = at_end_of_source_file;
  at_end_of_source_file = end_of_file_checks;
  curr_token_pragmas = nullptr;
  free_pragmas = nullptr;
  report_unhandled_pragmas = true;
  pragma_handlers_init_for_compilation();
}

// The lists and handlers are reset before the kinds are registered, so registration works on the
// fresh state.
void pragma_kinds_init_for_compilation() {
  pragma_init_for_compilation();
  add_pragma_kind_description();
}
