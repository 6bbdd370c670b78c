// The memory mapper with the default memory rules: cells numbered from 2 by address, bases
// without constant offsets, a frame area deciding per byte, indexed and unknown addresses, and
// what an access may overlap.
#include "compiler_core/lowlevel/ect/tracker/EctMemoryMapper.h"

#include "compiler_core/lowlevel/ect/EctFrameAliasHelper.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

#include <gtest/gtest.h>

namespace {

SmallBitSet Cells(std::initializer_list<uint32_t> numbers) {
  SmallBitSet set;
  for (uint32_t number : numbers) set.Insert(number);
  return set;
}

// One byte at offset 1 whose address is taken.
class TakenByte final : public EctFrameVariable {
public:
  std::optional<int32_t> FrameOffset() const override { return 1; }
  std::optional<uint64_t> TypeSize() const override { return 1; }
  bool AlwaysRecorded() const override { return true; }
};

class EctMemoryMapperTest : public testing::Test {
protected:
  EctMemoryMapperTest() : frame_(EctValueNumberRef::MakeBaseAddress(16, "CSTACK", false), 0, 0) {
    frame_.AddLocation(TakenByte(), true);
    // Offsets below the recorded byte are the function's own.
    frame_.SetDomainBehavior(EctFrameAliasHelper::kLower, EctFrameAliasHelper::kUnset, false);
    rules_.AddSpace(0, 0, 16);
    rules_.AddArea(&frame_);
  }
  static EctValueNumberRef Plus(const EctValueNumberRef& base, uint64_t offset) {
    return base + EctValueNumberRef::FromConstant(offset);
  }
  EctFrameAliasHelper frame_;
  EctMemoryRules rules_;
};

TEST_F(EctMemoryMapperTest, CellsAreNumberedFromTwoAndOffsetsKeepTheirBase) {
  EctMemoryMapper mapper(rules_, 0);
  const EctValueNumberRef a = EctValueNumberRef::MakeUnknown(16);
  const EctMemoryMapper::Access first = mapper.MapAccess(a, 3);
  EXPECT_EQ(first.bytes, (std::vector<uint32_t>{2, 3, 4}));
  EXPECT_EQ(first.cells, Cells({2, 3, 4}));
  EXPECT_TRUE(first.imprecise) << "a base of which nothing is known may point anywhere";
  EXPECT_TRUE(first.aliased);
  EXPECT_EQ(mapper.MapAccess(a, 3).bytes, first.bytes) << "the same address, the same cells";
  const EctMemoryMapper::Access later = mapper.MapAccess(Plus(a, 4), 3);
  EXPECT_EQ(later.bytes, (std::vector<uint32_t>{5, 6, 7}));
  EXPECT_EQ(mapper.CellOf(5)->base, mapper.CellOf(2)->base);
  EXPECT_TRUE(mapper.CellOf(2)->base->base.SameValue(a));
  EXPECT_EQ(mapper.AllCells(), Cells({2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(mapper.ImpreciseCells(), mapper.AllCells());
  EXPECT_EQ(mapper.CellOf(8), nullptr);
}

TEST_F(EctMemoryMapperTest, AFrameBaseDecidesPerByteAndTakesItsIndexedAccesses) {
  EctMemoryMapper mapper(rules_, 0);
  const EctValueNumberRef frame = frame_.Base();
  const EctMemoryMapper::Access both = mapper.MapAccess(frame, 2);
  EXPECT_FALSE(both.imprecise);
  EXPECT_TRUE(both.aliased) << "the byte at offset 1 has its address taken";
  EXPECT_EQ(mapper.AliasedCells(), Cells({3}));
  EXPECT_FALSE(mapper.MapAccess(frame, 1).aliased) << "offset 0 is the function's own";
  EXPECT_TRUE(mapper.ExpandAliases(Cells({2})).Empty()) << "a constant offset overlaps nothing else";
  // The frame plus an index: the frame's base, imprecise, overlapping what may be aliased.
  const EctValueNumberRef indexed = frame + EctValueNumberRef::MakeUnknown(16);
  const EctMemoryMapper::Access through = mapper.MapAccess(indexed, 1);
  EXPECT_TRUE(through.imprecise);
  const uint32_t cell = through.bytes[0];
  EXPECT_EQ(mapper.CellOf(cell)->base, mapper.CellOf(2)->base);
  EXPECT_TRUE(mapper.ImpreciseCells().Contains(cell));
  EXPECT_TRUE(mapper.ExpandAliases(Cells({cell})).Contains(3));
  EXPECT_FALSE(mapper.ExpandAliases(Cells({cell})).Contains(2));
  // Without an earlier access to its base, an indexed address is a base of its own.
  EctMemoryMapper fresh(rules_, 0);
  fresh.MapAccess(indexed, 1);
  EXPECT_TRUE(fresh.CellOf(2)->base->base.SameValue(indexed));
}

TEST_F(EctMemoryMapperTest, AnUnknownPointerOverlapsEveryAliasedCellButItsOwn) {
  EctMemoryMapper mapper(rules_, 0);
  mapper.MapAccess(frame_.Base(), 2);
  const EctValueNumberRef pointer = EctValueNumberRef::MakeUnknown(16);
  const uint32_t own = mapper.MapAccess(pointer, 1).bytes[0];
  const uint32_t other = mapper.MapAccess(EctValueNumberRef::MakeUnknown(16), 1).bytes[0];
  EXPECT_EQ(mapper.ExpandAliases(Cells({own})), Cells({3, other}));
  // Only the first cell of each base in the set decides for its base.
  EXPECT_EQ(mapper.ExpandAliases(Cells({2, own})), Cells({3, other}));
}

}  // namespace
