// Type objects over front-end records: one object per record and its class by kind, the
// qualifier word with memory and type attributes, integer counterparts and registries, the
// basic type kinds, the derived types, and their texts.
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using TypeObjects = ObjectsFixture;

TEST_F(TypeObjects, OneObjectPerRecordOfTheClassItsKindGives) {
  type_entry* enumeration = alloc_type(tk_integer);
  enumeration->integer.int_kind = ik_int;
  // An enum is an integer record with this flag set; int_kind names the integer type beneath it.
  enumeration->integer.int_flags = if_enum;
  type_entry* routine = alloc_type(tk_routine);
  routine->routine.return_type = cached_integer_type(ik_int);
  type_entry* member_pointer = alloc_type(tk_ptr_to_member);
  struct Case {
    const char* what;
    type_entry* record;
    // A plain function pointer is enough, since none of the lambdas below captures anything.
    bool (*is)(PaType&);
  };
  const Case cases[] = {
      {"int", cached_integer_type(ik_int), [](PaType& t) { return t.AsInteger() && !t.AsInteger()->AsEnum(); }},
      {"enum", enumeration, [](PaType& t) { return t.AsInteger() && t.AsInteger()->AsEnum() == t.AsInteger(); }},
      {"float", cached_float_type(fk_double), [](PaType& t) { return t.AsFloat() && t.AsScalar() && t.AsBasic(); }},
      {"void", cached_void_type(), [](PaType& t) { return t.AsVoid() && t.AsData() && !t.AsScalar(); }},
      {"pointer", pointer_type_to(cached_integer_type(ik_int)), [](PaType& t) { return t.AsPointer() != nullptr; }},
      {"array", array_of(cached_integer_type(ik_int), 3), [](PaType& t) { return t.AsArray() && t.AsAggregate(); }},
      {"struct", structure_of(tk_struct, 2, 1, {}), [](PaType& t) { return t.AsStruct() && t.AsStructure(); }},
      {"union", structure_of(tk_union, 2, 1, {}), [](PaType& t) { return t.AsUnion() && !t.AsStruct(); }},
      {"routine", routine, [](PaType& t) { return t.AsFunction() && !t.AsData(); }},
      {"member pointer", member_pointer, [](PaType& t) { return t.AsPtrToMember() && !t.AsPointer(); }},
      {"typedef of int", typedef_of(cached_integer_type(ik_int), "T"), [](PaType& t) { return t.AsInteger() != nullptr; }},
  };
  for (const Case& c : cases) {
    PaType* type = of(c.record);
    EXPECT_TRUE(c.is(*type)) << c.what;
    // Asking again for the same record must return the very same object, because types are
    // compared by pointer throughout these tests.
    EXPECT_EQ(of(c.record), type) << c.what;
    // For the typedef this is the typedef's own record, not that of the int beneath, although the
    // object shows the integer face.
    EXPECT_EQ(type->FrontEndType(), c.record) << c.what;
    // Checked on every row, so no other kind may pass for a pointer to member.
    EXPECT_EQ(type->AsPtrToMember() != nullptr, c.record == member_pointer) << c.what;
  }
  EXPECT_EQ(of(nullptr), nullptr);
  EXPECT_EQ(PaType::FrontEndTypeOf(nullptr), nullptr);
  // The type beneath the enum is looked up from its int_kind and is the shared int object, not a
  // new one.
  EXPECT_EQ(of(enumeration)->AsInteger()->IntegerType(), integer(ik_int));

  // std::nullptr_t is laid out only once it lowers to a pointer to void: before that its
  // object names it (in messages) and is no data type of the target's.
  type_entry* nullptr_type = alloc_type(tk_nullptr);
  PaType* named = of(nullptr_type);
  EXPECT_EQ(named->FrontEndType(), nullptr_type);
  EXPECT_EQ(named->Text(), "std::nullptr_t");
  EXPECT_FALSE(named->AsData());
  // Allocated with a valid kind and changed afterwards, so that the bad value is first met when
  // the type object is made.
  type_entry* corrupt = alloc_type(tk_void);
  corrupt->kind = last_type_kind + 1;
  EXPECT_NE(StopReport([&] { of(corrupt); }).find("[PaType - PaAllTypesTQF - Create]: Unknown kind"),
            std::string::npos);
}

