// Fixed-size object pools for the register allocator's many small nodes, the phase runner's
// result records and the auto-variable layout: objects come from a free list or are carved
// from whole blocks, carry no header, and are given back all at once between iterations
// (`ReleaseAll`, which keeps the blocks for reuse) or between functions (`Clear`).
#pragma once

#include <cstddef>

class CgRegalMemoryPool {
 public:
  // The object size is rounded up to a multiple of 8.
  CgRegalMemoryPool(size_t objectSize, size_t objectsPerBlock);
  CgRegalMemoryPool(const CgRegalMemoryPool&) = delete;
  CgRegalMemoryPool& operator=(const CgRegalMemoryPool&) = delete;
  virtual ~CgRegalMemoryPool();

  // Uninitialised memory of the pool's object size.
  void* Allocate();
  void Free(void* object);
  // Forgets every object; the blocks stay for reuse, the one allocated last first.
  void ReleaseAll();
  // Hands every block back to the heap.
  void Clear();
  size_t ObjectSize() const { return objectSize_; }

 private:
  // A block: its first word links it into a block list; the objects follow.
  static constexpr size_t kBlockHeader = 8;

  void StartBlock();
  size_t BlockBytes() const { return kBlockHeader + (objectsPerBlock_ * objectSize_) / 8 * 8; }

  size_t objectSize_;
  size_t objectsPerBlock_;
  void* blocksInUse_ = nullptr;
  void* blocksGivenBack_ = nullptr;
  void* freeObjects_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

// The pool of one node type: one static pool per instance, `N` objects per block.
template <class T, size_t N>
class CgRegalPooledObject {
 public:
  class MyPool final : public CgRegalMemoryPool {
   public:
    MyPool() : CgRegalMemoryPool(sizeof(T), N) {}
  };

  static MyPool& Pool() {
    static MyPool pool;
    return pool;
  }
};
