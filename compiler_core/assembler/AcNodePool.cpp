// The node pools: free lists threaded through the freed objects' first word.
#include "compiler_core/assembler/AcNodePool.h"

#include <map>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr size_t kBlockSize = 65536;

class SizePool {
public:
  explicit SizePool(size_t size) : size_((size + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1)) {}

  void* Allocate() {
    if (free_) {
      void* object = free_;
      free_ = *static_cast<void**>(free_);
      return object;
    }
    if (blocks_.empty() || used_ + size_ > kBlockSize) {
      blocks_.push_back(std::make_unique<std::max_align_t[]>(kBlockSize / sizeof(std::max_align_t)));
      used_ = 0;
    }
    void* object = reinterpret_cast<char*>(blocks_.back().get()) + used_;
    used_ += size_;
    return object;
  }

  void Free(void* object) {
    *static_cast<void**>(object) = free_;
    free_ = object;
  }

private:
  size_t size_;
  size_t used_ = 0;
  void* free_ = nullptr;
  std::vector<std::unique_ptr<std::max_align_t[]>> blocks_;
};

std::map<size_t, SizePool>& Registry() {
  static auto* registry = new std::map<size_t, SizePool>;
  return *registry;
}

SizePool& PoolFor(size_t size) { return Registry().try_emplace(size, size).first->second; }

}  // namespace

void* AcNodePool::Allocate(size_t size) {
  if (size > kBlockSize) return ::operator new(size);
  return PoolFor(size).Allocate();
}

void AcNodePool::Free(void* object, size_t size) {
  if (!object) return;
  if (size > kBlockSize) return ::operator delete(object);
  PoolFor(size).Free(object);
}
