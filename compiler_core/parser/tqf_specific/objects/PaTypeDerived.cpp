// Types derived from a type by changing its qualifier word: unqualified, with or without a
// memory attribute, with const, volatile or restrict added or removed, with a type attribute.
// Each goes through the front end's qualified-type operation, so the front end's caches find
// the same record again and the factory answers the same object.
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

constexpr uint64_t kMemoryByte = 0xFF00;

PaType* qualified(type_entry* record, uint64_t word) {
  return pa_type_for(qualified_type(record, uint32_t(word), uint32_t(word >> 32)));
}

}  // namespace

PaType* PaType::Unqualified() const { return pa_type_for(unqualified_type(record_)); }

PaType* PaType::WithMemoryAttribute(uint8_t memory) const {
  uint64_t word = (QualifierWord() & ~kMemoryByte) | pa_memory_present | (uint64_t(memory) << 8);
  return qualified(record_, word);
}

PaType* PaType::WithoutMemoryAttribute() const {
  uint64_t word = (QualifierWord() & ~pa_memory_present) | kMemoryByte;
  return qualified(unqualified_type(record_), word);
}

PaDataType* PaType::Qualified(uint64_t bits) const { return qualified(record_, QualifierWord() | bits)->AsData(); }

PaDataType* PaType::Unqualifying(uint64_t bits) const {
  return qualified(unqualified_type(record_), QualifierWord() & ~bits)->AsData();
}

PaType* PaType::WithTypeAttribute(PaTypeAttributeSelector selector, uint32_t number) const {
  const std::vector<uint16_t>& table = pa_type_attributes().NumberToSlotTable();
  uint64_t word = QualifierWord();
  if (number < table.size()) {
    uint8_t bit = selector == PaTypeAttributeSelector::Data ? uint8_t(table[number]) : uint8_t(table[number] >> 8);
    if (bit < 32) word |= pa_type_attributes_present | (uint64_t(1) << (32 + bit));
  }
  return qualified(record_, word);
}

PaDataType* PaType::WithDataAttributeNumber(uint32_t number) const {
  return WithTypeAttribute(PaTypeAttributeSelector::Data, number)->AsData();
}

PaFunctionType* PaType::WithFunctionAttributeNumber(uint32_t number) const {
  return WithTypeAttribute(PaTypeAttributeSelector::Function, number)->AsFunction();
}
