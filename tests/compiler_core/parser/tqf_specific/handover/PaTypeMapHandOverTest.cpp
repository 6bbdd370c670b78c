// The completion phase's type map: every described integer with its partner under its codes
// and paired by width, bool and plain char by their described side, the floating types, the
// memories' pointer sizes and index types, the aggregate codes and the shift-count type.
#include "compiler_core/parser/tqf_specific/handover/PaTypeMapHandOver.h"

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"
#include "tests/compiler_core/parser/tqf_specific/setup/Stm8LikeDescription.h"

#include <gtest/gtest.h>

namespace {

class TypeMapHandOver : public ObjectsFixture, protected Stm8LikeDescription {
protected:
  TypeMapHandOver() {
    PaInit setup = Fresh();
    Describe(setup);
    PaHandOverTypeMap(setup);
  }

  static PaPointerType* pointer_into(uint8_t memory) {
    return of(cached_void_type())->WithMemoryAttribute(memory)->PointerTo();
  }
};

TEST_F(TypeMapHandOver, IntegersGoUnderTheirCodesPairedByWidth) {
  EXPECT_EQ(integer(ik_signed_char)->Parst(), 1);
  // Plain char is unsigned in this description.
  EXPECT_EQ(integer(ik_char)->Parst(), 2);
  EXPECT_EQ(integer(ik_unsigned_long)->Parst(), 6);
  EXPECT_EQ(of(cached_bool_type())->Parst(), 2);
  EXPECT_EQ(PaType::FromParst(1), integer(ik_signed_char));
  EXPECT_EQ(integer(ik_short)->AsInteger()->NextLarger(), integer(ik_long));
  EXPECT_EQ(integer(ik_unsigned_long)->AsInteger()->NextLesser(), integer(ik_unsigned_short));
  EXPECT_EQ(of(cached_float_type(fk_double))->Parst(), 8);
  EXPECT_EQ(PaShiftCountType(), integer(ik_unsigned_char));
  EXPECT_EQ(PaTypeToOther::Instance().ParstName(1), "signed char");
}

TEST_F(TypeMapHandOver, MemoriesHavePointerSizesAndIndexTypes) {
  PaTypeToOther& map = PaTypeToOther::Instance();
  uint16_t size = 0, alignment = 0;
  map.PointerSizeAndAlignment(6, &size, &alignment);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(alignment, 1);
  EXPECT_TRUE(map.HasPointerSize(5));
  EXPECT_FALSE(map.HasPointerSize(7));
  EXPECT_TRUE(map.HasHeap(5));
  EXPECT_FALSE(map.IsEnabled(2));
  EXPECT_EQ(pointer_into(5)->PointerIndexType(), integer(ik_short));
  // A char index type is the signed char.
  EXPECT_EQ(pointer_into(4)->PointerIndexType(), integer(ik_signed_char));
  EXPECT_TRUE(map.IsAggregateParst(18));
  EXPECT_FALSE(map.IsAggregateParst(16));
}

}  // namespace
