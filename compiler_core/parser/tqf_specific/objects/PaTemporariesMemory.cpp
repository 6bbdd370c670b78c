// The memory the target gives compiler-generated temporaries: found once per run by asking the
// target's declaration check about a fake variable of a fake routine, as it would about a
// variable the compiler declares.
#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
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
