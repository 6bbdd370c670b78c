// The memories that pointers can reach, in three lists made once per run from the target's
// answers: the distinct memories (one per pointer representation, a memory with a heap
// preferred), the top memories (those no other distinct memory's pointers convert beyond), and
// the distinct memories with a heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PaMemoryLists {
  std::vector<uint8_t> distinct;
  std::vector<uint8_t> top;
  std::vector<uint8_t> heap;
};

// The lists, computed on the first request.
const PaMemoryLists& pa_memory_lists();
// Forgets the lists (a new compilation, or a test).
void pa_reset_memory_lists();

// The memory at the index of each list; 255 past the end.
uint8_t pa_distinct_memory(size_t index);
uint8_t pa_top_memory(size_t index);
uint8_t pa_heap_memory(size_t index);
