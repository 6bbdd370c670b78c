// The routine marks a function symbol answers, read from the flags the declarations, the
// lowering and the pragmas leave on the routine record.
#include "compiler_core/parser/tqf_specific/objects/PaRoutineMarks.h"

#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lower_name/name_encoding.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_traversal.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaScopeTable.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

namespace {

// The flag byte of a routine record that the allocator sets on routines made while reading C++.
constexpr uint8_t kMadeInCppMode = 0x04;

bool made_in_cpp(const routine_entry* routine) { return routine->flags[1] & kMadeInCppMode; }

// A C++ inline routine (a member defined in its class, or one declared inline), a member the
// class declarations declared themselves and an instance the unit made because it used it are
// defined again by every unit that uses them. A predeclared global operator new or delete is no
// such routine: the unit that defines one replaces the library's, and its definition must stay
// although no call of the unit names it (the library's array and exception routines call it).
bool defined_again_by_users(const routine_entry* routine) {
  bool implicit_member =
      (routine->flags[3] & routine_compiler_declared) && (routine->header.flags_b & header_class_member);
  return made_in_cpp(routine) &&
         ((routine->flags[0] & rf0_inline) || implicit_member || (routine->symbol_marks & im_implicit_instance));
}

const PaFunctionSymbolTQF* checked_function(const PaSymbol* symbol) {
  const auto* function = dynamic_cast<const PaFunctionSymbolTQF*>(symbol);
  if (!function) PaInternalError("PaFunctionSymbol", "not a function symbol");
  return function;
}

// Template instances go to the units assigned them, and this unit was not opened for one.
bool instances_left_to_other_units() {
  return front_end_settings.instances_assigned_to_units && !unit_opened_for_request;
}

// An instance made because the unit used it, or one a pragma asked for here.
bool instance_of_this_unit(const routine_entry* routine) {
  return routine->symbol_marks & (im_implicit_instance | rmk_instantiation_requested);
}

// Defined again by every unit that uses it, and this unit is one of them.
bool defined_by_every_user(const routine_entry* routine) {
  return defined_again_by_users(routine) && (!instances_left_to_other_units() || instance_of_this_unit(routine));
}

// The routine whose body declares the class of a member routine (its outermost class); null
// for a member of any other class and for a routine of no class.
const routine_entry* routine_of_local_class(const routine_entry* routine) {
  const source_corresp* outer = nullptr;
  for (type_entry* type = class_of_scope(routine->header.parent_scope); type;
       type = class_of_scope(type->header.parent_scope))
    outer = &type->header;
  return outer && entity_is_local(outer) ? outer->enclosing_routine : nullptr;
}

// One entity of the program although every unit that uses it defines it: an external routine
// so defined, or a member of a local class whose routine is one (a constructor or destructor
// variant is what the routine it was made from is). A local class of any other routine is the
// unit's own.
bool shared_by_units(const routine_entry* routine) {
  const routine_entry* origin = routine->related[3] ? routine->related[3] : routine;
  if (!defined_by_every_user(routine) && !defined_by_every_user(origin)) return false;
  const routine_entry* outer = routine_of_local_class(origin);
  return outer ? shared_by_units(outer) : storage_is_external(routine->storage_kind);
}

bool member_of_unit_local_class(const routine_entry* routine) {
  const routine_entry* origin = routine->related[3] ? routine->related[3] : routine;
  return routine_of_local_class(origin) && !shared_by_units(routine);
}

}  // namespace

routine_entry* RoutineOfFunctionSymbol(const PaSymbol* symbol) { return checked_function(symbol)->Routine(); }

bool PaFunctionSymbolTQF::HasRoutineMarkC() const { return defined_again_by_users(routine_); }

// Nothing in this front end gives a routine what the back end asks here.
bool PaFunctionSymbolTQF::HasRoutineMarkD() const { return false; }

// A member the class declarations declared themselves (an implicit constructor, destructor or
// assignment): nothing in the source wrote it.
bool PaFunctionSymbolTQF::HasRoutineMarkE() const { return routine_->flags[3] & routine_compiler_declared; }

// A member function the run time calls back through an ordinary routine pointer.
bool PaFunctionSymbolTQF::IsVirtualCandidate() const {
  return IsMemberFunction() && (routine_->symbol_marks & rmk_called_by_runtime);
}

// Declared for calls the compiler makes itself, or named by a pragma entry of the IL.
bool PaFunctionSymbolTQF::HasRoutineMarkF() const { return routine_->symbol_marks & rmk_declared_for_back_end; }

bool HasEmissionOverride(const PaSymbol* symbol) {
  const routine_entry* routine = RoutineOfFunctionSymbol(symbol);
  return (instances_left_to_other_units() && (routine->symbol_marks & im_implicit_instance)) ||
         (routine->inline_request & rir_no_body);
}

// Defined by its own body, by the body of the routine it was made from (a constructor or
// destructor variant), or by a definition the declarations recorded; unless its definition is
// not emitted here.
bool PaFunctionSymbolTQF::IsDefined() const {
  const routine_entry* origin = routine_->related[3];
  bool defined = routine_has_definition(routine_) || (origin && routine_has_definition(origin));
  return defined && !HasEmissionOverride(this);
}

