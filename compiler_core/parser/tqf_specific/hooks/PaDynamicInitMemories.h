// What the target says about initializing constant objects at run time: whether it allows it
// at all for an initialization other than a constructor's, and the memories (its memories
// without variables) in which it never allows it.
#pragma once

#include <cstdint>

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

// Marks a memory in which no constant object may be initialized at run time.
void PaForbidDynamicInitInMemory(uint16_t memory);
// Whether a constant object in the memory may be initialized at run time; true until forbidden.
bool PaDynamicInitAllowedInMemory(uint16_t memory);

// The memory of a type (of an array: its elements'; through typedefs): true and the memory
// number when the type carries a memory attribute. The error type carries none.
bool PaTypeMemoryAttribute(type_entry* type, uint8_t* memory);
