// The KOBIN type records over front-end types, against bytes worked out from the format's
// tables: unions with and without offsets, structures with name indices, records in type
// number order, qualifiers and the variadic marker of a function type.
#include "compiler_core/output/dwarf/types/OgBasicTypeCode.h"
#include "compiler_core/output/dwarf/types/OgTypeHandler.h"
#include "compiler_core/output/generator/OgNameHandler.h"
#include "compiler_core/output/kobin/OgKobinTypes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/support/ConsoleStop.h"
#include "tests/compiler_core/output/dwarf/types/FrontEndTypesFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TypeBytes = std::vector<uint8_t>;

class KobinTypeRecords : public FrontEndTypes {
protected:
  // The records of every type the handler numbered, at the level the options give.
  static TypeBytes Records(OgTypeHandler& handler, OgNameHandler* names, const OgKobinTypes::Options& options) {
    OgKobinTypes types(options, handler, names);
    handler.Replay(types);
    ByteVector out;
    types.WriteTo(out);
    return out.Bytes();
  }
  static OgKobinTypes::Options Level(int level) {
    OgKobinTypes::Options options;
    options.inlineNames = level < 1;
    options.virtualBases = level >= 2;
    options.sized = level >= 3;
    return options;
  }
  static uint8_t Code(uint8_t kind, bool oldFormat) {
    return static_cast<uint8_t>(OgBasicTypeCode(integer(kind), oldFormat));
  }

  // union u { int a; char b; }
  static type_entry* Union() {
    type_entry* type = structure_of(tk_union, 2, 1, {cached_integer_type(ik_int), cached_integer_type(ik_char)});
    type->header.name = "u";
    type->class_type.fields->header.name = "a";
    type->class_type.fields->next->header.name = "b";
    return type;
  }
};

TEST_F(KobinTypeRecords, UnionCarriesOffsetsOnlyFromLevelOne) {
  OgTypeHandler older(7);
  ASSERT_EQ(older.NumberOf(of(Union())), 100u);
  EXPECT_EQ(Records(older, nullptr, Level(0)),
            (TypeBytes{0x4A, 0x00, 0x64, 18, 0x01, 'u', 0, 0, 0, 2, 0x00, 0x02, 0x01, 'a', 0x00, Code(ik_int, true),
                       0x01, 'b', 0x00, Code(ik_char, true)}));

  OgTypeHandler newer(8);
  OgKobinTypeNames typeNames(newer);
  OgNameHandler names(&typeNames);
  typeNames.Attach(&names);
  newer.AttachNames(&typeNames);
  ASSERT_EQ(newer.NumberOf(of(Union())), 100u);
  // Names 0 "u", 1 "a", 2 "b", all at the top level; struct kind 2, member kind 0 (public).
  EXPECT_EQ(Records(newer, &names, Level(1)),
            (TypeBytes{0x4A, 0x00, 0x64, 52, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2,
                       0, 0, 0, 0, 0, 0, 0, 1, 0x00, Code(ik_int, false), 0, 0, 0, 0,
                       0, 0, 0, 0, 0, 0, 0, 2, 0x00, Code(ik_char, false), 0, 0, 0, 0}));
  EXPECT_EQ(names.Count(), 3u);
}

TEST_F(KobinTypeRecords, RecordsStandInTypeNumberOrder) {
  // struct node { struct node* next; }: the pointer's record is queued before the structure's,
  // whose number is the smaller.
  type_entry* node = structure_of(tk_struct, 2, 1, {nullptr});
  node->class_type.fields->type = pointer(node);
  OgTypeHandler handler(7);
  ASSERT_EQ(handler.NumberOf(of(node)), 100u);
  EXPECT_EQ(Records(handler, nullptr, Level(0)),
            (TypeBytes{0x4A, 0x00, 0x64, 17, 0x00, 0, 0, 0, 2, 0x00, 0x01, 0, 0, 0, 0, 0x00, 0x00, 0x65,
                       0x4A, 0x00, 0x65, 15, 0x00, 0x64}));
}

