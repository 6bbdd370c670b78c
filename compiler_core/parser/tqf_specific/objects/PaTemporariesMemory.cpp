// The memory the target gives compiler-generated temporaries: found once per run by asking the
// target's declaration check about a fake variable of a fake routine, as it would about a
// variable the compiler declares.
#include "compiler_core/parser/tqf_specific/objects/PaTemporariesMemory.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/setup/PaInit.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <optional>

uint8_t PaTQF::MemoryForTemps() {
  static std::optional<uint8_t> memory;
  if (memory) return *memory;
  type_entry* int_type = cached_integer_type(ik_int);
  variable_entry* variable = alloc_variable(0);
  variable->type = int_type;
  // Compiler temporaries live in the routine's frame: asked as a static, the target would give
  // them the default data memory, whose pointers may not reach the stack (a __tiny address
  // in the small data model), and their addresses would not fit the frame.
  variable->storage_kind = 2;
  variable->header.name = "fake variable for PaTQF::MemoryForTemps";
  routine_entry* routine = alloc_routine();
  routine->type = make_routine_type_with_params(int_type);
  routine->header.name = "fake routine for PaTQF::MemoryForTemps";
  PaVariableSymbolTQF* symbol = VariableSymbolFor(variable);
  if (!PaTargetStuff::Instance().CheckDataDeclaration(true, false, symbol, FunctionSymbolFor(routine), DiSourceRange()))
    FatalGeneralError("MemoryForTemps -- not ok");
  memory = symbol->Type()->MemoryAttribute();
  return *memory;
}

uint8_t PaFunctionSymbolTQF::MemoryForTemps() const { return PaTQF::MemoryForTemps(); }

type_entry* pa_temporary_pointer_type(type_entry* type, routine_entry* routine) {
  if (cumulative_type_qualifiers(type, false).qualifiers & tq_memory) return make_pointer_type(type, false, false);
  uint8_t memory = routine ? FunctionSymbolFor(routine)->MemoryForTemps() : PaTQF::MemoryForTemps();
  return make_pointer_type(type_in_memory(type, memory), false, false);
}

type_entry* pa_temporary_pointer_type_here(type_entry* type) {
  routine_entry* routine = function_scope_depth >= 0 ? scope_stack[function_scope_depth].assoc_routine : nullptr;
  return pa_temporary_pointer_type(type, routine);
}
