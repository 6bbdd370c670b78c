// SmallBitSet: the representation changes that the data-flow passes rely on, and every
// set operation checked against std::set over each pair of representations.
#include "compiler_core/util/SmallBitSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Members = std::vector<uint32_t>;

// Relies on iteration in ascending order; the tests compare the result with sorted lists.
Members MembersOf(const SmallBitSet& set) {
  Members members;
  for (uint32_t member : set) members.push_back(member);
  return members;
}

// The forms a set can take: the list (up to three members), bits grown by insertion
// (inline while below 96), and bits over a wide universe (always on the heap).
enum class Form { kList, kGrown, kWide };
const Form kForms[] = {Form::kList, Form::kGrown, Form::kWide};

// SmallBitSet() is an empty list, SmallBitSet(0) is bits without any words yet, and a universe of
// 1200 takes 38 words. Asking for kList with more than three members fails the check below, so
// callers skip that pair.
SmallBitSet Make(const Members& members, Form form) {
  SmallBitSet set = form == Form::kList    ? SmallBitSet()
                    : form == Form::kGrown ? SmallBitSet(0)
                                           : SmallBitSet(1200);
  for (uint32_t member : members) set.Insert(member);
  EXPECT_EQ(set.IsList(), form == Form::kList) << "unusable fixture";
  return set;
}

TEST(SmallBitSetTest, SmallSetsStayListsAndAFourthMemberTurnsThemIntoBits) {
  SmallBitSet set;
  EXPECT_TRUE(set.Insert(1));
  EXPECT_TRUE(set.Insert(9));
  EXPECT_TRUE(set.Insert(5));
  EXPECT_TRUE(set.IsList());
  // Insert reports whether the member is new; a duplicate must not use up a list place or force
  // the change to bits.
  EXPECT_FALSE(set.Insert(5));
  EXPECT_EQ(MembersOf(set), (Members{1, 5, 9}));

  EXPECT_TRUE(set.Insert(2));
  EXPECT_FALSE(set.IsList());
  EXPECT_EQ(set.WordCount(), 1u);
  EXPECT_EQ(MembersOf(set), (Members{1, 2, 5, 9}));

  // Member 200 lies in word 200 / 32 = 6, so seven words are needed and the set moves to a heap
  // block with room for 16. UpperBound is one past the largest member.
  EXPECT_TRUE(set.Insert(200));
  EXPECT_EQ(set.WordCount(), 7u);
  EXPECT_EQ(set.HeapCapacity(), 16u);
  EXPECT_EQ(set.Count(), 5u);
  EXPECT_EQ(set.UpperBound(), 201u);

  EXPECT_FALSE(set.Erase(100));
  EXPECT_TRUE(set.Erase(200));
  EXPECT_EQ(set.WordCount(), 7u);  // removing never shrinks
  set.Clear();
  EXPECT_TRUE(set.IsList());
  EXPECT_TRUE(set.Empty());
}

// The fourth member, 7, is not the largest. The words must reach 100 (100 / 32 = 3, so four
// words), or converting the list would lose 50 and 100.
TEST(SmallBitSetTest, AFourthMemberGetsWordsForTheLargestMember) {
  SmallBitSet set;
  for (uint32_t member : {100u, 3u, 50u}) set.Insert(member);
  set.Insert(7);
  EXPECT_EQ(set.WordCount(), 4u);
  EXPECT_EQ(MembersOf(set), (Members{3, 7, 50, 100}));
}

// A universe of 0 still selects bits, not the list, so every query has to cope with zero words.
TEST(SmallBitSetTest, ConstructionOverAUniverse) {
  SmallBitSet none(0);
  EXPECT_FALSE(none.IsList());
  EXPECT_EQ(none.WordCount(), 0u);
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none.Count(), 0u);
  EXPECT_EQ(none.UpperBound(), 0u);
  EXPECT_EQ(none.NextAtOrAfter(0), SmallBitSet::kNoMember);
  none.Insert(5);
  EXPECT_EQ(none.WordCount(), 1u);

  struct Case {
    uint32_t universe;
    uint32_t words;
  };
  for (const Case c : {Case{31, 1}, Case{32, 1}, Case{33, 2}, Case{96, 3}, Case{100, 4}}) {
    // A full set must leave the bits past the universe clear: with 33 members the second word
    // holds a single bit, and Count would be 64 if it were filled whole.
    SmallBitSet full(c.universe, true);
    EXPECT_EQ(full.WordCount(), c.words) << c.universe;
    EXPECT_EQ(full.Count(), c.universe) << c.universe;
    EXPECT_EQ(full.UpperBound(), c.universe) << c.universe;
    EXPECT_TRUE(SmallBitSet(c.universe).Empty()) << c.universe;
  }
}

