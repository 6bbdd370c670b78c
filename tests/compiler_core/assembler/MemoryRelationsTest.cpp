// Memory attribute relations: aliases, containment and the common memory of two attributes.
#include "compiler_core/assembler/MemoryRelations.h"

#include <gtest/gtest.h>

namespace {

// Each test fills a fresh relation table from these small attribute numbers and then queries it.
// Containment is entered one direct step at a time, the contained attribute first and its
// container second, and the queries have to follow the chains those steps form.
constexpr uint16_t kNear = 1, kTiny = 2, kFar = 3, kEeprom = 4;

TEST(MemoryRelations, AliasesMapAndUnknownAttributesStandForThemselves) {
  MemoryRelations relations;
  EXPECT_EQ(relations.MapAlias(kNear), kNear);
  relations.SetAlias(kNear, kFar);
  EXPECT_EQ(relations.MapAlias(kNear), kFar);
  // An attribute with no alias reads as 0 here. The slot is a reference, so the next line sets the
  // alias by writing through it.
  EXPECT_EQ(relations.AliasSlot(kTiny), 0);
  relations.AliasSlot(kTiny) = kNear;
  EXPECT_EQ(relations.MapAlias(kTiny), kNear);
}

TEST(MemoryRelations, ContainmentAndCommonMemory) {
  MemoryRelations relations;
  relations.AddContainment(kTiny, kNear);
  relations.AddContainment(kNear, kFar);
  relations.AddContainment(kEeprom, kFar);
  EXPECT_TRUE(relations.IsContained(kEeprom, kEeprom));
  EXPECT_TRUE(relations.IsContained(kTiny, kFar));
  EXPECT_FALSE(relations.IsContained(kFar, kTiny));
  EXPECT_EQ(relations.CommonMemory(kNear, kEeprom), kFar);
  // kTiny reaches kNear and then kFar, while kEeprom reaches kFar directly, so kFar is the first
  // attribute holding both.
  EXPECT_EQ(relations.CommonMemory(kTiny, kEeprom), kFar);
  EXPECT_EQ(relations.CommonMemory(kNear, kFar), kFar);
  EXPECT_EQ(relations.CommonMemory(kFar, kNear), kFar);
  EXPECT_EQ(relations.CommonMemory(kTiny, kNear), kNear);
  EXPECT_EQ(relations.CommonMemory(kTiny, 9), std::nullopt);
}

// The setup never makes a cycle, but a search must still end on one.
TEST(MemoryRelations, ACycleEndsTheSearch) {
  MemoryRelations relations;
  relations.AddContainment(kNear, kFar);
  relations.AddContainment(kFar, kNear);
  EXPECT_TRUE(relations.IsContained(kNear, kFar));
  EXPECT_FALSE(relations.IsContained(kNear, kTiny));
  EXPECT_EQ(relations.CommonMemory(kTiny, kNear), std::nullopt);
}

}  // namespace
