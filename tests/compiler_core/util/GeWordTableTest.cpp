// The word table against a map: keys made as the interference graph makes them (vertex numbers
// in both halves, so that many share their low or high word), through several doublings, with
// words changed in place and set back to 0.
#include "compiler_core/util/GeWordTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace {

uint64_t Key(uint32_t owner, uint32_t partner) { return uint64_t(owner) << 32 | partner; }

TEST(GeWordTableTest, EveryWordIsFoundAgainAcrossGrowthAndAbsentKeysReadZero) {
  GeWordTable table;
  std::map<uint64_t, uint64_t> model;
  std::mt19937 random(40);
  for (int i = 0; i < 20000; ++i) {
    // Few owners with many partners, as a value live across a large function has.
    const uint64_t key = Key(random() % 50, random() % 3000);
    const uint64_t bit = uint64_t(1) << (random() % 64);
    table.At(key) |= bit;
    model[key] |= bit;
    if (i % 7 == 0) {
      table.At(key) = 0;
      model[key] = 0;
    }
  }
  EXPECT_EQ(table.Size(), model.size());
  for (const auto& [key, word] : model) EXPECT_EQ(table.Find(key), word) << std::hex << key;
  for (uint32_t owner = 50; owner < 60; ++owner) EXPECT_EQ(table.Find(Key(owner, owner)), 0u);
  EXPECT_EQ(table.Find(Key(0, 5000)), 0u);
}

TEST(GeWordTableTest, ClearForgetsEveryEntryWhateverRoomItAsksFor) {
  for (const size_t expected : {0, 1, 100, 100000}) {
    GeWordTable table;
    for (uint32_t n = 0; n < 1000; ++n) table.At(Key(n, n + 1)) = n + 1;
    table.Clear(expected);
    EXPECT_EQ(table.Size(), 0u) << expected;
    for (uint32_t n = 0; n < 1000; ++n) ASSERT_EQ(table.Find(Key(n, n + 1)), 0u) << expected << ": " << n;
    table.At(Key(3, 4)) = 9;
    EXPECT_EQ(table.Find(Key(3, 4)), 9u) << expected;
  }
}

}  // namespace
