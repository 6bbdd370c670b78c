/* The hash of a template definition's tokens: the same tokens give the same number wherever
   they stand, so that two units can tell whether they saw the same definition. */
#pragma once

#include "compiler_core/parser/tqf/lexical/token_cache.h"

#include <cstdint>

/* Over the cached tokens from `first` on, pragma records left out. */
uint32_t template_tokens_hash(const cached_token* first);
/* Stores the hash in the definition entry of the supplement's IL template entry. */
void compute_template_tokens_hash(template_symbol_supplement* supplement, const cached_token* first);
