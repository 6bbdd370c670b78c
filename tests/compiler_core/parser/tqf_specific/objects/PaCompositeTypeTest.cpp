// Questions inside composite types: the field cache against a structure completed later,
// field types qualified as their structure, pointers and their index types, arrays, and the
// parameters of routine types walked in order.
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using CompositeTypes = ObjectsFixture;

TEST_F(CompositeTypes, TheFieldCacheSeesAStructureCompletedLater) {
  type_entry* record = alloc_type(tk_struct);
  PaType* structure = of(record);
  // This early question lets the cache see the record while it has no fields. The same PaType must
  // count two once the list is attached below, so the empty result may not be kept for good.
  EXPECT_EQ(structure->Fields()->Count(), 0u);

  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* complete = structure_of(tk_struct, 4, 1, {int_type, int_type});
  complete->class_type.fields->header.name = "a";
  complete->class_type.fields->next->offset = 2;
  // The record is completed in place by taking over the other structure's field list. Its address
  // stays the same, and so `structure` remains the handle to ask.
  record->class_type.fields = complete->class_type.fields;
  record->size = 4;
  PaStructFields& fields = *structure->Fields();
  EXPECT_EQ(fields.Count(), 2u);
  EXPECT_STREQ(fields.FieldNameAt(0), "a");
  // The second field was never named, which shows as null and not as an empty string.
  EXPECT_EQ(fields.FieldNameAt(1), nullptr);
  EXPECT_EQ(fields.ByteOffsetAt(1), 2u);
  EXPECT_FALSE(fields.IsBitFieldAt(0));
  // With two fields the valid indexes are 0 and 1, so the count itself is already too large.
  EXPECT_STOP(fields.FieldTypeAt(2), InternalErrorReport("Field index too large: 2"));

  int walked = 0;
  for (PaFieldIterator* field = structure->FieldsBegin(); field; field = PaFieldIterator::Next(field)) {
    EXPECT_EQ(field->FieldType(), integer(ik_int));
    EXPECT_EQ(field->Access(), 0);
    ++walked;
  }
  EXPECT_EQ(walked, 2);
  EXPECT_EQ(of(alloc_type(tk_struct))->FieldsBegin(), PaType::FieldsEnd());
}

TEST_F(CompositeTypes, StructureNamesForTheObjectWriters) {
  struct Case {
    const char* name;
    const char* printed;
  };
  // Two leading underscores turn into "_Z" with the rest kept, so "__xs" becomes "_Zxs". A single
  // underscore is left alone, and a structure without a name prints as the empty string.
  for (const Case& c : {Case{"point", "point"}, Case{"__xs", "_Zxs"}, Case{"_s", "_s"}, Case{nullptr, ""}}) {
    type_entry* record = structure_of(tk_struct, 2, 1, {});
    record->header.name = c.name;
    // The question goes through the typedef T, but the printed name is the structure's own.
    EXPECT_EQ(of(typedef_of(record, "T"))->OutputName(), c.printed);
  }
}

TEST_F(CompositeTypes, FieldsAreQualifiedAsTheirStructure) {
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Data, "__packed", 0, true, true, nullptr, false,
                      false);
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Data, "__data_attr", 1, true, true, nullptr, false,
                      false);
  PaType* structure = of(structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)}));
  // Without qualifiers on the structure the field has exactly the plain int type.
  EXPECT_EQ(structure->Fields()->FieldTypeAt(0), integer(ik_int));

  // Const, the memory and the data attribute pass from the structure to its field. Packing
  // describes the structure's layout and stays behind, and volatile was not added, so it must not
  // appear either.
  PaType* qualified = structure->AddConst()->WithMemoryAttribute(near_memory)->WithPacked()->WithDataTypeAttribute(0);
  PaType* field = qualified->Fields()->FieldTypeAt(0);
  EXPECT_TRUE(field->IsConst());
  EXPECT_FALSE(field->IsVolatile());
  EXPECT_EQ(field->MemoryAttribute(), near_memory);
  EXPECT_TRUE(field->HasDataTypeAttribute(0));
  EXPECT_FALSE(field->IsPacked());
}

