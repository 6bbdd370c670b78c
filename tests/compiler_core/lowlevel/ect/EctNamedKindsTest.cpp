// Chain values over stand-in chains (one node per size and chain list, widths from the
// chains' values, a chain that carries the value itself), texts and base addresses, and the
// parts of a virtual resource.
#include "compiler_core/lowlevel/ect/EctVirtualResource.h"
#include "tests/compiler_core/lowlevel/ect/EctValueTesting.h"

namespace {

// A def-use chain as a chain value sees it: the value it carries now.
class StandInChain : public EctChainValueSource {
public:
  // Returns a borrowed pointer, so the value must stay in the chain while the caller uses it. A
  // default Ref stands for a chain that has no value yet.
  const EctValueNumber* ChainCurrentValue() const override { return value.Get(); }
  Ref value;
};

// The node refers to the chains by pointer. A test can therefore fill in their values after making
// the node, and the chains must outlive any query on it.
Ref Chain(uint32_t size, std::initializer_list<const StandInChain*> chains) {
  return EctValueNumberFactory::MakeChain(size, EctChainSet(chains.begin(), chains.end()));
}

TEST(EctChainValueTest, OneNodePerSizeAndChainList) {
  StandInChain a;
  StandInChain b;
  Ref ab = Chain(16, {&a, &b});
  EXPECT_TRUE(ab.SameValue(Chain(16, {&a, &b})));
  // The size is part of the identity, so the same two chains at 8 bits give a different value.
  EXPECT_FALSE(ab.SameValue(Chain(8, {&a, &b})));
  EXPECT_FALSE(ab.SameValue(Chain(16, {&a})));
  EXPECT_TRUE(ab.IsChain());
  EXPECT_EQ(ab->Chains().size(), 2u);
  EXPECT_FALSE(ab->IsStatic());
}

TEST(EctChainValueTest, WidthsAreTheWidestOfTheChainsValuesIgnoringTheValueItself) {
  StandInChain narrow;
  StandInChain wide;
  StandInChain self;
  Ref value = Chain(16, {&narrow, &wide, &self});
  // The masks bound the values to 3 and 6 bits, so the widest is 6 unsigned. The signed width is
  // 7, one more for a zero sign bit.
  narrow.value = Node(Op::kAnd, 16, Unknown(16), Constant(0x7));
  wide.value = Node(Op::kAnd, 16, Unknown(16), Constant(0x3F));
  // The chain carries the very value being asked about. It must be skipped, or the query would
  // recurse into itself or fall back to the full 16 bits.
  self.value = value;
  EXPECT_EQ(value.UnsignedWidth(), 6);
  EXPECT_EQ(value.SignedWidth(), 7);
  self.value.Release();  // the chain let go of the value it carried
}

TEST(EctChainValueTest, AChainWithoutValueLeavesTheSizeAndIsAskedAgainLater) {
  StandInChain known;
  StandInChain pending;
  Ref value = Chain(16, {&known, &pending});
  known.value = Constant(0x3);
  // One chain without a value is enough to lose the bound of the other, so the answer is the full
  // size.
  EXPECT_EQ(value.UnsignedWidth(), 16);
  EXPECT_EQ(value.SignedWidth(), 16);
  // The earlier answer must not have been kept. Now the chains give 2 and 5 bits, hence 5 unsigned
  // and 6 signed.
  pending.value = Constant(0x1F);
  EXPECT_EQ(value.UnsignedWidth(), 5);
  EXPECT_EQ(value.SignedWidth(), 6);
  // With no chains at all there is nothing to bound the value, and the size is the answer.
  EXPECT_EQ(Chain(16, {}).UnsignedWidth(), 16);
}

TEST(EctChainValueTest, TwoChainValuesCarryingEachOtherGiveUpInsteadOfLooping) {
  StandInChain first;
  StandInChain second;
  Ref outer = Chain(16, {&first});
  Ref inner = Chain(12, {&second});
  // Asking outer leads to inner and from there back to outer. The query has to notice the loop,
  // and both directions settle on inner's size of 12 instead of outer's 16.
  first.value = inner;
  second.value = outer;
  EXPECT_EQ(outer.UnsignedWidth(), 12);
  EXPECT_EQ(inner.UnsignedWidth(), 12);
  // Each chain holds a counted reference to the other value. Both are let go while all the objects
  // involved still exist.
  first.value.Release();
  second.value.Release();
}

TEST(EctTextValueTest, TheStaticFlagIsNoPartOfAStringsKey) {
  Ref routine = Ref::MakeString(16, "?mul16_x_x_y", true);
  // Size and text find the node made before, which was created as static, so the false passed here
  // has no effect.
  Ref again = Ref::MakeString(16, "?mul16_x_x_y", false);
  EXPECT_TRUE(routine.SameValue(again));
  EXPECT_TRUE(again->IsStatic());
  EXPECT_FALSE(routine.SameValue(Ref::MakeString(24, "?mul16_x_x_y", true)));
  EXPECT_EQ(routine->String(), "?mul16_x_x_y");
  EXPECT_EQ(routine.Text(), "?mul16_x_x_y");
}

TEST(EctTextValueTest, ABaseAddressIsKnownByItsName) {
  Ref stack = Ref::MakeBaseAddress(24, "CSTACK", false);
  EXPECT_TRUE(stack.IsBaseAddress());
  EXPECT_TRUE(stack.IsBaseAddressOf("CSTACK"));
  EXPECT_FALSE(stack.IsBaseAddressOf("CSTACK2"));
  EXPECT_FALSE(stack->IsZeroExtendAddress());
  EXPECT_FALSE(stack->IsStatic());
  EXPECT_TRUE(stack.SameValue(Ref::MakeBaseAddress(24, "CSTACK", true)));
  // The same size and text do not make a string equal to a base address, because the kind counts
  // too.
  EXPECT_FALSE(stack.SameValue(Ref::MakeString(24, "CSTACK", false)));
  EXPECT_EQ(stack.Text(), "CSTACK");
}

TEST(EctTextValueTest, SegmentValuesNameTheirPart) {
  Ref begin = Ref::MakeSegment(24, "CSTACK", 0);
  EXPECT_TRUE(begin.SameValue(Ref::MakeSegment(24, "CSTACK", 0)));
  EXPECT_FALSE(begin.SameValue(Ref::MakeSegment(24, "CSTACK", 1)));
  EXPECT_EQ(begin->Segment(), "CSTACK");
  EXPECT_EQ(begin->SegmentInfoType(), 0u);
  // The part numbers 0, 1 and 2 choose the prefixes SFB, SFE and SFS in the printed text.
  EXPECT_EQ(begin.Text() + Ref::MakeSegment(24, "CSTACK", 1).Text() + Ref::MakeSegment(24, "CSTACK", 2).Text(),
            "SFB(CSTACK)SFE(CSTACK)SFS(CSTACK)");
}

TEST(EctVirtualResourceTest, PartsAndGapsFromTheLowBitsUp) {
  EctVirtualResource pair;
  pair.AddPart(1, 8);
  // A gap takes an index and adds to the total like a part, which gives three entries and 8 + 8 +
  // 8 = 24 bits.
  pair.AddGap(8);
  pair.AddPart(2, 8);
  EXPECT_EQ(pair.PartCount(), 3u);
  EXPECT_EQ(pair.TotalSize(), 24u);
  int resource = 0;
  uint32_t size = 0;
  // For a gap the call returns false but still writes both outputs: resource -1 and the gap's
  // size.
  EXPECT_FALSE(pair.GetPart(1, resource, size));
  EXPECT_EQ(resource, -1);
  EXPECT_EQ(size, 8u);
  EXPECT_TRUE(pair.GetPart(2, resource, size));
  EXPECT_EQ(resource, 2);
  // Indexes start at 0, so 3 is the first one past the end of three entries.
  EXPECT_INTERNAL_ERROR(pair.GetPart(3, resource, size), "EctVirtualResource::GetPart", "Part index out of range");
  pair.Clear();
  EXPECT_EQ(pair.PartCount(), 0u);
  EXPECT_EQ(pair.TotalSize(), 0u);
}

}  // namespace
