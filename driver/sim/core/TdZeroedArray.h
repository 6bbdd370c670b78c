// A fixed-size array whose entries start as all-zero bytes, for the core's large tables
// (the decode cache, the page table). The allocator hands the block out cleared, which
// for a fresh block costs nothing and for a reused one is a single memset: far cheaper
// than constructing the entries one by one, which made creating a core the dominant cost
// of every short run.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

template <typename T>
class TdZeroedArray {
  // Zero bytes must be a valid T, and the allocator's memory must be able to hold one
  // without a constructor call.
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
  explicit TdZeroedArray(std::size_t count) {
    std::size_t space = count * sizeof(T) + alignof(T);
    block_.reset(std::calloc(space, 1));
    void* start = block_.get();
    if (!start || !std::align(alignof(T), count * sizeof(T), start, space))
      throw std::bad_alloc();
    data_ = static_cast<T*>(start);
  }

  T& operator[](std::size_t index) { return data_[index]; }
  const T& operator[](std::size_t index) const { return data_[index]; }
  T* Data() { return data_; }
  const T* Data() const { return data_; }

private:
  struct Free {
    void operator()(void* block) const { std::free(block); }
  };
  std::unique_ptr<void, Free> block_;
  T* data_ = nullptr;
};
