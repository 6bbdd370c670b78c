// The optimizer's input as goirc sees it: each data object and each converted routine written
// out as text (a routine as its variables and its roots in the IR text form) instead of being
// optimized.
#pragma once

#include "compiler_core/optimizer/entry/GoInput.h"

#include <ostream>

class GoIrModuleDump final : public GoInput {
public:
  explicit GoIrModuleDump(std::ostream& out) : out_(out) {}

  void SetModuleInfo(const GoModuleInfo&) override {}
  // "data NAME", then " refs" and the referenced names when there are any; then the pieces of
  // its constant initializer, one indented line each.
  void AddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) override;
  // "function NAME", one "var vN NAME" line per variable ("temp" for a temporary), the roots,
  // then a "size check: ..." line for each disagreement of operand sizes (GoIrSizeCheck).
  void AddFunction(PaSymbol* routine, std::unique_ptr<GoFunction> function, GoEnterCvm* entry,
                   const GoFunctionEntry& arguments) override;
  void Run() override {}
  bool IsLowLevel(PaSymbol*) override { return false; }
  bool IsTargetFeatureOn(PaSymbol*) override { return false; }

private:
  std::ostream& out_;
};
