// The linkage and naming questions the output generator asks of a symbol when it names the
// symbol's labels, answered from the symbol's own answers: its storage decides external and
// internal linkage, its definition decides whether this unit defines it.
#include "compiler_core/parser/tqf/sys_predef/builtin_kinds.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolNames.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

// Declared only, or defined with external storage: another unit may define or use it.
bool PaSymbol::HasExternalLinkage() const { return IsExternal(); }

bool PaSymbol::HasInternalLinkage() const { return IsStatic(); }

bool PaSymbol::IsDefinedHere() const { return IsDefined(); }

// An unnamed constant has no storage kind to give it a linkage, yet it is an object of this unit
// alone: equal literals share a name, so each must get a label of its own.
bool PaConstantSymbolTQF::HasInternalLinkage() const { return !SegmentRecord(); }

// A variable of a block that keeps its value between calls; a routine declared in a block is
// never one.
bool PaSymbol::IsLocalStatic() const {
  const PaDataSymbol* data = AsDataSymbol();
  return data && IsLocal() && data->HasStaticStorage();
}

// The front end's text of the entity: the plain name in C, qualified and with its parameter
// list for a C++ routine, a generated name for an unnamed entity.
std::string PaSymbol::DisplayName() const {
  const auto* symbol = dynamic_cast<const PaSymbolTQF*>(this);
  return symbol ? pa_display_name(*symbol) : UniqueName();
}

bool PaFunctionSymbol::IsBuiltin() const { return false; }

// Constructors, destructors, conversion and operator functions.
bool PaFunctionSymbol::IsSpecialRoutine() const { return SpecialKind() != 0; }

bool PaFunctionSymbolTQF::IsBuiltin() const { return is_builtin_routine(routine_); }

bool PaIsMultiUnitModule() { return primary_translation_unit && primary_translation_unit->next; }
