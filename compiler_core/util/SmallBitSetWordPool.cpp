// Size-class free lists of bit-set words. A free block keeps the link to the next free
// block in its first words.
//
// The state is constant-initialised with pooling on, so it is in force before any static
// constructor runs and no initialiser can be dropped by static linking. The first block
// handed out registers the exit handler that returns the pooled blocks to the heap.
#include "compiler_core/util/SmallBitSetWordPool.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kClassWords = 16;
constexpr unsigned kClassCount = 16;
constexpr uint32_t kLargestClass = kClassWords * kClassCount;
constexpr uint32_t kLargeGranule = 32;

struct PoolState {
  bool enabled = true;
  bool exitHandlerRegistered = false;
  uint32_t* freeLists[kClassCount + 1] = {};  // index 0 is never filled
  uint32_t* largeList = nullptr;
  uint32_t largeCapacity = 0;
};

constinit PoolState state;

// A block's first words hold the next link; a block has at least 16 words, so it fits.
uint32_t* NextOf(uint32_t* block) {
  uint32_t* next;
  std::memcpy(&next, block, sizeof next);
  return next;
}

void Push(uint32_t*& list, uint32_t* block) {
  std::memcpy(block, &list, sizeof list);
  list = block;
}

uint32_t* Pop(uint32_t*& list) {
  uint32_t* block = list;
  if (block) list = NextOf(block);
  return block;
}

size_t Length(uint32_t* list) {
  size_t length = 0;
  for (; list; list = NextOf(list)) ++length;
  return length;
}

void ReleaseAll(uint32_t*& list) {
  while (uint32_t* block = Pop(list)) delete[] block;
}

uint32_t* HeapWords(size_t count) { return new uint32_t[count]; }

uint32_t CeilDiv(uint32_t value, uint32_t divisor) { return value / divisor + (value % divisor != 0); }

void DisableAtExit() { SmallBitSetWordPool::Disable(); }

}  // namespace

SmallBitSetWordPool::Block SmallBitSetWordPool::Allocate(uint32_t count) {
  if (!state.enabled) return {HeapWords(count), count};
  if (!state.exitHandlerRegistered) {
    state.exitHandlerRegistered = true;
    std::atexit(DisableAtExit);
  }
  if (count <= kLargestClass) {
    const uint32_t sizeClass = CeilDiv(count, kClassWords);
    const uint32_t capacity = sizeClass * kClassWords;
    if (uint32_t* block = Pop(state.freeLists[sizeClass])) return {block, capacity};
    return {HeapWords(capacity), capacity};
  }
  const uint64_t rounded = uint64_t{CeilDiv(count, kLargeGranule)} * kLargeGranule;
  if (rounded > UINT32_MAX) throw std::bad_alloc();
  const auto capacity = static_cast<uint32_t>(rounded);
  if (capacity != state.largeCapacity) {
    ReleaseAll(state.largeList);
    state.largeCapacity = capacity;
  }
  if (uint32_t* block = Pop(state.largeList)) return {block, capacity};
  return {HeapWords(capacity), capacity};
}

// Only blocks whose capacity is exactly a pooled size go on a list: a block handed out
// while the pool was off has the size it was asked for, and a list must never offer a
// block smaller than its class.
void SmallBitSetWordPool::Free(uint32_t* words, uint32_t capacity) {
  if (!words) return;
  if (state.enabled && capacity <= kLargestClass && capacity % kClassWords == 0 && capacity != 0) {
    Push(state.freeLists[capacity / kClassWords], words);
    return;
  }
  if (state.enabled && capacity == state.largeCapacity && capacity > kLargestClass) {
    Push(state.largeList, words);
    return;
  }
  delete[] words;
}

void SmallBitSetWordPool::Enable() { state.enabled = true; }

void SmallBitSetWordPool::Disable() {
  state.enabled = false;
  for (uint32_t*& list : state.freeLists) ReleaseAll(list);
  ReleaseAll(state.largeList);
}

bool SmallBitSetWordPool::IsEnabled() { return state.enabled; }

size_t SmallBitSetWordPool::FreeListLength(unsigned index) {
  return index <= kClassCount ? Length(state.freeLists[index]) : 0;
}

size_t SmallBitSetWordPool::LargeFreeListLength() { return Length(state.largeList); }

uint32_t SmallBitSetWordPool::LargeCapacity() { return state.largeCapacity; }
