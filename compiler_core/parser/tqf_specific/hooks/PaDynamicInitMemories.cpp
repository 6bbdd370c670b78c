// One flag per memory number; the table lives for the whole run, all clear at start.
#include "compiler_core/parser/tqf_specific/hooks/PaDynamicInitMemories.h"

#include <bitset>

#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

std::bitset<65536>& forbidden_memories() {
  static std::bitset<65536> memories;
  return memories;
}

}  // namespace

void PaForbidDynamicInitInMemory(uint16_t memory) { forbidden_memories().set(memory); }

bool PaDynamicInitAllowedInMemory(uint16_t memory) { return !forbidden_memories().test(memory); }

bool PaTypeMemoryAttribute(type_entry* type, uint8_t* memory) {
  if (type_is_error(type)) return false;
  PaType* adapter = pa_type_for(type);
  if (!adapter->HasMemoryAttribute()) return false;
  *memory = adapter->MemoryAttribute();
  return true;
}
