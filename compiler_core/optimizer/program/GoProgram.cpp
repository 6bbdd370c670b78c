// The receiver of the unit.
#include "compiler_core/optimizer/program/GoProgram.h"

#include "compiler_core/optimizer/function/GoFunctionImpl.h"

void GoProgram::AddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) {
  Objects().AddDataObject(symbol, word, references);
}

// GoFunctionImpl is the one implementation of the function interface.
void GoProgram::AddFunction(std::unique_ptr<GoFunction> function, const std::vector<PaSymbol*>& references) {
  Objects().AddFunction(std::unique_ptr<GoFunctionImpl>(static_cast<GoFunctionImpl*>(function.release())), references);
}

void GoProgram::Run(BeBackend* backEnd, const std::vector<PaSymbol*>& linkedSymbols) {
  driver_.Run(backEnd, linkedSymbols);
}
