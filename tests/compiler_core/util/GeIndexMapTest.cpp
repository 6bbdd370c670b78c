/*
 * Checks a map keyed by an object's Index(): a slot never written reads as 0, Add accumulates (3
 * and 4 give 7), Set overwrites, and Contains tells a stored 0 from an empty slot.
 */
#include "compiler_core/util/GeIndexMap.h"

#include <gtest/gtest.h>

namespace {

struct Indexed {
  uint32_t index;
  uint32_t Index() const { return index; }
};

TEST(GeIndexMap, EmptySlotsReadAsZeroAndAddingStartsFromTheValue) {
  GeIndexMap map;
  EXPECT_EQ(map.Find(Indexed{40}), 0);
  EXPECT_FALSE(map.Contains(Indexed{40}));

  map.Add(Indexed{5}, 3);
  map.Add(Indexed{5}, 4);
  EXPECT_EQ(map.Find(Indexed{5}), 7);
  EXPECT_TRUE(map.Contains(Indexed{5}));
  // Growing to index 5 left the slots below it empty.
  EXPECT_FALSE(map.Contains(Indexed{2}));
  EXPECT_EQ(map.Find(Indexed{2}), 0);

  map.Set(Indexed{5}, 1);
  EXPECT_EQ(map.Find(Indexed{5}), 1);
  map.Set(Indexed{0}, 0);
  EXPECT_TRUE(map.Contains(Indexed{0}));
}

}  // namespace
