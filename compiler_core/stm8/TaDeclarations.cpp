// The memory a declared entity takes: a variable or routine written without a memory attribute
// takes the memory of its role from the memory settings of the models; every role the settings
// leave open falls back to the default data memory or the default code memory.
#include "compiler_core/driver/stm8/data/TaIntrinsic.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/TaTargetObjects.h"

#include <optional>

namespace {

// The roles of the memory settings' slots.
enum Role : size_t {
  kAutomaticData = 1,
  kFlaggedData = 5,
  kPlainData = 6,
  kConstantData = 7,
  kInterruptFunction = 9,
  kMonitorFunction = 10,
  kTrapFunction = 11,
  kTaskFunction = 12,
};

// The memory of the role, else of the fallback role; none when neither is set.
std::optional<uint8_t> RoleMemory(const BeMemorySettings& settings, size_t role, size_t fallback) {
  for (size_t slot : {role, fallback})
    if (settings.slots[slot].present) return uint8_t(settings.slots[slot].attribute);
  return std::nullopt;
}

size_t StaticVariableRole(PaType* type, bool recordFlag) {
  if (type->IsConst()) return kConstantData;
  return recordFlag ? kFlaggedData : kPlainData;
}

size_t RoutineRole(const PaType* type) {
  if (type->IsInterrupt()) return kInterruptFunction;
  if (type->IsTrap()) return kTrapFunction;
  if (type->IsMonitor()) return kMonitorFunction;
  if (type->IsTask()) return kTaskFunction;
  return BeMemorySettings::kDefaultFunction;
}

}  // namespace

std::optional<uint8_t> TBeTargetControl::AutomaticDataMemory(PaSymbol*) {
  return RoleMemory(memorySettings_, kAutomaticData, BeMemorySettings::kDefaultData);
}

bool TBeTargetControl::CheckDataDeclaration(bool recordFlag, bool, PaSymbol* symbol, PaSymbol* routine,
                                            const DiSourceRange&) {
  PaVariableSymbol* variable = symbol->AsVariableSymbol();
  if (!variable) return true;
  PaType* type = variable->Type();
  if (type->HasMemoryAttribute()) return true;
  std::optional<uint8_t> memory =
      variable->IsAutomatic()
          ? AutomaticDataMemory(routine)
          : RoleMemory(memorySettings_, StaticVariableRole(type, recordFlag), BeMemorySettings::kDefaultData);
  if (memory) variable->SetType(type->WithMemoryAttribute(*memory));
  return true;
}

bool TBeTargetControl::CheckRoutineDeclaration(PaSymbol* symbol, const DiSourceRange&) {
  PaFunctionSymbol* routine = symbol->AsFunctionSymbol();
  if (!routine) return true;
  PaType* type = symbol->Type();
  if (type->HasMemoryAttribute()) return true;
  std::optional<uint8_t> memory =
      RoleMemory(memorySettings_, RoutineRole(type), BeMemorySettings::kDefaultFunction);
  // A routine no code memory can hold is refused.
  if (!memory) return false;
  routine->SetType(type->WithMemoryAttribute(*memory));
  return true;
}