TEST_F(CompositeTypes, PointersAndTheirIndexTypes) {
  PaType* int_type = integer(ik_int);
  PaPointerType* pointer = int_type->PointerTo();
  EXPECT_EQ(pointer->PointedToType()->MemoryAttribute(), near_memory);  // the default memory
  // PointerTo gives a target without a memory the default one; PointerToAsIs leaves the target
  // untouched.
  EXPECT_FALSE(int_type->PointerToAsIs()->PointedToType()->HasMemoryAttribute());
  EXPECT_FALSE(pointer->IsReference());
  EXPECT_TRUE(of(make_lvalue_reference_type(cached_integer_type(ik_int)))->IsReference());

  EXPECT_EQ(pointer->PointerIndexType(), nullptr);
  // Index types are kept per memory and not per pointer. The pointer was made before this
  // insertion and still finds the type, and a second insertion for the same memory stops the
  // compiler.
  PaPointerType::InsertIndexType(near_memory, int_type);
  EXPECT_EQ(pointer->PointerIndexType(), int_type);
  EXPECT_STOP(PaPointerType::InsertIndexType(near_memory, int_type), "Internal error: [PaPointerType - InsertIndexType]: Already inserted type for this Mattr");
  // Nothing has been inserted for memory 6, so only the unsigned type can be the reason for this
  // stop.
  EXPECT_STOP(PaPointerType::InsertIndexType(6, integer(ik_unsigned_int)), InternalErrorReport("Not signed"));
}

TEST_F(CompositeTypes, Arrays) {
  type_entry* element = typedef_of(cached_integer_type(ik_int), "E");
  PaType* array = of(array_of(element, 7));
  // ElementType keeps the typedef E; only TypedefTarget below removes it.
  EXPECT_EQ(array->ElementType(), of(element));
  EXPECT_EQ(array->ElementCount(), 7u);
  EXPECT_FALSE(array->IsVariableLength());
  EXPECT_EQ(of(typedef_of(cached_integer_type(ik_int), "T"))->TypedefTarget(), integer(ik_int));

  // E m[3][2] strips to int[3][2]: every dimension stays, every element loses its typedef.
  PaType* stripped = of(array_of(array_of(element, 2), 3))->TypedefTarget();
  // The fatal form is needed because the next lines ask array questions, which make sense only if
  // stripping left an array.
  ASSERT_NE(stripped->AsArray(), nullptr);
  EXPECT_EQ(stripped->ElementCount(), 3u);
  PaType* row = stripped->ElementType();
  ASSERT_NE(row->AsArray(), nullptr);
  EXPECT_EQ(row->ElementCount(), 2u);
  EXPECT_EQ(row->ElementType(), integer(ik_int));
}

TEST_F(CompositeTypes, ParametersWalkedInAnyOrder) {
  type_entry* routine = alloc_type(tk_routine);
  routine->routine.return_type = cached_integer_type(ik_long);
  param_type_entry** tail = &routine->routine.supplement->param_types;
  for (uint8_t kind : {ik_char, ik_int, ik_long}) {
    auto* parameter = static_cast<param_type_entry*>(alloc_il(sizeof(param_type_entry)));
    *parameter = param_type_entry{};
    parameter->type = cached_integer_type(kind);
    *tail = parameter;
    tail = &parameter->next;
  }
  // The ellipsis is a flag on the routine and no entry in the list, so the count below stays 3.
  routine->routine.supplement->routine_flags = rf_ellipsis;
  PaType* function = of(routine);
  EXPECT_EQ(function->ReturnType(), integer(ik_long));
  EXPECT_EQ(function->ParameterCount(), 3u);
  // The order of the indexes matters. Going from 1 to 2 moves forward in the linked list, 0 goes
  // back to its head and 2 jumps ahead again, so a walk that remembers its place must start over
  // for a lower index.
  EXPECT_EQ(function->ParameterType(1), integer(ik_int));
  EXPECT_EQ(function->ParameterType(2), integer(ik_long));
  EXPECT_EQ(function->ParameterType(0), integer(ik_char));
  EXPECT_EQ(function->ParameterType(2), integer(ik_long));
  EXPECT_TRUE(function->IsVariadic());
  EXPECT_FALSE(function->IsConstMember());
  // Index 3 runs past the last of the three parameters, which stops the compiler and does not
  // return null.
  EXPECT_STOP(function->ParameterType(3), "Internal error: [PaType - FindParam]: pp zero");
}

}  // namespace
