/* The tokens of a template parameter's default argument: cached up to the "," or ">" that
   ends it, and read back from the cache by scanners that then require the cache to be used
   up; and the end of source that stops the rescan of any kept tokens. */
#pragma once

#include "compiler_core/parser/tqf/lexical/token_cache.h"

struct decl_parse_state;
struct decl_positions;
struct func_info;
struct id_locator;
struct type_entry;

/* Caches from the current token up to, not including, the first ",", "...", ")", ";", ">",
   "{" or "}" outside brackets and outside the argument lists of template-ids, and ends the
   cache with an end of source. */
void cache_template_default_tokens(token_cache* cache);
/* An end of source after the last token of `cache`, where its rescan stops. */
void end_with_end_of_source(token_cache* cache);
/* Makes the cache the input: its tokens are read up to its end of source. */
void rescan_cached_tokens(token_cache* cache);
/* A routine's or object's declaration kept after its template headers, read again from the
   start: the declaration specifiers and declarator, with `state` begun at its first token
   (`member_class`: a member template's class, when the declaration is the one in its class). */
void rescan_template_entity_declarator(token_cache* cache, decl_parse_state* state, id_locator* locator,
                                       func_info* info, decl_positions* positions,
                                       type_entry* member_class = nullptr);
/* The cache must be used up: 253 and a skip to its end otherwise; then the token after the
   cache becomes current again. */
void expect_end_of_cached_tokens();
type_entry* scan_cached_type_id();
