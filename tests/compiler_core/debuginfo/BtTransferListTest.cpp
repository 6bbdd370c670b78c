// Transfer lists: frame bookkeeping, shared contents, composition, the edits the graph passes
// make, equality and the printed form.
#include "compiler_core/debuginfo/BtTransferList.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "tests/compiler_core/debuginfo/BtCellFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Pairs = std::vector<BtTransferList::Pair>;

// Pairs go in through AddPair in the order given, so the braces at a call also fix the order that
// later comparisons of Pairs() expect.
BtTransferList ListOf(const Pairs& pairs) {
  BtTransferList list;
  for (const auto& pair : pairs) list.AddPair(pair.value, pair.location);
  return list;
}

TEST(BtTransferList, FrameChangesThatCancelLeaveAnEmptyList) {
  BtCellFixture f;
  BtTransferList list;
  EXPECT_TRUE(list.IsEmpty());
  list.AdjustFrameSize(f.cfa, 3);
  EXPECT_EQ(list.FrameSizeChange(f.cfa), 3);
  EXPECT_TRUE(list.HasFrameChanges());
  // 3 and -3 add up to 0, and the entry must then go away altogether: a stored zero would keep
  // FrameSizeChanges() and the list from being empty.
  list.AdjustFrameSize(f.cfa, -3);
  EXPECT_EQ(list.FrameSizeChange(f.cfa), 0);
  EXPECT_TRUE(list.FrameSizeChanges().empty());
  EXPECT_TRUE(list.IsEmpty());

  // Starts as true so that the false read below can only have come from the list. FrameValidity
  // returns whether the list says anything about the frame and hands the validity itself back
  // through its second argument.
  bool valid = true;
  EXPECT_FALSE(list.FrameValidity(f.cfa, valid));
  list.SetFrameValid(f.cfa, false);
  ASSERT_TRUE(list.FrameValidity(f.cfa, valid));
  EXPECT_FALSE(valid);
  // A statement that the frame is invalid is content too, even with no pairs and no size change.
  EXPECT_FALSE(list.IsEmpty());
}

TEST(BtTransferList, ACopyChangesAloneAndCallsMakeAListNonEmpty) {
  BtCellFixture f;
  BtTransferList original = ListOf({{f.A, f.F(1)}});
  BtTransferList copy = original;
  // The three edits cover a pair added, a frame change and a pair removed. Each must first part
  // the copy from the contents it shares with the original.
  copy.AddPair(f.X, f.F(2));
  copy.AdjustFrameSize(f.cfa, 2);
  copy.RemovePairsWithValue(f.A);
  EXPECT_EQ(original.PairCount(), 1u);
  EXPECT_EQ(original.GetPair(0), (BtTransferList::Pair{f.A, f.F(1)}));
  EXPECT_FALSE(original.HasFrameChanges());
  // Two pairs after the addition, one after A's was removed.
  EXPECT_EQ(copy.PairCount(), 1u);

  // Two lists that were never changed share the empty contents; changing one leaves the other.
  BtTransferList untouched, changed;
  DiCall call(DiCall::unknown, nullptr);
  changed.SetCalls(&call);
  EXPECT_TRUE(untouched.IsEmpty());
  EXPECT_FALSE(changed.IsEmpty());
  EXPECT_EQ(changed.Calls(), &call);
}

// Each case applies the first list and then the second. The second's reads are looked up among the
// first's writes: with A->F(1) followed by F(1)->X, the read of F(1) finds A, which gives A->X.
TEST(BtTransferList, Composition) {
  BtCellFixture f;
  const BtCell* spPlus1 = f.pool.ResourceOffset(f.sp, 1);
  struct Case {
    const char* name;
    Pairs first, second, expected;
  };
  const std::vector<Case> cases = {
      {"a place passed through is no longer written", {{f.A, f.F(1)}}, {{f.F(1), f.X}}, {{f.A, f.X}}},
      {"a value moved back to its place is no move", {{f.A, f.X}}, {{f.X, f.A}}, {}},
      {"the first's writes the second leaves stay", {{f.A, f.F(1)}}, {{f.X, f.A}}, {{f.X, f.A}, {f.A, f.F(1)}}},
      {"the second's write to one place wins", {{f.A, f.F(1)}}, {{f.X, f.F(1)}}, {{f.X, f.F(1)}}},
      {"every read of a passed place sees the first's value",
       {{f.A, f.F(1)}},
       {{f.F(1), f.X}, {f.F(1), f.F(2)}},
       {{f.A, f.X}, {f.A, f.F(2)}}},
      {"a value cell of the second is taken as it is", {{f.A, f.X}}, {{spPlus1, f.SP}}, {{spPlus1, f.SP}, {f.A, f.X}}},
  };
  for (const Case& c : cases) {
    BtTransferList composed = BtTransferList::Compose(ListOf(c.first), ListOf(c.second));
    // Compares vectors, so order counts here, unlike in the equality of whole lists: the second's
    // pairs come first, then what is left of the first's.
    EXPECT_EQ(composed.Pairs(), c.expected) << c.name;
  }
}

