// Classes declared in a memory: their memory, the memory their objects are allocated in, and the
// pointee that takes the class's memory before the target is asked; and a target that explains
// its refusal of a pointee with a message of its own.
#include "compiler_core/diag/MsMessage.h"
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/hooks/PaClassMemories.h"
#include "compiler_core/parser/tqf_specific/hooks/PaFrontEndHooks.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/parser/tqf_specific/hooks/HookConsoleFixture.h"

#include <gtest/gtest.h>

namespace {

const SsIntegralType target_pointer(16, false);
constexpr uint8_t eeprom_memory = near_memory + 1;

// Places every pointee as it is asked about and remembers it; or explains its refusal.
class PlacingTarget final : public CountingTargetControl {
public:
  PaType* DefaultMemoryPointee(PaType* pointee, const source_position*) override {
    asked = pointee;
    if (throwLevel) throw MsConsole::Instance().CreateMessage(*throwLevel, MsgId('P', 'a', 5), {}, MsMessageArgs());
    return pointee;
  }
  PaType* asked = nullptr;
  std::optional<MsConsole::Level> throwLevel;
};

class ClassMemories : public HookConsoleFixture {
protected:
  ClassMemories() {
    PaTypeToOther::Instance().RegisterMemoryAttribute(eeprom_memory, 11, &target_pointer, 2, 1, false, true, true);
    PaTargetStuff::Install(placing);
  }
  ~ClassMemories() override { PaTargetStuff::Install(target); }

  static type_entry* class_in(std::optional<uint8_t> memory) {
    type_entry* type = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
    if (memory) type->class_type.supplement->class_qualifiers = with_memory_attribute({}, *memory);
    return type;
  }

  PlacingTarget placing;
};

TEST_F(ClassMemories, AClassDeclaredInAMemoryPlacesItsObjectsThere) {
  type_entry* eeprom_class = class_in(eeprom_memory);
  uint8_t memory = 0;
  ASSERT_TRUE(PaClassMemoryAttribute(eeprom_class, &memory));
  EXPECT_EQ(memory, eeprom_memory);
  EXPECT_EQ(PaPointerMemoryAttribute(eeprom_class), eeprom_memory);
  // A class without a memory of its own is allocated in the default heap memory.
  uint16_t saved_heap = pa_default_heap_memory;
  pa_default_heap_memory = near_memory;
  EXPECT_FALSE(PaClassMemoryAttribute(class_in(std::nullopt), &memory));
  EXPECT_EQ(PaPointerMemoryAttribute(class_in(std::nullopt)), near_memory);
  pa_default_heap_memory = saved_heap;
  // Only a class's own qualifiers count.
  EXPECT_FALSE(PaClassMemoryAttribute(cached_integer_type(ik_int), &memory));
  EXPECT_FALSE(PaClassMemoryAttribute(cached_error_type(), &memory));

  // An object or pointee that names no memory takes its class's; one that names one keeps it.
  EXPECT_EQ(of(PaTypeInClassMemory(eeprom_class))->MemoryAttribute(), eeprom_memory);
  type_entry* near_object = PaTypeWithMemoryAttribute(eeprom_class, near_memory);
  EXPECT_EQ(PaTypeInClassMemory(near_object), near_object);
  PaDefaultMemoryPointee(eeprom_class, true);
  ASSERT_NE(placing.asked, nullptr);
  EXPECT_EQ(placing.asked->MemoryAttribute(), eeprom_memory);
}

TEST_F(ClassMemories, APointeeThatDependsOnTemplateParametersIsNotTheTargetsBusiness) {
  type_entry* dependent = class_in(eeprom_memory);
  dependent->class_type.class_flags[1] |= cf2_dependent;
  EXPECT_EQ(PaDefaultMemoryPointee(dependent, true), dependent);
  // Nor are arrays of template parameters and routines over them (a C++ question).
  language_dialect_kind saved = language_dialect;
  language_dialect = ld_cplusplus;
  type_entry* parameter = alloc_type(tk_template_param);
  type_entry* array = alloc_type(tk_array);
  array->array.element_type = parameter;
  type_entry* routine = alloc_type(tk_routine);
  routine->routine.return_type = parameter;
  EXPECT_EQ(PaDefaultMemoryPointee(array, true), array);
  EXPECT_EQ(PaDefaultMemoryPointee(routine, true), routine);
  language_dialect = saved;
  EXPECT_EQ(placing.asked, nullptr);
}

TEST_F(ClassMemories, TheTargetsOwnMessageReplacesCannotCreateAPointer) {
  type_entry* plain = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
  // An error, reported: delivered, and no second message.
  placing.throwLevel = MsConsole::kError;
  EXPECT_EQ(PaDefaultMemoryPointee(plain, true), nullptr);
  EXPECT_NE(printed.str().find("Pa005"), std::string::npos) << printed.str();
  EXPECT_EQ(printed.str().find("Pa009"), std::string::npos) << printed.str();
  // Not reporting, the message is dropped unseen.
  printed.str("");
  EXPECT_EQ(PaDefaultMemoryPointee(plain, false), nullptr);
  EXPECT_EQ(printed.str(), "");
  // A warning leaves the pointee as it stood.
  placing.throwLevel = MsConsole::kWarning;
  type_entry* kept = PaDefaultMemoryPointee(plain, false);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->memory_attribute_settled);
}

}  // namespace
