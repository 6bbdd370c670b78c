// The debug type numbering over front-end type records: numbers in order of first meeting,
// records queued as their visits end, bit fields by declared type, width and position,
// typedefs in the newer formats, names told to the name handler (of fields, bases and
// enumerators), the basic type codes of both formats, and nesting far deeper than the call
// stack would allow.
#include "compiler_core/output/dwarf/types/OgBasicTypeCode.h"
#include "compiler_core/output/dwarf/types/OgTypeHandler.h"
#include "compiler_core/output/dwarf/types/OgTypeHandlerVisitor.h"
#include "compiler_core/output/dwarf/types/OgTypeNameHandler.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/output/dwarf/types/FrontEndTypesFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes each replayed record as one line: its operation and numbers.
class RecordingVisitor final : public OgTypeHandlerVisitor {
public:
  void Enumeration(unsigned long number, const PaEnumType*, unsigned long code) override { Put("enum", number, code); }
  void Typedef(unsigned long number, const PaTypedefSymbol* symbol, unsigned long named) override {
    Put("typedef", number, named);
    lines.back() += " " + symbol->NameText();
  }
  void PtrToMember(unsigned long number, unsigned long member, unsigned long klass, unsigned long context) override {
    Put("ptrmem", number, member, klass, context);
  }
  void Qualified(unsigned long number, const PaType*, unsigned long unqualified, const PaType*) override {
    Put("qualified", number, unqualified);
  }
  void Pointer(unsigned long number, unsigned long pointee) override { Put("pointer", number, pointee); }
  void Reference(unsigned long number, unsigned long referenced) override { Put("reference", number, referenced); }
  void Array(unsigned long number, const PaArrayType*, unsigned long element) override { Put("array", number, element); }
  void Structure(unsigned long number, const PaStructureType*) override { Put("structure", number); }
  void FixedPoint(unsigned long number, const PaFixedPointType*) override { Put("fixed", number); }
  void BitField(unsigned long number, unsigned short width, unsigned short position, unsigned long declared) override {
    Put("bitfield", number, width, position, declared);
  }
  void Function(unsigned long number, const PaFunctionType*) override { Put("function", number); }

  std::vector<std::string> lines;

private:
  template <class... Numbers>
  void Put(const char* what, Numbers... numbers) {
    std::ostringstream line;
    line << what;
    ((line << ' ' << numbers), ...);
    lines.push_back(line.str());
  }
};

class RecordingNames final : public OgTypeNameHandler {
public:
  void AddMemberName(const std::string& name, uint32_t handle) override {
    calls.push_back("member " + name + " " + (handle == kNoHandle ? "-" : std::to_string(handle)));
  }
  void AddTypedefName(const PaTypedefSymbol* symbol) override { calls.push_back("typedef " + symbol->NameText()); }
  uint32_t AddTypeName(const PaType* type) override {
    calls.push_back("type " + type->NameText());
    return uint32_t(calls.size());
  }
  uint32_t TypeHandle(const PaEnumType*) override { return 0; }

  std::vector<std::string> calls;
};

class TypeNumbering : public FrontEndTypes {
protected:
  static std::vector<std::string> Replayed(const OgTypeHandler& handler) {
    RecordingVisitor visitor;
    handler.Replay(visitor);
    return visitor.lines;
  }
};

using Lines = std::vector<std::string>;

