#include "compiler_core/parser/tqf/templates/pending_default_arguments.h"

#include "compiler_core/parser/tqf/declarator/deferred_default_arguments.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/full_expression_entries.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"

#include <cstring>
#include <utility>

namespace {

pending_default_arguments pending = {};
default_arg_entry* free_default_args = nullptr;
std::vector<const default_arg_entry*> defaults_to_pass_over;

const stop_token_set& default_argument_stops() {
  static stop_token_set stops = [] {
    stop_token_set set{};
    for (uint16_t code : {tok_comma, tok_ellipsis, tok_rparen, tok_semicolon}) set.counts[code] = 1;
    return set;
  }();
  return stops;
}

/* At the first token of one of the defaults to pass over: its tokens are read past. */
bool passed_over_kept_default() {
  for (const default_arg_entry* entry : defaults_to_pass_over) {
    const cached_token* first = entry->tokens.first;
    if (!first || first->tsn != curr_token.tsn) continue;
    uint32_t last = first->tsn;
    for (const cached_token* token = first; token; token = token->next)
      if (token->code != tok_end_of_source && token->tsn > last) last = token->tsn;
    while (curr_token.code != tok_end_of_source && curr_token.tsn <= last) get_token();
    return true;
  }
  return false;
}

}  // namespace

std::vector<const default_arg_entry*> set_defaults_to_pass_over(std::vector<const default_arg_entry*> kept) {
  std::swap(kept, defaults_to_pass_over);
  return kept;
}

default_arg_entry* alloc_default_arg_entry() {
  default_arg_entry* entry = free_default_args;
  if (entry)
    free_default_args = entry->next;
  else
    entry = static_cast<default_arg_entry*>(alloc_in_region(0, sizeof(default_arg_entry)));
  std::memset(static_cast<void*>(entry), 0, sizeof *entry);
  return entry;
}

void free_default_arg_list(default_arg_entry* list) {
  while (list) {
    default_arg_entry* next = list->next;
    release_token_cache(&list->tokens);
    list->next = free_default_args;
    free_default_args = list;
    list = next;
  }
}

pending_default_arguments take_pending_default_arguments() {
  pending_default_arguments taken = pending;
  pending = {};
  return taken;
}

void restore_pending_default_arguments(pending_default_arguments saved) {
  free_default_arg_list(pending.first);
  pending = saved;
}

const pending_default_arguments& peek_pending_default_arguments() { return pending; }

void save_template_default_argument(param_type_entry* parameter) {
  if (passed_over_kept_default()) return;
  default_arg_entry* entry = alloc_default_arg_entry();
  entry->tokens.reusable = true;
  cache_tokens_until_stop(&entry->tokens, default_argument_stops(), true);
  append_end_of_source(&entry->tokens, curr_token.start);
  entry->parameter = parameter;
  entry->number = ++pending.count;
  default_arg_entry** link = &pending.first;
  while (*link) link = &(*link)->next;
  *link = entry;
}

void scan_cached_default_argument(param_type_entry* parameter, param_type_entry* later) {
  if (parameter->default_arg) diag_at(ds_error, ec_default_arg_already_defined, &curr_token.start);
  default_later_parameters(later);
  scan_default_argument(parameter);
  if (curr_token.code != tok_end_of_source) {
    diag_at(ds_error, ec_unexpected_end_of_default_arg, &curr_token.start);
    while (curr_token.code != tok_end_of_source) get_token();
  }
  get_token();
}

void pending_default_arguments_init_for_compilation() {
  pending = {};
  free_default_args = nullptr;
  defaults_to_pass_over.clear();
}
