// The module builder stands between the IL converter and the optimizer's input: it queues the
// module's data objects and functions, makes each debug block once, forwards typedef and
// macro records to the debug container, and at the end hands everything on in source order
// and starts the optimizer, handing nothing on once an error was reported.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/optimizer/entry/GoInput.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DiBlock;
class DiDebugStuff;
class DiFunctionBlock;
class DiInnerBlock;
class GoBuilder;
class GoFunction;
class PaSymbol;
class PaType;

class GoModuleBuilder {
public:
  // Hands the module information to the input at once.
  GoModuleBuilder(GoInput& input, DiDebugStuff& debug, const GoModuleInfo& info);
  GoModuleBuilder(const GoModuleBuilder&) = delete;
  GoModuleBuilder& operator=(const GoModuleBuilder&) = delete;
  ~GoModuleBuilder();

  // Dropped once an error was reported.
  void AnnounceTypedef(PaType* type);
  void AnnounceMacroDefinition(const std::string& name, const std::string& parameters, const std::string& body,
                               const DiSourceRange& range);
  void AnnounceMacroUndefinition(const std::string& name, const DiSourceRange& range);

  void QueueDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references);
  // The function leaves the builder; the caller keeps the builder until the module is flushed.
  void QueueFunction(GoBuilder& builder, uint32_t word, const std::vector<PaSymbol*>& references,
                     uint8_t companion, const std::set<uint32_t>& markedResults);
  // The module keeps the builder until it is destroyed.
  void QueueFunction(std::unique_ptr<GoBuilder> builder, uint32_t word, const std::vector<PaSymbol*>& references,
                     uint8_t companion, const std::set<uint32_t>& markedResults);

  // The block made for the key the first time it is asked for.
  DiFunctionBlock* FunctionBlockFor(const DiSourceRange& range, PaSymbol* key);
  DiInnerBlock* InnerBlockFor(const DiSourceRange& range, uint32_t scopeNumber, DiBlock* parent, const void* key);

  // Hands the queues on sorted by declaration position, unless an error was reported, then
  // runs the optimizer.
  void Flush();

  DiDebugStuff& Debug() const { return debug_; }

private:
  struct DataObject {
    PaSymbol* symbol;
    uint32_t word;
    std::vector<PaSymbol*> references;
  };
  struct Function {
    PaSymbol* symbol;
    std::unique_ptr<GoFunction> function;
    GoEnterCvm* entry;
    GoFunctionEntry arguments;
  };

  DiDebugStuff& debug_;
  GoInput& input_;
  std::vector<DataObject> dataObjects_;
  std::vector<Function> functions_;
  std::vector<std::unique_ptr<GoBuilder>> builders_;
  // Only looked up by key, never walked.
  std::map<const void*, DiBlock*> blocks_;
};
