// Declaring a routine for the optimizer's own calls the way the lowering declares its run-time
// routines.
#include "compiler_core/parser/tqf_specific/objects/PaDeclareRoutine.h"

#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

PaFunctionSymbol* DeclareRoutine(const char* name, PaType* result, const std::vector<PaType*>& parameters,
                                 bool mayThrow) {
  std::vector<type_entry*> types;
  for (PaType* parameter : parameters) types.push_back(PaType::FrontEndTypeOf(parameter));
  // No cache: the unit's own external declaration, or the one an earlier request made, is found.
  routine_entry* slot = nullptr;
  routine_entry* routine =
      make_runtime_routine_with_param_list(name, &slot, PaType::FrontEndTypeOf(result), types, declared_external_routine);
  if (!mayThrow) routine->symbol_marks |= rmk_declared_nothrow;
  return FunctionSymbolFor(routine);
}
