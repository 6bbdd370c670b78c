// The memory attributes of types: placing a type in a memory, and the default memory from the
// memory settings of the models.
#include "compiler_core/driver/stm8/data/TaIntrinsic.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/TaTargetObjects.h"

namespace {

// The type default, else the declaration default; absent when neither is set.
const BeMemorySettings::Slot* DefaultSlot(const BeMemorySettings& settings, bool function) {
  size_t own = function ? BeMemorySettings::kTypeDefaultFunction : BeMemorySettings::kTypeDefaultData;
  size_t fallback = function ? BeMemorySettings::kDefaultFunction : BeMemorySettings::kDefaultData;
  if (settings.slots[own].present) return &settings.slots[own];
  if (settings.slots[fallback].present) return &settings.slots[fallback];
  return nullptr;
}

uint16_t Substitute(const BeMemorySettings& settings, uint16_t attribute) {
  for (const auto& [from, to] : settings.relations[BeMemorySettings::kSubstitutions])
    if (from == attribute) return to;
  return attribute;
}

}  // namespace

PaType* TBeTargetControl::DefaultMemoryPointee(PaType* type, const source_position*) {
  if (!type->HasMemoryAttribute()) {
    const BeMemorySettings::Slot* slot = DefaultSlot(memorySettings_, type->AsFunction() != nullptr);
    return slot ? type->WithMemoryAttribute(uint8_t(slot->attribute)) : nullptr;
  }
  uint16_t attribute = type->MemoryAttribute();
  uint16_t substitute = Substitute(memorySettings_, attribute);
  return substitute == attribute ? type : type->WithMemoryAttribute(uint8_t(substitute));
}

PaType* TBeTargetControl::MemoryAttributeType(PaType* type, uint8_t memory, const source_position*) {
  return type->WithMemoryAttribute(memory);
}
