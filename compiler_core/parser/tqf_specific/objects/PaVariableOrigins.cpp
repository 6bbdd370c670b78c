// What the back end asks of a variable because of where it comes from: whether it is ordinary
// user data, whether it stays read-only, and whether an unused definition may go. Public
// definitions stay unless "--discard_unused_publics" lets them go; what the compiler defines
// in every unit that uses it, and a template instance not yet defined, may go when unused.
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <cstring>

namespace {

constexpr uint32_t kNoInitAttribute = 0;

bool has_companion(const variable_entry* variable) {
  return (variable->flags[1] & vf1_companion) || (variable->flags[2] & vf2_companion);
}

// The IL keeps the record that the variable's front-end symbol stands for.
bool associated_record_is_kept(const variable_entry* variable) {
  symbol_entry* symbol = variable->header.symbol;
  void* record = symbol ? il_entry_for_symbol(symbol) : nullptr;
  return record && (il_entry_flags(record) & ief_tree_marked);
}

// Building or destroying an object of the class runs code, or a const object of it may still be
// written through a mutable member.
bool class_objects_change(type_entry* type) {
  type_entry* object = f_skip_typerefs(type_or_innermost_element_type(type));
  if (!is_class_kind(object->kind)) return false;
  return class_has_destructor(object) || class_declares_constructors(object) ||
         (object->class_type.class_flags[0] & cf1_has_mutable_member);
}

// The lowering's temporaries: unnamed variables the compiler made.
bool is_lowering_temporary(const variable_entry* variable) {
  return !variable->header.name && (variable->flags[3] & vf3_compiler_generated);
}

}  // namespace

// Objects the back end must not lay out as ordinary user data: a block's reference to an
// external object, an object the unit only declares at its placement, a template instance not
// yet defined, a variable with a companion, a virtual table declared for a class, a type
// descriptor.
bool PaVarSymbolTQF::IsSpecialObject() const {
  variable_entry* variable = VariableRecord();
  if (!variable) return false;
  // A block-scope extern declaration; not a static the routine shares with other units.
  if (IsExternal() && IsLocal() && !has_origin_mark(variable, vom_lowering_static)) return true;
  if (pa_placed_without_initialization(variable) || instance_pending(variable->origin_marks) || has_companion(variable))
    return true;
  const char* name = variable->header.name;
  if (!name) return false;
  if (IsExternal() && (variable->header.flags_b & scfb_member) && std::strcmp(name, "__vtbl") == 0) return true;
  return std::strncmp(name, "__TID_", 6) == 0;
}

bool PaVarSymbolTQF::IsConstantObject() const {
  variable_entry* variable = VariableRecord();
  // Constants are read-only; of a segment only its size is a constant, the segment's bounds
  // are as const as its type.
  if (!variable) {
    constant_entry* constant = static_cast<const PaConstantSymbolTQF*>(this)->Constant();
    return !is_segment_address_constant(constant) || is_segment_size_constant(constant) || Type()->IsConst();
  }
  // A lowering temporary and a dynamically initialized object change at run time.
  if (class_objects_change(variable->type) || is_lowering_temporary(variable) || variable->init_kind == vik_dynamic)
    return false;
  PaType* type = Type();
  return type->IsConst() && !type->IsVolatile();
}

bool PaVarSymbolTQF::IsPlainObject() const {
  variable_entry* variable = VariableRecord();
  if (!variable || variable->second_kind == 2 || !IsDefined()) return false;
  type_entry* object = f_skip_typerefs(type_or_innermost_element_type(variable->type));
  if (is_class_kind(object->kind) && (object->class_type.class_flags[0] & cf1_has_mutable_member)) return false;
  return !(variable->flags[3] & vf3_compiler_generated) && !has_companion(variable) &&
         !has_origin_mark(variable, vom_lowering_static);
}

bool PaVarSymbolTQF::IsArtificial() const {
  variable_entry* variable = VariableRecord();
  return variable && (is_lowering_temporary(variable) || IsThisParameter());
}

bool PaVarSymbolTQF::IsTemporary() const {
  variable_entry* variable = VariableRecord();
  return variable && is_lowering_temporary(variable);
}

// A parameter's variable keeps the parameter's type record.
bool PaVarSymbolTQF::IsParameter() const {
  variable_entry* variable = VariableRecord();
  return variable && variable->param;
}

bool PaVarSymbolTQF::IsDebugHidden() const { return IsCompilerGenerated(); }

// An object whose address is taken lives in memory: it keeps its width and its place.
bool PaVarSymbolTQF::HasVariableMark() const {
  variable_entry* variable = VariableRecord();
  return variable && (variable->flags[0] & vf0_address_taken);
}

bool PaVarSymbolTQF::IsRemovable() const {
  PaVarSymbolTQF* self = const_cast<PaVarSymbolTQF*>(this);
  variable_entry* variable = VariableRecord();
  if (!variable) return PaTargetStuff::Instance().RoutineSymbolTest(self);
  // A public definition is another unit's to use, unless the compiler made it public itself,
  // the unit only declares it where it is placed, or it is an instance not defined yet that
  // the IL does not keep.
  bool made_public_by_compiler = has_origin_mark(variable, vom_lowering_static | vom_defined_where_used);
  if (!FrontEndSwitches().discardUnusedPublics && IsExternal() && !made_public_by_compiler &&
      !pa_placed_without_initialization(variable)) {
    if (!instance_pending(variable->origin_marks) || associated_record_is_kept(variable)) return false;
  }
  if (HasAttributeRoot() || KeepsDefinition()) return false;
  return PaTargetStuff::Instance().RoutineSymbolTest(self);
}

bool PaVariableSymbolTQF::IsMultiplyDefined() const {
  return has_origin_mark(variable_, vom_defined_where_used) && IsExternal() && IsDefined();
}

bool pa_placed_without_initialization(const variable_entry* variable) {
  bool placed = variable->location.kind == elk_absolute || variable->location.kind == elk_section;
  if (!placed) return false;
  return front_end_settings.no_located_declarations ||
         pa_has_registered_object_attribute(variable->object_attributes, PaAttributeKind::Data, kNoInitAttribute);
}
