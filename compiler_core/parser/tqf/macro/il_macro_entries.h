/* The IL's record of the preprocessor's definitions and undefinitions, in the order they were
   read: the back end passes them on as debug information, and a macro symbol's fill-in in a
   message names the macro through its latest entry. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct symbol_entry;

/* An empty list for a new translation unit. */
void il_macro_entries_init_for_translation_unit();
/* Appends the entry of the macro's current definition (`flags` of macro_entry_flag) and makes
   it the macro's latest. */
void add_il_macro_entry(const source_range& definition, symbol_entry* symbol, uint8_t flags);
/* Appends the entry of "#undef NAME" with the name at `position`. */
void add_il_undef_entry(const source_position& position, symbol_entry* symbol);