TEST(BtTransferList, CompositionOfFrameChangesAndCalls) {
  BtCellFixture f;
  DiCall call(DiCall::unknown, nullptr);
  BtTransferList first, second;
  first.AdjustFrameSize(f.cfa, 2);
  first.SetFrameValid(f.cfa, false);
  first.SetCalls(&call);
  second.AdjustFrameSize(f.cfa, 1);
  second.SetFrameValid(f.cfa, true);
  BtTransferList composed = BtTransferList::Compose(first, second);
  // Size changes add up, 2 + 1 = 3.
  EXPECT_EQ(composed.FrameSizeChange(f.cfa), 3);
  bool valid;
  // Invalid in the first and valid again in the second leaves no statement about the frame at all,
  // rather than a statement that it is valid.
  EXPECT_FALSE(composed.FrameValidity(f.cfa, valid));
  // The calls of the first list are not carried into the composed one.
  EXPECT_EQ(composed.Calls(), nullptr);

  // The second's change is now 1 - 3 = -2, which cancels the first's 2, so the composed list must
  // hold no entry for the frame.
  second.AdjustFrameSize(f.cfa, -3);
  EXPECT_FALSE(BtTransferList::Compose(first, second).FrameSizeChanges().contains(f.cfa));
  BtTransferList onlySecond;
  onlySecond.SetFrameValid(f.cfa, true);
  // With nothing before it to cancel, the second's statement stays. The assertion also guards the
  // next check, since `valid` is set only when there is an entry.
  ASSERT_TRUE(BtTransferList::Compose(BtTransferList(), onlySecond).FrameValidity(f.cfa, valid));
  EXPECT_TRUE(valid);
}

TEST(BtTransferList, CompositionStopsOnAFirstListItCannotFold) {
  BtCellFixture f;
  // The same kind of cell is accepted as a value in a second list, as the last case of Composition
  // shows; only the first list is held to this rule.
  BtTransferList withValue = ListOf({{f.pool.FrameAddress(f.cfa, 0), f.SP}});
  EXPECT_NE(StopReport([&] { BtTransferList::Compose(withValue, BtTransferList()); })
                .find("the first list assigns a value cell"),
            std::string::npos);
  BtTransferList twoWrites = ListOf({{f.A, f.F(1)}, {f.X, f.F(1)}});
  // The second list is empty in both calls, so the stop depends on the first list alone and not on
  // a read that meets the bad pair.
  EXPECT_NE(StopReport([&] { BtTransferList::Compose(twoWrites, BtTransferList()); })
                .find("the first list writes one place twice"),
            std::string::npos);
}

// Each edit works on the result of the one before, so the steps can't be reordered without new
// expectations.
TEST(BtTransferList, EditsOfThePairs) {
  BtCellFixture f;
  BtTransferList list = ListOf({{f.A, f.F(1)}, {f.X, f.F(2)}, {f.A, f.F(3)}});
  // Picks pairs by location and changes their value: only A->F(3) matches, and A->F(1) keeps its
  // A.
  list.RedirectValue(f.F(3), f.X);
  EXPECT_EQ(list.Pairs(), (Pairs{{f.A, f.F(1)}, {f.X, f.F(2)}, {f.X, f.F(3)}}));
  // Picks pairs by value this time. Both X pairs now go to SP, and the resulting duplicates are
  // not folded into one.
  list.RedirectLocation(f.X, f.SP);
  EXPECT_EQ(list.Pairs(), (Pairs{{f.A, f.F(1)}, {f.X, f.SP}, {f.X, f.SP}}));
  // Arguments are the old value and location, then the new ones. Every matching pair is replaced,
  // here both duplicates.
  list.ReplacePair(f.X, f.SP, f.A, f.X);
  EXPECT_EQ(list.Pairs(), (Pairs{{f.A, f.F(1)}, {f.A, f.X}, {f.A, f.X}}));
  list.RemovePairsWithLocation(f.X);
  EXPECT_EQ(list.Pairs(), (Pairs{{f.A, f.F(1)}}));
}

