// The allocator's pools: object spacing, the free list, and the reuse of given-back blocks
// with the one allocated last first.
#include "compiler_core/codegen/regal/CgRegalMemoryPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::intptr_t Address(void* p) { return reinterpret_cast<std::intptr_t>(p); }

TEST(CgRegalMemoryPoolTest, ObjectsAreSpacedByTheSizeRoundedUpToEight) {
  CgRegalMemoryPool pool(20, 10);
  EXPECT_EQ(pool.ObjectSize(), 24u);
  void* first = pool.Allocate();
  void* second = pool.Allocate();
  EXPECT_EQ(Address(second) - Address(first), 24);
  EXPECT_EQ(Address(first) % 8, 0);
}

TEST(CgRegalMemoryPoolTest, AFreedObjectIsHandedOutNext) {
  CgRegalMemoryPool pool(16, 4);
  void* a = pool.Allocate();
  void* b = pool.Allocate();
  pool.Free(a);
  pool.Free(b);
  EXPECT_EQ(pool.Allocate(), b);
  EXPECT_EQ(pool.Allocate(), a);
}

TEST(CgRegalMemoryPoolTest, BlocksGivenBackAreReusedTheLastAllocatedFirst) {
  CgRegalMemoryPool pool(8, 4);
  std::vector<void*> blockStarts;
  for (int i = 0; i < 12; ++i) {
    void* object = pool.Allocate();
    if (i % 4 == 0) blockStarts.push_back(object);
  }
  pool.ReleaseAll();
  EXPECT_EQ(pool.Allocate(), blockStarts[2]);
  for (int i = 0; i < 3; ++i) pool.Allocate();
  EXPECT_EQ(pool.Allocate(), blockStarts[1]);
  for (int i = 0; i < 3; ++i) pool.Allocate();
  EXPECT_EQ(pool.Allocate(), blockStarts[0]);
  // A second release keeps the order of the blocks as they were reused.
  pool.ReleaseAll();
  EXPECT_EQ(pool.Allocate(), blockStarts[0]);
  pool.Clear();
  EXPECT_NE(pool.Allocate(), nullptr);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(CgRegalMemoryPoolDeathTest, ObjectsGivenBackAreUnusable) {
  CgRegalMemoryPool pool(16, 4);
  auto* freed = static_cast<char*>(pool.Allocate());
  pool.Free(freed);
  EXPECT_DEATH(static_cast<volatile char*>(freed)[8] = 1, "use-after-poison");
  auto* forgotten = static_cast<char*>(pool.Allocate());
  pool.ReleaseAll();
  EXPECT_DEATH(static_cast<volatile char*>(forgotten)[0] = 1, "use-after-poison");
}
#endif

}  // namespace
