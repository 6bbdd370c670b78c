/* The handlers that give attributes their effect on an entity (a field, a type, a variable,
   a routine), and the transparent-union check the layout asks for. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

void* apply_aligned_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_packed_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_transparent_union_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
/* The handler of a kind whose effect is not built yet: stops naming the attribute. */
void* stop_at_unbuilt_handler(attribute_entry* attribute, void* entity, uint8_t entity_kind);

/* Whether the union's fields let it be passed as its first field. */
bool check_transparent_union(type_entry* union_type);
