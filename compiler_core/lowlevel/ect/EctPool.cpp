// The bump-and-free-list pool of the context tracker.
#include "compiler_core/lowlevel/ect/EctPool.h"

#include "compiler_core/util/pool/GePoisonMemory.h"

#include <cstring>
#include <new>

namespace {

constexpr size_t kAlignment = 16;

}  // namespace

void EctPooledObjectPool::Init(size_t objectSize, size_t objectsPerBlock) {
  objectSize_ = (objectSize + kAlignment - 1) / kAlignment * kAlignment;
  if (objectSize_ == 0) objectSize_ = kAlignment;
  blockBytes_ = (objectsPerBlock + 1) * objectSize_;
  lastBlock_ = nullptr;
  freeHead_ = nullptr;
  bump_ = end_ = nullptr;
  blockCount_ = 0;
  liveCount_ = 0;
}

void* EctPooledObjectPool::Allocate() {
  ++liveCount_;
  if (void* object = freeHead_) {
    freeHead_ = GeReadFreeLink(object);
    GeUnpoison(object, objectSize_);
    return object;
  }
  if (bump_ == end_) {
    auto* block = static_cast<std::byte*>(::operator new(blockBytes_, std::align_val_t(kAlignment)));
    *reinterpret_cast<std::byte**>(block) = lastBlock_;
    lastBlock_ = block;
    ++blockCount_;
    bump_ = block + objectSize_;
    end_ = block + blockBytes_;
    GePoison(bump_, size_t(end_ - bump_));
  }
  void* object = bump_;
  bump_ += objectSize_;
  GeUnpoison(object, objectSize_);
  return object;
}

void* EctPooledObjectPool::AllocateZeroed() {
  void* object = Allocate();
  std::memset(object, 0, objectSize_);
  return object;
}

void EctPooledObjectPool::Free(void* object) {
  if (!object) return;
  GeWriteFreeLink(object, objectSize_, freeHead_);
  freeHead_ = object;
  --liveCount_;
}

void EctPooledObjectPool::ReleaseAll() {
  while (std::byte* block = lastBlock_) {
    GeUnpoison(block, blockBytes_);
    lastBlock_ = *reinterpret_cast<std::byte**>(block);
    ::operator delete(block, std::align_val_t(kAlignment));
  }
  freeHead_ = nullptr;
  bump_ = end_ = nullptr;
  blockCount_ = 0;
  liveCount_ = 0;
}
