// The memories of classes: a class declared with a memory attribute places its objects, and
// what points to them, in that memory unless a declaration names another.
#pragma once

#include <cstdint>

struct type_entry;

// The type with the memory attribute, as the adapter's types give it.
type_entry* PaTypeWithMemoryAttribute(type_entry* type, uint8_t memory);

// Whether the class type's own qualifiers carry a memory attribute, and which. Other types and
// the error type carry none.
bool PaClassMemoryAttribute(type_entry* classType, uint8_t* memory);

// The memory objects of the class are allocated in: the class's own memory as a pointer to
// void in it points into, else the default heap memory.
uint8_t PaPointerMemoryAttribute(type_entry* classType);

// The type given its class's memory when it names none itself; the type as it is otherwise.
type_entry* PaTypeInClassMemory(type_entry* type);
