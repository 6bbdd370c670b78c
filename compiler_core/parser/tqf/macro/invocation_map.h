/* The invocation map: one entry per macro expansion, numbered in the order the expansions
   start. Each entry knows the invocation it was found in (the expansion being rescanned, or
   the invocation whose argument was being expanded), so that a message about expanded text
   can name the whole chain of expansions it came from. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct symbol_entry;

struct invocation_map_entry {
  int32_t level;  /* 1 for an invocation written in the source, one more than its parent's otherwise */
  int32_t parent; /* -1 for an invocation written in the source */
  const symbol_entry* macro;
  source_position start;
};

/* Records the start of an invocation of `macro` found inside invocation `parent` (-1: none);
   answers its index. */
int32_t record_invocation(int32_t parent, const source_position& position, const symbol_entry* macro);
/* Null for an index outside the map. */
const invocation_map_entry* invocation_entry(int32_t index);

/* An empty map for a new translation unit, and the diagnostics' reader of the chain. */
void invocation_map_init_for_translation_unit();
void invocation_map_init_for_compilation();
