/* The "template <...>" headers of a declaration, the scope facts recorded for it, the caching
   and prescan of its tokens, and its IL template entry. */
#pragma once

#include "compiler_core/parser/tqf/templates/template_decl_context.h"

/* Reads every header at the current token. Nested mode: the own header of a template template
   parameter (no level change, an empty list is 994, one header only). */
void scan_template_headers(template_decl_context* ctx, bool nested);
void init_nested_template_decl_context(template_decl_context* nested, const template_decl_context* outer);
/* The scope facts of the declaration at the current scope; the template's scope index stays
   -1 where no template may be declared. */
void init_template_decl_scope(template_decl_context* ctx);
int32_t count_enclosing_instantiation_scopes();
/* The innermost file, namespace or namespace extension scope at or below `depth`. */
int32_t namespace_level_scope(int32_t depth);

/* Sets the all-headers-empty and friend facts from the declaration's cached tokens. */
void prescan_template_declaration(const token_cache* cache, bool headers_done, template_decl_context* ctx);
/* From "{" (or "try", or ":" of a constructor), caches the definition through its closing
   brace: 658 at `position` when the source ends first. */
void cache_template_declaration_tokens(token_cache* cache, const source_position* position);

void alloc_template_entry_for_decl(template_decl_context* ctx);
void attach_template_entry_to_symbol(symbol_entry* symbol, template_symbol_supplement* supplement,
                                     template_decl_context* ctx);
