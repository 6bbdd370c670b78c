// The process-wide recycling pool of the heap words of large SmallBitSets. The data-flow
// passes create and drop many sets of the same size; size classes of 16 words (up to 256)
// and one list for a single larger capacity let them reuse blocks instead of going to the
// heap each time. Single-threaded, like the rest of the compiler.
#pragma once

#include <cstddef>
#include <cstdint>

class SmallBitSetWordPool {
public:
  struct Block {
    uint32_t* words;
    uint32_t capacity;
  };

  // A block of at least `count` words (count > 3); throws std::bad_alloc when the heap
  // cannot give it.
  static Block Allocate(uint32_t count);
  static void Free(uint32_t* words, uint32_t capacity);

  // The pool is on from the start of the process; Disable() gives every pooled block
  // back to the heap and lets later requests go straight to it.
  static void Enable();
  static void Disable();
  static bool IsEnabled();

  // Blocks waiting on free list 1..16 (capacity 16 * index words), and on the large list.
  static size_t FreeListLength(unsigned index);
  static size_t LargeFreeListLength();
  static uint32_t LargeCapacity();
};
