// The context tracker's object pool: objects of one size taken from a free list or bumped out
// of blocks chained through their first place; and EctPooledObject, the base through which a
// tracker class allocates from a pool of its own. Pools live for the whole run.
#pragma once

#include "compiler_core/util/FatalGeneralError.h"

#include <cstddef>

class EctPooledObjectPool {
public:
  // Objects of the size rounded up to a multiple of 16; a block holds one place more than the
  // count asked for, its first place keeping the link to the block made before it.
  void Init(size_t objectSize, size_t objectsPerBlock);

  // The most recently freed object, else the next place of the current block.
  void* Allocate();
  void* AllocateZeroed();
  void Free(void* object);
  // Frees every block; every object handed out is gone with it.
  void ReleaseAll();

  size_t ObjectSize() const { return objectSize_; }
  size_t BlockCount() const { return blockCount_; }
  // Objects handed out and not freed.
  size_t LiveCount() const { return liveCount_; }

private:
  size_t objectSize_ = 0;
  size_t blockBytes_ = 0;
  std::byte* lastBlock_ = nullptr;
  void* freeHead_ = nullptr;
  std::byte* bump_ = nullptr;
  std::byte* end_ = nullptr;
  size_t blockCount_ = 0;
  size_t liveCount_ = 0;
};

// T derives from EctPooledObject<T, N>: `new T` takes an object from T's pool (N objects a
// block) and deleting it through its virtual destructor gives it back.
template <class T, size_t N = 127>
class EctPooledObject {
public:
  virtual ~EctPooledObject() = default;

  static EctPooledObjectPool& Pool() {
    static EctPooledObjectPool* pool = [] {
      auto* made = new EctPooledObjectPool;
      made->Init(sizeof(T), N);
      return made;
    }();
    return *pool;
  }

  static void* operator new(size_t size) {
    if (size != sizeof(T)) FatalGeneralErrorF("Illegal allocation size");
    return Pool().Allocate();
  }
  static void operator delete(void* object) { Pool().Free(object); }
};
