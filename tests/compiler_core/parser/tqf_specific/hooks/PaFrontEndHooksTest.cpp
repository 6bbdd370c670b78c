// The largest object of a memory (the range of the index type of its pointers to void,
// halved for a half-size memory), pointer sizes by memory, pointees the target cannot place,
// the type of pointer differences, integer constants converted to pointers, and which classes
// are fixed-point types.
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf_specific/hooks/PaDynamicInitMemories.h"
#include "compiler_core/parser/tqf_specific/hooks/PaFixedPointTypes.h"
#include "compiler_core/parser/tqf_specific/hooks/PaFrontEndHooks.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const SsIntegralType target_pointer(16, false);

class MaxObjectSize : public ObjectsFixture {
protected:
  MaxObjectSize() {
    PaTypeToOther::Instance().RegisterMemoryAttribute(near_memory, 10, &target_pointer, 2, 1, false, true, true);
    // The near memory's pointers are indexed by the 16-bit int.
    PaPointerType::InsertIndexType(near_memory, of(cached_integer_type(ik_int)));
  }
};

TEST_F(MaxObjectSize, IsTheRangeOfTheIndexTypeOfTheMemory) {
  type_entry* near_int = qualified_type_of(cached_integer_type(ik_int), with_memory_attribute({}, near_memory).qualifiers, 0);
  EXPECT_EQ(PaMaxObjectSize(near_int), 65535u);
  // Without its own memory a type is limited by the default data memory.
  EXPECT_EQ(PaMaxObjectSize(cached_integer_type(ik_long)), 65535u);
  PaTypeToOther::Instance().AddHalfSizeMemory(near_memory);
  EXPECT_EQ(PaMaxObjectSize(near_int), 32767u);
  EXPECT_EQ(PaMaxObjectSize(cached_error_type()), 0xFFFFFFFFu);
}

TEST_F(MaxObjectSize, PointersTakeTheSizeOfTheirMemory) {
  type_entry* near_int = qualified_type_of(cached_integer_type(ik_int), with_memory_attribute({}, near_memory).qualifiers, 0);
  uint8_t alignment = 0;
  EXPECT_EQ(PaPointerSizeAndAlignment(near_int, &alignment), 2u);
  EXPECT_EQ(alignment, 1);
  alignment = 0;
  EXPECT_EQ(PaPointerSizeAndAlignment(cached_error_type(), &alignment), 1u);
  EXPECT_EQ(alignment, 1);
}

// Gives no memory to anything.
class RefusingTarget final : public CountingTargetControl {
public:
  PaType* DefaultMemoryPointee(PaType*, const source_position*) override { return nullptr; }
};

TEST_F(MaxObjectSize, APointeeTheTargetCannotPlaceHasNoPointer) {
  RefusingTarget refusing;
  PaTargetStuff::Install(refusing);
  type_entry* plain = alloc_type(tk_integer);
  plain->integer.int_kind = ik_int;
  EXPECT_EQ(PaDefaultMemoryPointee(plain, false), nullptr);
  // The error type is never the target's business.
  EXPECT_EQ(PaDefaultMemoryPointee(cached_error_type(), true), cached_error_type());
  PaTargetStuff::Install(target);
  // What the target places is settled.
  type_entry* placed = PaDefaultMemoryPointee(plain, true);
  EXPECT_TRUE(placed->memory_attribute_settled);
}

TEST_F(MaxObjectSize, PointerDifferencesHaveTheIndexTypeOfTheirMemory) {
  type_entry* near_int = qualified_type_of(cached_integer_type(ik_int), with_memory_attribute({}, near_memory).qualifiers, 0);
  type_entry* near_pointer = make_pointer_type(near_int, false, false);
  EXPECT_EQ(PaPointerDifferenceType(near_pointer, near_pointer), cached_integer_type(ik_int));
  // A memory without an index type leaves the other's.
  EXPECT_EQ(PaPointerDifferenceType(make_pointer_type(cached_integer_type(ik_char), false, false), near_pointer),
            cached_integer_type(ik_int));
  EXPECT_EQ(PaPointerDifferenceType(make_pointer_type(cached_error_type(), false, false), near_pointer), cached_error_type());
}

TEST_F(MaxObjectSize, IntegerConstantsBecomePointerValuesOfThePointersSize) {
  type_entry* pointer = alloc_type(tk_pointer);
  pointer->size = 2;
  pointer->pointer.pointed_to_type = cached_integer_type(ik_char);
  struct Case {
    uint8_t kind;
    uint64_t value;
    uint64_t pointer_value;
  } cases[] = {
      {ik_int, uint64_t(-1), 0xFFFF},         // sign-extended, then cut
      {ik_signed_char, 0xFF, 0xFFFF},         // read with the width of its own type
      {ik_unsigned_char, 0xFF, 0x00FF},
      {ik_unsigned_long, 0x12345, 0x2345},
      {ik_unsigned_int, 0x5000, 0x5000},
  };
  for (const Case& c : cases) {
    constant_entry* constant = alloc_constant(ck_integer);
    constant->type = cached_integer_type(c.kind);
    constant->integer.value = c.value;
    EXPECT_EQ(PaIntegerConstantAsPointer(constant, pointer), c.pointer_value) << int(c.kind) << " " << c.value;
  }
  constant_entry* floating = alloc_constant(ck_float);
  floating->type = cached_integer_type(ik_int);
  EXPECT_STOP(PaIntegerConstantAsPointer(floating, pointer), "Illegal const cast from type");
}

