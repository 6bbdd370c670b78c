// Label rings: attachment order, removal by destruction, heads that go first, and moving an
// element from one ring to another.
#include "compiler_core/optimizer/ir/GoLink.h"
#include "compiler_core/optimizer/ir/GoUseDef.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A ring's elements walked from `head`, oldest first.
std::vector<GoLink*> Walk(const GoLink& head) {
  std::vector<GoLink*> seen;
  GoLinkIterator it(&head);
  while (GoLink* link = it.Next()) seen.push_back(link);
  return seen;
}

bool IsConsistent(GoLink* start) {
  GoLink* at = start;
  do {
    if (at->Next()->Prev() != at || at->Prev()->Next() != at) return false;
    at = at->Next();
  } while (at != start);
  return true;
}

TEST(GoLinkRing, NewNodeIsARingOfOneAndUnlinkKeepsItSo) {
  GoLink node;
  EXPECT_EQ(node.Next(), &node);
  EXPECT_EQ(node.Prev(), &node);
  EXPECT_TRUE(node.IsEmpty());
  node.Unlink();
  EXPECT_EQ(node.Next(), &node);
  EXPECT_TRUE(Walk(node).empty());
}

TEST(GoLinkRing, WalkMeetsElementsInAttachOrder) {
  GoLink head;
  GoUseDef a(nullptr), b(nullptr), c(nullptr);
  for (GoUseDef* use : {&a, &b, &c}) use->Append(&head);
  EXPECT_EQ(Walk(head), (std::vector<GoLink*>{&a, &b, &c}));
  EXPECT_TRUE(IsConsistent(&head));
}

TEST(GoLinkRing, DestroyingElementsAndHeads) {
  GoLink head;
  {
    GoLink only;
    only.Append(&head);
    EXPECT_FALSE(head.IsEmpty());
  }
  EXPECT_TRUE(head.IsEmpty());

  GoLink a, b, c;
  {
    GoLink doomed;
    for (GoLink* link : {&a, &b, &c}) link->Append(&doomed);
  }
  // The survivors form a closed ring that no longer passes through the head.
  EXPECT_TRUE(IsConsistent(&a));
  std::vector<GoLink*> ring;
  GoLink* at = &a;
  do {
    ring.push_back(at);
    at = at->Next();
  } while (at != &a && ring.size() < 5);
  EXPECT_EQ(ring.size(), 3u);
}

TEST(GoLinkRing, LinkingAnElementOfAnotherRingMovesIt) {
  GoLink first, second;
  GoLink x, y;
  x.Append(&first);
  y.Append(&first);
  x.Unlink();
  x.Append(&second);
  EXPECT_EQ(Walk(first), std::vector<GoLink*>{&y});
  EXPECT_EQ(Walk(second), std::vector<GoLink*>{&x});
  EXPECT_TRUE(IsConsistent(&first));
  EXPECT_TRUE(IsConsistent(&second));
}

}  // namespace