TEST_F(KobinTypeRecords, SelfReferringStructureGoesThroughBothHandlersOnce) {
  // struct S { struct S* next; } at level 1: the structure's name is entered before its
  // number is asked for, and its number is taken before its pointer is numbered.
  type_entry* node = structure_of(tk_struct, 2, 1, {nullptr});
  node->header.name = "S";
  node->class_type.fields->header.name = "next";
  node->class_type.fields->type = pointer(node);
  OgTypeHandler handler(8);
  OgKobinTypeNames typeNames(handler);
  OgNameHandler names(&typeNames);
  typeNames.Attach(&names);
  handler.AttachNames(&typeNames);
  EXPECT_EQ(names.TypeIndex(of(node)), 0u);
  EXPECT_EQ(handler.NumberOf(of(node)), 100u);
  EXPECT_EQ(names.Count(), 2u);
  EXPECT_EQ(Records(handler, &names, Level(1)),
            (TypeBytes{0x4A, 0x00, 0x64, 52, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1,
                       0, 0, 0, 0, 0, 0, 0, 1, 0x00, 0x65, 0, 0, 0, 0, 0x4A, 0x00, 0x65, 15, 0x00, 0x64}));
  // A type without a tag has no tag name to index.
  EXPECT_STOP(names.TypeIndex(integer(ik_int)), "TagName on strange type");
}

TEST_F(KobinTypeRecords, QualifiedTypeCarriesWhatItAdds) {
  OgTypeHandler handler(7);
  ASSERT_EQ(handler.NumberOf(of(qualified_type(cached_integer_type(ik_int), tq_const | tq_volatile, 0))), 100u);
  // No memory attribute added (255), flags const and volatile, 32 attribute bits all clear.
  EXPECT_EQ(Records(handler, nullptr, Level(0)),
            (TypeBytes{0x4A, 0x00, 0x64, 42, 0xFF, 0x00, Code(ik_int, true), 0, 0, 0, 0x03, 0x04, 0, 0, 0, 0}));
}

// An int qualified only by data type attribute 0: the attribute's bit, or, when the target
// masks that attribute out of its objects, a qualified record that adds nothing.
TEST_F(KobinTypeRecords, AMaskedAttributeLeavesNoBit) {
  pa_reset_attribute_registries();
  const uint8_t slot = pa_type_attributes().Link(PaAttributeKind::Data, 1, -1);
  type_entry* attributed = qualified_type(cached_integer_type(ik_int), uint32_t(pa_type_attributes_present), 1u << slot);
  for (bool masked : {false, true}) {
    OgTypeHandler handler(7);
    ASSERT_EQ(handler.NumberOf(of(attributed)), 100u);
    OgKobinTypes::Options options = Level(0);
    options.dataTypeAttributeMask.set(0, masked);
    const uint8_t bits = masked ? 0x00 : 0x80;
    EXPECT_EQ(Records(handler, nullptr, options),
              (TypeBytes{0x4A, 0x00, 0x64, 42, 0xFF, 0x00, Code(ik_int, true), 0, 0, 0, 0, 0x04, bits, 0, 0, 0}))
        << "masked " << masked;
  }
  pa_reset_attribute_registries();
}

TEST_F(KobinTypeRecords, VariadicFunctionEndsWithTheMarker) {
  // void f(int, long, ...)
  type_entry* routine = routine_type();
  routine->routine.supplement->param_types = alloc_param_type(cached_integer_type(ik_int));
  routine->routine.supplement->param_types->next = alloc_param_type(cached_integer_type(ik_long));
  routine->routine.supplement->routine_flags = rf_ellipsis;
  OgTypeHandler handler(7);
  ASSERT_EQ(handler.NumberOf(of(routine)), 100u);
  for (int level : {0, 3}) {
    const TypeBytes expected =
        level == 3 ? TypeBytes{0x4A, 0x64, 20, 12, 0x00, 3, Code(ik_int, true), Code(ik_long, true), 13}
                   : TypeBytes{0x4A, 0x00, 0x64, 20, 0x00, 12, 0x00, 3, 0x00, Code(ik_int, true), 0x00,
                               Code(ik_long, true), 0x00, 13};
    EXPECT_EQ(Records(handler, nullptr, Level(level)), expected) << "level " << level;
  }
}

}  // namespace