TEST_F(TypeNumbering, NumbersInOrderOfMeetingRecordsAsVisitsEnd) {
  OgTypeHandler handler(7);
  type_entry* colour = enum_of(ik_int);
  EXPECT_EQ(handler.NumberOf(of(pointer(colour))), 100u);
  EXPECT_EQ(handler.NumberOf(of(colour)), 101u);

  // struct node { struct node* next; char name[4]; }: the structure's number is taken before
  // its fields, so the pointer in it refers to it.
  type_entry* node = structure_of(tk_struct, 6, 1, {nullptr, array_of(cached_integer_type(ik_char), 4)});
  field(node, 0)->type = pointer(node);
  EXPECT_EQ(handler.NumberOf(of(node)), 102u);
  EXPECT_EQ(handler.NumberOf(of(pointer(node))), 103u);

  EXPECT_EQ(handler.NumberOf(integer(ik_int)), 6u);
  EXPECT_EQ(handler.NumberOf(of(cached_void_type())), 12u);
  EXPECT_EQ(handler.NumberOf(of(qualified_type(colour, tq_const, 0))), 105u);

  EXPECT_EQ(Replayed(handler), (Lines{"enum 101 6", "pointer 100 101", "pointer 103 102", "array 104 1", "structure 102",
                                      "qualified 105 101"}));
  // Replaying again calls every record from the first.
  EXPECT_EQ(Replayed(handler).size(), 6u);
}

TEST_F(TypeNumbering, BitFieldsShareANumberByDeclaredTypeWidthAndPosition) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* flags = structure_of(tk_struct, 2, 1, {int_type, int_type});
  make_bit_field(field(flags, 0), 3, 0);
  make_bit_field(field(flags, 1), 3, 3);
  type_entry* other = structure_of(tk_struct, 2, 1, {int_type});
  make_bit_field(field(other, 0), 3, 0);

  OgTypeHandler handler(7);
  EXPECT_EQ(handler.NumberOf(of(flags)), 100u);
  EXPECT_EQ(handler.NumberOf(of(other)), 103u);
  EXPECT_EQ(Replayed(handler), (Lines{"bitfield 101 3 0 6", "bitfield 102 3 3 6", "structure 100", "structure 103"}));

  PaFieldIterator second(field(flags, 1), *of(flags));
  EXPECT_EQ(handler.BitfieldNumber(second), 102u);
  PaFieldIterator shared(field(other, 0), *of(other));
  EXPECT_EQ(handler.BitfieldNumber(shared), 101u);

  // A bit field whose declared type was never numbered, and one of a width never met.
  type_entry* unnumbered = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_unsigned_int)});
  make_bit_field(field(unnumbered, 0), 3, 0);
  PaFieldIterator unknown(field(unnumbered, 0), *of(unnumbered));
  EXPECT_STOP(handler.BitfieldNumber(unknown), "Unexpected type");
  make_bit_field(field(other, 0), 5, 0);
  PaFieldIterator unmet(field(other, 0), *of(other));
  EXPECT_STOP(handler.BitfieldNumber(unmet), "Unexpected bitfield type");
}

TEST_F(TypeNumbering, TypedefsHaveRecordsOfTheirOwnInTheNewerFormats) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* size = typedef_of(int_type, "size");
  type_entry* count = typedef_of(size, "count");
  type_entry* flagged = alloc_type(tk_integer);
  flagged->integer.int_kind = ik_unsigned_short;
  flagged->integer.int_flags = if_wchar_t;
  type_entry* wide = typedef_of(flagged, "wchar_t");
  wide->typeref.typeref_flags |= trf_prints_name_shorter;

  OgTypeHandler older(7);
  EXPECT_EQ(older.NumberOf(of(size)), 6u);
  EXPECT_EQ(older.NumberOf(of(qualified_type(size, tq_const, 0))), 100u);
  EXPECT_EQ(Replayed(older), (Lines{"qualified 100 6"}));

  OgTypeHandler newer(8);
  RecordingNames names;
  newer.AttachNames(&names);
  // The newer formats keep a typedef apart from the type it names even where that type was
  // numbered first.
  EXPECT_EQ(newer.NumberOf(of(int_type)), 6u);
  EXPECT_EQ(newer.NumberOf(of(qualified_type(size, tq_const, 0))), 100u);
  EXPECT_EQ(newer.NumberOf(of(size)), 101u);
  // A typedef of a typedef is numbered as the typedef it repeats.
  EXPECT_EQ(newer.NumberOf(of(count)), 101u);
  // The typedef standing for the flagged integer describes nothing of its own.
  EXPECT_EQ(newer.NumberOf(of(wide)), 48u);
  EXPECT_EQ(Replayed(newer), (Lines{"typedef 101 6 size", "qualified 100 101"}));
  EXPECT_EQ(names.calls, (Lines{"typedef size"}));
}

