// Built-in object attributes read from and set in the records' attribute sets: function object
// attribute 2 is "no return", 3 "weak", 4 "no unwinding" for routines; data object attribute 2
// is "weak" for variables. A routine is defined once it has a body, a variable unless it is only declared.
#include "compiler_core/parser/tqf_specific/hooks/PaEntityAttributes.h"

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"

namespace {

constexpr uint32_t kNoReturn = 2;
constexpr uint32_t kWeakFunction = 3;
constexpr uint32_t kNoUnwind = 4;
constexpr uint32_t kWeakData = 2;
constexpr uint8_t kExternStorage = 3;

}  // namespace

bool pa_routine_is_noreturn(const routine_entry* routine) {
  return pa_has_object_attribute(routine->object_attributes, PaAttributeKind::Function, kNoReturn);
}

void pa_mark_routine_noreturn(routine_entry* routine) {
  pa_set_object_attribute(routine->object_attributes, PaAttributeKind::Function, kNoReturn);
}

void pa_mark_routine_nounwind(routine_entry* routine) {
  pa_set_object_attribute(routine->object_attributes, PaAttributeKind::Function, kNoUnwind);
}

bool pa_symbol_is_weak_data(const variable_entry* variable, bool defined) {
  if ((variable->storage_kind != kExternStorage) != defined) return false;
  return pa_has_object_attribute(variable->object_attributes, PaAttributeKind::Data, kWeakData);
}

bool pa_symbol_is_weak_function(const routine_entry* routine, bool defined) {
  if ((routine->body_region != 0) != defined) return false;
  return pa_has_object_attribute(routine->object_attributes, PaAttributeKind::Function, kWeakFunction);
}
