// Declaring a routine for the optimizer's own calls the way the lowering declares its run-time
// routines.
#include "compiler_core/parser/tqf_specific/objects/PaDeclareRoutine.h"

#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <cstring>

namespace {

routine_entry* file_scope_routine_named(const char* name) {
  for (routine_entry* routine = il_header.file_scope->routines; routine; routine = routine->next)
    if (routine->header.name && std::strcmp(routine->header.name, name) == 0) return routine;
  return nullptr;
}

routine_entry* new_routine(const char* name, PaType* result, const std::vector<PaType*>& parameters) {
  int32_t saved = 0;
  switch_to_file_scope_region(&saved);
  type_entry* type = make_routine_type_with_params(PaType::FrontEndTypeOf(result));
  for (PaType* parameter : parameters) append_routine_type_param(type, PaType::FrontEndTypeOf(parameter));
  routine_entry* routine = declare_runtime_routine(name, type);
  restore_il_region(saved);
  return routine;
}

}  // namespace

PaFunctionSymbol* DeclareRoutine(const char* name, PaType* result, const std::vector<PaType*>& parameters,
                                 bool mayThrow) {
  routine_entry* routine = file_scope_routine_named(name);
  if (!routine) routine = new_routine(name, result, parameters);
  routine->symbol_marks |= rmk_declared_for_back_end;
  if (!mayThrow) routine->symbol_marks |= rmk_declared_nothrow;
  return FunctionSymbolFor(routine);
}
