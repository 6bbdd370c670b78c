/*
 * Reads the "template <...>" headers of a declaration and keeps the context that the later steps
 * share. The driver first calls prescan_template_declaration on the cached tokens, because
 * init_template_decl_scope needs friend_seen and the choice to allocate an IL entry needs
 * all_headers_empty. scan_template_headers then consumes the headers, pushing a parameter scope
 * for each list and chaining the lists through `outer`. The pushed scopes stay open for the
 * declaration that follows; pushed_param_scopes tells the driver how many to pop.
 */
#include "compiler_core/parser/tqf/templates/template_headers.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/templates/template_param_scan.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

namespace {

// A friend is accepted even in a class with a local context, since it is not a member of that
// class. For kinds not listed, template_scope_depth stays -1 and the driver reports the
// declaration.
bool scope_can_hold_template(const scope_stack_entry& entry, bool friend_seen) {
  switch (entry.kind) {
    case sk_file:
    case sk_namespace:
    case sk_namespace_extension: return true;
    case sk_class:
    case sk_class_reactivation: return friend_seen || !(entry.flags[1] & sf1_local_context);
    default: return false;
  }
}

/* An empty header "<" ">": an explicit specialization outside nested mode. */
void scan_empty_header(template_decl_context* ctx, bool nested) {
  if (nested) {
    diag_at(ds_error, ec_empty_template_param_list, &curr_token.start);
    get_token();
    return;
  }
  ctx->explicit_specialization = true;
  // Order matters: `template <> template <class T>` passes here, while `template <class T>
  // template <>` is an error because a parameter list came first.
  if (ctx->headers_with_params > 0) {
    diag_at(ds_error, ec_specialization_follows_param_list, &curr_token.start);
    ctx->error_seen = true;
  }
  get_token();
}

void scan_header_params(template_decl_context* ctx) {
  template_param_list* list = alloc_template_param_list();
  // Linked before current_list is replaced below, so current_list ends as the innermost header's
  // list and `outer` leads to the earlier ones.
  list->outer = ctx->current_list;
  list->enclosing_scope = ctx->il_scope_value;
  // Has to be read before the push, while scope_depth still names the scope around the header.
  list->scope_flags = scope_stack[scope_depth].flags[2] & sf2_template_context;
  // A header with parameters contradicts the prescan, and the driver would have allocated no IL
  // entry for it.
  if (ctx->all_headers_empty) diag_internal_error("scan_template_headers: all headers empty");
  push_template_param_scope(ctx, list);
  ++ctx->pushed_param_scopes;
  ++ctx->headers_with_params;
  ctx->current_list = list;
  scan_template_param_list(ctx);
}

bool is_template_keyword_token(const cached_token* token) { return token && token->code == tok_kw_template; }

const cached_token* next_real_token(const cached_token* token) {
  while (token && token->kind == ctk_pragmas) token = token->next;
  return token;
}

}  // namespace

void init_template_decl_context(template_decl_context* ctx, const source_position& start) {
  // Must come first, as it would wipe the parse state set up next. It also gives the null pointers
  // and zero counts the other routines start from.
  std::memset(static_cast<void*>(ctx), 0, sizeof *ctx);
  init_decl_parse_state(&ctx->state, start);
  // -1 stands for "no scope can hold this template" until init_template_decl_scope finds one.
  ctx->template_scope_depth = -1;
  ctx->declaration_position = start;
  ctx->header_cache.reusable = ctx->declaration_cache.reusable = true;
}

// The nested context takes over where the outer one stands, but not its level, header counts or
// current_list, so its own headers are counted from zero.
void init_nested_template_decl_context(template_decl_context* nested, const template_decl_context* outer) {
  init_template_decl_context(nested, curr_token.start);
  nested->in_class_template = outer->in_class_template;
  nested->il_scope_value = outer->il_scope_value;
  nested->template_scope_depth = outer->template_scope_depth;
  nested->nested = true;
}

// Gives the level a declaration starts from. Intermediate instantiation scopes are passed over, so
// they do not deepen it.
int32_t count_enclosing_instantiation_scopes() {
  int32_t count = 0;
  for (int32_t depth = scope_depth; depth >= 0; --depth)
    if (scope_stack[depth].kind == sk_template_instantiation &&
        !(scope_stack[depth].flags[3] & sf3_intermediate_instantiation))
      ++count;
  return count;
}

// Falls back to depth 0 when no namespace encloses `depth`.
int32_t namespace_level_scope(int32_t depth) {
  while (depth > 0 && scope_stack[depth].kind != sk_namespace && scope_stack[depth].kind != sk_namespace_extension)
    --depth;
  return depth;
}