// A routine defined again in every unit that uses it, an instance whose definition is still to
// be instantiated, and a deleted routine are no ordinary definitions of the program.
bool PaFunctionSymbolTQF::IsSpecialObject() const {
  bool extern_routine = routine_->storage_kind == stk_external;
  if (defined_by_every_user(routine_) && extern_routine) return true;
  if (instance_pending(routine_->symbol_marks) && extern_routine) return true;
  return HasRoutineMarkD() || (routine_->member_flags & rmf_deleted);
}

bool PaFunctionSymbolTQF::IsMultiplyDefined() const { return shared_by_units(routine_) && IsDefined(); }

bool PaFunctionSymbolTQF::HasExternalLinkage() const { return IsExternal() && !member_of_unit_local_class(routine_); }

bool PaFunctionSymbolTQF::HasInternalLinkage() const { return IsStatic() || member_of_unit_local_class(routine_); }

// An external routine stays unless it is one every unit that uses it defines again (and, where
// instances go to assigned units, an instance of this unit), or "--discard_unused_publics" lets
// any unused one go. Then the marks that keep a definition, and the routines entered from
// outside the program, keep it.
bool PaFunctionSymbolTQF::IsRemovable() const {
  if (!FrontEndSwitches().discardUnusedPublics && IsExternal()) {
    if (!HasRoutineMarkC()) return false;
    if (instances_left_to_other_units() && !instance_of_this_unit(routine_)) return false;
    if (routine_->attribute_flags & gaf_used) return false;
  }
  if (IsMainRoutine() || HasAttributeRoot() || KeepsDefinition() || HasRoutineMarkA()) return false;
  PaType* type = Type();
  if (type->IsInterrupt() || type->IsTrap()) return false;
  return PaTargetStuff::Instance().MayCallDirectly(const_cast<PaFunctionSymbolTQF*>(this));
}

bool HasRoutineMarkG(const PaSymbol* symbol) {
  return RoutineOfFunctionSymbol(symbol)->flags[0] & rf0_static_init_routine;
}

bool HasRoutineMarkH(const PaSymbol* symbol) {
  return RoutineOfFunctionSymbol(symbol)->symbol_marks & rmk_declared_nothrow;
}

bool HasRoutineMarkI(const PaSymbol* symbol) {
  const routine_entry* routine = RoutineOfFunctionSymbol(symbol);
  return (routine->member_flags & rmf_virtual) && symbol->IsMemberFunction();
}

bool HasRoutineExtra(const PaSymbol* symbol) { return RoutineOfFunctionSymbol(symbol)->call_graph_root != nullptr; }

std::string RoutineExtra(const PaSymbol* symbol) {
  const char* category = RoutineOfFunctionSymbol(symbol)->call_graph_root;
  return category ? category : "";
}

// The class instance owning the member is found by its symbol's scope number.
bool IsMemberOfFlaggedParent(const PaSymbol* symbol) {
  const routine_entry* routine = RoutineOfFunctionSymbol(symbol);
  if (!(routine->symbol_marks & im_template_instance)) return false;
  const symbol_entry* owner = routine->header.symbol;
  if (!owner) return false;
  switch (owner->kind) {
    case sk_class_or_struct:
    case sk_union:
    case sk_static_data_member:
    case sk_member_function:
    case sk_class_template:
    case sk_function_template: break;
    default: return false;
  }
  const il_scope* scope = pa_il_scope_of_number(owner->scope_number);
  return scope && (scope->instance_flags & sif_members_instantiated);
}

bool IsFrontEndRoutine(const PaSymbol* symbol) { return dynamic_cast<const PaFunctionSymbolTQF*>(symbol); }

bool IsForcedInline(const PaSymbol* symbol) { return RoutineOfFunctionSymbol(symbol)->inline_request & rir_forced; }

bool IsDeclaredInline(const PaSymbol* symbol) {
  const routine_entry* routine = RoutineOfFunctionSymbol(symbol);
  return (routine->flags[0] & rf0_inline) || (routine->inline_request & rir_declared_inline);
}

bool MayInline(PaSymbol* callee, PaSymbol* caller, uint32_t context) {
  const routine_entry* routine = RoutineOfFunctionSymbol(callee);
  if (callee->Type()->IsMonitor() || (routine->flags[0] & rf0_noinline) || callee->IsWeak()) return false;
  return PaTargetStuff::Instance().RoutinePairTest(callee, caller, context);
}

const char* RoutineLinkName(const PaSymbol* symbol) { return RoutineOfFunctionSymbol(symbol)->assembler_name; }

void SetRoutineLinkName(PaSymbol* symbol, const char* name) {
  routine_entry* routine = RoutineOfFunctionSymbol(symbol);
  if (!routine->assembler_name) routine->assembler_name = alloc_il_string(0, name);
}

const PaLibraryAnnotation* LibraryProvidesText(const PaSymbol* symbol) {
  return checked_function(symbol)->LibraryAnnotation(PaLibraryAnnotation::kProvides);
}

const PaLibraryAnnotation* LibraryDefaultRequirementsText(const PaSymbol* symbol) {
  return checked_function(symbol)->LibraryAnnotation(PaLibraryAnnotation::kDefaultRequirements);
}
