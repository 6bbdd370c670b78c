// A pool of objects of one size, taken from blocks that live until the pool is released, with
// a walk over the objects still handed out; and TtPooledObject, the mix-in that makes a class
// allocate from a pool of its own (the STM8 operand objects use it).
#pragma once

#include "compiler_core/util/FatalGeneralError.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TtStaticSizeMemoryPool {
public:
  // What ForEachLive calls for every object still handed out.
  class Destroyer {
  public:
    virtual ~Destroyer() = default;
    virtual void Visit(void* object) = 0;
  };

  // The size is rounded up to a multiple of 16, which keeps every object 16-byte aligned.
  TtStaticSizeMemoryPool(size_t objectSize, size_t objectsPerBlock);
  TtStaticSizeMemoryPool(const TtStaticSizeMemoryPool&) = delete;
  TtStaticSizeMemoryPool& operator=(const TtStaticSizeMemoryPool&) = delete;
  virtual ~TtStaticSizeMemoryPool();

  // The most recently freed object, or the lowest of a new block when none is free. Not cleared.
  void* Allocate();
  void Free(void* object);
  // Visits the objects handed out and not freed, block by block in allocation order and in
  // address order within a block; an object freed by an earlier visit is not visited.
  void ForEachLive(Destroyer& destroyer);
  // Frees every block; every object handed out is gone with it.
  void ReleaseAll();

  size_t ObjectSize() const { return objectSize_; }
  size_t ObjectsPerBlock() const { return objectsPerBlock_; }
  size_t BlockCount() const { return blocks_.size(); }
  // Objects handed out and not freed.
  size_t LiveCount() const { return liveCount_; }

private:
  struct Walk;

  void AllocateBlock();
  size_t BlockBytes() const { return objectSize_ * objectsPerBlock_; }

  size_t objectSize_;
  size_t objectsPerBlock_;
  std::vector<std::byte*> blocks_;
  void* freeHead_ = nullptr;
  Walk* walk_ = nullptr;
  size_t liveCount_ = 0;
};

// T derives from TtPooledObject<T, N>: `new T` takes an object from T's own pool of blocks of N
// objects and `delete` gives it back. A class derived from T must not be allocated this way: a
// request of another size than T's is a consistency failure.
template <class T, size_t N = 100>
class TtPooledObject {
public:
  // The pool lives for the whole run, so that objects still held at exit by static owners
  // can be given back in any order of static destruction.
  static TtStaticSizeMemoryPool& MyPool() {
    static auto* pool = new TtStaticSizeMemoryPool(sizeof(T), N);
    return *pool;
  }

  static void* operator new(size_t size) {
    if (size != sizeof(T)) FatalGeneralErrorF("Illegal allocation size");
    return MyPool().Allocate();
  }
  static void operator delete(void* object) { MyPool().Free(object); }

  // Releases the counted reference that each live object holds (T::Release empties it), for
  // dropping every handle of a kind at once; the objects themselves stay allocated.
  class LocalDestroyer : public TtStaticSizeMemoryPool::Destroyer {
  public:
    void Visit(void* object) override { static_cast<T*>(object)->Release(); }
  };
};
