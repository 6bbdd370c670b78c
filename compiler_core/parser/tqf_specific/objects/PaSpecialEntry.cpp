// The generic target's answer to whether a routine has an entry of its own beyond a call: the
// startup code enters the main routine, the hardware an interrupt or task routine. Such a
// routine has no caller that an exception could unwind to.
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetControl.h"

bool PaTargetControl::NeedsSpecialEntry(PaSymbol* symbol) {
  const PaFunctionSymbol* routine = symbol->AsFunctionSymbol();
  if (routine && routine->IsMainRoutine()) return true;
  const PaType* type = symbol->Type();
  return type && (type->IsInterrupt() || type->IsTask());
}
