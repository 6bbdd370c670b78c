// What variables and constants answer from their records: storage, size and alignment, the
// data-object attributes (0 "__no_init", 1 "__root", target attributes from 5), placement, and
// whether the object is read-only, referenced or made by the compiler, and the initial value
// handed to the back end.
// A constant has no placement of its own; a named one carries attributes and alignments as a
// variable does.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/initializer/BeInitializerAnalyzer.h"
#include "compiler_core/parser/tqf_specific/initializer/PaInitializerTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFrontEndText.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kNoInitAttribute = 0;
constexpr uint32_t kRootAttribute = 1;
constexpr uint32_t kWeakAttribute = 2;
constexpr uint32_t kFirstTargetAttribute = 5;
constexpr uint32_t kMaxTargetAttribute = 26;

bool has_static_storage(uint8_t storage) { return storage == 0 || storage == 1 || storage == 3; }

bool has_attribute(const variable_entry* variable, uint32_t number) {
  return variable && pa_has_registered_object_attribute(variable->object_attributes, PaAttributeKind::Data, number);
}

}  // namespace

variable_entry* PaVarSymbolTQF::VariableRecord() const { return nullptr; }

// A variable's linkage follows its storage; a constant is neither.
bool PaVarSymbolTQF::IsStatic() const {
  variable_entry* variable = VariableRecord();
  return variable && variable->storage_kind == stk_static && IsGlobal();
}

bool PaVarSymbolTQF::IsExternal() const {
  variable_entry* variable = VariableRecord();
  return variable && storage_is_external(variable->storage_kind);
}

PaType* PaVariableSymbolTQF::Type() const {
  if (!has_origin_mark(variable_, vom_reference_as_pointer)) return pa_type_for(variable_->type);
  if (!type_is_pointer_not_reference(variable_->type))
    report_assertion_failure("PaSymbolTQF", 1040, "PaVariableSymbolTQF::Type:", "a reference as pointer is no pointer");
  // The qualifiers written on the pointer through typedefs and arrays stay with the reference.
  qualifier_set qualifiers = empty_qualifier_set;
  if (variable_->type->kind == tk_typeref || variable_->type->kind == tk_array)
    qualifiers = cumulative_type_qualifiers(variable_->type, false);
  type_entry* reference = make_lvalue_reference_type(type_pointed_to(variable_->type));
  if (no_qualifiers(qualifiers)) return pa_type_for(reference);
  return pa_type_for(qualified_type(reference, qualifiers.qualifiers, qualifiers.extended));
}

std::string PaVarSymbolTQF::SpecialName() const {
  if (VariableRecord()) return IsThisParameter() ? "this" : "";
  const constant_entry* constant = static_cast<const PaConstantSymbolTQF*>(this)->Constant();
  if (!IsUnnamed()) return "";
  std::string text;
  output_control_block control = pa_text_into(text);
  form_constant(constant, false, &control);
  constexpr size_t kLongestValueText = 200;
  if (text.size() > kLongestValueText) text.resize(kLongestValueText);
  return "<Constant " + text + ">";
}

uint64_t* PaVarSymbolTQF::ObjectAlignmentField() const {
  if (variable_entry* variable = VariableRecord()) return &variable->object_alignment;
  return &static_cast<const PaConstantSymbolTQF*>(this)->Constant()->object_alignment;
}

uint64_t PaVarSymbolTQF::DeclaredAlignment() const {
  if (variable_entry* variable = VariableRecord()) return variable->declared_alignment;
  return static_cast<const PaConstantSymbolTQF*>(this)->Constant()->declared_alignment;
}

void PaVarSymbolTQF::SetObjectAlignment(uint64_t alignment) {
  if (alignment < Type()->Alignment()) FatalGeneralError("Cannot set object alignment to less than type alignment");
  *ObjectAlignmentField() = alignment;
}

PaVarSymbolTQF::~PaVarSymbolTQF() { delete initializer_; }

// A variable only declared so far is defined elsewhere (constants have their own answer).
bool PaVarSymbolTQF::IsDefined() const { return VariableRecord()->storage_kind != stk_declared_only; }

