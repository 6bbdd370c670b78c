// The program object as the optimizer entry's receiver of the unit: it keeps every data
// object and function in the phase driver's program object and runs the driver at the end.
#pragma once

#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/program/GoPhaseDriver.h"

class GoProgram final : public GoProgramSink {
public:
  void AddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) override;
  void AddFunction(std::unique_ptr<GoFunction> function, const std::vector<PaSymbol*>& references) override;
  void Run(BeBackend* backEnd, const std::vector<PaSymbol*>& linkedSymbols) override;

  GoCallGraphObjects& Objects() { return driver_.Program(); }

private:
  GoPhaseDriver driver_;
};
