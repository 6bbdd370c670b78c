// The memory a declared variable takes: a memory attribute written on it stands, also on
// automatic objects; any other variable takes the memory of its role from the memory settings of
// the models, every role the settings leave open falling back to the default data memory.
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/TaTargetObjects.h"
#include "compiler_core/stm8/data/TaIntrinsic.h"

std::optional<uint8_t> TBeTargetControl::AutomaticDataMemory(PaSymbol*) {
  std::optional<uint16_t> memory = Entry(MemoryAttributeDefaults::kAutoData, MemoryAttributeDefaults::kDefaultData);
  return memory ? std::optional<uint8_t>(uint8_t(*memory)) : std::nullopt;
}

bool TBeTargetControl::ApplyVariableMemoryAttribute(PaVariableSymbol& variable, bool initialized, PaSymbol* routine,
                                                    const DiSourceRange& range) {
  if (variable.Type()->HasMemoryAttribute()) return true;
  return BeTargetControl::ApplyVariableMemoryAttribute(variable, initialized, routine, range);
}