void* PaVarSymbolTQF::InitialValue(uint8_t* kind) const {
  variable_entry* variable = VariableRecord();
  if (!variable) {
    *kind = pa_constant_initializer;
    return static_cast<const PaConstantSymbolTQF*>(this)->Constant();
  }
  void* value = nullptr;
  get_variable_init(variable, static_cast<const PaVariableSymbolTQF*>(this)->LocalScope(), kind, &value);
  return value;
}

PaInitializer* PaVarSymbolTQF::Initializer() {
  if (initializer_) return initializer_;
  uint8_t kind = pa_no_initializer;
  void* value = InitialValue(&kind);
  // Only a constant initializer is walked; the other kinds carry no constant record.
  auto* constant = kind == pa_constant_initializer ? static_cast<constant_entry*>(value) : nullptr;
  initializer_ = new (std::nothrow) PaInitializerTQF(kind, constant, AllocatedSize());
  return initializer_;
}

variable_entry* PaVariableSymbolTQF::VariableRecord() const { return variable_; }

void PaVarSymbolTQF::SetType(PaType* type) {
  if (variable_entry* variable = VariableRecord()) {
    variable->type = PaType::FrontEndTypeOf(type);
    return;
  }
  auto* constant = static_cast<PaConstantSymbolTQF*>(this);
  if (constant->SegmentRecord()) constant->SetSegmentType(type);
  else constant->Constant()->type = PaType::FrontEndTypeOf(type);
}

// The bytes a constant initial value covers; a GNU C flexible array member's elements lie
// beyond the structure's own size.
uint64_t PaVarSymbolTQF::InitializedSize() const {
  uint8_t kind = pa_no_initializer;
  void* value = InitialValue(&kind);
  if (kind != pa_constant_initializer) return 0;
  BeInitializerAnalyzer measure;
  PaInitializerTQF(kind, static_cast<constant_entry*>(value), 0).TraverseBasicTypes(measure);
  return measure.TotalSize();
}

uint64_t PaVarSymbolTQF::AllocatedSize() const {
  PaType* type = Type();
  uint64_t size = type->Size();
  variable_entry* variable = VariableRecord();
  if (variable && (variable->flags[2] & vf2_flexible_array_initializer)) size = std::max(size, InitializedSize());
  if (size == 0) size = 1;
  uint64_t alignment = HasObjectAlignment() ? *ObjectAlignmentField() : type->Alignment();
  if (alignment > 1) size = (size + alignment - 1) / alignment * alignment;
  return size;
}

uint32_t PaVarSymbolTQF::Alignment() const {
  if (uint64_t declared = DeclaredAlignment()) return uint32_t(declared);
  if (HasObjectAlignment()) return uint32_t(*ObjectAlignmentField());
  return Type()->Alignment();
}

bool PaVarSymbolTQF::IsCompilerGenerated() const {
  variable_entry* variable = VariableRecord();
  return variable && (variable->flags[3] & vf3_compiler_generated);
}

bool PaVarSymbolTQF::HasStaticStorage() const {
  variable_entry* variable = VariableRecord();
  return !variable || has_static_storage(variable->storage_kind);
}

bool PaVarSymbolTQF::IsAutomatic() const {
  variable_entry* variable = VariableRecord();
  return variable && (variable->storage_kind == 2 || variable->storage_kind == 5);
}

bool PaVarSymbolTQF::HasInitializer() const {
  if (variable_entry* variable = VariableRecord()) return variable->init_kind != vik_none && variable->init_kind != vik_zero;
  // A segment's address is the linker's.
  return !static_cast<const PaConstantSymbolTQF*>(this)->SegmentRecord();
}

bool PaVarSymbolTQF::HasTargetAttribute(uint32_t n) const {
  return pa_has_registered_object_attribute(ObjectAttributes(), PaAttributeKind::Data, n + kFirstTargetAttribute);
}

void PaVarSymbolTQF::SetTargetAttribute(uint32_t n) {
  pa_set_object_attribute(ObjectAttributes(), PaAttributeKind::Data, n + kFirstTargetAttribute);
}