TEST(SmallBitSetTest, FromWordGivesAListForSparseWords) {
  // Arguments are the universe, the word's index, its bits, and whether the other words are full.
  // Bits 0, 2 and 31 of word 1 are the members 32, 34 and 63, few enough for a list.
  const SmallBitSet sparse = SmallBitSet::FromWord(100, 1, 0x80000005u, false);
  EXPECT_TRUE(sparse.IsList());
  EXPECT_EQ(MembersOf(sparse), (Members{32, 34, 63}));
  EXPECT_TRUE(SmallBitSet::FromWord(100, 2, 0, false).Empty());

  // Four bits are too many for a list, so the set gets all the words of its universe: 100 members
  // need 4.
  const SmallBitSet dense = SmallBitSet::FromWord(100, 1, 0xF, false);
  EXPECT_EQ(dense.WordCount(), 4u);
  EXPECT_EQ(MembersOf(dense), (Members{32, 33, 34, 35}));

  const SmallBitSet full = SmallBitSet::FromWord(70, 0, 0x1, true);
  EXPECT_EQ(full.Count(), 1u + (70 - 32));  // word 0 replaced, the rest full up to 70
  EXPECT_EQ(full.UpperBound(), 70u);
}

TEST(SmallBitSetTest, CopiesOwnTheirWords) {
  // Member 300 needs ten words, which puts the set on the heap, where a shared block would let the
  // insertion into copy show up in heap.
  SmallBitSet heap = Make({1, 300}, Form::kGrown);
  SmallBitSet copy(heap);
  copy.Insert(2);
  EXPECT_FALSE(heap.Contains(2));
  EXPECT_EQ(copy.WordCount(), heap.WordCount());

  const SmallBitSet noWords(0);
  EXPECT_TRUE(SmallBitSet(noWords).IsList());  // a copy with no words is the empty list

  // Member 2000 gives the target 63 words, more than the ten it is about to receive.
  SmallBitSet target = Make({5, 2000}, Form::kGrown);
  const uint32_t capacity = target.HeapCapacity();
  target = heap;  // fits: the block is reused
  EXPECT_EQ(target.HeapCapacity(), capacity);
  EXPECT_EQ(MembersOf(target), (Members{1, 300}));
  target = Make({7}, Form::kList);
  EXPECT_TRUE(target.IsList());
  EXPECT_EQ(MembersOf(target), (Members{7}));
  SmallBitSet& itself = target;
  // Self-assignment must not release or clear the contents before reading them.
  target = itself;
  EXPECT_EQ(MembersOf(target), (Members{7}));
}

// Member 300 * 32 is bit 0 of word 300, so 301 words are needed and the block is rounded up to
// 320. Member 319 * 32 falls in that block's last word, and the next one forces a new block.
TEST(SmallBitSetTest, LargeBlocksGrowGeometrically) {
  SmallBitSet set;
  for (uint32_t member : {0u, 1u, 2u, 300u * 32}) set.Insert(member);
  EXPECT_EQ(set.WordCount(), 301u);
  EXPECT_EQ(set.HeapCapacity(), 320u);
  set.Insert(319 * 32);  // fits the block
  EXPECT_EQ(set.HeapCapacity(), 320u);
  EXPECT_EQ(set.WordCount(), 320u);
  set.Insert(320 * 32);  // 321 words: 320 * 362 / 256 = 452, rounded up to 480
  EXPECT_EQ(set.WordCount(), 321u);
  EXPECT_EQ(set.HeapCapacity(), 480u);
  EXPECT_EQ(MembersOf(set), (Members{0, 1, 2, 300 * 32, 319 * 32, 320 * 32}));
}

