// Declaring a routine for the optimizer's own calls the way the lowering declares its run-time
// routines, and defining the unit's routines the optimizer makes.
#include "compiler_core/parser/tqf_specific/objects/PaDeclareRoutine.h"

#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <deque>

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

PaFunctionSymbol* DefineLocalRoutine(const std::string& name, PaType* result, const std::vector<PaType*>& parameters) {
  // The routine's record keeps its name's text, which lives as long as the process.
  static std::deque<std::string> names;
  int32_t saved;
  switch_to_file_scope_region(&saved);
  type_entry* type = make_routine_type_with_params(PaType::FrontEndTypeOf(result));
  for (PaType* parameter : parameters) append_routine_type_param(type, PaType::FrontEndTypeOf(parameter));
  routine_entry* routine = alloc_routine();
  routine->header.name = names.emplace_back(name).c_str();
  routine->type = type;
  routine->storage_kind = stk_static;
  routine->flags[1] |= rf1_compiler_generated;
  restore_il_region(saved);
  return FunctionSymbolFor(routine);
}
