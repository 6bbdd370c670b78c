/* Aliases: the GNU attributes `alias` and `weakref` name another entity by its assembler-level
   name, which may be declared later in the unit, so the requests wait in a queue that the end of
   the file scope resolves against the file scope's names and the assembler names in use. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

/* Queues an alias of the symbol's entity to the entity named `target` (in IL storage). */
void add_pending_alias(symbol_entry* symbol, const char* target, const source_position& position);
/* Enters the assembler name of a variable or routine symbol into the unit's table. */
void enter_assembler_name(symbol_entry* symbol);
/* Resolves and empties the queue; run while the file scope is still open. */
void resolve_pending_aliases();
/* Per translation unit: an empty queue and an empty table. */
void reset_alias_state();

/* The `alias` handler, and the alias part of `weakref`. */
void* apply_alias_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_weakref_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
