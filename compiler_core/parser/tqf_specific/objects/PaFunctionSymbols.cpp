// What a routine's symbol answers from its record: the special kind in the back end's
// numbering and the function-object attributes (0 "__intrinsic", 1 "__root", target
// attributes from 5).
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/attributes/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

namespace {

constexpr uint32_t kIntrinsicAttribute = 0;
constexpr uint32_t kRootAttribute = 1;
constexpr uint32_t kFirstTargetAttribute = 5;
constexpr uint32_t kMaxTargetAttribute = 26;

}  // namespace

bool PaFunctionSymbolTQF::HasTargetAttribute(uint32_t n) const {
  return pa_has_object_attribute(routine_->object_attributes, PaAttributeKind::Function, n + kFirstTargetAttribute);
}

void PaFunctionSymbolTQF::SetTargetAttribute(uint32_t n) {
  pa_set_object_attribute(routine_->object_attributes, PaAttributeKind::Function, n + kFirstTargetAttribute);
}

void PaFunctionSymbolTQF::ClearTargetAttribute(uint32_t n) {
  pa_clear_object_attribute(routine_->object_attributes, PaAttributeKind::Function, n + kFirstTargetAttribute);
}

uint32_t PaFunctionSymbolTQF::MaxTargetAttribute() const { return kMaxTargetAttribute; }

bool PaFunctionSymbolTQF::IsIntrinsic() const {
  return pa_has_object_attribute(routine_->object_attributes, PaAttributeKind::Function, kIntrinsicAttribute);
}

void PaFunctionSymbolTQF::SetIntrinsic() {
  pa_set_object_attribute(routine_->object_attributes, PaAttributeKind::Function, kIntrinsicAttribute);
}

void PaFunctionSymbolTQF::ClearIntrinsic() {
  pa_clear_object_attribute(routine_->object_attributes, PaAttributeKind::Function, kIntrinsicAttribute);
}

bool PaFunctionSymbolTQF::HasAttributeRoot() const {
  return pa_has_object_attribute(routine_->object_attributes, PaAttributeKind::Function, kRootAttribute);
}

void PaFunctionSymbolTQF::SetAttributeRoot() {
  pa_set_object_attribute(routine_->object_attributes, PaAttributeKind::Function, kRootAttribute);
}

void PaFunctionSymbolTQF::ClearAttributeRoot() {
  pa_clear_object_attribute(routine_->object_attributes, PaAttributeKind::Function, kRootAttribute);
}

uint8_t PaFunctionSymbolTQF::SpecialKind() const {
  switch (routine_->special_kind) {
    case rsk_constructor: return 1;
    case rsk_destructor: return 2;
    // The back end numbers operator functions before conversion functions.
    case rsk_operator: return 3;
    case rsk_conversion: return 4;
  }
  return 0;
}
