// The program object as the optimizer entry's receiver of the unit: it keeps every data
// object and function in the program object and starts the phase driver at the end.
#pragma once

#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"

class GoProgram final : public GoProgramSink {
public:
  void AddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) override;
  void AddFunction(std::unique_ptr<GoFunction> function, const std::vector<PaSymbol*>& references) override;
  // A unit with code objects stops until the phase driver exists.
  void Run(BeBackend* backEnd, const std::vector<PaSymbol*>& linkedSymbols) override;

  GoCallGraphObjects& Objects() { return objects_; }

private:
  GoCallGraphObjects objects_;
};
