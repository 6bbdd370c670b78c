// A group's store list: the order of collection survives any order of taking stores out,
// a store taken out twice or never added changes nothing, and stores added after some went
// follow the ones standing.
#include "compiler_core/optimizer/gcse/GoGcseStoreList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list only tells its stores apart and never looks into them: distinct addresses stand
// for them.
struct Stores {
  explicit Stores(int count) : slots(size_t(count)) {}
  GoDependentStoreCvm* operator[](int n) { return reinterpret_cast<GoDependentStoreCvm*>(&slots[size_t(n)]); }
  // The list as the numbers of its stores, "0 2 5", by the walk and by the copy.
  std::string Names(const GoGcseStoreList& list) {
    std::string walked, copied;
    for (size_t place = list.First(); place < list.End(); place = list.After(place))
      walked += (walked.empty() ? "" : " ") + Number(list.At(place));
    for (GoDependentStoreCvm* store : list.Stores()) copied += (copied.empty() ? "" : " ") + Number(store);
    EXPECT_EQ(walked, copied);
    return walked;
  }
  std::string Number(const GoDependentStoreCvm* store) {
    for (int n = 0; n < int(slots.size()); ++n)
      if ((*this)[n] == store) return std::to_string(n);
    return "?";
  }
  std::vector<char> slots;
};

TEST(GcseStoreList, StoresTakenOutInAnyOrderLeaveTheOthersInTheirOrder) {
  const struct {
    std::vector<int> removed;
    const char* left;
  } cases[] = {
      {{}, "0 1 2 3 4 5"},
      // The merges of an if chain: always the store right behind the first.
      {{1, 2, 3, 4}, "0 5"},
      {{0}, "1 2 3 4 5"},
      {{5}, "0 1 2 3 4"},
      {{4, 2, 3}, "0 1 5"},
      {{1, 3, 5, 0, 2}, "4"},
      {{2, 2, 2}, "0 1 3 4 5"},
      {{0, 1, 2, 3, 4, 5}, ""},
  };
  for (const auto& c : cases) {
    Stores stores(6);
    GoGcseStoreList list;
    for (int n = 0; n < 6; ++n) list.Add(stores[n]);
    for (int n : c.removed) {
      list.Remove(stores[n]);
      EXPECT_FALSE(list.Contains(stores[n]));
      // Walking between removals shortens the chains of empty places the next walk follows.
      stores.Names(list);
    }
    EXPECT_EQ(stores.Names(list), c.left) << c.left;
    EXPECT_EQ(list.Size(), c.left[0] ? (std::string(c.left).size() + 1) / 2 : 0u) << c.left;
    EXPECT_EQ(list.Empty(), !c.left[0]);
  }
}

TEST(GcseStoreList, AStoreNeverAddedChangesNothingAndLaterStoresFollow) {
  Stores stores(5);
  GoGcseStoreList list;
  for (int n = 0; n < 3; ++n) list.Add(stores[n]);
  list.Remove(stores[4]);
  EXPECT_EQ(stores.Names(list), "0 1 2");
  list.Remove(stores[1]);
  list.Remove(stores[2]);
  EXPECT_EQ(stores.Names(list), "0");
  // The empty places at the end now lead to the new store.
  list.Add(stores[3]);
  list.Add(stores[4]);
  EXPECT_EQ(stores.Names(list), "0 3 4");
  EXPECT_EQ(list.Size(), 3u);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.First(), list.End());
  list.Add(stores[2]);
  EXPECT_EQ(stores.Names(list), "2");
}

}  // namespace