TEST_F(TypeObjects, ATypedefKeepsItsChainsQualifiers) {
  type_entry* int_type = cached_integer_type(ik_int);
  // The chain runs from B (const) through A (volatile) to int. The object gathers the qualifiers
  // of both steps and takes size and sign from int, whose own object stays unqualified.
  PaType* type = of(typedef_of(typedef_of(int_type, "A", tq_volatile), "B", tq_const));
  EXPECT_EQ(type->Size(), 2u);
  EXPECT_EQ(type->BitWidth(), 16);
  EXPECT_TRUE(type->IsSigned());
  EXPECT_TRUE(type->IsConst());
  EXPECT_TRUE(type->IsVolatile());
  EXPECT_FALSE(type->IsRestrict());
  EXPECT_FALSE(integer(ik_int)->IsConst());
  EXPECT_FALSE(type->IsSame(integer(ik_long)));
  EXPECT_TRUE(type->IsSame(type));
}

TEST_F(TypeObjects, MemoryAttributes) {
  PaType* int_type = integer(ik_int);
  // A qualified variant is an object of its own, shared by all who ask for it: the same request
  // below gives the same pointer, and int itself is unchanged.
  PaType* near_int = int_type->WithMemoryAttribute(near_memory);
  EXPECT_TRUE(near_int->HasMemoryAttribute());
  EXPECT_EQ(near_int->MemoryAttribute(), near_memory);
  EXPECT_EQ(int_type->WithMemoryAttribute(near_memory), near_int);
  EXPECT_FALSE(near_int->WithoutMemoryAttribute()->HasMemoryAttribute());
  EXPECT_TRUE(near_int->AddConst()->IsConst());
  // Adding or removing a qualifier must leave the memory attribute in the qualifier word alone.
  EXPECT_EQ(near_int->AddConst()->MemoryAttribute(), near_memory);
  EXPECT_FALSE(near_int->AddConst()->RemoveConst()->IsConst());
  EXPECT_TRUE(int_type->AddRestrict()->IsRestrict());
  // Taking the qualifiers off leads back to the original object, not to an equal copy.
  EXPECT_EQ(int_type->AddVolatile()->Unqualified(), int_type);
  // There is no value that means "none", so ask HasMemoryAttribute() before reading the attribute.
  EXPECT_STOP(int_type->MemoryAttribute(), "Internal error: [PaType - MemoryAttribute]: no memory attribute set");
}

TEST_F(TypeObjects, TypeAttributesFollowTheRegistrysBits) {
  // "__packed" is data type attribute 0; an unregistered attribute has no bit.
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Data, "__packed", 0, true, true, nullptr, false,
                      false);
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Function, "__interrupt", 0, true, true, nullptr,
                      false, false);
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Function, "__ramcall", 4, true, true, nullptr, false,
                      false);
  type_entry* int_record = cached_integer_type(ik_int);
  PaType* int_type = integer(ik_int);
  PaDataType* packed = int_type->WithPacked();
  EXPECT_TRUE(packed->IsPacked());
  EXPECT_FALSE(int_type->IsPacked());
  // Nothing is registered under 3, so the request returns the type unchanged instead of failing;
  // test the result for the attribute if it matters.
  EXPECT_EQ(int_type->WithDataTypeAttribute(3), int_type);
  EXPECT_FALSE(int_type->WithDataTypeAttribute(3)->HasDataTypeAttribute(3));
  EXPECT_TRUE(PaType::WordHasPacked(packed->QualifierWord()));
  EXPECT_TRUE(PaType::WordIsOnlyPacked(packed->QualifierWord()));
  // The word is now packed and const. It still has the packed bit, but packed is no longer all it
  // holds.
  EXPECT_FALSE(PaType::WordIsOnlyPacked(packed->AddConst()->QualifierWord()));

  type_entry* routine = alloc_type(tk_routine);
  routine->routine.return_type = int_record;
  PaType* function = of(routine);
  PaFunctionType* interrupt = function->WithInterrupt();
  ASSERT_NE(interrupt, nullptr);
  EXPECT_TRUE(interrupt->IsInterrupt());
  EXPECT_FALSE(interrupt->IsTask());
  // Attribute 0 is "__ramcall" here, as the name lookup below shows. Interrupt is kept apart from
  // the numbered attributes, so the interrupt type does not have attribute 0.
  EXPECT_TRUE(function->WithFunctionTypeAttribute(0)->HasFunctionTypeAttribute(0));
  EXPECT_FALSE(interrupt->HasFunctionTypeAttribute(0));

  EXPECT_STREQ(PaType::FunctionTypeAttributeName(0), "__ramcall");
  EXPECT_EQ(PaType::FunctionTypeAttributeName(1), nullptr);
  // "__packed" is registered as a data attribute, yet it does not appear among the named ones.
  EXPECT_EQ(PaType::DataTypeAttributeName(0), nullptr);
}

