#include "compiler_core/output/locations/BeImmutableLocationSet.h"

#include <gtest/gtest.h>

namespace {

// Counts its own destruction, so a test sees when the last holder let go.
class Element final : public GeRcObject {
public:
  explicit Element(int& destroyed) : destroyed_(destroyed) {}
  ~Element() override { ++destroyed_; }

private:
  int& destroyed_;
};

TEST(BeImmutableLocationSet, ASingleElementIsReferredToDirectly) {
  int destroyed = 0;
  auto* element = new Element(destroyed);
  {
    const BeImmutableLocationSet set(element, {});
    EXPECT_EQ(set.Shared(), element);
    EXPECT_EQ(set.First(), element);
    EXPECT_TRUE(set.Further().empty());
    EXPECT_FALSE(element->IsShared());
    const BeImmutableLocationSet copy = set;
    EXPECT_TRUE(element->IsShared());
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(BeImmutableLocationSet, FurtherEntriesGetStorageOfTheirOwn) {
  int destroyed = 0;
  auto* element = new Element(destroyed);
  std::vector<uint32_t> entries{4, 9};
  {
    BeImmutableLocationSet set(element, entries);
    entries.push_back(1);
    EXPECT_NE(set.Shared(), element);
    EXPECT_EQ(set.First(), element);
    EXPECT_EQ(set.Further(), (std::vector<uint32_t>{4, 9}));
    // The storage is the element's one holder.
    EXPECT_FALSE(element->IsShared());
    const BeImmutableLocationSet copy = set;
    EXPECT_EQ(copy.Shared(), set.Shared());
    EXPECT_FALSE(element->IsShared());
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(BeImmutableLocationSet, NoElementAndNoEntriesIsEmpty) {
  const BeImmutableLocationSet set(nullptr, {});
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_EQ(set.First(), nullptr);
  EXPECT_TRUE(BeImmutableLocationSet().IsEmpty());
}

}  // namespace
