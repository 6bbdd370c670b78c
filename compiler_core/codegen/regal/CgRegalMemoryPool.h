// Fixed-size object pools: objects are carved from whole blocks and come back through a free
// list; releasing everything at once keeps the blocks for reuse, so that a function's many
// small records cost no heap traffic after the first. Objects carry no header.
#pragma once

#include <cstddef>
#include <cstdint>

class CgRegalMemoryPool {
 public:
  // The size is rounded up to a multiple of 8.
  CgRegalMemoryPool(size_t objectSize, size_t objectsPerBlock);
  CgRegalMemoryPool(const CgRegalMemoryPool&) = delete;
  CgRegalMemoryPool& operator=(const CgRegalMemoryPool&) = delete;
  virtual ~CgRegalMemoryPool();

  // Uninitialised.
  void* Allocate();
  void Free(void* object);
  // Forgets every object; the blocks are kept for reuse.
  void ReleaseAll();
  // Frees every block.
  void Clear();
  size_t ObjectSize() const { return objectSize_; }

 private:
  struct Link {
    Link* next;
  };
  static void FreeBlocks(Link*& list);

  size_t objectSize_;
  size_t objectsPerBlock_;
  Link* blocks_ = nullptr;
  Link* givenBack_ = nullptr;
  Link* free_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
};
