// The word pool: size classes, recycling, the single large capacity, and switching off.
// Each test starts from empty free lists and leaves the pool on, whatever ran before.
#include "compiler_core/util/SmallBitSetWordPool.h"

#include <gtest/gtest.h>

namespace {

// Tests that turn the pool off themselves need the teardown as well as the setup.
class SmallBitSetWordPoolTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Disable is the call that drops the free blocks. The order matters too: the other way round
    // would leave the pool off, where Allocate hands out exact capacities.
    SmallBitSetWordPool::Disable();
    SmallBitSetWordPool::Enable();
  }
  void TearDown() override { SmallBitSetWordPool::Enable(); }
};

TEST_F(SmallBitSetWordPoolTest, RequestsAreRoundedToTheirSizeClass) {
  struct Case {
    uint32_t words;
    uint32_t capacity;
  };
  // Up to 256 words the capacity is the next multiple of 16, above that the next multiple of 32.
  // So 257 gives 288, where steps of 16 would have given 272.
  for (const Case c : {Case{4, 16}, Case{16, 16}, Case{17, 32}, Case{255, 256}, Case{256, 256},
                       Case{257, 288}, Case{300, 320}}) {
    const SmallBitSetWordPool::Block block = SmallBitSetWordPool::Allocate(c.words);
    EXPECT_EQ(block.capacity, c.capacity) << c.words;
    block.words[c.capacity - 1] = 1;  // the whole capacity is usable
    SmallBitSetWordPool::Free(block.words, block.capacity);
  }
}

TEST_F(SmallBitSetWordPoolTest, FreedBlocksAreReusedByTheirClass) {
  const SmallBitSetWordPool::Block first = SmallBitSetWordPool::Allocate(20);
  SmallBitSetWordPool::Free(first.words, first.capacity);
  // The index is the capacity divided by 16: 20 words round up to 32, which is class 2.
  EXPECT_EQ(SmallBitSetWordPool::FreeListLength(2), 1u);
  // Asks for another size than the 20 words before; both belong to class 2, so the same block
  // comes back.
  const SmallBitSetWordPool::Block again = SmallBitSetWordPool::Allocate(32);
  EXPECT_EQ(again.words, first.words);
  EXPECT_EQ(SmallBitSetWordPool::FreeListLength(2), 0u);
  SmallBitSetWordPool::Free(again.words, again.capacity);
}

TEST_F(SmallBitSetWordPoolTest, TheLargeListServesOneCapacityAtATime) {
  const SmallBitSetWordPool::Block a = SmallBitSetWordPool::Allocate(300);
  // 300 and 310 both round to 320, so both blocks can wait in the one large list.
  const SmallBitSetWordPool::Block b = SmallBitSetWordPool::Allocate(310);
  SmallBitSetWordPool::Free(a.words, a.capacity);
  SmallBitSetWordPool::Free(b.words, b.capacity);
  EXPECT_EQ(SmallBitSetWordPool::LargeCapacity(), 320u);
  EXPECT_EQ(SmallBitSetWordPool::LargeFreeListLength(), 2u);

  // 400 rounds to 416, not 320. Allocating it switches the large capacity and drops the two
  // waiting blocks.
  const SmallBitSetWordPool::Block c = SmallBitSetWordPool::Allocate(400);
  EXPECT_EQ(c.capacity, 416u);
  EXPECT_EQ(SmallBitSetWordPool::LargeCapacity(), 416u);
  EXPECT_EQ(SmallBitSetWordPool::LargeFreeListLength(), 0u);
  // Switches the capacity back to 320 while the block of 416 is still in use.
  const SmallBitSetWordPool::Block d = SmallBitSetWordPool::Allocate(300);
  SmallBitSetWordPool::Free(c.words, c.capacity);  // no longer the large capacity
  EXPECT_EQ(SmallBitSetWordPool::LargeFreeListLength(), 0u);
  SmallBitSetWordPool::Free(d.words, d.capacity);
  EXPECT_EQ(SmallBitSetWordPool::LargeFreeListLength(), 1u);
}

TEST_F(SmallBitSetWordPoolTest, DisableEmptiesEveryListAndSendsBlocksToTheHeap) {
  for (uint32_t words : {16u, 100u, 241u, 256u, 500u}) {
    const SmallBitSetWordPool::Block block = SmallBitSetWordPool::Allocate(words);
    SmallBitSetWordPool::Free(block.words, block.capacity);
  }
  // One, not two: the 256 request takes back the block that 241 had just returned to this class.
  EXPECT_EQ(SmallBitSetWordPool::FreeListLength(16), 1u);
  SmallBitSetWordPool::Disable();
  for (unsigned index = 0; index <= 16; ++index)
    EXPECT_EQ(SmallBitSetWordPool::FreeListLength(index), 0u) << index;
  EXPECT_EQ(SmallBitSetWordPool::LargeFreeListLength(), 0u);

  const SmallBitSetWordPool::Block exact = SmallBitSetWordPool::Allocate(20);
  // With the pool off nothing is rounded; the pool would have given 32.
  EXPECT_EQ(exact.capacity, 20u);
  SmallBitSetWordPool::Free(exact.words, exact.capacity);
  EXPECT_EQ(SmallBitSetWordPool::FreeListLength(2), 0u);
}

TEST_F(SmallBitSetWordPoolTest, BlocksFromTheHeapNeverJoinALargerClass) {
  SmallBitSetWordPool::Disable();
  const SmallBitSetWordPool::Block small = SmallBitSetWordPool::Allocate(20);
  const SmallBitSetWordPool::Block round = SmallBitSetWordPool::Allocate(32);
  SmallBitSetWordPool::Enable();
  // Free has only the capacity to go by. Were 20 words filed under class 2, a later request for 32
  // would write past their end.
  SmallBitSetWordPool::Free(small.words, small.capacity);
  SmallBitSetWordPool::Free(round.words, round.capacity);
  EXPECT_EQ(SmallBitSetWordPool::FreeListLength(2), 1u);  // only the one with 32 real words
  const SmallBitSetWordPool::Block reused = SmallBitSetWordPool::Allocate(30);
  EXPECT_EQ(reused.words, round.words);
  SmallBitSetWordPool::Free(reused.words, reused.capacity);
}

}  // namespace
