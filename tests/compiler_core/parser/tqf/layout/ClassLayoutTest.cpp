// Class layout: offsets and sizes of mixed structs and unions, `#pragma pack` values, the
// packed and aligned flags of fields and classes with their alignment messages, bit-field
// containers in the disjoint, joined and reversed styles, and the object-size overflow.
#include "tests/compiler_core/parser/tqf/layout/LayoutFixture.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "tests/support/FoldedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class ClassLayout : public LayoutFixture {};

struct FieldPlace {
  uint64_t offset;
  uint8_t bit_offset;
  uint64_t container_offset;
};

struct LayoutCase {
  const char* source;  // what the fields stand for
  std::vector<FieldSpec> fields;
  uint8_t kind;
  std::vector<FieldPlace> places;
  uint64_t size;
  uint8_t alignment;
};

void ExpectLayout(const LayoutCase& test, type_entry* type) {
  SCOPED_TRACE(test.source);
  field_entry* field = type->class_type.fields;
  for (const FieldPlace& place : test.places) {
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->offset, place.offset);
    EXPECT_EQ(field->bit_offset, place.bit_offset);
    EXPECT_EQ(field->container_offset, place.container_offset);
    EXPECT_TRUE(field->layout_flags & flf_laid_out);
    field = field->next;
  }
  EXPECT_EQ(type->size, test.size);
  EXPECT_EQ(type->alignment, test.alignment);
}

TEST_F(ClassLayout, OrdinaryFieldsAtTheirAlignments) {
  ASSERT_EQ(Int(ik_int)->alignment, 2);
  type_entry* c = Int(ik_char);
  type_entry* i = Int(ik_int);
  type_entry* l = Int(ik_long);
  const LayoutCase cases[] = {
      {"struct { char c; int i; }", {{c}, {i}}, tk_struct, {{0, 0, 0}, {2, 0, 2}}, 4, 2},
      {"struct { char c; long l; char d; }", {{c}, {l}, {c}}, tk_struct, {{0, 0, 0}, {4, 0, 4}, {8, 0, 8}}, 12, 4},
      {"struct { int i; char c; }: tail padding", {{i}, {c}}, tk_struct, {{0, 0, 0}, {2, 0, 2}}, 4, 2},
      {"union { char a[3]; short s; }", {{Array(c, 3)}, {Int(ik_short)}}, tk_union, {{0, 0, 0}, {0, 0, 0}}, 4, 2},
      {"struct { }", {}, tk_struct, {}, 1, 1},
      {"struct { char c; int a[0]; }", {{c}, {Array(i, 0)}}, tk_struct, {{0, 0, 0}, {2, 0, 2}}, 2, 2},
  };
  for (const LayoutCase& test : cases) ExpectLayout(test, LaidOut(test.fields, test.kind));
  EXPECT_EQ(Messages(), Strings{});
}

TEST_F(ClassLayout, GnuCLeavesAnEmptyStructWithoutSize) {
  type_language.gnu_c_mode = true;
  type_entry* empty = LaidOut({});
  EXPECT_EQ(empty->size, 0u);
  EXPECT_TRUE(empty->class_type.supplement->layout_flags & clf_empty);
  type_entry* only_zero_width = LaidOut({{Int(ik_int), 0}});
  EXPECT_TRUE(only_zero_width->class_type.supplement->layout_flags & clf_empty);
  EXPECT_FALSE(LaidOut({{Int(ik_char)}})->class_type.supplement->layout_flags & clf_empty);
}

TEST_F(ClassLayout, PackingAlignmentLimitsFieldAlignment) {
  uint8_t one = 0;
  ASSERT_TRUE(valid_alignment_value(1, &one));
  type_entry* c = Int(ik_char);
  type_entry* i = Int(ik_int);
  type_entry* l = Int(ik_long);
  struct PackCase {
    uint8_t pack;
    uint64_t int_offset, long_offset, size;
    uint8_t alignment;
  };
  // struct { char c; int i; char d; long l; }
  const PackCase cases[] = {{0, 2, 8, 12, 4}, {1, 1, 4, 8, 1}, {2, 2, 6, 10, 2}, {8, 2, 8, 12, 4}};
  for (const PackCase& test : cases) {
    SCOPED_TRACE(int(test.pack));
    restore_pack_state({test.pack, nullptr});
    type_entry* type = LaidOut({{c}, {i}, {c}, {l}});
    EXPECT_EQ(Field(type, 1)->offset, test.int_offset);
    EXPECT_EQ(Field(type, 3)->offset, test.long_offset);
    EXPECT_EQ(type->size, test.size);
    EXPECT_EQ(type->alignment, test.alignment);
  }
}

