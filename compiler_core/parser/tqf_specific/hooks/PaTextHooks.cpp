// The adapter's answers for the front end's texts of types and entities.
#include "compiler_core/parser/tqf_specific/hooks/PaTextHooks.h"

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/handover/PaHandOver.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

namespace {

constexpr uint32_t kNoUnwindAttribute = 4;

const char* or_empty(const char* text) { return text ? text : ""; }

bool routine_has(routine_entry* routine, uint32_t attribute) {
  return pa_has_registered_object_attribute(routine->object_attributes, PaAttributeKind::Function, attribute);
}

const char* integer_kind_name(uint8_t kind) {
  const auto& names = PaHandedOver().integerKindNames;
  auto found = names.find(kind);
  return found == names.end() ? "**BAD-INT-KIND**" : found->second.c_str();
}

// A variable's absolute address, segment or register; routines are placed by the target.
bool variable_placement(const void* entity, uint8_t entity_kind, entity_placement* placement) {
  if (entity_kind != iek_variable) return false;
  const entity_location& location = static_cast<const variable_entry*>(entity)->location;
  switch (location.kind) {
    case elk_absolute: *placement = {plk_address, location.address, nullptr}; return true;
    case elk_segment: *placement = {plk_section, 0, location.name}; return location.name != nullptr;
    case elk_section: *placement = {plk_text, 0, location.name}; return location.name != nullptr;
    default: return false;
  }
}

}  // namespace

void PaInstallTextHooks() {
  fe_adapter_hooks.memory_attribute_keyword = [](uint32_t memory) { return or_empty(pa_memory_attribute_name(memory)); };
  fe_adapter_hooks.extended_qualifier_keyword = [](uint32_t bit) { return or_empty(pa_type_attribute_name(bit)); };
  fe_adapter_hooks.int_kind_name = integer_kind_name;
  fe_adapter_hooks.default_memory_attribute_is = [](uint32_t memory) { return memory == pa_default_data_memory; };
  fe_adapter_hooks.entity_has_current_pragma_attribute = pa_routine_is_noreturn;
  fe_adapter_hooks.routine_is_nounwind = [](routine_entry* routine) { return routine_has(routine, kNoUnwindAttribute); };
  fe_adapter_hooks.entity_placement = variable_placement;
}
