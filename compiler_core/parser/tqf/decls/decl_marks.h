/* The marks that variable and routine declarations leave on their IL entries, in the bytes the
   IL keeps for them by role. */
#pragma once

#include "compiler_core/parser/tqf/il/entity_marks.h"

#include <cstdint>

/* Variables: flags[0]. */
inline constexpr uint8_t vf0_weak = 0x01;
inline constexpr uint8_t vf0_deduced_type = 0x02;
inline constexpr uint8_t vf0_volatile_defined = 0x04;
/* flags[1]: the tentative mark the expression code reads, a block-scope extern superseded by a
   declaration elsewhere. */
inline constexpr uint8_t vf1_tentative_definition = 0x08;
inline constexpr uint8_t vf1_superseded_external = 0x80;

/* flags[2]: what the initializer said: the parenthesized form, part of the object left to
   zero fill, a flexible array member initialized, and a dynamic initialization recorded. */
inline constexpr uint8_t vf2_direct_initializer = 0x02;
inline constexpr uint8_t vf2_partial_initializer = 0x04;
inline constexpr uint8_t vf2_flexible_array_initializer = 0x08;
inline constexpr uint8_t vf2_dynamically_initialized = 0x20;

/* Routines: flags[1] (0x04 is the C++ mark of the allocator; 0x01 is in entity_marks.h). */
inline constexpr uint8_t rf1_gnu_inline = 0x02;
inline constexpr uint8_t rf1_implicitly_declared = 0x08;
inline constexpr uint8_t rf1_has_local_static = 0x10;
inline constexpr uint8_t rf1_weak = 0x20;
inline constexpr uint8_t rf1_friend_defined_in_class = 0x40;

/* External-entity records: the routine follows GNU inline rules; the entity's language linkage
   was given by a linkage specification. */
inline constexpr uint8_t xef_gnu_inline = 0x01;
inline constexpr uint8_t xef_explicit_linkage = 0x02;