TEST_F(TypeNumbering, PointerToMemberGetsTheTypedefItWasReachedIn) {
  type_entry* klass = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
  klass->header.name = "S";
  type_entry* member = alloc_type(tk_ptr_to_member);
  member->ptr_to_member.member_type = cached_integer_type(ik_int);
  member->ptr_to_member.member_class_type = klass;
  type_entry* named = typedef_of(member, "field_of_s");
  type_entry* again = typedef_of(named, "again");

  OgTypeHandler outside(8);
  EXPECT_EQ(outside.NumberOf(of(member)), 100u);
  EXPECT_EQ(Replayed(outside), (Lines{"structure 101", "ptrmem 100 6 101 0"}));

  OgTypeHandler inside(8);
  EXPECT_EQ(inside.NumberOf(of(again)), 100u);
  EXPECT_EQ(Replayed(inside), (Lines{"structure 102", "ptrmem 101 6 102 100", "typedef 100 101 field_of_s"}));
}

TEST_F(TypeNumbering, NamesOfStructuresAndFieldsGoToTheNameHandler) {
  type_entry* pair = structure_of(tk_struct, 4, 1, {cached_integer_type(ik_int), cached_integer_type(ik_int), nullptr});
  pair->header.name = "pair";
  field(pair, 0)->header.name = "first";
  field(pair, 1)->header.name = "second";
  field(pair, 2)->type = cached_integer_type(ik_char);

  OgTypeHandler handler(8);
  RecordingNames names;
  handler.AttachNames(&names);
  EXPECT_EQ(handler.NumberOf(of(pair)), 100u);
  EXPECT_EQ(names.calls, (Lines{"type pair", "member first -", "member second -"}));

  // Version 7 names nothing.
  OgTypeHandler older(7);
  RecordingNames none;
  older.AttachNames(&none);
  older.NumberOf(of(pair));
  EXPECT_TRUE(none.calls.empty());
}

// The newer formats name what a class is made of: a base laid out as a field by the base's
// name, an enumeration's enumerators under its handle; from version 9 on a base that is no
// field (an empty one) is numbered as well.
TEST_F(TypeNumbering, BasesAndEnumeratorsInTheNewerFormats) {
  type_entry* point = structure_of(tk_class, 2, 1, {cached_integer_type(ik_int)});
  point->header.name = "point";
  type_entry* tag = structure_of(tk_class, 1, 1, {});
  tag->header.name = "tag";
  type_entry* located = structure_of(tk_class, 4, 1, {});
  located->header.name = "located";
  add_base(located, point, bcf_direct, 0, 0);
  add_base(located, tag, bcf_direct, 0, 0);
  located->class_type.fields = layout_field("__b_5point", point, 0);
  located->class_type.fields->next = alloc_field();
  located->class_type.fields->next->header.name = "y";
  located->class_type.fields->next->type = cached_integer_type(ik_int);
  located->class_type.fields->next->offset = 2;

  const Lines named{"type located", "type point", "type point", "member y -"};
  OgTypeHandler nine(9);
  RecordingNames names;
  nine.AttachNames(&names);
  EXPECT_EQ(nine.NumberOf(of(located)), 100u);
  EXPECT_EQ(Replayed(nine), (Lines{"structure 101", "structure 102", "structure 100"}));
  Lines withTag = named;
  withTag.push_back("type tag");
  EXPECT_EQ(names.calls, withTag);
  OgTypeHandler eight(8);
  RecordingNames fewer;
  eight.AttachNames(&fewer);
  EXPECT_EQ(eight.NumberOf(of(located)), 100u);
  EXPECT_EQ(Replayed(eight), (Lines{"structure 101", "structure 100"}));
  EXPECT_EQ(fewer.calls, named);

  type_entry* mode = enum_of(ik_int);
  mode->header.name = "mode";
  constant_entry** tail = reinterpret_cast<constant_entry**>(&mode->integer.supplement->words[1]);
  for (const char* name : {"off", "on"}) {
    constant_entry* constant = alloc_constant(ck_integer);
    constant->header.name = name;
    constant->type = mode;
    *tail = constant;
    tail = &constant->next;
  }
  RecordingNames enumerators;
  eight.AttachNames(&enumerators);
  eight.NumberOf(of(mode));
  EXPECT_EQ(enumerators.calls, (Lines{"type mode", "member off 1", "member on 1"}));
}

