// The optimizer's input as the builder tests see it: every call written down as one line.
#pragma once

#include "compiler_core/optimizer/entry/GoInput.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <memory>
#include <string>
#include <vector>

// Calls of different kinds share one list, so a test can compare the order between data, functions
// and the run as well as their contents.
class RecordingInput : public GoInput {
public:
  void SetModuleInfo(const GoModuleInfo& info) override { calls.push_back("module " + std::to_string(info.word)); }
  void AddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) override {
    // Only the number of references is written: a word of 7 and one reference give "data table 7
    // refs 1".
    calls.push_back("data " + symbol->UniqueName() + " " + std::to_string(word) + " refs " +
                    std::to_string(references.size()));
  }
  // The functions are kept, so that their statements stay alive for the test.
  void AddFunction(PaSymbol*, std::unique_ptr<GoFunction> function, GoEnterCvm*,
                   const GoFunctionEntry& arguments) override {
    // The line is built from the function itself, so it has to come before the move below, which
    // leaves the pointer null.
    calls.push_back("function " + function->Symbol()->UniqueName() + " params " +
                    std::to_string(arguments.parameters.size()) +
                    " forwards " + std::to_string(arguments.forwardingCall) + " companion " +
                    std::to_string(arguments.flag2));
    functions.push_back(std::move(function));
  }
  // Nothing is optimized, so the kept functions stay as they were handed over.
  void Run() override { calls.push_back("run"); }
  // Both questions get the same answer for every symbol and leave no line in the list.
  bool IsLowLevel(PaSymbol*) override { return false; }
  bool IsTargetFeatureOn(PaSymbol*) override { return false; }

  std::vector<std::string> calls;
  // In the order of the "function" lines, one entry for each.
  std::vector<std::unique_ptr<GoFunction>> functions;
};
