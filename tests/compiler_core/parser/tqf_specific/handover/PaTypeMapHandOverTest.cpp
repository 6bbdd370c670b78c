// The completion phase's type map: every described integer with its partner under its codes
// and paired by width, bool and plain char by their described side, the floating types, the
// memories' pointer sizes and index types, the aggregate codes and the shift-count type.
#include "compiler_core/parser/tqf_specific/handover/PaTypeMapHandOver.h"
#include "compiler_core/parser/tqf_specific/handover/PaHandOver.h"

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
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

// The target's own integer types become type keywords, one token per kind in rank order, and
// take their codes in the type map like the standard ones.
TEST_F(ObjectsFixture, ExtraIntegerTypesBecomeTypeKeywords) {
  Stm8LikeDescription description;
  PaInit setup = description.Fresh();
  description.Describe(setup);
  setup.InitInteger("__int24", &description.s24, &description.u24, 30, 31, 3, 1, 39, 0);
  setup.InitInteger("__int48", &description.s48, &description.u48, 32, 33, 6, 1, 37, 5);
  // The front end learns the kinds' widths at the hand-over, before the completion.
  PaSetTQFIntVariables(3, ik_extended_1, 1, 24);
  PaSetTQFIntVariables(6, ik_extended_6, 1, 48);
  pa_reset_attribute_registries();
  PaHandOverTypeMap(setup);
  const PaKeywordRecord* first = pa_find_keyword("__int24");
  const PaKeywordRecord* last = pa_find_keyword("__int48");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(first->token, tok_kw_zrn_si1);
  EXPECT_EQ(last->token, tok_kw_zrn_ll2);
  EXPECT_EQ(pa_find_keyword("unsigned __int24"), nullptr);
  EXPECT_EQ(pa_find_keyword("int"), nullptr);
  EXPECT_EQ(integer(ik_extended_1)->Parst(), 30);
  EXPECT_EQ(integer(PaUnsignedPartner(ik_extended_6))->Parst(), 33);
  pa_reset_attribute_registries();
}

}  // namespace
