// The interface through which the back-end entry hands a module to the optimizer: the module
// description, its data objects, its routines with their IR, and the start of the phases.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class GoEnterCvm;
class PaSymbol;

// What the back-end entry tells the optimizer about the module: a word handed on unchanged,
// and the pairs of linked routines, then of linked variables.
struct GoModuleInfo {
  uint32_t word = 0;
  std::vector<std::pair<PaSymbol*, PaSymbol*>> linkedPairs;
};

// What a routine brings besides its symbol and entry node; the function object keeps it.
struct GoFunctionEntry {
  intptr_t parameters = 0;
  uint32_t word = 0;
  intptr_t vector = 0;
  uint8_t flag1 = 0;
  uint8_t flag2 = 0;
  intptr_t set = 0;
};

class GoInput {
public:
  virtual ~GoInput() = default;
  virtual void SetModuleInfo(const GoModuleInfo& info) = 0;
  virtual void AddDataObject(PaSymbol* symbol, uint32_t word, intptr_t references) = 0;
  virtual void AddFunction(PaSymbol* routine, GoEnterCvm* entry, const GoFunctionEntry& arguments) = 0;
  virtual void Run() = 0;
  // Level class none or low.
  virtual bool IsLowLevel(PaSymbol* routine) = 0;
  virtual bool IsTargetFeatureOn(PaSymbol* routine) = 0;
};
