// The receiver of the unit and the seam of the phase driver.
#include "compiler_core/optimizer/program/GoProgram.h"

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"

void GoProgram::AddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) {
  objects_.AddDataObject(symbol, word, references);
}

// GoFunctionImpl is the one implementation of the function interface.
void GoProgram::AddFunction(std::unique_ptr<GoFunction> function, const std::vector<PaSymbol*>& references) {
  objects_.AddFunction(std::unique_ptr<GoFunctionImpl>(static_cast<GoFunctionImpl*>(function.release())), references);
}

void GoProgram::Run(BeBackend*, const std::vector<PaSymbol*>&) {
  if (!objects_.CodeObjects().empty()) FatalGeneralError("GoPhaseDriver::Run: not built yet");
}
