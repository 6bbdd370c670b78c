// What a routine's symbol answers from its record: the special kind in the back end's
// numbering, the function-object attributes (0 "__intrinsic", 1 "__root", 2 "__noreturn",
// target attributes from 5), its interrupt vectors and its linkage. What its marks decide
// (definition, removal) is in PaRoutineMarks.cpp.
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/routine_decl.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <algorithm>

namespace {

constexpr uint32_t kIntrinsicAttribute = 0;
constexpr uint32_t kRootAttribute = 1;
constexpr uint32_t kNoReturnAttribute = 2;
constexpr uint32_t kWeakAttribute = 3;
constexpr uint32_t kFirstTargetAttribute = 5;
constexpr uint32_t kMaxTargetAttribute = 26;
// The header's linkage kind (bits 4 and 5 of its first flag byte) and the routine's mark of a
// record made while the front end read C++.
constexpr unsigned kLinkageShift = 4;
constexpr uint8_t kCppLinkage = 2;
constexpr uint8_t kCLinkage = 3;
constexpr uint8_t kMadeInCppMode = 0x04;

}  // namespace

void PaFunctionSymbolTQF::SetType(PaType* type) { routine_->type = PaType::FrontEndTypeOf(type); }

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

uint32_t PaFunctionSymbolTQF::IntrinsicQuery(uint32_t value) const {
  if (!IsIntrinsic()) return 0;
  return PaTargetStuff::Instance().SymbolValueTest(const_cast<PaFunctionSymbolTQF*>(this), value);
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

// A routine made in C++ mode has C linkage only when declared with it; one made in C mode
// unless it was given C++ linkage.
bool PaFunctionSymbolTQF::HasCLinkage() const {
  uint8_t linkage = (routine_->header.flags_a >> kLinkageShift) & 3;
  if (routine_->flags[1] & kMadeInCppMode) return linkage == kCLinkage;
  return linkage != kCppLinkage;
}

bool PaFunctionSymbolTQF::IsMainRoutine() const { return routine_ == main_routine; }

// The lowering marks the routines it makes and those it gives code the source does not show.
bool PaFunctionSymbolTQF::HasRoutineMarkA() const { return routine_->flags[2] & rf2_lowering_made_or_changed; }

bool PaFunctionSymbolTQF::IsNoReturn() const {
  // The GNU attribute marks the routine's type instead of the routine.
  routine_supplement* type = type_is_routine(routine_->type) ? routine_type_supplement(routine_->type) : nullptr;
  return pa_routine_is_noreturn(routine_) || (type && (type->attribute_flags & rtaf_noreturn));
}

bool PaFunctionSymbolTQF::HasAbsoluteAddress() const { return routine_->location.kind == elk_absolute; }

uint64_t PaFunctionSymbolTQF::AbsoluteAddress() const { return HasAbsoluteAddress() ? routine_->location.address : 0; }

void PaFunctionSymbolTQF::SetAbsoluteAddress(bool present, uint64_t address) {
  routine_->location.kind = present ? elk_absolute : elk_none;
  if (present) routine_->location.address = address;
}

const char* PaFunctionSymbolTQF::SegmentName() const {
  if (routine_->location.kind == elk_segment && routine_->location.name) return routine_->location.name;
  // A GNU section attribute names the segment as a placement would.
  return routine_->section_name;
}

void PaFunctionSymbolTQF::SetSegmentName(const char* name) {
  routine_->location.name = name ? alloc_il_string(0, name) : nullptr;
  routine_->location.kind = elk_segment;
}

void PaFunctionSymbolTQF::SetNoReturn() {
  pa_set_object_attribute(routine_->object_attributes, PaAttributeKind::Function, kNoReturnAttribute);
}

void PaFunctionSymbolTQF::ClearNoReturn() {
  pa_clear_object_attribute(routine_->object_attributes, PaAttributeKind::Function, kNoReturnAttribute);
}

// The vectors of a routine are the target set its declarations gave it (#pragma vector).
bool PaFunctionSymbolTQF::IsVectorized() const { return routine_->target_set != nullptr; }

PaVectorList PaFunctionSymbolTQF::Vectors() const {
  if (!IsVectorized()) return {};
  PaVectorList vectors = *static_cast<const PaVectorList*>(routine_->target_set);
  std::sort(vectors.begin(), vectors.end());
  return vectors;
}

void PaFunctionSymbolTQF::SetVectors(const PaVectorList& vectors) {
  if (!IsVectorized()) PaInternalError("PaFunctionSymbolTQF", "Changing vector on a non vectorized symbol");
  *static_cast<PaVectorList*>(routine_->target_set) = vectors;
}

// A member function has an object; a static member function has none.
bool PaFunctionSymbolTQF::IsMemberFunction() const {
  type_entry* type = f_skip_typerefs(routine_->type);
  return type_is_routine(type) && type->routine.supplement->member_class_type;
}

bool PaFunctionSymbolTQF::IsAddressTaken() const { return routine_->flags[2] & rf2_address_taken; }

// The storage kind decides: a routine declared without a storage class is external.
bool PaFunctionSymbolTQF::IsStatic() const { return routine_->storage_kind == stk_static; }

bool PaFunctionSymbolTQF::IsTemplateInstance() const { return routine_->template_args != nullptr; }

bool PaFunctionSymbolTQF::IsExternal() const { return storage_is_external(routine_->storage_kind); }

bool pa_routine_is_noreturn(routine_entry* routine) {
  return pa_has_registered_object_attribute(routine->object_attributes, PaAttributeKind::Function,
                                            kNoReturnAttribute);
}

bool pa_routine_definition_omittable(routine_entry* routine) {
  if (type_is_error(routine->type)) return true;
  return FunctionSymbolFor(routine)->IsRemovable();
}

bool PaFunctionSymbolTQF::IsWeak() const {
  return (routine_->flags[1] & rf1_weak) ||
         pa_has_registered_object_attribute(routine_->object_attributes, PaAttributeKind::Function, kWeakAttribute);
}

// A routine without the library pragmas provides no variant.
const PaLibraryAnnotation* PaFunctionSymbol::LibraryAnnotation(int32_t) const { return nullptr; }

const PaLibraryAnnotation* PaFunctionSymbolTQF::LibraryAnnotation(int32_t kind) const {
  bool defaults = routine_->effects[0] & pa_default_requirements_mark;
  bool asked_defaults = kind == PaLibraryAnnotation::kDefaultRequirements;
  return defaults == asked_defaults ? annotation_.get() : nullptr;
}
