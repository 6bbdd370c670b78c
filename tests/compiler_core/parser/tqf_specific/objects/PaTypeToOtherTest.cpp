// The type map: scalar types found by kind, width or memory attribute, codes of void,
// functions, arrays and structures (the target's own, the best registered fit, the plain
// code), fixed-point names, memory descriptions, and the floating types of the constants.
#include "compiler_core/parser/tqf_specific/floatconst/PaFloatConstants.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const SsIntegralType other_target_int(16, true);
const SsIntegralType target_pointer(16, false);
const SsFloatType target_float(32, 8, true, SsFloatType::kToNearest);

enum Code : uint16_t { kInt = 3, kFloat = 8, kNearPointer = 10, kVoid = 16, kUnion = 17, kStruct = 18, kFunction = 19,
                       kArray = 20 };

class TypeMap : public ObjectsFixture {
protected:
  TypeMap() {
    map().SetVoidParst(kVoid);
    map().SetUnionParst(kUnion);
    map().SetStructParst(kStruct);
    map().SetFunctionParst(kFunction);
    map().SetArrayParst(kArray);
    map().RegisterInteger(integer(ik_int), kInt, &other_target_int);
    map().RegisterMemoryAttribute(near_memory, kNearPointer, &target_pointer, 2, 1, false, true, true);
  }
  static PaTypeToOther& map() { return PaTypeToOther::Instance(); }
  static PaType* near_pointer_to(type_entry* type) { return of(type)->WithMemoryAttribute(near_memory)->PointerToAsIs(); }
};

TEST_F(TypeMap, CodesAndTargetTypes) {
  type_entry* routine = alloc_type(tk_routine);
  routine->routine.return_type = cached_integer_type(ik_int);
  struct Case {
    const char* what;
    PaType* type;
    uint16_t code;
  };
  const Case cases[] = {
      {"int", integer(ik_int), kInt},
      {"typedef of int", of(typedef_of(cached_integer_type(ik_int), "I")), kInt},
      {"near pointer", near_pointer_to(cached_integer_type(ik_int)), kNearPointer},
      {"void", of(cached_void_type()), kVoid},
      {"function", of(routine), kFunction},
      {"array", of(array_of(cached_integer_type(ik_int), 2)), kArray},
      {"complex", of(cached_complex_type(fk_float)), kStruct},
  };
  for (const Case& c : cases) EXPECT_EQ(c.type->Parst(), c.code) << c.what;
  EXPECT_EQ(integer(ik_int)->SsType(), &other_target_int);
  EXPECT_EQ(near_pointer_to(cached_integer_type(ik_int))->SsType(), &target_pointer);
  EXPECT_EQ(PaType::FromParst(kInt), integer(ik_int));
  EXPECT_EQ(PaType::FromParst(99), nullptr);
  EXPECT_STOP(of(array_of(cached_integer_type(ik_int), 2))->SsType(), "Internal error: [PaTypeToOther - Type]: No SsType found");
}

TEST_F(TypeMap, ScalarTypesWithoutEntries) {
  EXPECT_STOP(integer(ik_long)->Parst(), "Internal error: [PaTypeToOther - Find]: Can't find integer");
  EXPECT_STOP(of(cached_float_type(fk_float))->Parst(), "Internal error: [PaTypeToOther - Find]: Don't find float");
  EXPECT_STOP(integer(ik_int)->WithMemoryAttribute(6)->PointerToAsIs()->Parst(), "Internal error: [PaTypeToOther - Find]: Don't find Mattr");
  // A pointer to a type without memory attribute cannot be mapped at all.
  EXPECT_STOP(integer(ik_int)->PointerToAsIs()->Parst(), "Internal error: [PaType - MemoryAttribute]: no memory attribute set");
  // Integers without a basic kind are found by width and signedness.
  map().RegisterInteger(integer(ik_extended_1), 30, &other_target_int);
  EXPECT_EQ(integer(ik_extended_1)->Parst(), 30);
  EXPECT_STOP(integer(ik_unsigned_extended_1)->Parst(), "Internal error: [PaTypeToOther - Find]: Can't find integer");
}

TEST_F(TypeMap, StructureCodesBySizeAndAlignment) {
  map().RegisterStructureParst(40, 4, 1, nullptr);
  map().RegisterStructureParst(42, 4, 2, "S42");
  map().RegisterStructureParst(44, 4, 4, nullptr);
  map().RegisterStructureParst(45, 4, 2, nullptr);  // of equal alignments the later one wins
  map().RegisterStructureParst(46, 2, 1, nullptr);
  EXPECT_EQ(of(structure_of(tk_union, 4, 2, {}))->Parst(), 45);
  EXPECT_EQ(of(structure_of(tk_struct, 4, 1, {}))->Parst(), 40);
  EXPECT_EQ(of(structure_of(tk_struct, 3, 1, {}))->Parst(), kStruct);
  EXPECT_EQ(map().ParstName(42), "S42");
  EXPECT_EQ(map().ParstName(21), "Parst21");

  PaTypeToOther::Reset();
  map().SetUnionParst(kUnion);
  map().RegisterStructureParst(44, 4, 4, nullptr);
  EXPECT_EQ(of(structure_of(tk_union, 4, 2, {}))->Parst(), kUnion);
}