void PaVarSymbolTQF::ClearTargetAttribute(uint32_t n) {
  pa_clear_object_attribute(ObjectAttributes(), PaAttributeKind::Data, n + kFirstTargetAttribute);
}

uint32_t PaVarSymbolTQF::MaxTargetAttribute() const { return kMaxTargetAttribute; }

bool PaVarSymbolTQF::IsStringLiteral() const {
  if (VariableRecord()) return false;
  constant_entry* constant = static_cast<const PaConstantSymbolTQF*>(this)->Constant();
  return constant->kind == ck_string && constant->string.bytes;
}

bool PaVarSymbolTQF::HasAbsoluteAddress() const {
  variable_entry* variable = VariableRecord();
  return variable && variable->location.kind == elk_absolute;
}

uint64_t PaVarSymbolTQF::AbsoluteAddress() const { return HasAbsoluteAddress() ? VariableRecord()->location.address : 0; }

void PaVarSymbolTQF::SetAbsoluteAddress(bool present, uint64_t address) {
  variable_entry* variable = VariableRecord();
  if (!variable) return;
  variable->location.kind = present ? elk_absolute : elk_none;
  if (present) variable->location.address = address;
}

const char* PaVarSymbolTQF::SegmentName() const {
  variable_entry* variable = VariableRecord();
  if (!variable) return nullptr;
  if (variable->location.kind == elk_segment && variable->location.name) return variable->location.name;
  // A GNU section attribute names the segment as a placement would.
  return variable->section_name ? variable->section_name : variable->default_segment;
}

void PaVarSymbolTQF::SetSegmentName(const char* name) {
  variable_entry* variable = VariableRecord();
  if (!variable) return;
  variable->location.name = name ? alloc_il_string(0, name) : nullptr;
  variable->location.kind = elk_segment;
}

bool PaVarSymbolTQF::HasAttributeNoInit() const { return has_attribute(VariableRecord(), kNoInitAttribute); }

void PaVarSymbolTQF::ClearAttributeNoInit() {
  ChangeAttribute("ClearAttributeNoInit", kNoInitAttribute, false);
}

void PaVarSymbolTQF::SetAttributeNoInit() {
  ChangeAttribute("SetAttributeNoInit", kNoInitAttribute, true);
}

bool pa_variable_is_root(const variable_entry* variable) { return has_attribute(variable, kRootAttribute); }

bool PaVarSymbolTQF::HasAttributeRoot() const { return pa_variable_is_root(VariableRecord()); }

void PaVarSymbolTQF::ClearAttributeRoot() {
  ChangeAttribute("ClearAttributeRoot", kRootAttribute, false);
}

void PaVarSymbolTQF::SetAttributeRoot() {
  ChangeAttribute("SetAttributeRoot", kRootAttribute, true);
}

bool PaVarSymbolTQF::IsReferenced() const {
  variable_entry* variable = VariableRecord();
  return variable && (variable_use_marks(variable) & vum_referenced);
}

// The parse names the parameter of a member function's object "this", a name no declaration
// can write; a C variable of that name belongs to no member function.
bool PaVarSymbolTQF::IsThisParameter() const {
  variable_entry* variable = VariableRecord();
  if (!variable || !variable->routine || !variable->header.name || std::strcmp(variable->header.name, "this") != 0)
    return false;
  type_entry* routine_type = f_skip_typerefs(variable->routine->type);
  return type_is_routine(routine_type) && routine_type->routine.supplement->member_class_type;
}

void PaVarSymbolTQF::ChangeAttribute(const char* operation, uint32_t number, bool set) {
  variable_entry* variable = VariableRecord();
  if (!variable) {
    // A segment's bounds carry no attributes; any other constant must not be asked.
    if (static_cast<PaConstantSymbolTQF*>(this)->SegmentRecord()) return;
    FatalGeneralErrorF("%s on a constant", operation);
  }
  if (set) pa_set_object_attribute(variable->object_attributes, PaAttributeKind::Data, number);
  else pa_clear_object_attribute(variable->object_attributes, PaAttributeKind::Data, number);
}

bool PaVariableSymbolTQF::IsWeak() const {
  return (variable_->flags[0] & vf0_weak) || has_attribute(variable_, kWeakAttribute);
}
