#include "compiler_core/parser/tqf/templates/alias_declarations.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/templates/template_decl_checks.h"
#include "compiler_core/parser/tqf/templates/template_headers.h"
#include "compiler_core/parser/tqf/templates/token_hash.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* The alias name: a plain identifier; a template-id (753) or a qualified name is taken as
   erroneous, a missing name is 40. */
id_locator scan_alias_name() {
  id_locator locator = scan_declared_template_name();
  if (locator.state_flags & lsf_erroneous) return locator;
  if (curr_token.code == tok_less) {
    diag_at(ds_error, ec_template_id_not_allowed, &locator.position);
    flush_until_matching_token();
    consume_token_if(tok_greater);
  }
  while (curr_token.code == tok_colon_colon) {
    locator.state_flags |= lsf_erroneous;
    get_token();
    consume_token_if(tok_identifier);
  }
  return locator;
}

token_cache* cache_type_id_tokens() {
  auto cache = static_cast<token_cache*>(alloc_in_region(0, sizeof(token_cache)));
  *cache = {};
  cache->reusable = true;
  stop_token_set stops{};
  stops.counts[tok_semicolon] = stops.counts[tok_lbrace] = 1;
  cache_tokens_until_stop(cache, stops, true);
  append_end_of_source(cache, curr_token.start);
  return cache;
}

/* The typedef that stands for the alias template's own definition. */
void make_alias_prototype(template_symbol_supplement* supplement, symbol_entry* alias) {
  symbol_entry* prototype = make_symbol(sk_type, alias->identifier, alias->position);
  type_entry* type = alloc_type(tk_typeref);
  type->header.symbol = prototype;
  type->header.name = alias->identifier ? alias->identifier->spelling : nullptr;
  type->header.position = alias->position;
  prototype->value.type = type;
  supplement->prototype_symbol = prototype;
}

}  // namespace

symbol_entry* scan_alias_declaration(template_decl_context* ctx) {
  if (curr_token.code != tok_kw_using && curr_token.code != tok_kw_internal_alias_decl)
    diag_internal_error("scan_alias_declaration: not at an alias declaration");
  get_token();
  id_locator locator = scan_alias_name();
  if (curr_token.code == tok_assign)
    get_token();
  else
    diag_at(ds_error, ec_exp_assign, &curr_token.start);
  symbol_entry* symbol = declare_symbol_from_locator(sk_class_template, &locator, ctx->template_scope_depth, false);
  template_symbol_supplement* supplement = symbol->value.template_info;
  supplement->class_flags |= tscf_alias_template;
  if (ctx->pack_parameter) supplement->flags |= tsf_has_pack;
  supplement->declaration_token = ctx->declaration_token;
  // A member alias template is tied to its template member of the class template.
  if (ctx->in_class_template) not_built_yet("find_alias_member");
  // Caching reads the names of the type-id, and one may be the alias's own: its parameters
  // are known before.
  supplement->param_list = ctx->current_list;
  uint16_t code = curr_token.code;
  if (code != tok_end_of_source && code != tok_lbrace && code != tok_semicolon)
    supplement->definition_tokens = cache_type_id_tokens();
  attach_template_entry_to_symbol(symbol, supplement, ctx);
  make_alias_prototype(supplement, symbol);
  // An alias declaration is the template's definition.
  ctx->il_template->definition = ctx->il_template;
  if (supplement->definition_tokens) compute_template_tokens_hash(supplement, supplement->definition_tokens->first);
  return symbol;
}