// The limit itself is excluded: 65 keeps 64. The rows cover a limit on a word boundary (32),
// inside a word (5 and 65), at zero, and beyond the largest member, where nothing may change.
TEST(SmallBitSetTest, TruncateDropsMembersFromTheLimitOn) {
  struct Case {
    Members members;
    Form form;
    uint32_t limit;
    Members expected;
  };
  const Case cases[] = {
      {{5, 40}, Form::kGrown, 32, {5}},
      {{1, 7}, Form::kGrown, 5, {1}},
      {{1, 7}, Form::kList, 5, {1}},
      {{3, 64, 500}, Form::kWide, 65, {3, 64}},
      {{3, 64, 500}, Form::kGrown, 0, {}},
      {{3, 64, 500}, Form::kGrown, 1000, {3, 64, 500}},
  };
  for (const Case& c : cases) {
    SmallBitSet set = Make(c.members, c.form);
    set.Truncate(c.limit);
    EXPECT_EQ(MembersOf(set), c.expected) << c.limit;
    set.Insert(600);  // the words left behind are sound
    EXPECT_TRUE(set.Contains(600));
  }
  SmallBitSet heap = Make({3, 64, 500}, Form::kGrown);
  // Limit 65 needs three words, 96 bits, which fit inline, so the heap block is given up.
  heap.Truncate(65);
  EXPECT_EQ(heap.WordCount(), 3u);
  EXPECT_EQ(heap.HeapCapacity(), 0u);  // moved inline
}

TEST(SmallBitSetTest, FillAndComplement) {
  SmallBitSet set = Make({1, 2, 300}, Form::kList);
  // Fill replaces the contents with 0 to 39 and does not add to them: the old member 300 would
  // make the count 41.
  set.Fill(40);
  EXPECT_EQ(set.Count(), 40u);
  EXPECT_EQ(set.UpperBound(), 40u);

  SmallBitSet wide = Make({1, 700}, Form::kWide);
  wide.Fill(33);
  EXPECT_EQ(MembersOf(wide).size(), 33u);
  EXPECT_FALSE(wide.Contains(700));

  SmallBitSet complement;
  // Only members below the limit take part: 100 minus 0, 5 and 99 leaves 97, and 500 is ignored.
  complement.AssignComplement(Make({0, 5, 99, 500}, Form::kGrown), 100);
  EXPECT_EQ(complement.Count(), 97u);
  EXPECT_FALSE(complement.Contains(5));
  EXPECT_TRUE(complement.Contains(98));
  // Source and target are the same set here. Complementing twice restores 0, 5 and 99, but not
  // 500, which the first step dropped.
  complement.AssignComplement(complement, 100);
  EXPECT_EQ(MembersOf(complement), (Members{0, 5, 99}));
}

// For the grown form 96 is the first position past its three words, so the search has to stop
// there. Starting from kNoMember gives kNoMember again, and UpperBound follows the members, not
// the universe of 1200.
TEST(SmallBitSetTest, NextAtOrAfterAndUpperBound) {
  for (Form form : kForms) {
    const SmallBitSet set = Make({3, 33, 95}, form);
    EXPECT_EQ(set.NextAtOrAfter(0), 3u);
    EXPECT_EQ(set.NextAtOrAfter(4), 33u);
    EXPECT_EQ(set.NextAtOrAfter(33), 33u);
    EXPECT_EQ(set.NextAtOrAfter(96), SmallBitSet::kNoMember);
    EXPECT_EQ(set.NextAtOrAfter(SmallBitSet::kNoMember), SmallBitSet::kNoMember);
    EXPECT_EQ(set.UpperBound(), 96u);
  }
}

