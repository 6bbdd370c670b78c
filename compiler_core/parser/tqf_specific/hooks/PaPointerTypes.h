// Pointer types the front end asks the adapter for: pointers to void and to other types in a
// given memory, and the integer types that index them and count their objects.
#pragma once

#include <cstdint>

struct type_entry;

// The index type of the pointer's memory; the error type for a type that is not a pointer or
// a memory without an index type.
type_entry* PaPointerIndexType(type_entry* pointer);
// The unsigned partner of the pointer's index type: the type of sizes of objects it points to;
// the error type where there is no index type.
type_entry* PaSizeTypeForPointer(type_entry* pointer);

// Whether the type is a pointer to void, whatever memory the void is in; and in the memory.
bool PaIsPointerToVoid(type_entry* type);
bool PaIsPointerToVoidIn(type_entry* type, uint8_t memory);

// The target's plain pointer to void; a pointer to void, or to the type, in the memory.
type_entry* PaPointerToVoid();
type_entry* PaPointerToVoidIn(uint8_t memory);
type_entry* PaPointerToIn(type_entry* type, uint8_t memory);
// A pointer in the memory to the integer type an array's element count is kept in.
type_entry* PaPointerToIntegerIn(uint8_t memory);