TEST_F(TypeObjects, MemoryNamesAndDefaults) {
  pa_register_memory_keyword("__near", near_memory, true, nullptr);
  EXPECT_STREQ(PaType::MemoryAttributeName(near_memory), "__near");
  EXPECT_EQ(PaType::MemoryAttributeName(200), nullptr);
  // Neither default has been chosen at this point. The answer turns false below, once both the
  // data and the code memory are set.
  EXPECT_TRUE(PaType::DefaultMemoriesIncomplete());
  pa_register_code_memory_keyword("__far_func", 1, true, nullptr);
  pa_register_code_memory_keyword("__huge_func", 2, true, nullptr);
  pa_default_data_memory = near_memory;
  pa_default_code_memory = 2;
  EXPECT_FALSE(PaType::DefaultMemoriesIncomplete());
  // Data memories are measured against the default data memory, code memories against the
  // default code memory.
  EXPECT_TRUE(PaType::IsDefaultMemory(near_memory));
  // 1 is the code memory "__far_func". It is measured against the default code memory, which is 2,
  // so it is not a default.
  EXPECT_FALSE(PaType::IsDefaultMemory(1));
  EXPECT_TRUE(PaType::IsDefaultMemory(2));
}

TEST_F(TypeObjects, TextsAndDeclarationsAsTheFrontEndWritesThem) {
  type_entry* sint = cached_integer_type(ik_int);
  type_entry* array = alloc_type(tk_array);
  array->array.element_type = sint;
  array->array.element_count = 3;
  // Three elements of two bytes each; the record is filled in by hand, so its size has to be set
  // to match.
  array->size = 6;
  struct Case {
    type_entry* type;
    const char* text;
    const char* declaration;
  };
  // In the last row the parentheses are needed because [] binds tighter than *: "int *x[3]" would
  // declare an array of pointers, not a pointer to an array.
  const Case cases[] = {
      {sint, "int", "int x"},
      {make_pointer_type(sint, false, false), "int *", "int *x"},
      {array, "int [3]", "int x[3]"},
      {make_pointer_type(array, false, false), "int (*)[3]", "int (*x)[3]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(of(c.type)->Text(), c.text);
    std::ostringstream declaration;
    // The name goes inside the type's text, not after it, as "int x[3]" shows.
    of(c.type)->PrintDeclaration(declaration, "x");
    EXPECT_EQ(declaration.str(), c.declaration);
  }
  // A type without a name gives null from Name() but an empty text from NameText(), so only the
  // latter can be used unchecked.
  EXPECT_EQ(of(sint)->Name(), nullptr);
  EXPECT_EQ(of(sint)->NameText(), "");
  type_entry* named = typedef_of(sint, "T");
  EXPECT_STREQ(of(named)->Name(), "T");
  // Setting the second name has no effect by itself; it replaces the first only once the 0x04 flag
  // is set below.
  named->header.second_name = "T2";
  EXPECT_STREQ(of(named)->Name(), "T");
  named->header.flags_b |= 0x04;
  EXPECT_EQ(of(named)->NameText(), "T2");

  std::ostringstream printed;
  // Print is static so that it can take a null type, for which it writes "(null)". Both calls
  // write to one stream, without a separator.
  PaType::Print(nullptr, printed);
  PaType::Print(of(sint), printed);
  EXPECT_EQ(printed.str(), "(null)int");
}

TEST_F(TypeObjects, IntegerCounterparts) {
  // Plain char is a type apart from both signed char and unsigned char, so each direction leads to
  // a different object.
  EXPECT_EQ(integer(ik_char)->SignedType(), integer(ik_signed_char));
  EXPECT_EQ(integer(ik_char)->UnsignedType(), integer(ik_unsigned_char));
  EXPECT_EQ(integer(ik_signed_char)->UnsignedType(), integer(ik_unsigned_char));
  EXPECT_EQ(integer(ik_unsigned_long)->SignedType(), integer(ik_long));
  EXPECT_EQ(integer(ik_short)->UnsignedType(), integer(ik_unsigned_short));
  PaIntegerType* bool_type = PaBoolType();
  // bool has no signed partner and answers itself, although it is unsigned. Its width is 1 bit,
  // not that of the byte it is stored in.
  EXPECT_EQ(bool_type->SignedType(), bool_type);
  EXPECT_EQ(bool_type->BitWidth(), 1);
  EXPECT_FALSE(bool_type->IsSigned());
  // Only integers have counterparts; a float stops instead of returning itself.
  EXPECT_STOP(of(cached_float_type(fk_float))->SignedType(), InternalErrorReport("PaIntegerTypeHelper::Signed: Unexpected type"));
}

TEST_F(TypeObjects, AnArgumentsPromotedScalarTypeIsTheFrontEndsDefaultPromotion) {
  EXPECT_EQ(of(cached_integer_type(ik_char))->PromotedScalarType(), of(cached_integer_type(ik_int)));
  EXPECT_EQ(of(cached_bool_type())->PromotedScalarType(), of(cached_integer_type(ik_int)));
  EXPECT_EQ(of(cached_float_type(fk_float))->PromotedScalarType(), of(cached_float_type(fk_double)));
  // long is not narrower than int, so promotion leaves it alone, while char and bool become int
  // and float becomes double.
  EXPECT_EQ(of(cached_integer_type(ik_long))->PromotedScalarType(), of(cached_integer_type(ik_long)));
}

TEST_F(TypeObjects, IntegerRegistriesByWidth) {
  WidenLongLong();
  // Each call enters a signed and an unsigned type for their width. The two sides are kept apart,
  // and either may be null.
  PaIntegerType::Register(integer(ik_signed_char)->AsInteger(), integer(ik_unsigned_char)->AsInteger());
  PaIntegerType::Register(integer(ik_int)->AsInteger(), integer(ik_unsigned_int)->AsInteger());
  PaIntegerType::Register(integer(ik_short)->AsInteger(), integer(ik_unsigned_short)->AsInteger());  // width taken
  // Leaving out the unsigned side means that unsigned long is not registered, which is why asking
  // for its neighbour stops below.
  PaIntegerType::Register(integer(ik_long)->AsInteger(), nullptr);
  PaIntegerType::Register(nullptr, PaBoolType());

  EXPECT_EQ(integer(ik_signed_char)->NextLargerInteger(), integer(ik_int));
  EXPECT_EQ(integer(ik_int)->NextLargerInteger(), integer(ik_long));
  // Null means that there is no larger registered type. A type whose width was never registered
  // stops instead.
  EXPECT_EQ(integer(ik_long)->NextLargerInteger(), nullptr);
  EXPECT_EQ(integer(ik_short)->NextLesserInteger(), integer(ik_signed_char));  // the int entry stands for 16 bits
  EXPECT_EQ(integer(ik_signed_char)->NextLesserInteger(), nullptr);
  // bool was registered on the unsigned side with a width of 1 bit, so the next entry there is
  // unsigned char with 8.
  EXPECT_EQ(PaBoolType()->NextLarger(), integer(ik_unsigned_char));
  EXPECT_STOP(integer(ik_long_long)->NextLargerInteger(), "Internal error: [PaIntegerType - NextLarger]: Not inserted");
  EXPECT_STOP(integer(ik_unsigned_long)->NextLesserInteger(), "Internal error: [PaIntegerType - NextLesser]: Not inserted");

  EXPECT_EQ(PaFindTypeOfAtLeastSize(2), integer(ik_int));
  // The size is in bytes. None of the registered types has exactly 3, so the search goes up to
  // long; 5 is more than the largest one offers and gives null.
  EXPECT_EQ(PaFindTypeOfAtLeastSize(3), integer(ik_long));
  EXPECT_EQ(PaFindTypeOfAtLeastSize(5), nullptr);
}

TEST_F(TypeObjects, BasicTypeKinds) {
  // The record has the integer kind of unsigned short, but the wchar_t flag comes first and the
  // answer is pa_wchar_t, not pa_unsigned_short.
  type_entry* wchar = alloc_type(tk_integer);
  wchar->integer.int_kind = ik_unsigned_short;
  wchar->integer.int_flags = if_wchar_t;
  struct Case {
    type_entry* record;
    uint8_t kind;
  };
  // Floating kinds are counted from the first of their group: long double is pa_float + 2 and
  // imaginary double pa_imaginary_float + 1. A typedef answers for its type, and whatever has no
  // basic kind gives pa_not_basic.
  const Case cases[] = {
      {cached_integer_type(ik_char), pa_char},
      {cached_integer_type(ik_signed_char), pa_signed_char},
      {cached_integer_type(ik_unsigned_short), pa_unsigned_short},
      {cached_integer_type(ik_int), pa_int},
      {cached_integer_type(ik_unsigned_long_long), pa_unsigned_long_long},
      {cached_integer_type(ik_extended_1), pa_not_basic},
      {cached_bool_type(), pa_bool},
      {wchar, pa_wchar_t},
      {cached_float_type(fk_long_double), pa_float + 2},
      {cached_complex_type(fk_float), pa_complex_float},
      {cached_imaginary_type(fk_double), pa_imaginary_float + 1},
      {typedef_of(cached_integer_type(ik_long), "L"), pa_long},
      {pointer_type_to(cached_integer_type(ik_int)), pa_not_basic},
      {structure_of(tk_struct, 2, 1, {}), pa_not_basic},
  };
  for (const Case& c : cases) EXPECT_EQ(of(c.record)->BasicTypeKind(), c.kind) << int(c.kind);
}

TEST_F(TypeObjects, GlobalTypes) {
  EXPECT_EQ(PaVoidTypeOf(), of(cached_void_type()));
  // Two types stand for bool: this one is the ordinary unsigned char, while PaBoolType() is the
  // 1-bit type. They must not be mixed up when compared by pointer.
  EXPECT_EQ(PaBoolIntegerType(), integer(ik_unsigned_char));
  EXPECT_NE(PaBoolIntegerType(), PaBoolType());
  PaSetShiftCountType(integer(ik_unsigned_char));
  EXPECT_EQ(PaShiftCountType(), integer(ik_unsigned_char));
  // The shift count type is global state, so it is cleared again for the tests that follow.
  PaSetShiftCountType(nullptr);
}

// A typedef chain that carries an attached type gets a fresh object once, the first time its
// record is asked for after the attached type appeared.
TEST_F(TypeObjects, ATypedefWithAnAttachedTypeIsRefreshedOnce) {
  type_entry* structure = structure_of(tk_struct, 2, 1, {});
  type_entry* inner = typedef_of(structure, "S");
  type_entry* outer = typedef_of(inner, "T");
  // The object has to be made before the attached type is set; otherwise there would be nothing
  // old to refresh.
  PaType* before = of(outer);
  EXPECT_EQ(before->AttachedType(), nullptr);
  // Attached to the inner typedef while the outer one is asked for, so the whole chain has to be
  // searched.
  inner->typeref.attached_type = cached_integer_type(ik_int);
  PaType* refreshed = of(outer);
  // Pointers taken earlier are not updated: before still names the old object, and code that keeps
  // types must ask for the record again.
  EXPECT_NE(refreshed, before);
  EXPECT_EQ(of(outer), refreshed);
  EXPECT_EQ(of(inner)->AttachedType(), integer(ik_int));
  EXPECT_EQ(refreshed->AsStruct(), refreshed);
}

// Copying a record's contents over another keeps each record's own object.
TEST_F(TypeObjects, CopiedContentsKeepTheirRecordsObjects) {
  type_entry* source = structure_of(tk_struct, 4, 2, {});
  type_entry* dest = structure_of(tk_struct, 2, 1, {});
  PaType* source_type = of(source);
  PaType* dest_type = of(dest);
  // The copy overwrites the record of dest but must not bring along the source's type object, or
  // two records would share one.
  copy_type_contents(dest, source, true);
  EXPECT_EQ(of(dest), dest_type);
  EXPECT_EQ(of(source), source_type);
  // The object existed before the copy and still answers the new size, 4 instead of 2, because it
  // reads its record when asked.
  EXPECT_EQ(dest_type->Size(), 4u);
}

TEST_F(TypeObjects, RebindFollowsTheCopiedRecord) {
  // This record has no type object yet, which lets it take over the one that belongs to the
  // source.
  type_entry* primary = alloc_type(tk_struct);
  type_entry* source = structure_of(tk_struct, 4, 2, {});
  PaType* type = of(source);
  // Here the object moves, in contrast to the copy above: the source's object now names the
  // primary record and is found through it.
  PaAllTypesTQF::Instance().Rebind(primary, source);
  EXPECT_EQ(type->FrontEndType(), primary);
  EXPECT_EQ(of(primary), type);
}

}  // namespace