TEST(SmallBitSetTest, EqualsAndLessIgnoreTheRepresentation) {
  SmallBitSet listThree = Make({3}, Form::kList);
  // A universe of 160 gives five words, four of them zero; equality must not depend on such
  // trailing words.
  SmallBitSet bitsThree(160);
  bitsThree.Insert(3);
  EXPECT_TRUE(listThree.Equals(bitsThree));
  EXPECT_TRUE(bitsThree.Equals(listThree));
  EXPECT_TRUE(SmallBitSet(0) == SmallBitSet());

  // Each row sorts strictly before the next.
  const Members ordered[] = {{}, {0, 1000}, {1}, {1, 3}, {1, 3, 900}, {1, 5}, {2}, {64}};
  for (size_t i = 0; i < std::size(ordered); ++i) {
    for (size_t j = 0; j < std::size(ordered); ++j) {
      for (Form formA : kForms) {
        for (Form formB : kForms) {
          if (formA == Form::kList && ordered[i].size() > 3) continue;
          if (formB == Form::kList && ordered[j].size() > 3) continue;
          const SmallBitSet a = Make(ordered[i], formA), b = Make(ordered[j], formB);
          // Running all pairs in both directions also shows that no set is less than itself and
          // that two different sets are never less than each other both ways.
          EXPECT_EQ(a.Less(b), i < j) << i << " " << j << " " << int(formA) << int(formB);
          EXPECT_EQ(a.Equals(b), i == j) << i << " " << j << " " << int(formA) << int(formB);
        }
      }
    }
  }
}

// The result can have no more members than the list operand, so it fits a list. The return value
// speaks of members only: {1} intersected with {1, 5} is still {1}, hence false.
TEST(SmallBitSetTest, IntersectionWithAListGivesAList) {
  SmallBitSet set = Make({1, 2}, Form::kGrown);
  EXPECT_TRUE(set.IntersectWithChanged(Make({1, 5}, Form::kList)));
  EXPECT_TRUE(set.IsList());
  EXPECT_EQ(MembersOf(set), (Members{1}));

  SmallBitSet one = Make({1}, Form::kGrown);
  EXPECT_FALSE(one.IntersectWithChanged(Make({1, 5}, Form::kList)));
  EXPECT_EQ(MembersOf(one), (Members{1}));
}

// The grown set has one word, and member 40 of the list needs a second; member 1 is in both and
// cancels out.
TEST(SmallBitSetTest, SymmetricDifferenceGrowsForAListMember) {
  SmallBitSet set = Make({0, 1}, Form::kGrown);
  set.XorWith(Make({1, 40}, Form::kList));
  EXPECT_EQ(MembersOf(set), (Members{0, 40}));
  EXPECT_EQ(set.WordCount(), 2u);
}

// With the set as its own operand, each write also changes what is read. Union and intersection
// must report no change, while difference and symmetric difference must end empty.
TEST(SmallBitSetTest, OperationsWithItselfAreSound) {
  SmallBitSet set = Make({1, 2, 3, 4}, Form::kGrown);
  EXPECT_FALSE(set.UnionWithChanged(set));
  EXPECT_FALSE(set.IntersectWithChanged(set));
  EXPECT_EQ(set.Count(), 4u);
  set.XorWith(set);
  EXPECT_TRUE(set.Empty());
  set.Insert(9);
  EXPECT_TRUE(set.SubtractChanged(set));
  EXPECT_TRUE(set.Empty());
}

