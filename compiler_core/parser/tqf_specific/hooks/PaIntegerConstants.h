// Integer constants the adapter works on for the front end: a constant's value cast to another
// integer type by the target's arithmetic, and the report of an argument outside the range its
// parameter declares.
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

// Casts the integer constant's value to `target` and writes it back into the constant (the high
// word only for targets wider than 4 bytes); answers the low word. Error types are left alone.
uint32_t pa_cast_integer_constant(constant_entry* constant, type_entry* target);

// Error Pa104 at the position, naming the two bounds as the front end writes constants.
void PaReportRangeError(const constant_entry* low, const constant_entry* high, const source_position* position);
