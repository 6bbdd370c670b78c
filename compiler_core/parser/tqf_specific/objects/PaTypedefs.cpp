// Typedef records as the adapter reads them.
#include "compiler_core/parser/tqf_specific/objects/PaTypedefs.h"

#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

type_entry* pa_typedef_attached_type(type_entry* typedef_record) { return typedef_record->typeref.attached_type; }

bool IsSpecialTypedef(const PaSymbol* symbol) {
  const auto* typedef_symbol = dynamic_cast<const PaTypedefSymbolTQF*>(symbol);
  if (!typedef_symbol) PaInternalError("PaTypedefSymbol", "not a typedef symbol");
  const type_entry* type = typedef_symbol->TypeRecord();
  return type->kind == tk_typeref && (type->typeref.typeref_flags & trf_important_typedef);
}

// The typedef that stands for the flagged integer prints under its shorter name and describes
// nothing the integer does not.
bool PaTypedefSymbolTQF::HasOwnDebugType() const {
  if (type_->kind != tk_typeref || !(type_->typeref.typeref_flags & trf_prints_name_shorter)) return true;
  const type_entry* named = f_skip_typerefs(type_);
  return named->kind != tk_integer || !(named->integer.int_flags & if_wchar_t);
}
