// What variables and constants answer from their records: storage, size and alignment, the
// data-object attributes (0 "__no_init", 1 "__root", target attributes from 5), placement, and
// whether the object is read-only, referenced or made by the compiler, and the initial value
// handed to the back end.
// A constant has no placement and no attributes of its own; it answers the fixed defaults.
#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/attributes/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/initializer/BeInitializerAnalyzer.h"
#include "compiler_core/parser/tqf_specific/initializer/PaInitializerTQF.h"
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

// The lowering's temporaries: unnamed variables the compiler made.
bool is_lowering_temporary(const variable_entry* variable) {
  return !variable->header.name && (variable->flags[3] & vf3_compiler_generated);
}

bool has_attribute(const variable_entry* variable, uint32_t number) {
  return variable && pa_has_registered_object_attribute(variable->object_attributes, PaAttributeKind::Data, number);
}

}  // namespace

variable_entry* PaVarSymbolTQF::VariableRecord() const { return nullptr; }

PaVarSymbolTQF::~PaVarSymbolTQF() { delete initializer_; }

// A variable only declared so far is defined elsewhere (constants have their own answer).
bool PaVarSymbolTQF::IsDefined() const { return VariableRecord()->storage_kind != stk_declared_only; }

// Objects the back end must not lay out as ordinary user data: a block's reference to an
// external object, a register the target places without initializing, a type descriptor.
bool PaVarSymbolTQF::IsSpecialObject() const {
  variable_entry* variable = VariableRecord();
  if (!variable) return false;
  bool external = variable->storage_kind == stk_declared_only || variable->storage_kind == stk_external;
  if (external && IsLocal()) return true;
  if (pa_placed_without_initialization(variable)) return true;
  const char* name = variable->header.name;
  if (name && std::strncmp(name, "__TID_", 6) == 0) return true;
  if (cplusplus_mode()) not_built_yet("PaVariableSymbol::IsSpecialObject: template instances and virtual tables");
  return false;
}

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
  uint64_t alignment = variable && variable->object_alignment ? variable->object_alignment : type->Alignment();
  if (alignment > 1) size = (size + alignment - 1) / alignment * alignment;
  return size;
}

uint32_t PaVarSymbolTQF::Alignment() const {
  if (variable_entry* variable = VariableRecord()) {
    if (variable->declared_alignment) return uint32_t(variable->declared_alignment);
    if (variable->object_alignment) return uint32_t(variable->object_alignment);
  }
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
  return has_attribute(VariableRecord(), n + kFirstTargetAttribute);
}

void PaVarSymbolTQF::SetTargetAttribute(uint32_t n) {
  if (variable_entry* variable = VariableRecord())
    pa_set_object_attribute(variable->object_attributes, PaAttributeKind::Data, n + kFirstTargetAttribute);
}

void PaVarSymbolTQF::ClearTargetAttribute(uint32_t n) {
  if (variable_entry* variable = VariableRecord())
    pa_clear_object_attribute(variable->object_attributes, PaAttributeKind::Data, n + kFirstTargetAttribute);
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

bool PaVarSymbolTQF::HasAttributeRoot() const { return has_attribute(VariableRecord(), kRootAttribute); }

void PaVarSymbolTQF::ClearAttributeRoot() {
  ChangeAttribute("ClearAttributeRoot", kRootAttribute, false);
}

void PaVarSymbolTQF::SetAttributeRoot() {
  ChangeAttribute("SetAttributeRoot", kRootAttribute, true);
}

bool PaVarSymbolTQF::IsConstantObject() const {
  variable_entry* variable = VariableRecord();
  // Constants are read-only; of a segment only its size is a constant, the segment's bounds
  // are as const as its type.
  if (!variable) {
    constant_entry* constant = static_cast<const PaConstantSymbolTQF*>(this)->Constant();
    return !is_segment_address_constant(constant) || is_segment_size_constant(constant) || Type()->IsConst();
  }
  // An object whose destruction runs code, a lowering temporary and a dynamically initialized
  // object all change at run time.
  if (variable_needs_destruction(variable) || is_lowering_temporary(variable) || variable->init_kind == vik_dynamic)
    return false;
  if (cplusplus_mode() && type_is_class(variable->type))
    not_built_yet("PaVariableSymbol::IsConstantObject: the construction of class objects");
  PaType* type = Type();
  return type->IsConst() && !type->IsVolatile();
}

// The variable mark M10 is one no declaration or lowering of this front end sets.
bool PaVarSymbolTQF::HasVariableMark() const { return false; }

bool PaVarSymbolTQF::IsRemovable() const {
  PaVarSymbolTQF* self = const_cast<PaVarSymbolTQF*>(this);
  variable_entry* variable = VariableRecord();
  if (!variable) return PaTargetStuff::Instance().RoutineSymbolTest(self);
  // Template instances are C++'s; in C an external variable stays unless the target places it
  // without initializing it.
  if (cplusplus_mode()) not_built_yet("PaVariableSymbol::IsRemovable: instances of templates");
  bool external = variable->storage_kind == 0 || variable->storage_kind == 3;
  if (external && !pa_placed_without_initialization(variable)) return false;
  if (HasAttributeRoot() || KeepsDefinition()) return false;
  return PaTargetStuff::Instance().RoutineSymbolTest(self);
}

bool PaVarSymbolTQF::IsReferenced() const {
  variable_entry* variable = VariableRecord();
  return variable && (variable_use_marks(variable) & vum_referenced);
}

bool PaVarSymbolTQF::IsArtificial() const {
  variable_entry* variable = VariableRecord();
  return variable && (is_lowering_temporary(variable) || IsThisParameter());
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

bool pa_placed_without_initialization(const variable_entry* variable) {
  bool placed = variable->location.kind == elk_absolute || variable->location.kind == elk_section;
  return placed && has_attribute(variable, kNoInitAttribute);
}

bool PaVariableSymbolTQF::IsWeak() const {
  return (variable_->flags[0] & vf0_weak) || has_attribute(variable_, kWeakAttribute);
}