TEST_F(TypeMap, TheTargetIsAskedOncePerStructure) {
  target.ownCodes[6] = 77;
  type_entry* own = structure_of(tk_struct, 6, 1, {});
  type_entry* plain = structure_of(tk_struct, 5, 1, {});
  EXPECT_EQ(of(own)->Parst(), 77);
  EXPECT_EQ(of(own)->AddConst()->Parst(), 77);
  EXPECT_EQ(of(plain)->Parst(), kStruct);
  EXPECT_EQ(of(plain)->Parst(), kStruct);
  EXPECT_EQ(target.structureQuestions, 2);
}

TEST_F(TypeMap, SingleFieldStructuresStandForTheirField) {
  map().SetSingleFieldUnwrapping(true);
  type_entry* int_type = cached_integer_type(ik_int);
  EXPECT_EQ(of(structure_of(tk_struct, 2, 1, {int_type}))->Parst(), kInt);
  EXPECT_EQ(of(structure_of(tk_struct, 2, 1, {structure_of(tk_struct, 2, 1, {int_type})}))->Parst(), kInt);
  EXPECT_EQ(of(structure_of(tk_struct, 4, 1, {array_of(int_type, 2)}))->Parst(), kStruct);
  EXPECT_EQ(of(structure_of(tk_struct, 4, 1, {int_type, int_type}))->Parst(), kStruct);
  map().SetSingleFieldUnwrapping(false);
  EXPECT_EQ(of(structure_of(tk_struct, 2, 1, {int_type}))->Parst(), kStruct);
}

TEST_F(TypeMap, FixedPointNames) {
  const char* names[] = {"fix0", "fix1", "fix2", "fix3", "fix4", "fix5"};
  uint16_t code = 50;
  for (const char* name : names) map().RegisterFixedPoint(name, code++, &other_target_int);
  EXPECT_EQ(map().FixedPointKind("fix0"), pa_first_fixed_point);
  EXPECT_EQ(map().FixedPointKind("fix5"), pa_first_fixed_point + 5);
  EXPECT_EQ(map().FixedPointKind("other"), 0);
  EXPECT_STOP(map().BasicType(50), "Internal error: [PaTypeToOther - BasicType]: FixedPoint type non-existant");
  EXPECT_STOP(map().RegisterFixedPoint("fix6", 60, &other_target_int), InternalErrorReport("Not enough fix point slots"));

  // A class of such a name becomes a fixed-point type once fixed-point support is on.
  pa_enable_fixed_point();
  type_entry* fixed = structure_of(tk_struct, 2, 1, {});
  fixed->header.name = "fix1";
  PaType* type = of(fixed);
  ASSERT_NE(type->AsFixedPoint(), nullptr);
  EXPECT_EQ(type->BasicTypeKind(), pa_first_fixed_point + 1);
  EXPECT_EQ(type->Parst(), 51);
  EXPECT_EQ(map().BasicType(51), type);
  EXPECT_EQ(type->SsType(), &other_target_int);
}

TEST_F(TypeMap, MemoryDescriptions) {
  map().RegisterMemoryAttribute(1, 9, &target_pointer, 2, 1, true, false, false);
  map().RegisterMemoryAttribute(2, 11, &target_pointer, 3, 1, true, true, false);
  map().AddHalfSizeMemory(near_memory);
  EXPECT_TRUE(map().IsDataMemoryAttribute(near_memory));
  EXPECT_FALSE(map().IsCodeMemoryAttribute(near_memory));
  EXPECT_FALSE(map().IsCodeMemoryAttribute(1));  // a code memory that is not enabled
  EXPECT_TRUE(map().IsCodeMemoryAttribute(2));
  EXPECT_FALSE(map().IsEnabled(40));
  EXPECT_TRUE(map().HasHeap(near_memory));
  EXPECT_TRUE(map().HasPointerSize(2));
  EXPECT_FALSE(map().HasPointerSize(3));
  uint16_t size = 0;
  uint16_t alignment = 0;
  map().PointerSizeAndAlignment(2, &size, &alignment);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(alignment, 1);
  map().PointerSizeAndAlignment(3, &size, &alignment);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(map().MemoryAttributeOfPointerParst(11), 2);
  EXPECT_EQ(map().MemoryAttributeOfPointerParst(12), -1);
  EXPECT_TRUE(near_pointer_to(cached_integer_type(ik_int))->PointsToHalfSizeMemory());
  EXPECT_TRUE(map().IsAggregateParst(kArray));
  EXPECT_FALSE(map().IsAggregateParst(kInt));
}

TEST_F(TypeMap, RegisteredScalarTypesInOrder) {
  map().RegisterFloat(of(cached_float_type(fk_float)), kFloat, &target_float);
  struct Collect : PaTypeToOther::ScalarTypeVisitor {
    void Visit(PaType& type) override { seen.push_back(&type); }
    std::vector<PaType*> seen;
  } collect;
  map().ForEachScalarType(collect);
  EXPECT_EQ(collect.seen, (std::vector<PaType*>{integer(ik_int), of(cached_float_type(fk_float))}));

  // The front end's float constants compute in the registered type of their kind.
  pa_float_image image;
  int error = 1;
  pa_float_from_text(fk_float, "0.5", &image, &error);
  EXPECT_EQ(image.type, &target_float);
  EXPECT_EQ(error, 0);
}

}  // namespace
