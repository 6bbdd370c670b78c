// The interface through which the back-end entry hands a module to the optimizer: the module
// description, its data objects, its routines with their IR, and the start of the phases.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CfmSuiteCollection;
class DiDebugStuff;
class GoEnterCvm;
class GoFunction;
class PaSymbol;
struct PaSegment;

// What the back-end entry tells the optimizer about the module: a word handed on unchanged,
// the pairs of linked routines, then of linked variables, the module's debug container,
// segment table and rule suites, and two language facts.
struct GoModuleInfo {
  uint32_t word = 0;
  std::vector<std::pair<PaSymbol*, PaSymbol*>> linkedPairs;
  DiDebugStuff* debug = nullptr;
  // The segments and sections the segment and section pragmas declared, by name.
  const std::map<std::string, PaSegment>* segments = nullptr;
  CfmSuiteCollection* ruleSuites = nullptr;
  // Set in C always, in C++ only after the early_dynamic_initialization pragma.
  uint8_t earlyDynamicInitialization = 0;
  // Set when the translation unit is C.
  uint8_t cDialect = 0;
};

// What a routine brings besides its symbol and entry node; the function object keeps it.
struct GoFunctionEntry {
  std::vector<PaSymbol*> parameters;
  // The routine's attached pragma word.
  uint32_t word = 0;
  // The symbols the routine refers to.
  std::vector<PaSymbol*> references;
  // Set when the routine forwards its own parameters to another call.
  uint8_t forwardingCall = 0;
  // Set for a companion routine.
  uint8_t flag2 = 0;
  // The operation results the converter marked.
  std::set<uint32_t> markedResults;
};

class GoInput {
public:
  virtual ~GoInput() = default;
  virtual void SetModuleInfo(const GoModuleInfo& info) = 0;
  virtual void AddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) = 0;
  // The function object made with the routine's IR comes along; `entry` heads its statements.
  virtual void AddFunction(PaSymbol* routine, std::unique_ptr<GoFunction> function, GoEnterCvm* entry,
                           const GoFunctionEntry& arguments) = 0;
  virtual void Run() = 0;
  // Level class none or low.
  virtual bool IsLowLevel(PaSymbol* routine) = 0;
  virtual bool IsTargetFeatureOn(PaSymbol* routine) = 0;
};
