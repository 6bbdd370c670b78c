#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/TaTargetObjects.h"
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"
// The memory a declared variable takes, and the STM8 rules for variables: a memory attribute
// written on a variable stands, also on automatic objects; a located variable without one takes
// the smallest memory its address lies in, and a written one must reach the address; an
// __eeprom variable must be __no_init. Any other variable takes the memory of its role from
// the memory settings of the models, every role the settings leave open falling back to the
// default data memory.
#include "compiler_core/stm8/data/TaMessages.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/stm8/TBeTargetControl.h"

namespace {

constexpr uint8_t kTiny = 4;
constexpr uint8_t kNear = 5;
constexpr uint8_t kFar = 6;
constexpr uint8_t kEeprom = 8;

// Thrown by the placement check, caught where the declaration is judged: the declaration is
// refused without a diagnostic of the target's own.
struct PlacementRefused {};

// The address is read as a signed 32-bit value: a negative one lies in far memory.
uint8_t MemoryOfAddress(uint64_t address) {
  const int32_t value = int32_t(address);
  if (value < 0) return kFar;
  if (value <= 0xFF) return kTiny;
  if (value <= 0xFFFF) return kNear;
  return kFar;
}

}  // namespace

bool TBeTargetControl::CheckDataDeclaration(bool ignorePragmas, bool initialized, PaSymbol* variable,
                                            PaSymbol* routine, const DiSourceRange& range) {
  try {
    return BeTargetControl::CheckDataDeclaration(ignorePragmas, initialized, variable, routine, range);
  } catch (const PlacementRefused&) {
    return false;
  }
}

std::optional<uint8_t> TBeTargetControl::AutomaticDataMemory(PaSymbol*) {
  std::optional<uint16_t> memory = Entry(MemoryAttributeDefaults::kAutoData, MemoryAttributeDefaults::kDefaultData);
  return memory ? std::optional<uint8_t>(uint8_t(*memory)) : std::nullopt;
}

bool TBeTargetControl::ApplyVariableMemoryAttribute(PaVariableSymbol& variable, bool initialized, PaSymbol* routine,
                                                    const DiSourceRange& range) {
  PaType* type = variable.Type();
  if (type->AsData()) {
    if (type->HasMemoryAttribute() && type->MemoryAttribute() == kEeprom && !variable.HasAttributeNoInit())
      ReportGroupMessage(kTaEepromNotNoInit, range, "", "");
    if (!type->HasMemoryAttribute() && variable.HasAbsoluteAddress())
      variable.SetType(type->WithMemoryAttribute(MemoryOfAddress(variable.AbsoluteAddress())));
  }
  if (variable.Type()->HasMemoryAttribute()) return true;
  return BeTargetControl::ApplyVariableMemoryAttribute(variable, initialized, routine, range);
}

void TBeTargetControl::CheckLocatedVariable(PaVariableSymbol& variable, bool initialized, const DiSourceRange& range) {
  PaType* type = variable.Type();
  if (type->HasMemoryAttribute()) {
    const uint64_t address = variable.AbsoluteAddress();
    const uint8_t memory = type->MemoryAttribute();
    if ((memory == kTiny && address > 0xFF) || (memory == kNear && address > 0xFFFF)) throw PlacementRefused{};
  }
  BeTargetControl::CheckLocatedVariable(variable, initialized, range);
}