void init_template_decl_scope(template_decl_context* ctx) {
  scope_stack_entry& entry = scope_stack[decl_scope_depth];
  ctx->il_scope_value = entry.il_scope_value;
  bool class_scope = is_class_scope(entry.kind);
  // Set for a class scope of either kind, whether or not the class is a template.
  ctx->in_class_template = class_scope;
  if (!class_scope) ctx->friend_seen = false;
  if (scope_can_hold_template(entry, ctx->friend_seen)) {
    // Outside instantiations a friend template is placed in the nearest namespace, not in the
    // class that befriends it; inside one it stays at the declaration scope.
    ctx->template_scope_depth = ctx->friend_seen && !count_enclosing_instantiation_scopes()
                                    ? namespace_level_scope(decl_scope_depth)
                                    : decl_scope_depth;
  }
  ctx->level = ctx->friend_seen && class_scope ? ctx->friend_level : count_enclosing_instantiation_scopes();
}

void scan_template_headers(template_decl_context* ctx, bool nested) {
  while (curr_token.code == tok_kw_template) {
    // With no enclosing instantiation, `template <class T> template <class U>` raises level from 0
    // to 2. A nested header leaves level alone.
    if (!nested) ++ctx->level;
    ++ctx->headers;
    get_token();
    if (curr_token.code != tok_less) {
      diag_at(ds_error, ec_missing_template_param_list, &curr_token.start);
      // The loop tests the current token again, so in `template template <class T>` the second
      // header is still read. The faulty one stays counted in `headers`.
      continue;
    }
    get_token();
    if (curr_token.code == tok_greater)
      scan_empty_header(ctx, nested);
    else
      scan_header_params(ctx);
  }
  bool member_of_class_template = ctx->in_class_template && !ctx->friend_seen;
  // Tested after the loop so that every header is consumed and its scope counted before the error
  // is given.
  if ((nested || member_of_class_template) && ctx->headers > 1) {
    diag_at(ds_error, ec_multiple_template_decls_not_allowed, &curr_token.start);
    ctx->error_seen = true;
  }
}

void prescan_template_declaration(const token_cache* cache, bool headers_done, template_decl_context* ctx) {
  const cached_token* token = next_real_token(cache->first);
  if (!headers_done) {
    bool all_empty = true;
    bool any = false;
    while (is_template_keyword_token(token)) {
      any = true;
      const cached_token* less = next_real_token(token->next);
      const cached_token* greater = less ? next_real_token(less->next) : nullptr;
      // One header with parameters settles it: `template <> template <class T>` is not all empty,
      // `template <> template <>` is.
      if (!less || less->code != tok_less || !greater || greater->code != tok_greater) {
        all_empty = false;
        break;
      }
      token = next_real_token(greater->next);
    }
    // `any` keeps a cache without a leading "template" from counting as all empty.
    ctx->all_headers_empty = any && all_empty;
  }
  // Goes on from where the header walk stopped, through the rest of the cache. The flag is set
  // here but never cleared; init_template_decl_scope clears it outside classes.
  for (; token; token = token->next)
    if (token->kind != ctk_pragmas && token->code == tok_kw_friend) ctx->friend_seen = true;
}

void cache_template_declaration_tokens(token_cache* cache, const source_position* position) {
  source_position start = curr_token.start, end = null_source_position;
  cache->reusable = true;
  bool complete = cache_function_body(cache, true, &start, &end);
  // `position` is used for this message alone, which points at the declaration and not at the
  // place where the tokens ran out.
  if (!complete) diag_at(ds_error, ec_template_missing_closing_brace, position);
}

void alloc_template_entry_for_decl(template_decl_context* ctx) {
  template_entry* entry = alloc_template();
  // The driver replaces this with the declared symbol's position once the entry gets its name;
  // entry->position keeps the start of the declaration.
  entry->header.position = ctx->declaration_position;
  entry->position = ctx->declaration_position;
  ctx->il_template = entry;
}

void attach_template_entry_to_symbol(symbol_entry* symbol, template_symbol_supplement* supplement,
                                     template_decl_context* ctx) {
  if (!ctx->il_template) diag_internal_error("attach_template_entry_to_symbol: no IL template entry");
  if (!supplement) diag_internal_error("attach_template_entry_to_symbol: no template supplement");
  if (!ctx->il_template->header.symbol) ctx->il_template->header.symbol = symbol;
  // The first declaration's entry stays the template's: after a redeclaration the supplement still
  // points to the first entry, while both entries point to the shared supplement.
  if (!supplement->il_template) supplement->il_template = ctx->il_template;
  ctx->il_template->supplement = supplement;
}
