// The fixed-size pool: block layout and free-list order, the walk over live objects (also
// while its visitor frees objects), and the pooled mix-in with its size check and the
// destroyer that drops every handle of a kind at once.
#include "compiler_core/util/pool/TtStaticSizeMemoryPool.h"

#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Drives the pool with small objects and compares addresses, block and live counts and the order
// of its walk. ForEachLive calls Visit for each live object; RecordingDestroyer notes the address
// first and then runs an optional callback, which lets a test free objects in the middle of a
// walk. The later tests reach a pool through new and delete on PooledHandle, where the count in
// Shared shows whether a handle still holds on.
class RecordingDestroyer : public TtStaticSizeMemoryPool::Destroyer {
public:
  explicit RecordingDestroyer(std::function<void(void*)> onVisit = {}) : onVisit_(std::move(onVisit)) {}
  void Visit(void* object) override {
    visited.push_back(object);
    if (onVisit_) onVisit_(object);
  }
  std::vector<void*> visited;

private:
  std::function<void(void*)> onVisit_;
};

std::byte* Bytes(void* object) { return static_cast<std::byte*>(object); }

TEST(TtStaticSizeMemoryPoolTest, HandsOutABlockInAddressOrderAndReusesTheLastFreed) {
  TtStaticSizeMemoryPool pool(20, 100);
  // The 20 bytes asked for are rounded up to 32, a multiple of the 16-byte alignment checked
  // below.
  EXPECT_EQ(pool.ObjectSize(), 32u);
  void* first = pool.Allocate();
  void* second = pool.Allocate();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
  EXPECT_EQ(Bytes(second), Bytes(first) + 32);
  EXPECT_EQ(pool.BlockCount(), 1u);

  pool.Free(first);
  EXPECT_EQ(pool.Allocate(), first);
  // Two objects are live already, so 98 more fill the block of 100; the next one opens the second
  // block.
  for (int i = 2; i < 100; ++i) pool.Allocate();
  EXPECT_EQ(pool.BlockCount(), 1u);
  pool.Allocate();
  EXPECT_EQ(pool.BlockCount(), 2u);
  EXPECT_EQ(pool.LiveCount(), 101u);
}

TEST(TtStaticSizeMemoryPoolTest, WalkVisitsExactlyTheLiveObjectsInBlockAndAddressOrder) {
  TtStaticSizeMemoryPool pool(16, 4);
  std::vector<void*> objects;
  for (int i = 0; i < 10; ++i) objects.push_back(pool.Allocate());  // three blocks
  // The blocks hold objects 0 to 3, 4 to 7, and 8 and 9. The gaps fall at both ends of the first
  // block and inside the second, and the third also has two slots never handed out, which the walk
  // must pass over.
  for (int i : {0, 3, 5, 9}) pool.Free(objects[i]);

  RecordingDestroyer destroyer;
  pool.ForEachLive(destroyer);
  EXPECT_EQ(destroyer.visited,
            (std::vector<void*>{objects[1], objects[2], objects[4], objects[6], objects[7], objects[8]}));
}

TEST(TtStaticSizeMemoryPoolTest, WalkSkipsObjectsThatAnEarlierVisitFreed) {
  TtStaticSizeMemoryPool pool(16, 8);
  std::vector<void*> objects;
  for (int i = 0; i < 12; ++i) objects.push_back(pool.Allocate());
  // Visiting object 1 frees objects 2 and 10 (the latter in the second block).
  RecordingDestroyer destroyer([&](void* object) {
    if (object != objects[1]) return;
    pool.Free(objects[2]);
    pool.Free(objects[10]);
  });
  pool.ForEachLive(destroyer);
  std::set<void*> visited(destroyer.visited.begin(), destroyer.visited.end());
  EXPECT_EQ(destroyer.visited.size(), 10u);
  EXPECT_FALSE(visited.count(objects[2]));
  EXPECT_FALSE(visited.count(objects[10]));
  // Object 11 follows the freed 10 in the same block, so skipping one must not end the walk there.
  EXPECT_TRUE(visited.count(objects[11]));
  EXPECT_EQ(pool.LiveCount(), 10u);
}

TEST(TtStaticSizeMemoryPoolTest, AFreedObjectIsPoisonedUntilHandedOutAgainInTheSanitizedBuild) {
#ifndef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "only the sanitized build poisons freed objects";
#else
  TtStaticSizeMemoryPool pool(32, 4);
  // Volatile keeps the compiler from dropping the writes, whose result nothing reads.
  auto* object = static_cast<volatile char*>(pool.Allocate());
  pool.Free(const_cast<char*>(object));
  // The death test runs the write in a child process, so the parent's pool goes on unchanged.
  EXPECT_DEATH(object[20] = 1, "use-after-poison");
  EXPECT_EQ(pool.Allocate(), object);
  object[20] = 1;
#endif
}

// A handle kind as the operand classes are: it holds a count on a shared object.
struct Shared {
  int count = 0;
};

class PooledHandle : public TtPooledObject<PooledHandle> {
public:
  explicit PooledHandle(Shared* shared) : shared_(shared) { ++shared_->count; }
  ~PooledHandle() { Release(); }
  // Clearing the pointer makes a second call harmless. The walk brings the count from 2 to 0 while
  // the handles stay allocated; without the reset, the two deletes afterwards would take it to -2.
  void Release() {
    if (shared_) --shared_->count;
    shared_ = nullptr;
  }

private:
  Shared* shared_;
  [[maybe_unused]] char padding_[40] = {};
};

// Inherits the pooled allocation but is larger through its extra member; operator new is passed
// the size of the class actually created.
class DerivedHandle : public PooledHandle {
public:
  using PooledHandle::PooledHandle;
  int more = 0;
};

TEST(TtPooledObjectTest, TheLocalDestroyerReleasesEveryLiveHandleAndLeavesThemAllocated) {
  TtStaticSizeMemoryPool& pool = PooledHandle::MyPool();
  // The pool belongs to the class, not to this test, so counts are compared with the starting
  // value.
  const size_t liveBefore = pool.LiveCount();
  Shared shared;
  auto* a = new PooledHandle(&shared);
  auto* b = new PooledHandle(&shared);
  auto* c = new PooledHandle(&shared);
  delete b;
  EXPECT_EQ(shared.count, 2);
  EXPECT_EQ(pool.LiveCount(), liveBefore + 2);

  PooledHandle::LocalDestroyer destroyer;
  pool.ForEachLive(destroyer);
  EXPECT_EQ(shared.count, 0);
  EXPECT_EQ(pool.LiveCount(), liveBefore + 2);
  delete a;
  delete c;
  EXPECT_EQ(shared.count, 0);
  EXPECT_EQ(pool.LiveCount(), liveBefore);
}

TEST(TtPooledObjectTest, AnObjectOfAnotherSizeIsRefused) {
  Shared shared;
  std::string report = StopReport([&] { delete new DerivedHandle(&shared); });
  EXPECT_NE(report.find(InternalErrorReport("Illegal allocation size")), std::string::npos) << report;
}

}  // namespace