TEST(BtTransferList, ShiftingFrameCellsMovesOnlyThoseBeyondTheBound) {
  BtCellFixture f;
  const BtCell* address = f.pool.FrameAddress(f.cfa, 3);
  BtTransferList list = ListOf({{f.F(1), f.F(4)}, {address, f.SP}, {f.A, f.F(2)}});
  // A copy, so that both shifts start from the same cells.
  BtTransferList above = list;
  // Cells above 2 move by 10: F(4) becomes F(14) and the address at 3 becomes 13. F(2) lies on the
  // bound and stays. Values and locations are shifted alike.
  above.ShiftFrameCells(f.cfa, 2, true, 10, f.pool);
  EXPECT_EQ(above.Pairs(), (Pairs{{f.F(1), f.F(14)}, {f.pool.FrameAddress(f.cfa, 13), f.SP}, {f.A, f.F(2)}}));
  // The other direction moves cells below 2 by -1, so F(1) becomes F(0). The bound itself is left
  // out here as well.
  list.ShiftFrameCells(f.cfa, 2, false, -1, f.pool);
  EXPECT_EQ(list.Pairs(), (Pairs{{f.F(0), f.F(4)}, {address, f.SP}, {f.A, f.F(2)}}));
}

TEST(BtTransferList, RestrictKeepsTheNamedCellsAndFrames) {
  BtCellFixture f;
  OgCfiFrameRef other = f.names.AddStackFrame(f.a, 3);
  BtTransferList list = ListOf({{f.A, f.F(1)}, {f.X, f.F(2)}, {f.SP, f.A}});
  list.AdjustFrameSize(f.cfa, 1);
  list.AdjustFrameSize(other, 1);
  list.SetFrameValid(other, true);
  // One named cell is enough to keep a pair: A->F(1) stays for its value and SP->A for its
  // location, while X->F(2) has neither.
  list.Restrict({f.A}, {f.A}, {f.cfa});
  EXPECT_EQ(list.Pairs(), (Pairs{{f.A, f.F(1)}, {f.SP, f.A}}));
  EXPECT_EQ(list.FrameSizeChange(f.cfa), 1);
  // Zero is the answer for a frame without an entry; both the size change and the validity of
  // `other` are gone.
  EXPECT_EQ(list.FrameSizeChange(other), 0);
  EXPECT_TRUE(list.FrameValidities().empty());
}

TEST(BtTransferList, EqualityTakesPairsAsAMultiset) {
  BtCellFixture f;
  DiCall call(DiCall::unknown, nullptr);
  BtTransferList ab = ListOf({{f.A, f.F(1)}, {f.X, f.F(2)}});
  BtTransferList ba = ListOf({{f.X, f.F(2)}, {f.A, f.F(1)}});
  ba.SetCalls(&call);
  // The pairs stand in opposite order and only one list has calls; neither makes a difference.
  EXPECT_EQ(ab, ba);
  // Every pair on the left also occurs on the right and the counts agree, so a one-way containment
  // test would wrongly find these equal. Repeated pairs must be counted.
  EXPECT_FALSE(ListOf({{f.A, f.F(1)}, {f.A, f.F(1)}}) == ListOf({{f.A, f.F(1)}, {f.X, f.F(2)}}));
  ab.AdjustFrameSize(f.cfa, 1);
  EXPECT_FALSE(ab == ba);
  ba.AdjustFrameSize(f.cfa, 1);
  EXPECT_EQ(ab, ba);
  ba.SetFrameValid(f.cfa, true);
  EXPECT_FALSE(ab == ba);
}

TEST(BtTransferList, PrintedForm) {
  BtCellFixture f;
  BtTransferList list = ListOf({{f.A, f.F(-1)}, {f.pool.FrameAddress(f.cfa, 2), f.SP}});
  list.AdjustFrameSize(f.cfa, 1);
  list.SetFrameValid(f.cfa, true);
  // Pairs come first in list order, then the size change, then the validity. The change of f.cfa
  // is printed without the frame's name.
  EXPECT_EQ(Printed(list), "[A->[-1]:8, " + f.cfa.Name() + "+2->SP, fsize += 1, now valid]");
  EXPECT_EQ(Printed(BtTransferList()), "[]");

  OgCfiFrameRef other = f.names.AddStackFrame(f.a, 3);
  BtTransferList twoFrames;
  twoFrames.AdjustFrameSize(other, -2);
  // The change of this added frame is printed with its name in front.
  EXPECT_EQ(Printed(twoFrames), "[" + other.Name() + " fsize += -2]");
}

}  // namespace