// Puts automatic data into its own memory and remembers which routine asked.
class AutomaticMemoryTarget final : public CountingTargetControl {
public:
  std::optional<uint8_t> AutomaticDataMemory(PaSymbol* routine) override {
    asked = true;
    askedWithRoutine = routine != nullptr;
    return stack_memory;
  }
  static constexpr uint8_t stack_memory = near_memory + 1;
  bool asked = false;
  bool askedWithRoutine = true;
};

// A parameter with its qualifiers folded in is typed like the routine's parameter variables:
// qualifiers kept, in the memory of automatic data unless it names one itself.
TEST_F(MaxObjectSize, ParameterTypesTakeTheMemoryOfAutomaticData) {
  // The type as the lowering folds it: qualified, with no memory settled.
  type_entry* const_int = qualified_type(cached_integer_type(ik_int), tq_const, 0);
  // The generic target gives automatic data no memory of its own.
  EXPECT_EQ(PaParameterType(const_int, nullptr), const_int);

  AutomaticMemoryTarget stack;
  PaTargetStuff::Install(stack);
  PaType* folded = of(PaParameterType(const_int, nullptr));
  EXPECT_TRUE(stack.asked);
  EXPECT_FALSE(stack.askedWithRoutine);
  ASSERT_TRUE(folded->HasMemoryAttribute());
  EXPECT_EQ(folded->MemoryAttribute(), AutomaticMemoryTarget::stack_memory);
  EXPECT_TRUE(folded->IsConst());

  type_entry* near_int = qualified_type_of(cached_integer_type(ik_int), with_memory_attribute({tq_volatile, 0}, near_memory).qualifiers, 0);
  EXPECT_EQ(PaParameterType(near_int, nullptr), near_int);
  EXPECT_EQ(PaParameterType(cached_error_type(), nullptr), cached_error_type());
  PaTargetStuff::Install(target);
}

// The memory a constant object lives in decides whether it may be initialized at run time:
// its own, its elements' for an array.
TEST_F(MaxObjectSize, TheMemoryOfATypeDecidesItsRunTimeInitialization) {
  type_entry* near_int = qualified_type_of(cached_integer_type(ik_int), with_memory_attribute({tq_const, 0}, near_memory).qualifiers, 0);
  type_entry* near_array = alloc_type(tk_array);
  near_array->array.element_type = near_int;
  near_array->array.element_count = 3;
  for (type_entry* type : {near_int, near_array}) {
    uint8_t memory = 0;
    ASSERT_TRUE(PaTypeMemoryAttribute(type, &memory));
    EXPECT_EQ(memory, near_memory);
  }
  uint8_t untouched = 77;
  EXPECT_FALSE(PaTypeMemoryAttribute(cached_integer_type(ik_int), &untouched));
  EXPECT_FALSE(PaTypeMemoryAttribute(cached_error_type(), &untouched));
  EXPECT_EQ(untouched, 77);

  constexpr uint16_t eeprom = 8;
  EXPECT_TRUE(PaDynamicInitAllowedInMemory(eeprom));
  PaForbidDynamicInitInMemory(eeprom);
  EXPECT_FALSE(PaDynamicInitAllowedInMemory(eeprom));
  EXPECT_TRUE(PaDynamicInitAllowedInMemory(near_memory));
  // Memory numbers reach past a byte.
  EXPECT_TRUE(PaDynamicInitAllowedInMemory(eeprom + 256));
}

}  // namespace

namespace {

// Only classes whose names the target registered are fixed-point types; a union of such a name
// and the types that are no classes are not.
TEST_F(MaxObjectSize, FixedPointTypesAreTheClassesTheTargetNamed) {
  PaTypeToOther::Instance().RegisterFixedPoint("q15", 230, &target_pointer);
  pa_enable_fixed_point();
  auto named = [](uint8_t kind, const char* name) {
    type_entry* type = structure_of(kind, 2, 1, {cached_integer_type(ik_int)});
    type->header.name = name;
    return type;
  };
  EXPECT_TRUE(PaIsFixedPointType(named(tk_struct, "q15")));
  EXPECT_FALSE(PaIsFixedPointType(named(tk_struct, "q16")));
  EXPECT_FALSE(PaIsFixedPointType(named(tk_union, "q15")));
  EXPECT_FALSE(PaIsFixedPointType(cached_integer_type(ik_int)));
  EXPECT_FALSE(PaIsFixedPointType(cached_error_type()));
}

// "__packed" may stay on a structure declared alone; "__interrupt" says nothing of one.
TEST_F(MaxObjectSize, AStructureDeclaredAloneKeepsOnlyDataTypeAttributes) {
  register_type_attribute(PaAttributeKind::Data, "__packed", 0);
  register_type_attribute(PaAttributeKind::Function, "__interrupt", 0);
  const uint32_t packed = 1u << pa_type_attribute_slot(PaAttributeKind::Data, 0);
  const uint32_t interrupt = 1u << pa_type_attribute_slot(PaAttributeKind::Function, 0);
  EXPECT_TRUE(PaStructTypeAttributesAllowed(0));
  EXPECT_TRUE(PaStructTypeAttributesAllowed(packed));
  EXPECT_FALSE(PaStructTypeAttributesAllowed(interrupt));
  EXPECT_FALSE(PaStructTypeAttributesAllowed(packed | interrupt));
}

}  // namespace
