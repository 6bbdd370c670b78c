// Typedef records as the adapter reads them.
#include "compiler_core/parser/tqf_specific/objects/PaTypedefs.h"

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