TEST_F(TypeNumbering, NestingDeeperThanTheCallStack) {
  // struct n0 { int i; }; struct n1 { struct n0* p; }; ... each level one structure and one
  // pointer, numbered from the outside in and recorded from the inside out.
  constexpr unsigned long kDepth = 20000;
  type_entry* node = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
  for (unsigned long level = 1; level < kDepth; ++level) node = structure_of(tk_struct, 2, 1, {pointer(node)});
  OgTypeHandler handler(9);
  EXPECT_EQ(handler.NumberOf(of(node)), 100u);
  Lines lines = Replayed(handler);
  const unsigned long innermost = 100 + 2 * (kDepth - 1);
  ASSERT_EQ(lines.size(), 2 * kDepth - 1);
  EXPECT_EQ(lines[0], "structure " + std::to_string(innermost));
  EXPECT_EQ(lines[1], "pointer " + std::to_string(innermost - 1) + " " + std::to_string(innermost));
  EXPECT_EQ(lines.back(), "structure 100");
}

TEST_F(TypeNumbering, BasicTypeCodes) {
  struct Case {
    type_entry* type;
    uint32_t code;
    uint32_t oldCode;
  };
  const Case cases[] = {
      {cached_integer_type(ik_char), 54, 1},
      {cached_integer_type(ik_signed_char), 2, 2},
      {cached_integer_type(ik_unsigned_char), 1, 1},
      {cached_integer_type(ik_short), 4, 4},
      {cached_integer_type(ik_unsigned_short), 3, 3},
      {cached_integer_type(ik_int), 6, 6},
      {cached_integer_type(ik_unsigned_int), 5, 5},
      {cached_integer_type(ik_long), 8, 8},
      {cached_integer_type(ik_unsigned_long), 7, 7},
      {cached_integer_type(ik_long_long), 46, 46},
      {cached_integer_type(ik_unsigned_long_long), 45, 45},
      {cached_float_type(fk_float), 9, 9},
      {cached_float_type(fk_double), 10, 10},
      {cached_float_type(fk_long_double), 11, 11},
      // bool is held as unsigned char; plain char (unsigned here) comes first and shows as it.
      {cached_bool_type(), 47, 1},
      {cached_void_type(), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OgBasicTypeCode(of(c.type), false), c.code) << of(c.type)->Text();
    EXPECT_EQ(OgBasicTypeCode(of(c.type), true), c.oldCode) << of(c.type)->Text();
  }
  EXPECT_EQ(OgBasicTypeCode(nullptr, false), 0u);

  const uint8_t unsigned_char = int_kind_is_signed[ik_char];
  int_kind_is_signed[ik_char] = true;
  EXPECT_EQ(OgBasicTypeCode(integer(ik_char), true), 2u);
  int_kind_is_signed[ik_char] = unsigned_char;

  type_entry* complex = alloc_type(tk_complex);
  complex->floating.float_kind = fk_float;
  EXPECT_STOP(OgBasicTypeCode(of(complex), false), "Unknown primitive type: 15");
  OgTypeHandler handler(8);
  EXPECT_STOP(handler.NumberOf(of(complex)), "Unknown primitive type: 15");
}

}  // namespace
