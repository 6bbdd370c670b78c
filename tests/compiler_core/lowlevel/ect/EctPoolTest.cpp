// The tracker's pool: the block link in each block's first place, the bump order, reuse of
// the last freed object, zeroed objects, and the pooled base class.
#include "compiler_core/lowlevel/ect/EctPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Exercises an object pool directly, then through a class that inherits pooled new and delete. A
// pool needs Init with an object size and a count before the first Allocate, and the direct tests
// end with ReleaseAll. Fresh objects are cut from the current block in address order, while freed
// ones are handed out again first. The tests rely on comparing addresses, so the order of their
// calls matters.
std::byte* Bytes(void* object) { return static_cast<std::byte*>(object); }

TEST(EctPooledObjectPoolTest, MakesItsSecondBlockAtTheAllocationAfterTheCountAndNeverHandsOutABlocksFirstPlace) {
  EctPooledObjectPool pool;
  // The requested 24 bytes are rounded up to 32, which is also the distance between neighbouring
  // objects.
  pool.Init(24, 127);
  EXPECT_EQ(pool.ObjectSize(), 32u);
  std::vector<void*> objects;
  for (int i = 0; i < 127; ++i) objects.push_back(pool.Allocate());
  EXPECT_EQ(pool.BlockCount(), 1u);
  for (int i = 1; i < 127; ++i) EXPECT_EQ(Bytes(objects[i]), Bytes(objects[i - 1]) + 32);
  // The first 127 objects fill one block, and only this 128th call opens the second.
  objects.push_back(pool.Allocate());
  EXPECT_EQ(pool.BlockCount(), 2u);
  // The place before each block's first object holds the block link.
  EXPECT_EQ(*reinterpret_cast<std::byte**>(Bytes(objects[127]) - 32), Bytes(objects[0]) - 32);
  EXPECT_EQ(std::set<void*>(objects.begin(), objects.end()).size(), 128u);
  pool.ReleaseAll();
}

TEST(EctPooledObjectPoolTest, ReusesTheLastFreedObjectAndZeroesOnRequest) {
  EctPooledObjectPool pool;
  pool.Init(16, 4);
  void* a = pool.Allocate();
  void* b = pool.Allocate();
  // The object is filled with a nonzero pattern so that AllocateZeroed has something to clear.
  std::memset(a, 0xAB, 16);
  // Freed objects come back last in, first out: b is freed before a, so the next two allocations
  // give a and then b.
  pool.Free(b);
  pool.Free(a);
  EXPECT_EQ(pool.LiveCount(), 0u);
  void* again = pool.AllocateZeroed();
  EXPECT_EQ(again, a);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Bytes(again)[i], std::byte{0});
  EXPECT_EQ(pool.Allocate(), b);
  pool.ReleaseAll();
}

TEST(EctPooledObjectPoolTest, AFreedObjectIsPoisonedUntilHandedOutAgainInTheSanitizedBuild) {
#ifndef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "only the sanitized build poisons freed objects";
#else
  EctPooledObjectPool pool;
  pool.Init(32, 4);
  auto* object = static_cast<volatile char*>(pool.Allocate());
  auto* unused = static_cast<volatile char*>(pool.Allocate()) + 32;  // the place after it, never handed out
  pool.Free(const_cast<char*>(object));
  // The death test performs the write in a child process, so the parent's pool is unchanged and
  // can hand out the object again below.
  EXPECT_DEATH(object[20] = 1, "use-after-poison");
  EXPECT_DEATH(unused[0] = 1, "use-after-poison");
  EXPECT_EQ(pool.Allocate(), object);
  object[20] = 1;
  pool.ReleaseAll();
#endif
}

// The class passes itself as a template argument, giving it a pool of its own, with 3 as the
// count.
class Pooled : public EctPooledObject<Pooled, 3> {
public:
  int value = 7;
};

TEST(EctPooledObjectTest, NewAndDeleteGoThroughTheClassPool) {
  EctPooledObjectPool& pool = Pooled::Pool();
  // The class pool is shared and outlives a single test, so live objects are counted relative to
  // this starting value.
  const size_t before = pool.LiveCount();
  auto* first = new Pooled;
  auto* second = new Pooled;
  EXPECT_EQ(pool.LiveCount(), before + 2);
  delete first;
  auto* third = new Pooled;
  EXPECT_EQ(third, first);
  delete second;
  delete third;
  EXPECT_EQ(pool.LiveCount(), before);
}

}  // namespace
