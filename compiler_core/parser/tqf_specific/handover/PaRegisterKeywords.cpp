// Hands the described memories and attributes to the keyword registry in description order;
// the registry numbers their slots in that order.
#include "compiler_core/parser/tqf_specific/handover/PaRegisterKeywords.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/setup/PaAttributeKeywords.h"
#include "compiler_core/parser/tqf_specific/setup/PaPredefinedMacros.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetDescription.h"
#include "compiler_core/util/scalar/SsAbstractType.h"

namespace {

const char* TextOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

void PaRegisterTargetKeywords(const PaTargetDescription& d) {
  for (const PaMemoryRecord& memory : d.memories) {
    unsigned long width = memory.pointerType ? memory.pointerType->BitWidth() : 0;
    // A pointerless memory has no pointer to hold.
    if (memory.pointerSize != 0 && memory.pointerSize * 8ul < width)
      FatalGeneralErrorF("PaInit - Size of '%s pointer' (%lu bits) is not big enough to hold value (%lu bits)",
                         memory.keyword.c_str(), memory.pointerSize * 8ul, width);
    if (memory.IsCode())
      pa_register_code_memory_keyword(memory.keyword.c_str(), memory.memory, memory.enabled,
                                      TextOrNull(memory.message));
    else
      pa_register_memory_keyword(memory.keyword.c_str(), memory.memory, memory.enabled, TextOrNull(memory.message));
  }
  pa_default_data_memory = uint8_t(d.defaultDataMemory);
  pa_default_code_memory = uint8_t(d.defaultFunctionMemory);
  pa_default_heap_memory = PaDefaultHeapMemory(d).value_or(255);
  for (const PaKeywordEntry& entry : PaAttributeKeywords(d)) {
    const PaAttributeEntry& attribute = entry.attribute;
    pa_register_keyword(entry.IsObjectAttribute() ? pa_object_attribute_token : pa_type_attribute_token,
                        entry.IsFunctionAttribute() ? PaAttributeKind::Function : PaAttributeKind::Data,
                        attribute.keyword.c_str(), attribute.number, attribute.available, attribute.enabled,
                        TextOrNull(attribute.explanation), entry.inFlagSetA, entry.notInFlagSetB);
  }
}
