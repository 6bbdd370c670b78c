#include "compiler_core/parser/tqf/templates/template_driver.h"

#include "compiler_core/parser/tqf/class_decl/friend_functions.h"
#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/static_member_definitions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/templates/alias_declarations.h"
#include "compiler_core/parser/tqf/templates/alias_template_instances.h"
#include "compiler_core/parser/tqf/templates/class_template_declarations.h"
#include "compiler_core/parser/tqf/templates/class_template_ids.h"
#include "compiler_core/parser/tqf/templates/class_template_instances.h"
#include "compiler_core/parser/tqf/templates/function_templates.h"
#include "compiler_core/parser/tqf/templates/member_function_instances.h"
#include "compiler_core/parser/tqf/templates/param_list_comparison.h"
#include "compiler_core/parser/tqf/templates/pending_default_arguments.h"
#include "compiler_core/parser/tqf/templates/prototype_instantiation.h"
#include "compiler_core/parser/tqf/templates/template_decl_checks.h"
#include "compiler_core/parser/tqf/templates/template_headers.h"
#include "compiler_core/parser/tqf/templates/template_records.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <vector>

namespace {

const stop_token_set& declaration_end_stops() {
  static stop_token_set stops = [] {
    stop_token_set set{};
    set.counts[tok_lbrace] = set.counts[tok_semicolon] = 1;
    return set;
  }();
  return stops;
}

void raise_declaration_stops(int delta) {
  stop_token_set& stops = curr_stop_tokens();
  stops.counts[tok_rbrace] = uint8_t(stops.counts[tok_rbrace] + delta);
  stops.counts[tok_semicolon] = uint8_t(stops.counts[tok_semicolon] + delta);
}

void skip_rest_of_declaration() {
  raise_declaration_stops(1);
  skip_to_current_stop_tokens();
  raise_declaration_stops(-1);
}

/* The whole declaration up to its first top-level "{" or ";" (that token included), cached
   from "template" on, prescanned, and made the input again. */
void cache_and_prescan_declaration(template_decl_context* ctx) {
  cache_curr_token(&ctx->header_cache);
  get_token();
  cache_tokens_until_stop(&ctx->header_cache, declaration_end_stops(), false);
  if (curr_token.code == tok_lbrace || curr_token.code == tok_semicolon) {
    cache_curr_token(&ctx->header_cache);
    get_token();
  }
  prescan_template_declaration(&ctx->header_cache, false, ctx);
  insert_token_cache_into_input(&ctx->header_cache, false);
}

bool scope_is_namespace_level(uint8_t kind) {
  return kind == sk_file || kind == sk_namespace || kind == sk_namespace_extension;
}

/* Whether the declarator named its entity with a qualified name. */
bool qualified_declarator(const id_locator& locator) {
  return locator.qualifier || (locator.state_flags & lsf_class_qualified);
}

/* Whether `locator` names a member of a class template's own class (`C<T>::f`). */
bool names_member_of_template_own_class(const id_locator& locator) {
  return (locator.state_flags & lsf_class_qualified) && locator.qualifier &&
         is_template_own_class(static_cast<type_entry*>(locator.qualifier));
}

/* A member of a class template's own class stands one header deep, a member template two; a
   declaration of it with more headers is 776, and nothing is recorded. A member template's
   definition with its two headers is kept with the template. */
bool too_many_headers_for_member(template_decl_context* ctx, id_locator& locator) {
  if (ctx->headers <= 1) return false;
  symbol_entry* found = generalized_identifier_lookup.lookup_name(&locator, locator.qualifier, true);
  bool names_template = false;
  for (symbol_entry* member : found ? overload_members(found) : std::vector<symbol_entry*>{})
    names_template = names_template || member->kind == sk_function_template;
  if (names_template && ctx->headers == 2 && ctx->ended_by_body && !ctx->error_seen) {
    member_template_definition_outside_class_template(ctx, &locator, found);
    return true;
  }
  if (found && !ctx->error_seen)
    diag_with_symbol_at(ds_discretionary_error, ec_template_depth_mismatch, &locator.position, found);
  ctx->error_seen = true;
  return true;
}

/* A member function of a class template defined outside the class: the definition is kept with
   the member, to be read again for each instance whose member is used. False when the
   declaration is not one. */
bool keep_class_template_member_definition(template_decl_context* ctx, id_locator& locator) {
  if (!ctx->ended_by_body) return false;
  // The declarator reported its name (one the class lacks, say): the body was read past.
  if (locator.state_flags & lsf_erroneous) {
    ctx->error_seen = true;
    return true;
  }
  if (!names_member_of_template_own_class(locator)) return false;
  if (too_many_headers_for_member(ctx, locator)) return true;
  // The header stands for the class template's own: as many parameters, of the same kinds
  // (505, 506 or 147 otherwise), and no defaults of its own (953).
  symbol_entry* own_class = static_cast<type_entry*>(locator.qualifier)->header.symbol;
  if (!ctx->error_seen && !merge_template_param_list_defaults(ctx->current_list->first, own_class, &locator.position,
                                                              false, false, false, ds_error))
    ctx->error_seen = true;
  symbol_entry* found =
      ctx->error_seen ? nullptr : generalized_identifier_lookup.lookup_name(&locator, locator.qualifier, true);
  if (found && inherited_member(found, f_skip_typerefs(static_cast<type_entry*>(locator.qualifier)))) {
    diag_at(ds_error, ec_inherited_member_not_allowed, &locator.position);
    ctx->error_seen = true;
    return true;
  }
  symbol_entry* member = found ? matching_member_function(found, ctx->state.declared_type) : nullptr;
  if (!member) {
    bool overloaded = found && found->kind == sk_overloaded_function;
    if (found)
      diag_with_symbol_at(
          ds_error, overloaded ? ec_no_match_for_type_of_overloaded_function : ec_not_compatible_with_previous_decl,
          &locator.position, found);
    ctx->error_seen = true;
    return true;
  }
  if (!keep_member_definition(member, ctx->current_list, &ctx->declaration_cache, &ctx->definition_cache,
                              locator.position)) {
    ctx->error_seen = true;
    return true;
  }
  ctx->declared_symbol = member;
  return true;
}

/* A static data member of a class template defined outside the class: the declaration is kept
   with the member, to be read again for each instance whose member is used; the rest of it (the
   initializer) is read past. False when the declaration is not one. */
bool keep_class_template_static_member_definition(template_decl_context* ctx, id_locator& locator) {
  if (!names_member_of_template_own_class(locator)) return false;
  if (too_many_headers_for_member(ctx, locator)) {
    skip_rest_of_declaration();
    return true;
  }
  symbol_entry* member = generalized_identifier_lookup.lookup_name(&locator, locator.qualifier, true);
  if (!member) return false;
  // A base's static member found through the qualified lookup is no member of this class.
  if (inherited_member(member, f_skip_typerefs(static_cast<type_entry*>(locator.qualifier)))) {
    diag_at(ds_error, ec_inherited_member_not_allowed, &locator.position);
    skip_rest_of_declaration();
    ctx->error_seen = true;
    return true;
  }
  if (static_member_template_definition_refused(member, locator, ctx->state.declared_type)) {
    ctx->error_seen = true;
    return true;
  }
  const cached_token* last = ctx->declaration_cache.last;
  // The declaration was cached to its first "{" or ";": a braced initializer goes on after it.
  if (!last || last->code != tok_semicolon)
    not_built_yet("keep_class_template_static_member_definition: braced initializers");
  // The initializer is read past before the tokens are taken over: the input is still theirs.
  skip_rest_of_declaration();
  if (!keep_member_definition(member, ctx->current_list, &ctx->declaration_cache, nullptr, locator.position)) {
    ctx->error_seen = true;
    return true;
  }
  ctx->declared_symbol = member;
  return true;
}

/* The declaration of a routine or object after the headers, outside a class or as a friend. */
void namespace_member_template_declaration(template_decl_context* ctx) {
  decl_parse_state* state = &ctx->state;
  id_locator locator;
  func_info info;
  decl_positions positions;
  bool member = ctx->in_class_template && !ctx->friend_seen;
  type_entry* member_class = member ? scope_stack[ctx->template_scope_depth].assoc_type : nullptr;
  scan_template_entity_declarator(state, &locator, &info, &positions, ctx->in_class_template, member_class);
  bool declarator_in_error = (locator.state_flags & lsf_erroneous) || type_is_error(state->declared_type);
  if (!qualified_declarator(locator) && !ctx->friend_seen && ctx->headers > 1 && !ctx->error_seen) {
    diag_at(ds_error, ec_multiple_template_decls_not_allowed, &ctx->declaration_position);
    ctx->error_seen = true;
  }
  bool is_typedef = state->specified_storage_class == dsc_typedef;
  if (!is_typedef && type_is_routine(state->declared_type)) {
    // A member template is never virtual, so "= 0" is refused and read past.
    if (member && curr_token.code == tok_assign && peek_next_token_code() == tok_int_constant) {
      diag_at(ds_error, ec_pure_virtual_member_template, &curr_token.start);
      get_token();
      get_token();
    }
    finish_template_routine_declaration(ctx);
    if (!keep_class_template_member_definition(ctx, locator)) function_template_declaration(ctx, &locator);
    return;
  }
  if (!is_typedef && qualified_declarator(locator) && !ctx->error_seen) {
    if (keep_class_template_static_member_definition(ctx, locator)) return;
    not_built_yet("static_data_member_template_declaration");
  }
  if (!declarator_in_error && !ctx->error_seen) {
    const char* name = locator.identifier ? locator.identifier->spelling : "";
    diag_with_string_at(ds_error, ec_bad_template_declaration, &locator.position, name);
  }
  // A routine's body after a refused declarator is read past whole, not to its first ";".
  if (declarator_in_error) finish_template_routine_declaration(ctx);
  ctx->error_seen = true;
}

/* Whether the current token can begin the declaration after the headers. The test reads a
   qualified first name (a constructor's "C<T>::C"), so it is read as the declarator would. */
bool declaration_can_start() {
  own_class_template_ids own;
  if (starts_declaration(0)) return true;
  switch (curr_token.code) {
    case tok_identifier:
      return !cplusplus_mode() || !names_class_template(&curr_token.locator) || peek_next_token_code() != tok_less;
    case tok_star:
    case tok_lparen: return true;
    case tok_amp:
    case tok_kw_operator: return cplusplus_mode();
    case tok_amp_amp: return cplusplus_mode() && type_language.rvalue_references_enabled;
    default: return false;
  }
}

/* The prototype class is made from the kept definition once, and instances named before the
   definition are brought up to date. */
void define_class_template(template_decl_context* ctx, bool defines_existing) {
  symbol_entry* templ = ctx->declared_symbol;
  if (!templ || ctx->error_seen) return;
  template_symbol_supplement* supplement = templ->value.template_info;
  if (!supplement->definition_tokens || (supplement->class_flags & tscf_definition_provided)) return;
  instantiate_class_template(templ);
  if (defines_existing) update_instances_after_class_template_definition(templ);
}

void template_declaration(template_decl_context* ctx) {
  split_token_cache(&ctx->header_cache, &ctx->declaration_cache, curr_token.tsn, false, true, true);
  if (!ctx->declaration_cache.first) {
    // The headers' error recovery consumed the declaration.
    switch (curr_token.code) {
      case tok_end_of_source:
      case tok_colon:
      case tok_lbrace:
      case tok_kw_try:
      case tok_semicolon: break;
      default: diag_internal_error("template_declaration: unexpected token after headers");
    }
    ctx->error_seen = true;
  }
  bool class_template = declaration_is_class_head(&ctx->declaration_cache);
  bool alias = false;
  if (class_template) {
    // A partial specialization's list is checked once the specialization is known.
    if (!class_head_names_specialization(&ctx->declaration_cache)) check_template_param_defaults(ctx->current_list->first, nullptr);
    bool defines_existing = false;
    ctx->declared_symbol = class_template_declaration(ctx, &defines_existing);
    define_class_template(ctx, defines_existing);
  } else if ((curr_token.code == tok_kw_using && lexical_settings.cpp0x) || curr_token.code == tok_kw_internal_alias_decl) {
    ctx->declared_symbol = scan_alias_declaration(ctx);
    alias = true;
  } else if (!declaration_can_start()) {
    diag_at(ds_error, ec_exp_declaration, &curr_token.start);
  } else {
    namespace_member_template_declaration(ctx);
  }
  for (int32_t i = 0; i < ctx->pushed_param_scopes; ++i) pop_scope();
  ctx->pushed_param_scopes = 0;
  if (ctx->declared_symbol && ctx->il_template && !ctx->il_template->header.name) {
    ctx->il_template->header.name = ctx->declared_symbol->identifier->spelling;
    ctx->il_template->header.position = ctx->declared_symbol->position;
  }
  if (alias && ctx->declared_symbol && !ctx->error_seen) instantiate_alias_template_type(ctx->declared_symbol);
  // A body read with its declaration ends it, refused or not.
  if (!ctx->declared_symbol && !ctx->ended_by_body) skip_rest_of_declaration();
}

void check_explicit_specialization_scope(template_decl_context* ctx, int32_t start_depth) {
  uint8_t kind = scope_stack[start_depth].kind;
  if (scope_is_namespace_level(kind) || ctx->error_seen) return;
  diag_at(ds_error, ec_explicit_specialization_not_in_namespace_scope, &ctx->declaration_position);
  ctx->error_seen = true;
}

/* Whether the declaration ended with a routine's body. */
bool template_or_specialization_declaration(bool exported, const source_position& position) {
  if (curr_token.code != tok_kw_template) diag_internal_error("template_or_specialization_declaration: expected tok_template");
  template_decl_context ctx;
  init_template_decl_context(&ctx, position);
  ctx.declaration_token = curr_token.tsn;
  ctx.exported = exported;
  pending_default_arguments saved_defaults = take_pending_default_arguments();
  int32_t start_depth = scope_depth;
  cache_and_prescan_declaration(&ctx);
  init_template_decl_scope(&ctx);
  if (ctx.template_scope_depth == -1) {
    diag_at(ds_error, ec_bad_template_declaration_scope, &ctx.declaration_position);
    ctx.error_seen = true;
    ctx.template_scope_depth = scope_depth;
  }
  if (!ctx.all_headers_empty) alloc_template_entry_for_decl(&ctx);
  scan_template_headers(&ctx, false);
  if (ctx.explicit_specialization) check_explicit_specialization_scope(&ctx, start_depth);
  if (ctx.all_headers_empty)
    not_built_yet("explicit_specialization_declaration");
  else
    template_declaration(&ctx);
  release_token_cache(&ctx.definition_cache);
  release_token_cache(&ctx.declaration_cache);
  release_token_cache(&ctx.header_cache);
  restore_pending_default_arguments(saved_defaults);
  return ctx.ended_by_body;
}

/* "export" in front of "template": no mode supports exported templates, so it is reported and
   the declaration is read as a plain template. */
void report_unsupported_export() {
  diag_at(ds_discretionary_error, lexical_settings.cpp0x ? ec_export_removed : ec_zrn_no_export_support,
          &curr_token.start);
}

}  // namespace

