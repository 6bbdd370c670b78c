// The stand-in back end of standinc: it takes the converted module from the optimizer's
// entry and writes it through the output generator as the code generator would, but with
// placeholder code: one NOP per statement, a CALL per call, the user's inline assembler,
// a RET per function, and each variable's initial bytes. The parts are made in reverse
// module order, so that the output generator's ordering puts them back.
#pragma once

#include "compiler_core/optimizer/entry/GoInput.h"
#include "compiler_core/optimizer/ir/GoFunction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DiStatement;
class OgAsmLabelConcrete;
class OgOutput;

class StandInModule final : public GoInput {
public:
  // With `wrongNopSize` the first NOP is recorded as 2 bytes, which the size check catches.
  StandInModule(OgOutput& output, bool wrongNopSize) : output_(output), wrongNopSize_(wrongNopSize) {}

  void SetModuleInfo(const GoModuleInfo& info) override { debug_ = info.debug; }
  void AddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) override;
  void AddFunction(PaSymbol* routine, std::unique_ptr<GoFunction> function, GoEnterCvm* entry,
                   const GoFunctionEntry& arguments) override;
  // Writes the module.
  void Run() override;
  bool IsLowLevel(PaSymbol*) override { return false; }
  bool IsTargetFeatureOn(PaSymbol*) override { return false; }

  // What a function's code becomes, in code order.
  struct Action {
    // kBegin: the function-begin statement, which takes no code.
    enum Kind { kBegin, kStatement, kCall, kAsm } kind;
    const DiStatement* statement = nullptr;
    PaSymbol* callee = nullptr;  // null: a call through a pointer
    std::string text;
  };
  struct Item {
    PaSymbol* symbol;
    bool function;
    std::vector<Action> actions;
  };

private:
  OgAsmLabelConcrete& LabelOf(const PaSymbol& symbol, bool called);
  void WriteFunction(const Item& item);
  void WriteVariable(PaSymbol& symbol);

  OgOutput& output_;
  bool wrongNopSize_;
  DiDebugStuff* debug_ = nullptr;
  // Kept with the module, so that the functions' statements stay alive until it is written.
  std::vector<std::unique_ptr<GoFunction>> functions_;
  std::vector<Item> items_;
};
