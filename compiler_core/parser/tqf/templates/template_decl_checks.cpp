#include "compiler_core/parser/tqf/templates/template_decl_checks.h"

#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/defaulted_functions.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/templates/class_template_ids.h"
#include "compiler_core/parser/tqf/templates/template_headers.h"

namespace {

const cached_token* real_token(const cached_token* token) {
  while (token && token->kind == ctk_pragmas) token = token->next;
  return token;
}

// Expects `token` at the opening "<". Null means that the cache ended inside the group or right at
// its close.
const cached_token* after_angle_group(const cached_token* token) {
  int32_t depth = 0;
  for (; token; token = real_token(token->next)) {
    if (token->code == tok_less) ++depth;
    if (token->code == tok_greater && --depth == 0) return real_token(token->next);
    // A ">>" closes two levels: in `A<B<int>>` depth goes 1, 2, 0 and the group ends. The test is
    // <= 0 because with one level open, as in `A<x>>`, the depth drops to -1.
    if (token->code == tok_rshift && (depth -= 2) <= 0) return real_token(token->next);
  }
  return nullptr;
}

/* Past a class name or a qualified name with template arguments. */
const cached_token* after_class_name(const cached_token* token) {
  // Each round takes one component of the name. For `A<T>::B : X` the first passes `A<T>` and
  // stops at "::", the second passes `B` and returns ":". A head without a name returns its "{" at
  // once.
  for (;;) {
    if (token && token->code == tok_colon_colon) token = real_token(token->next);
    if (token && token->code == tok_kw_template) token = real_token(token->next);
    if (!token || token->code != tok_identifier) return token;
    token = real_token(token->next);
    if (token && token->code == tok_less) token = after_angle_group(token);
    if (!token || token->code != tok_colon_colon) return token;
  }
}

}  // namespace

bool is_specifier_before_class_template(uint16_t code) {
  switch (code) {
    case tok_kw_const:
    case tok_kw_extern:
    case tok_kw_static:
    case tok_kw_typedef:
    case tok_kw_volatile:
    case tok_kw_inline:
    case tok_zrn_type_qualifier:
    case tok_zrn_memory_attribute: return true;
    default: return false;
  }
}

namespace {

/* The token after the class key of a head, or null when the declaration has none. */
const cached_token* after_class_key(const token_cache* cache) {
  const cached_token* token = real_token(cache->first);
  // "friend" is looked for once, ahead of the other specifiers; after one of them it ends the
  // search and the result is null.
  if (token && token->code == tok_kw_friend) token = real_token(token->next);
  while (token && is_specifier_before_class_template(token->code)) token = real_token(token->next);
  if (!token || (token->code != tok_kw_class && token->code != tok_kw_struct && token->code != tok_kw_union))
    return nullptr;
  return real_token(token->next);
}

}  // namespace

bool declaration_is_class_head(const token_cache* cache) {
  const cached_token* name = after_class_key(cache);
  if (!name) return false;
  const cached_token* token = after_class_name(name);
  // The tokens ran out within or right after the name, so nothing contradicts a class head.
  if (!token) return true;
  // Another token means that the class key belongs to a type: in `struct S f();` the name is
  // followed by `f`, and the declaration goes on to the declarator path.
  return token->code == tok_colon || token->code == tok_lbrace || token->code == tok_semicolon;
}

bool class_head_names_specialization(const token_cache* cache) {
  const cached_token* token = after_class_key(cache);
  while (token && (token->code == tok_identifier || token->code == tok_colon_colon)) token = real_token(token->next);
  return token && token->code == tok_less;
}

id_locator scan_declared_template_name() {
  id_locator locator = locator_template;
  locator.position = curr_token.start;
  if (curr_token.code != tok_identifier) {
    diag_at(ds_error, ec_exp_identifier, &curr_token.start);
    locator.identifier = nullptr;
    locator.state_flags |= lsf_erroneous;
    return locator;
  }
  locator = curr_token.locator;
  // The copied locator replaces the position set above, so it is set again; both copies must
  // precede get_token, which moves curr_token on.
  locator.position = curr_token.start;
  get_token();
  return locator;
}

void finish_template_routine_declaration(template_decl_context* ctx) {
  uint16_t code = curr_token.code;
  bool body = code == tok_lbrace || code == tok_kw_try || code == tok_colon;
  if (code == tok_assign) {
    uint16_t next = peek_next_token_code();
    // Peeking leaves "=" current, so after a refused keyword or an "= 0" nothing is consumed and
    // ended_by_body stays false.
    body = (next == tok_kw_delete && deleted_functions_accepted()) ||
           (next == tok_kw_default && defaulted_functions_accepted());
  }
  if (!body) return;
  cache_template_declaration_tokens(&ctx->definition_cache, &ctx->declaration_position);
  ctx->ended_by_body = true;
}

void scan_template_entity_declarator(decl_parse_state* state, id_locator* locator, func_info* info,
                                     decl_positions* positions, bool member, type_entry* member_class) {
  // Not used by name: it is declared first so that its lifetime spans both the specifiers and the
  // declarator.
  own_class_template_ids own;
  clear_decl_positions(positions);
  uint32_t options = dso_storage_allowed | dso_types_allowed | dso_may_be_empty | dso_inline_allowed;
  // A friend in a class gets this option but not dso_template, since the driver passes no
  // member_class for it.
  if (member) options |= dso_member;
  // A member template's specifiers are checked as a template's ("virtual" is 774).
  if (member_class) options |= dso_template;
  decl_specifiers(options, state, positions);
  *locator = locator_template;
  init_func_info(info);
  declarator(dof_id_allowed | dof_qualified_id_allowed | dof_direct_init_allowed | dof_operator_name_allowed, state,
             member_class, locator, info, positions);
}
