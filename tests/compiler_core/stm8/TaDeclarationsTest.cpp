// The memory a declared entity takes from the memory settings of the models: a variable its
// role's (automatic objects their own), a routine its kind's, each falling back to the default
// data or code memory; a written memory stays, and a routine no code memory can hold is refused.
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/stm8/TaTargetObjects.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t kNearFunc = 1;
constexpr uint8_t kFarFunc = 2;
constexpr uint8_t kTiny = 4;
constexpr uint8_t kNear = 5;
constexpr uint8_t kFar = 6;
constexpr size_t kAutomaticRole = 1;
constexpr size_t kInterruptRole = 9;

class DeclarationMemory : public ObjectsFixture {
protected:
  DeclarationMemory() {
    BeMemorySettings& settings = TaMemorySettings();
    settings.Set(BeMemorySettings::kDefaultData, kNear);
    settings.Set(kAutomaticRole, kTiny);
    settings.Set(BeMemorySettings::kDefaultFunction, kFarFunc);
    settings.Set(kInterruptRole, kNearFunc);
    register_type_attribute(PaAttributeKind::Function, "__interrupt", 0);
    // The STM8 function object attributes, after the five of the system.
    for (uint32_t n : {kTaRamfunc, kTaNoDivWorkaround})
      pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, TargetFunctionAttributeName(n), n + 5,
                          true, true, nullptr, false, false);
  }
  ~DeclarationMemory() override { TaMemorySettings() = BeMemorySettings(); }

  // The memory the target gave the variable's type; -1 for none.
  static int declared_memory(uint8_t storage, PaType* type) {
    variable_entry* record = alloc_variable(storage);
    record->type = type->FrontEndType();
    EXPECT_TRUE(TBeTargetControl(nullptr, 1).CheckDataDeclaration(false, false, VariableSymbolFor(record), nullptr,
                                                                  DiSourceRange()));
    PaType* declared = of(record->type);
    return declared->HasMemoryAttribute() ? declared->MemoryAttribute() : -1;
  }
  static routine_entry* routine_of(type_entry* type) {
    routine_entry* record = alloc_routine();
    record->type = type;
    return record;
  }
  static bool check(routine_entry* routine) {
    return TBeTargetControl(nullptr, 1).CheckRoutineDeclaration(FunctionSymbolFor(routine), DiSourceRange());
  }
};

TEST_F(DeclarationMemory, AVariableTakesTheMemoryOfItsRole) {
  struct Case {
    uint8_t storage;
    PaType* type;
    int memory;
  } cases[] = {
      {1, integer(ik_int), kNear},
      {3, integer(ik_int)->AddConst(), kNear},  // the constant role falls back to the default
      {2, integer(ik_int), kTiny},              // automatic objects have a role of their own
      {1, integer(ik_int)->WithMemoryAttribute(kFar), kFar},
      {2, integer(ik_int)->WithMemoryAttribute(kFar), kFar},
  };
  for (const Case& c : cases) EXPECT_EQ(declared_memory(c.storage, c.type), c.memory) << &c - cases;
  TaMemorySettings() = BeMemorySettings();
  EXPECT_EQ(declared_memory(1, integer(ik_int)), -1);
}

// Parameters of a lowered routine type ask for the memory automatic objects take.
TEST_F(DeclarationMemory, AutomaticDataOfARoutine) {
  EXPECT_EQ(TBeTargetControl(nullptr, 1).AutomaticDataMemory(nullptr), kTiny);
  TaMemorySettings().slots[kAutomaticRole] = {};
  EXPECT_EQ(TBeTargetControl(nullptr, 1).AutomaticDataMemory(nullptr), kNear);  // the default data memory
  TaMemorySettings() = BeMemorySettings();
  EXPECT_EQ(TBeTargetControl(nullptr, 1).AutomaticDataMemory(nullptr), std::nullopt);
}

TEST_F(DeclarationMemory, ARoutineTakesTheCodeMemoryOfItsKind) {
  routine_entry* plain = routine_of(routine_type());
  routine_entry* interrupt = routine_of(of(routine_type())->WithInterrupt()->FrontEndType());
  EXPECT_TRUE(check(plain));
  EXPECT_TRUE(check(interrupt));
  EXPECT_EQ(of(plain->type)->MemoryAttribute(), kFarFunc);
  EXPECT_EQ(of(interrupt->type)->MemoryAttribute(), kNearFunc);
  // No code memory at all: the routine is refused.
  TaMemorySettings() = BeMemorySettings();
  routine_entry* homeless = routine_of(routine_type());
  EXPECT_FALSE(check(homeless));
  EXPECT_FALSE(of(homeless->type)->HasMemoryAttribute());
}

}  // namespace
