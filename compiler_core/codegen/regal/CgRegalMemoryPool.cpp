// Block carving, the free list and block reuse of the pools.
#include "compiler_core/codegen/regal/CgRegalMemoryPool.h"

#include <new>

CgRegalMemoryPool::CgRegalMemoryPool(size_t objectSize, size_t objectsPerBlock)
    : objectSize_((objectSize + 7) & ~size_t(7)), objectsPerBlock_(objectsPerBlock ? objectsPerBlock : 1) {
  if (objectSize_ == 0) objectSize_ = 8;
}

CgRegalMemoryPool::~CgRegalMemoryPool() { Clear(); }

void* CgRegalMemoryPool::Allocate() {
  if (free_) {
    Link* object = free_;
    free_ = object->next;
    return object;
  }
  if (!next_ || next_ + objectSize_ > end_) {
    Link* block = givenBack_;
    const size_t bytes = 8 + ((objectsPerBlock_ * objectSize_) & ~size_t(7));
    if (block)
      givenBack_ = block->next;
    else
      block = static_cast<Link*>(::operator new(bytes));
    block->next = blocks_;
    blocks_ = block;
    next_ = reinterpret_cast<char*>(block) + 8;
    end_ = reinterpret_cast<char*>(block) + bytes;
  }
  void* object = next_;
  next_ += objectSize_;
  return object;
}

void CgRegalMemoryPool::Free(void* object) {
  Link* link = static_cast<Link*>(object);
  link->next = free_;
  free_ = link;
}

void CgRegalMemoryPool::ReleaseAll() {
  // The blocks keep their order in front of those given back earlier: the block taken last is
  // the first to be reused.
  if (blocks_) {
    Link* tail = blocks_;
    while (tail->next) tail = tail->next;
    tail->next = givenBack_;
    givenBack_ = blocks_;
    blocks_ = nullptr;
  }
  free_ = nullptr;
  next_ = end_ = nullptr;
}

void CgRegalMemoryPool::FreeBlocks(Link*& list) {
  while (Link* block = list) {
    list = block->next;
    ::operator delete(block);
  }
}

void CgRegalMemoryPool::Clear() {
  FreeBlocks(blocks_);
  FreeBlocks(givenBack_);
  free_ = nullptr;
  next_ = end_ = nullptr;
}