TEST_F(ClassLayout, PackedFieldsAndClassesTakeAlignmentOne) {
  type_entry* packed_field = LaidOut({{Int(ik_char)}, {Int(ik_int), -1, 0, true}});
  EXPECT_EQ(Field(packed_field, 1)->offset, 1u);
  EXPECT_EQ(packed_field->size, 3u);
  type_entry* packed_class = Class({{Int(ik_char)}, {Int(ik_long)}});
  packed_class->class_type.supplement->layout_flags |= clf_packed;
  packed_class->class_type.supplement->packing_alignment = 1;
  set_type_size(packed_class);
  EXPECT_EQ(Field(packed_class, 1)->offset, 1u);
  EXPECT_EQ(packed_class->size, 5u);
  EXPECT_EQ(packed_class->alignment, 1);
}

TEST_F(ClassLayout, ExplicitClassAlignment) {
  type_entry* raised = Class({{Int(ik_char)}});
  AlignedAttribute(raised, 8);
  set_type_size(raised);
  EXPECT_EQ(raised->alignment, 8);
  EXPECT_EQ(raised->size, 8u);
  EXPECT_TRUE(raised->type_flags & tf_explicit_alignment);
  EXPECT_EQ(Messages(), Strings{});

  struct ReductionCase {
    bool gnu;
    bool packed;
    Strings messages;
    uint8_t alignment;
  };
  const ReductionCase reductions[] = {
      {false, false, {"Error[Pe1881]"}, 2},
      {true, false, {"Warning[Pe1160]"}, 2},
      {true, true, {}, 1},
  };
  for (const ReductionCase& test : reductions) {
    SCOPED_TRACE(std::to_string(test.gnu) + std::to_string(test.packed));
    type_language.gnu_c_mode = test.gnu;
    type_entry* reduced = Class({{Int(ik_int)}});
    if (test.packed) reduced->class_type.supplement->layout_flags |= clf_packed;
    AlignedAttribute(reduced, 1);
    set_type_size(reduced);
    EXPECT_EQ(Messages(), test.messages);
    EXPECT_EQ(reduced->alignment, test.alignment);
  }
}

TEST_F(ClassLayout, FieldAlignmentAttribute) {
  type_entry* raised = LaidOut({{Int(ik_char)}, {Int(ik_char), -1, 4}});
  EXPECT_EQ(Field(raised, 1)->offset, 4u);
  EXPECT_EQ(raised->alignment, 4);
  EXPECT_EQ(raised->size, 8u);
  // In GNU modes a reduction needs "packed": the field keeps its type's alignment.
  type_language.gnu_c_mode = true;
  type_entry* reduced = LaidOut({{Int(ik_char)}, {Int(ik_int), -1, 1}});
  EXPECT_EQ(Messages(), Strings{"Warning[Pe1160]"});
  EXPECT_EQ(Field(reduced, 1)->offset, 2u);
  EXPECT_EQ(Field(reduced, 1)->explicit_alignment, 2);
  type_entry* packed = LaidOut({{Int(ik_char)}, {Int(ik_int), -1, 1, true}});
  EXPECT_EQ(Messages(), Strings{});
  EXPECT_EQ(Field(packed, 1)->offset, 1u);
}

TEST_F(ClassLayout, OversizedStructIsReportedOnce) {
  type_entry* big = Array(Int(ik_char), 40000);
  type_entry* type = LaidOut({{big}, {big}, {big}});
  EXPECT_EQ(Messages(), Strings{"Error[Pe104]"});
  EXPECT_EQ(Field(type, 0)->offset, 0u);
  EXPECT_TRUE(Field(type, 2)->layout_flags & flf_laid_out);
  language_dialect = ld_cplusplus;
  layout_hooks.class_is_pod = [](type_entry*) { return true; };
  LaidOut({{big}, {big}});
  EXPECT_EQ(Messages(), Strings{"Error[Pe103]"});
  language_dialect = ld_ansi_c;
  // Exactly the limit still fits.
  type_entry* fits = LaidOut({{Array(Int(ik_char), 0xFFFF)}});
  EXPECT_EQ(fits->size, 0xFFFFu);
  EXPECT_EQ(Messages(), Strings{});
}

