// Resource tuples: element comparison, tuple order without the number, and interning.
#include <gtest/gtest.h>

#include "compiler_core/output/cfi/DiResourceTuple.h"

namespace {

using Element = DiResourceTuple::Element;

// Two resources in one names table: A has index 0 and 8 bits, SP index 1 and 16 bits. The
// comparisons below rely on A being added first.
struct Registers {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  OgCfiResourceRef a = names.AddResource("A", 8);
  OgCfiResourceRef sp = names.AddResource("SP", 16);
};

TEST(DiResourceTuple, AnElementOfAWholeResourceCoversAllItsBits) {
  Registers r;
  const Element whole(r.sp);
  EXPECT_EQ(whole.size, 16);
  EXPECT_EQ(whole.firstBit, 0);
  EXPECT_TRUE(whole == Element(r.sp, 16, 0));
  EXPECT_TRUE(Element(r.sp, 8, 0) < Element(r.sp, 8, 8));
  // The first bits alone, 8 against 0, would give the opposite order; the sizes 8 and 16 decide
  // before them.
  EXPECT_TRUE(Element(r.sp, 8, 8) < Element(r.sp, 16, 0)) << "size before first bit";
  // A is the larger element here, 8 bits against 1, and still comes first.
  EXPECT_TRUE(Element(r.a, 8, 0) < Element(r.sp, 1, 0)) << "the resource decides first";
}

TEST(DiResourceTuple, EmptyTuplesAreEqualAndCarryNoNumber) {
  const DiResourceTuple one, two;
  EXPECT_EQ(one.Count(), 0u);
  EXPECT_FALSE(one.HasNumber());
  EXPECT_TRUE(one == two);
  // Equality compares contents, while sharing asks for a common implementation, which two empty
  // tuples don't have.
  EXPECT_FALSE(one.SharesWith(two));
}

TEST(DiResourceTuple, TheNumberTakesNoPartInComparison) {
  Registers r;
  // Two pools are needed: a single one would return the first tuple for the second list too, and
  // the number 7 would be lost.
  DiResourceTuplePool first, second;
  const DiResourceTuple five = first.InternNumbered({Element(r.a), Element(r.sp)}, 5);
  const DiResourceTuple seven = second.InternNumbered({Element(r.a), Element(r.sp)}, 7);
  EXPECT_TRUE(five == seven);
  EXPECT_FALSE(five < seven || seven < five);
  const DiResourceTuple prefix = second.Intern({Element(r.a)});
  EXPECT_TRUE(prefix < five) << "a proper prefix orders first";
}

// The pool looks a tuple up by its elements alone, so a number is kept only if the call creates
// the tuple.
TEST(DiResourceTuple, ThePoolKeepsTheFirstImplementationOfAList) {
  Registers r;
  DiResourceTuplePool pool;
  const DiResourceTuple plain = pool.Intern({Element(r.sp)});
  const DiResourceTuple numbered = pool.InternNumbered({Element(r.sp)}, 3);
  EXPECT_TRUE(plain.SharesWith(numbered));
  EXPECT_FALSE(numbered.HasNumber()) << "the pooled tuple keeps having no number";
  EXPECT_EQ(numbered.Number(), -1);
  // Bits 8 to 15 of SP make a different list from the whole SP, so a new tuple is created and
  // keeps its number.
  const DiResourceTuple upper = pool.InternNumbered({Element(r.sp, 8, 8)}, 3);
  EXPECT_FALSE(upper.SharesWith(plain));
  EXPECT_TRUE(upper.HasNumber());
  EXPECT_EQ(upper.Number(), 3);
  EXPECT_EQ(upper.ResourceAt(0).Index(), r.sp.Index());
}

// A handle keeps its implementation alive by itself, even after the pool that made it is gone.
TEST(DiResourceTuple, HandlesShareAndOutliveEachOther) {
  Registers r;
  DiResourceTuple kept;
  {
    DiResourceTuplePool pool;
    DiResourceTuple made = pool.Intern({Element(r.a)});
    kept = made;
    EXPECT_TRUE(kept.SharesWith(made));
    const DiResourceTuple& same = kept;
    kept = same;  // self-assignment keeps the implementation alive
  }
  // The pool and the handle "made" ended with the scope above; "kept" is now the only owner left.
  ASSERT_EQ(kept.Count(), 1u);
  EXPECT_EQ(kept.At(0).size, 8);
  DiResourceTuple other;
  other.Swap(kept);
  EXPECT_EQ(other.Count(), 1u);
  EXPECT_EQ(kept.Count(), 0u);
}

}  // namespace