// Every binary operation over every pair of forms, against std::set.
TEST(SmallBitSetTest, SetOperationsAgreeWithStdSet) {
  // The first four operands fit a list. 31 and 32 sit on either side of a word boundary, 96 is the
  // first member too large for inline words, and 1100 makes the sets differ widely in word count.
  const Members operands[] = {{}, {7}, {0, 31}, {1, 40, 95}, {1, 5, 33, 40},
                              {31, 32, 96, 500}, {0, 1, 2, 3, 1100}};
  for (const Members& left : operands) {
    for (const Members& right : operands) {
      // The std algorithms need sorted ranges and write ascending output, which is the order
      // MembersOf returns.
      const std::set<uint32_t> a(left.begin(), left.end()), b(right.begin(), right.end());
      Members unionExpected, intersectionExpected, differenceExpected, xorExpected;
      std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(unionExpected));
      std::set_intersection(a.begin(), a.end(), b.begin(), b.end(),
                            std::back_inserter(intersectionExpected));
      std::set_difference(a.begin(), a.end(), b.begin(), b.end(),
                          std::back_inserter(differenceExpected));
      std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(),
                                    std::back_inserter(xorExpected));
      for (Form formA : kForms) {
        for (Form formB : kForms) {
          if (formA == Form::kList && left.size() > 3) continue;
          if (formB == Form::kList && right.size() > 3) continue;
          const SmallBitSet x = Make(left, formA), y = Make(right, formB);
          const std::string where = ::testing::PrintToString(left) + " op " +
                                    ::testing::PrintToString(right) + " forms " +
                                    std::to_string(int(formA)) + std::to_string(int(formB));
          // These operations change the set in place, so each one starts again from x; the
          // assignments also switch between representations along the way.
          SmallBitSet set = x;
          // Comparing sizes is enough to detect a change: a union contains the left operand, and
          // an intersection or difference is contained in it, so equal size means equal sets.
          EXPECT_EQ(set.UnionWithChanged(y), unionExpected.size() != left.size()) << where;
          EXPECT_EQ(MembersOf(set), unionExpected) << where;
          set = x;
          EXPECT_EQ(set.IntersectWithChanged(y), intersectionExpected.size() != left.size()) << where;
          EXPECT_EQ(MembersOf(set), intersectionExpected) << where;
          set = x;
          EXPECT_EQ(set.SubtractChanged(y), differenceExpected.size() != left.size()) << where;
          EXPECT_EQ(MembersOf(set), differenceExpected) << where;
          EXPECT_EQ(MembersOf(SmallBitSet::SymmetricDifference(x, y)), xorExpected) << where;
          EXPECT_EQ(MembersOf(SmallBitSet::Union(x, y)), unionExpected) << where;
          EXPECT_EQ(MembersOf(SmallBitSet::Intersection(x, y)), intersectionExpected) << where;
          EXPECT_EQ(MembersOf(SmallBitSet::Difference(x, y)), differenceExpected) << where;
          EXPECT_EQ(x.Disjoint(y), intersectionExpected.empty()) << where;
          // Probes such as 1100 lie past the last word of most operands and must read as absent.
          for (uint32_t probe : {0u, 1u, 7u, 40u, 96u, 1100u})
            EXPECT_EQ(x.Contains(probe), a.contains(probe)) << where << " probe " << probe;
        }
      }
    }
  }
}

TEST(SmallBitSetTest, IteratorsWalkTheMembersAndStayAtTheEnd) {
  SmallBitSet set = Make({2, 40, 700}, Form::kGrown);
  Members seen;
  for (SmallBitSet::Iterator it = SmallBitSet::Iterator::Begin(set); !it.AtEnd(); ++it) {
    seen.push_back(*it);
    // The current member is gone by the time ++ runs, so the iterator has to go on from its
    // position and not from the member itself.
    set.Erase(*it);  // the walk tolerates changes behind it
  }
  EXPECT_EQ(seen, (Members{2, 40, 700}));
  EXPECT_TRUE(set.Empty());

  SmallBitSet::ConstIterator end = SmallBitSet::ConstIterator::Begin(set);
  EXPECT_TRUE(end.AtEnd());
  // Advancing at the end must stay there and not wrap round to the start.
  ++end;
  EXPECT_TRUE(end.AtEnd());
}

// The set's members serve as indices into the container, 1 for "a" and 4 for "exit", so each
// member has to be below the container's size. Index() gives the number behind the current object.
TEST(SmallBitSetTest, MappedIteratorYieldsTheNumberedObjects) {
  std::vector<std::string> nodes = {"entry", "a", "b", "c", "exit"};
  const SmallBitSet set = Make({1, 4}, Form::kList);
  Members indices;
  std::vector<std::string> names;
  auto it = SmallBitSet::MappedIterator<std::vector<std::string>>::Begin(nodes, set);
  for (; !it.AtEnd(); ++it) {
    names.push_back(*it);
    indices.push_back(it.Index());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "exit"}));
  EXPECT_EQ(indices, (Members{1, 4}));
  ++it;
  EXPECT_TRUE(it.AtEnd());
}

}  // namespace
