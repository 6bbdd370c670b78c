// The fixed-size pool: blocks threaded onto a free list, and the walk over live objects that
// marks the free ones first and follows frees made while it runs.
#include "compiler_core/util/pool/TtStaticSizeMemoryPool.h"

#include "compiler_core/util/pool/GePoisonMemory.h"

#include <map>
#include <new>

namespace {

constexpr size_t kAlignment = 16;

size_t RoundedSize(size_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }

}  // namespace

// For each block, which of its objects are alive; blocks are found by their start address.
struct TtStaticSizeMemoryPool::Walk {
  struct Block {
    std::byte* start;
    std::vector<bool> alive;
  };
  std::vector<Block> blocks;
  std::map<const std::byte*, size_t> byStart;
  Walk* outer = nullptr;  // a walk that a visit of this pool's objects started

  // Marks the object dead when it lies in one of the walked blocks.
  void MarkFreed(const void* object, size_t objectSize, size_t blockBytes) {
    auto bytes = static_cast<const std::byte*>(object);
    auto found = byStart.upper_bound(bytes);
    if (found == byStart.begin()) return;
    --found;
    Block& block = blocks[found->second];
    if (bytes >= block.start + blockBytes) return;
    block.alive[size_t(bytes - block.start) / objectSize] = false;
  }
};

TtStaticSizeMemoryPool::TtStaticSizeMemoryPool(size_t objectSize, size_t objectsPerBlock)
    : objectSize_(RoundedSize(objectSize == 0 ? 1 : objectSize)), objectsPerBlock_(objectsPerBlock) {}

TtStaticSizeMemoryPool::~TtStaticSizeMemoryPool() { ReleaseAll(); }

void TtStaticSizeMemoryPool::AllocateBlock() {
  auto* block = static_cast<std::byte*>(::operator new(BlockBytes(), std::align_val_t(kAlignment)));
  blocks_.push_back(block);
  // Threaded from the highest object down so that the list runs in address order.
  void* next = nullptr;
  for (size_t i = objectsPerBlock_; i-- > 0;) {
    std::byte* object = block + i * objectSize_;
    GeWriteFreeLink(object, objectSize_, next);
    next = object;
  }
  freeHead_ = next;
}

void* TtStaticSizeMemoryPool::Allocate() {
  if (!freeHead_) AllocateBlock();
  void* object = freeHead_;
  freeHead_ = GeReadFreeLink(object);
  GeUnpoison(object, objectSize_);
  ++liveCount_;
  return object;
}

void TtStaticSizeMemoryPool::Free(void* object) {
  if (!object) return;
  for (Walk* walk = walk_; walk; walk = walk->outer) walk->MarkFreed(object, objectSize_, BlockBytes());
  GeWriteFreeLink(object, objectSize_, freeHead_);
  freeHead_ = object;
  --liveCount_;
}

void TtStaticSizeMemoryPool::ForEachLive(Destroyer& destroyer) {
  Walk walk;
  walk.blocks.reserve(blocks_.size());
  for (std::byte* start : blocks_) {
    walk.byStart.emplace(start, walk.blocks.size());
    walk.blocks.push_back({start, std::vector<bool>(objectsPerBlock_, true)});
  }
  for (void* object = freeHead_; object; object = GeReadFreeLink(object))
    walk.MarkFreed(object, objectSize_, BlockBytes());

  // A visit that stops the run leaves the pool without a walk in progress.
  struct Current {
    Walk*& slot;
    Walk* outer;
    ~Current() { slot = outer; }
  } current{walk_, walk_};
  walk.outer = walk_;
  walk_ = &walk;
  for (const Walk::Block& block : walk.blocks) {
    for (size_t i = 0; i < objectsPerBlock_; ++i)
      if (block.alive[i]) destroyer.Visit(block.start + i * objectSize_);
  }
}

void TtStaticSizeMemoryPool::ReleaseAll() {
  for (std::byte* block : blocks_) {
    GeUnpoison(block, BlockBytes());
    ::operator delete(block, std::align_val_t(kAlignment));
  }
  blocks_.clear();
  freeHead_ = nullptr;
  liveCount_ = 0;
}
