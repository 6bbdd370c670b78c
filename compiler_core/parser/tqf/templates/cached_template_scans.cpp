/*
 * Keeps template text as tokens and reads it back through the ordinary scanners. An end of source
 * closes the cache, so a scanner fed by rescan_cached_tokens stops there instead of running on
 * into the surrounding input. For a default type the order is cache, rescan, then
 * scan_cached_type_id, which also steps over that end.
 */
#include "compiler_core/parser/tqf/templates/cached_template_scans.h"

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/templates/template_decl_checks.h"

namespace {

const stop_token_set& template_default_stops() {
  static stop_token_set stops = [] {
    stop_token_set set{};
    for (uint16_t code : {tok_comma, tok_ellipsis, tok_rparen, tok_semicolon, tok_greater, tok_lbrace, tok_rbrace})
      set.counts[code] = 1;
    return set;
  }();
  return stops;
}

}  // namespace

void cache_template_default_tokens(token_cache* cache) {
  cache->reusable = true;
  // Names are scanned as they go, so that the ">" closing a template-id's list is not taken
  // for the one closing the parameter list.
  cache_tokens_until_stop(cache, template_default_stops(), true);
  // The stop token is still current and stays outside the cache: for `T = int, U` the end of
  // source gets the position of the comma.
  append_end_of_source(cache, curr_token.start);
}

void end_with_end_of_source(token_cache* cache) {
  // Reads the last token's position, so the cache must hold at least one token.
  append_end_of_source(cache, cache->last->end);
}

void rescan_cached_tokens(token_cache* cache) { insert_token_cache_into_input(cache, false); }

void rescan_template_entity_declarator(token_cache* cache, decl_parse_state* state, id_locator* locator,
                                       func_info* info, decl_positions* positions, type_entry* member_class) {
  rescan_cached_tokens(cache);
  // Must follow the rescan, which makes the first kept token current.
  init_decl_parse_state(state, curr_token.start);
  scan_template_entity_declarator(state, locator, info, positions, member_class != nullptr, member_class);
}

void expect_end_of_cached_tokens() {
  if (curr_token.code != tok_end_of_source) {
    // Reported once, at the first leftover token; the rest are skipped silently.
    diag_at(ds_error, ec_exp_comma, &curr_token.start);
    while (curr_token.code != tok_end_of_source) get_token();
  }
  get_token();
}

type_entry* scan_cached_type_id() {
  type_entry* type = scan_template_argument_type_name();
  expect_end_of_cached_tokens();
  return type;
}
