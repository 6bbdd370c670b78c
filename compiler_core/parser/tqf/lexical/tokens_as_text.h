/* Cached token sequences written back as source text, for attribute arguments, pragma texts
   and messages that show what was written. */
#pragma once

#include "compiler_core/parser/tqf/lexical/token_cache.h"

#include <cstdint>
#include <string>

/* The text of the cached tokens from `first_tsn` up to `last_tsn` (or an end of source), as
   source, allocated in the current IL region; with `keep_layout` line breaks and indentation
   follow the tokens' positions. */
const char* cached_tokens_as_text(const token_cache* cache, uint32_t first_tsn, uint32_t last_tsn, bool keep_layout);
/* The same text appended to `text` (a whole cache: both tsns 0). */
void append_cached_tokens_text(const token_cache* cache, uint32_t first_tsn, uint32_t last_tsn, bool keep_layout,
                               std::string* text);
/* The current token as text: "<placeholder error token>" for codes 0, 14 and 15. */
const char* curr_token_as_text();

/* Writes the pragmas of a cached pragma-list record (installed by the pragma module, which
   knows the records; without it the text stops loudly). */
extern void (*append_pragma_list_text)(const pending_pragma* pragmas, std::string* text);
