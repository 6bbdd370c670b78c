/* Deferred default arguments. The tokens of each argument are cached with template-aware
   scanning up to the "," or ")" at its own nesting level and wait, in declaration order, until
   their class is complete; they are then read as the argument of the parameter in a prototype
   scope of the routine type opened inside the class's reactivated scope. */
#include "compiler_core/parser/tqf/declarator/deferred_default_arguments.h"

#include "compiler_core/parser/tqf/decls/default_arguments.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/full_expression_entries.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"

namespace {

// One argument waiting for its class to be complete. The node owns its token cache until
// parse_deferred_default_arguments releases both; the parameter and types are only referred to.
struct deferred_default_argument {
  deferred_default_argument* next;
  param_type_entry* parameter;
  type_entry* routine_type;
  type_entry* class_type;
  token_cache tokens;
};

deferred_default_argument* waiting = nullptr;
// Points at the link the next append fills: `waiting` itself while the list is empty, otherwise
// the `next` of the last node. Appending therefore needs no empty case.
deferred_default_argument** waiting_tail = &waiting;

void cache_argument_tokens(token_cache* cache) {
  stop_token_set stops = {};
  // For `int a = g(1, 2), int b` the comma inside the call is nested, so `g(1, 2)` is cached and
  // the scan stops at the comma before `int b`.
  stops.counts[tok_comma] = 1;
  stops.counts[tok_rparen] = 1;
  stops.counts[tok_semicolon] = 1;
  stops.counts[tok_lbrace] = 1;
  stops.counts[tok_rbrace] = 1;
  cache_tokens_until_stop(cache, stops, true);
  // The end marker bounds the replay: parse_one reads up to it to find leftover tokens and to know
  // where to stop.
  append_end_of_source(cache, curr_token.start);
}

void parse_one(deferred_default_argument* argument) {
  push_class_and_template_reactivation_scope(argument->class_type, false);
  push_scope_of_kind(sk_prototype, -1, argument->routine_type, nullptr);
  insert_token_cache_into_input(&argument->tokens, false);
  default_later_parameters(argument->parameter->next);
  scan_default_argument(argument->parameter);
  // Tokens left after the argument are reported once, then skipped up to the marker so that none
  // reach the code parsed next.
  if (curr_token.code != tok_end_of_source) diag_at(ds_error, ec_exp_rparen, &curr_token.start);
  while (curr_token.code != tok_end_of_source) get_token();
  get_token();
  // The scopes close in reverse order of opening, the prototype scope before the class's.
  pop_scope();
  pop_class_reactivation_scope();
}

}  // namespace

void defer_default_argument(param_type_entry* parameter, type_entry* routine_type, type_entry* class_type) {
  auto* argument = new deferred_default_argument{nullptr, parameter, routine_type, class_type, {}};
  argument->tokens.reusable = true;
  cache_argument_tokens(&argument->tokens);
  *waiting_tail = argument;
  waiting_tail = &argument->next;
}

void parse_deferred_default_arguments(type_entry* class_type) {
  deferred_default_argument** link = &waiting;
  while (deferred_default_argument* argument = *link) {
    // Arguments of other classes, such as an enclosing one still open, keep their place in the
    // list.
    if (argument->class_type != class_type) {
      link = &argument->next;
      continue;
    }
    *link = argument->next;
    // When the last node is unlinked the tail must move back to `link`, or the next append would
    // write into the deleted node. Unlinking comes before parse_one, so the list is already
    // consistent if parsing defers more arguments.
    if (waiting_tail == &argument->next) waiting_tail = link;
    parse_one(argument);
    release_token_cache(&argument->tokens);
    delete argument;
  }
}

void default_later_parameters(param_type_entry* later) {
  bool reported = false;
  for (; later; later = later->next) {
    if (parameter_has_default(later)) continue;
    if (!reported) diag_at(ds_error, ec_default_arg_not_at_end, &curr_token.start);
    reported = true;
    later->flags_a |= ptf_has_default_argument;
    later->default_arg = make_error_node();
  }
}

bool default_argument_is_deferred(const param_type_entry* parameter) {
  for (deferred_default_argument* argument = waiting; argument; argument = argument->next)
    if (argument->parameter == parameter) return true;
  return false;
}

// While parse_one reads an argument it is no longer in the list, so only `default_arg` counts
// then.
bool has_default_argument(const param_type_entry* parameter) {
  return parameter->default_arg || default_argument_is_deferred(parameter);
}

bool all_have_default_arguments(const param_type_entry* first) {
  for (const param_type_entry* parameter = first; parameter; parameter = parameter->next)
    if (!has_default_argument(parameter)) return false;
  return true;
}

void deferred_default_arguments_init_for_compilation() {
  // Both are reset together, since the tail may still point into an old node.
  waiting = nullptr;
  waiting_tail = &waiting;
}