void template_entry_declaration(uint16_t* terminator, uint8_t prefix_flags, const source_position& position) {
  if (curr_token.code != tok_kw_template && curr_token.code != tok_kw_export)
    diag_internal_error("template_entry_declaration: not at template or export");
  if (*terminator != tok_semicolon) diag_internal_error("template_entry_declaration: bad terminator");
  if (front_end_settings.embedded_cplusplus && !front_end_settings.extended_embedded_cplusplus)
    diag_at(ds_discretionary_error, ec_templates_in_embedded_cplusplus, &curr_token.start);
  bool export_written = false;
  bool exported = false;
  source_position export_position = null_source_position;
  if (curr_token.code == tok_kw_export) {
    export_written = true;
    export_position = curr_token.start;
    if (front_end_settings.exported_templates)
      exported = true;
    else
      report_unsupported_export();
    get_token();
  }
  if (curr_token.code == tok_kw_template && peek_next_token_code() != tok_less) {
    if (export_written) diag_at(ds_error, ec_export_on_instantiation, &export_position);
    not_built_yet("explicit_instantiation");
  }
  if (curr_token.code == tok_kw_template) {
    if (prefix_flags & tpx_extern)
      diag_at(ds_error, ec_bad_storage_class_on_template_decl, &curr_token.start);
    else if (prefix_flags & tpx_inline)
      diag_at(ds_error, ec_inline_not_allowed, &position);
    uint8_t saved_linkage = scope_stack[scope_depth].flags[4] & sf4_language_linkage;
    if (saved_linkage >> 4 == linkage_c) {
      diag_at(ds_error, ec_bad_linkage_for_decl, &curr_token.start);
      scope_stack[scope_depth].flags[4] = uint8_t((scope_stack[scope_depth].flags[4] & ~sf4_language_linkage) |
                                                  (linkage_cplusplus << 4));
    }
    int32_t depth = scope_depth;
    if (template_or_specialization_declaration(exported, export_written ? export_position : position))
      *terminator = template_body_read;
    scope_stack[depth].flags[4] = uint8_t((scope_stack[depth].flags[4] & ~sf4_language_linkage) | saved_linkage);
    return;
  }
  raise_declaration_stops(1);
  diag_at(ds_error, ec_exp_template, &curr_token.start);
  skip_to_current_stop_tokens();
  raise_declaration_stops(-1);
  if (curr_token.code == tok_rbrace && peek_next_token_code() == tok_semicolon) get_token();
  *terminator = curr_token.code;
}
