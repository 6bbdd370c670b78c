// What the front end asks when it declares the global allocation and deallocation functions of
// a C++ unit: the memories that have a heap, and the size type of each.
#pragma once

#include <cstdint>

struct type_entry;

// The memories with a heap in the memory lists' order, ending with 255.
const uint8_t* PaHeapMemoryAttributes();
// size_t for the default data memory; for another memory the unsigned partner of its pointers'
// index type.
type_entry* PaSizeTypeOfMemory(uint8_t memory);

// Whether objects may be allocated dynamically in the memory: it has a heap.
bool PaMemoryHasHeap(uint8_t memory);
// The memory a plain pointer to void points into: the allocation operators' memory when their
// name gives none.
uint8_t PaDefaultDataMemoryAttribute();
