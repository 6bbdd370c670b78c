// Reference counting through handles: lifetimes, self-assignment, and assignment from a
// handle that the old object owns.
#include "compiler_core/util/GeRcObject.h"
#include "compiler_core/util/GeRcPtr.h"

#include <gtest/gtest.h>

namespace {

// Counts its live instances, so a test sees exactly when the last handle lets go.
struct Tracked : GeRcObjectShare {
  // The counter belongs to the test and must outlive every instance that points to it.
  explicit Tracked(int* live) : live(live) { ++*live; }
  // next is not copied, so a copy owns no successor.
  Tracked(const Tracked& other) : GeRcObjectShare(other), live(other.live) { ++*live; }
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() override { --*live; }
  int* live;
  GeRcPtr<Tracked> next;
};

// A new object starts with no references. The first AddRef makes it owned but not shared, the
// second makes it shared, and the Release that drops the count to zero deletes it.
TEST(GeRcObjectShareTest, ReleaseOfTheLastReferenceDeletesAndIsSharedNeedsTwo) {
  int live = 0;
  auto* object = new Tracked(&live);
  object->AddRef();
  EXPECT_FALSE(object->IsShared());
  object->AddRef();
  EXPECT_TRUE(object->IsShared());
  object->Release();
  EXPECT_EQ(live, 1);
  object->Release();
  EXPECT_EQ(live, 0);
}

TEST(GeRcObjectShareTest, CopiesStartUnheldAndAssignmentKeepsTheTargetsCount) {
  int live = 0;
  GeRcPtr<Tracked> original(new Tracked(&live));
  GeRcPtr<Tracked> second = original;
  ASSERT_TRUE(original->IsShared());

  // Two handles hold the original, yet its copy is held by one. A copied count of 2 would keep the
  // copy alive after copy.Reset(), and live would stay at 2.
  GeRcPtr<Tracked> copy(new Tracked(*original));
  EXPECT_FALSE(copy->IsShared());
  *copy = *original;  // the count is never copied
  EXPECT_FALSE(copy->IsShared());
  copy.Reset();
  EXPECT_EQ(live, 1);
}

TEST(GeRcObjectShareTest, GeRcObjectIsMarkedConstructed) {
  GeRcObject object;
  EXPECT_TRUE(object.IsConstructed());
  EXPECT_TRUE(GeRcObject(object).IsConstructed());
}

TEST(GeRcPtrTest, HandlesShareOwnershipAndTheLastOneDeletes) {
  int live = 0;
  {
    GeRcPtr<Tracked> a(new Tracked(&live));
    {
      GeRcPtr<Tracked> b = a;
      GeRcPtr<Tracked> c;
      c = b;
      EXPECT_TRUE(a->IsShared());
      // This handle, b and c all go at the inner brace, leaving a as the sole owner.
      GeRcPtr<GeRcObjectShare> base = a;  // a handle of the base class shares too
    }
    EXPECT_FALSE(a->IsShared());
    EXPECT_EQ(live, 1);
  }
  EXPECT_EQ(live, 0);
}

TEST(GeRcPtrTest, SelfAssignmentAndResetToTheSamePointerKeepTheObject) {
  int live = 0;
  GeRcPtr<Tracked> a(new Tracked(&live));
  GeRcPtr<Tracked>& alias = a;
  a = alias;
  EXPECT_FALSE(a->IsShared());
  // The count is 1 here: releasing the old pointer before taking the new one would delete the very
  // object being stored.
  a.Reset(a.Get());
  ASSERT_EQ(live, 1);
  EXPECT_FALSE(a->IsShared());
  a.Reset();
  EXPECT_EQ(live, 0);
  EXPECT_EQ(a, nullptr);
}

// The new object must gain its reference before the old one is released. Deleting the first node
// destroys its next handle, and without that extra reference the second node would go with it.
TEST(GeRcPtrTest, AssigningFromAHandleInsideTheOldObjectKeepsTheNewObject) {
  int live = 0;
  GeRcPtr<Tracked> head(new Tracked(&live));
  head->next.Reset(new Tracked(&live));
  Tracked* second = head->next.Get();
  head = head->next;  // drops the first node, which held the only other reference
  EXPECT_EQ(live, 1);
  EXPECT_EQ(head.Get(), second);
  EXPECT_FALSE(head->IsShared());

  head->next.Reset(new Tracked(&live));
  // The same hazard through a raw pointer: the only reference to the argument sits inside the
  // object that Reset lets go.
  head.Reset(head->next.Get());
  EXPECT_EQ(live, 1);
  EXPECT_FALSE(head->IsShared());
}

TEST(GeRcPtrTest, MoveTransfersWithoutTouchingTheCount) {
  int live = 0;
  GeRcPtr<Tracked> a(new Tracked(&live));
  GeRcPtr<Tracked> b(std::move(a));
  EXPECT_FALSE(a);
  EXPECT_FALSE(b->IsShared());
  GeRcPtr<Tracked> c(new Tracked(&live));
  // The object c held is deleted here, so live falls from 2 to 1.
  c = std::move(b);
  EXPECT_EQ(live, 1);
  EXPECT_FALSE(c->IsShared());
}

}  // namespace