TEST_F(ClassLayout, BitFieldContainersByStyle) {
  type_entry* c = Int(ik_char);
  type_entry* sc = Int(ik_signed_char);
  type_entry* uc = Int(ik_unsigned_char);
  type_entry* s = Int(ik_short);
  type_entry* i = Int(ik_int);
  enum Style { disjoint, reversed, joined };
  struct StyleCase {
    Style style;
    LayoutCase layout;
  };
  const StyleCase cases[] = {
      {disjoint, {"struct { char a:3; char b:4; int c:5; }", {{c, 3}, {c, 4}, {i, 5}}, tk_struct,
           {{0, 0, 0}, {0, 3, 0}, {2, 0, 2}}, 4, 2}},
      {joined, {"joined: struct { char a:3; char b:4; int c:5; }", {{c, 3}, {c, 4}, {i, 5}}, tk_struct,
           {{0, 0, 0}, {0, 3, 0}, {0, 7, 0}}, 2, 2}},
      // The zero-width field aligns the class as well.
      {disjoint, {"struct { char a:3; int :0; char b; }", {{c, 3}, {i, 0}, {c}}, tk_struct,
           {{0, 0, 0}, {2, 0, 2}, {2, 0, 2}}, 4, 2}},
      {disjoint, {"struct { int :0; char b; }", {{i, 0}, {c}}, tk_struct, {{0, 0, 0}, {0, 0, 0}}, 1, 1}},
      {reversed, {"reversed: struct { char a:3; }", {{c, 3}}, tk_struct, {{0, 5, 0}}, 1, 1}},
      {disjoint, {"struct { signed char a:4; unsigned char b:4; }", {{sc, 4}, {uc, 4}}, tk_struct,
           {{0, 0, 0}, {0, 4, 0}}, 1, 1}},
      {disjoint, {"struct { char a:4; short b:4; }", {{c, 4}, {s, 4}}, tk_struct, {{0, 0, 0}, {2, 0, 2}}, 4, 2}},
      {disjoint, {"struct { char a:6; char b:4; }: no room left", {{c, 6}, {c, 4}}, tk_struct,
           {{0, 0, 0}, {1, 0, 1}}, 2, 1}},
      {disjoint, {"union { int a:3; char b:2; }", {{i, 3}, {c, 2}}, tk_union, {{0, 0, 0}, {0, 0, 0}}, 2, 2}},
  };
  for (const StyleCase& test : cases) {
    pragma_settings.bitfield_disjoint_types = test.style != joined;
    pragma_settings.bitfield_reversed_order = test.style == reversed;
    ExpectLayout(test.layout, LaidOut(test.layout.fields, test.layout.kind));
  }
}

TEST_F(ClassLayout, BitFieldsUnderPackOne) {
  restore_pack_state({1, nullptr});
  type_entry* type = LaidOut({{Int(ik_char), 3}, {Int(ik_short), 4}});
  EXPECT_EQ(Field(type, 1)->offset, 1u);
  EXPECT_EQ(Field(type, 1)->container_offset, 1u);
  EXPECT_EQ(type->size, 3u);
  EXPECT_EQ(type->alignment, 1);
}

TEST_F(ClassLayout, PackedBitFieldsFollowOneAnother) {
  type_entry* packed = Class({{Int(ik_char), 3}, {Int(ik_int), 10}, {Int(ik_char), 3}});
  packed->class_type.supplement->layout_flags |= clf_packed;
  set_type_size(packed);
  EXPECT_EQ(Field(packed, 1)->offset, 0u);
  EXPECT_EQ(Field(packed, 1)->bit_offset, 3);
  EXPECT_EQ(Field(packed, 2)->offset, 1u);
  EXPECT_EQ(Field(packed, 2)->bit_offset, 5);
  EXPECT_EQ(packed->size, 2u);
  // A packed field that does not fit the open container of the one before does not overdraw it.
  type_entry* mixed = LaidOut({{Int(ik_char), 6}, {Int(ik_int), 10, 0, true}, {Int(ik_char), 1}});
  EXPECT_EQ(Field(mixed, 1)->offset, 0u);
  EXPECT_EQ(Field(mixed, 1)->bit_offset, 6);
  EXPECT_EQ(Field(mixed, 2)->offset, 2u);
}

TEST_F(ClassLayout, InconsistentBitFieldConfigurationStops) {
  layout_config.targ_bit_field_container_size = 2;
  EXPECT_THROW(layout_init(), MsConsoleException);
  EXPECT_NE(FoldedText(TakePrinted()).find("layout_init: inconsistent configuration for bit field allocation"), std::string::npos);
  pragma_settings.bitfield_disjoint_types = false;
  layout_init();
}

TEST_F(ClassLayout, ValidAlignmentValues) {
  uint8_t alignment = 0;
  for (uint64_t value : {1u, 2u, 4u, 8u, 128u}) EXPECT_TRUE(valid_alignment_value(value, &alignment)) << value;
  EXPECT_EQ(alignment, 128);
  for (uint64_t value : {uint64_t(0), uint64_t(3), uint64_t(6), uint64_t(256), uint64_t(1) << 40}) EXPECT_FALSE(valid_alignment_value(value, &alignment)) << value;
}

}  // namespace
