// The program object as goirc sees it: each data object and each converted function is kept
// and, unless a goir action replaces the dump, written out as text (a function as its
// variables and its statements in the IR text form). At the end the goir actions run
// (GoIrSession).
#pragma once

#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/program/GoPhaseDriver.h"
#include "tools/goir/GoIrOptions.h"

#include <ostream>

class GoIrModuleDump final : public GoProgramSink {
public:
  GoIrModuleDump(std::ostream& out, const GoIrOptions& options) : out_(out), options_(options) {}

  // "data NAME", then " refs" and the referenced names when there are any; then the pieces of
  // its constant initializer, one indented line each.
  void AddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) override;
  // "function NAME", one "var vN NAME" line per variable ("temp" for a temporary), the roots,
  // then a "size check: ..." line for each disagreement of operand sizes (GoIrSizeCheck).
  void AddFunction(std::unique_ptr<GoFunction> function, const std::vector<PaSymbol*>& references) override;
  void Run(BeBackend* backEnd, const std::vector<PaSymbol*>& linkedSymbols) override;

private:
  std::ostream& out_;
  const GoIrOptions& options_;
  // The driver owns the program object; goirc runs its first phase when asked to.
  GoPhaseDriver driver_;
  GoCallGraphObjects& program_ = driver_.Program();
};

// A function's statements, from its root list or block by block.
std::string GoIrFunctionText(const GoFunction& function);
