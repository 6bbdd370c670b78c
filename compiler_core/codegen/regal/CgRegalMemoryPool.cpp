// The allocator's block pools: a free list first, then the current block, then a block given
// back, then a new block. In the sanitized build freed and forgotten objects are poisoned.
#include "compiler_core/codegen/regal/CgRegalMemoryPool.h"

#include "compiler_core/util/pool/GePoisonMemory.h"

#include <cstdlib>
#include <initializer_list>
#include <new>

namespace {

void*& BlockLink(void* block) { return *static_cast<void**>(block); }

void FreeBlocks(void* block) {
  while (block) {
    void* next = BlockLink(block);
    std::free(block);
    block = next;
  }
}

}  // namespace

CgRegalMemoryPool::CgRegalMemoryPool(size_t objectSize, size_t objectsPerBlock)
    : objectSize_((objectSize + 7) / 8 * 8), objectsPerBlock_(objectsPerBlock ? objectsPerBlock : 1) {
  if (objectSize_ == 0) objectSize_ = 8;
}

CgRegalMemoryPool::~CgRegalMemoryPool() { Clear(); }

void CgRegalMemoryPool::StartBlock() {
  void* block = blocksGivenBack_;
  if (block) {
    blocksGivenBack_ = BlockLink(block);
  } else {
    block = std::malloc(BlockBytes());
    if (!block) throw std::bad_alloc();
  }
  BlockLink(block) = blocksInUse_;
  blocksInUse_ = block;
  next_ = static_cast<char*>(block) + kBlockHeader;
  end_ = static_cast<char*>(block) + BlockBytes();
  GePoison(next_, size_t(end_ - next_));
}

void* CgRegalMemoryPool::Allocate() {
  void* object = freeObjects_;
  if (object) {
    freeObjects_ = GeReadFreeLink(object);
  } else {
    if (size_t(end_ - next_) < objectSize_) StartBlock();
    object = next_;
    next_ += objectSize_;
  }
  GeUnpoison(object, objectSize_);
  return object;
}

void CgRegalMemoryPool::Free(void* object) {
  if (!object) return;
  GeWriteFreeLink(object, objectSize_, freeObjects_);
  freeObjects_ = object;
}

void CgRegalMemoryPool::ReleaseAll() {
  freeObjects_ = nullptr;
  next_ = end_ = nullptr;
  if (!blocksInUse_) return;
  // The blocks in use go in front of those given back earlier, in their order: the one
  // allocated last is the first to be reused.
  void* last = blocksInUse_;
  for (;;) {
    GePoison(static_cast<char*>(last) + kBlockHeader, BlockBytes() - kBlockHeader);
    if (!BlockLink(last)) break;
    last = BlockLink(last);
  }
  BlockLink(last) = blocksGivenBack_;
  blocksGivenBack_ = blocksInUse_;
  blocksInUse_ = nullptr;
}

void CgRegalMemoryPool::Clear() {
  // Freed memory must be addressable again before it goes back to the heap.
  for (void* list : {blocksInUse_, blocksGivenBack_})
    for (void* block = list; block; block = BlockLink(block))
      GeUnpoison(static_cast<char*>(block) + kBlockHeader, BlockBytes() - kBlockHeader);
  FreeBlocks(blocksInUse_);
  FreeBlocks(blocksGivenBack_);
  blocksInUse_ = blocksGivenBack_ = freeObjects_ = nullptr;
  next_ = end_ = nullptr;
}
