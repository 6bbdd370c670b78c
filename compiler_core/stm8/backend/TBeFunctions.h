// The STM8 function generation: each function's settings record, function information and
// graph, its interrupt-vector labels and the start-up routines it asks for, the code
// generation through the code generator core, the machine-level passes after it; the
// segment of a function's code; the table of dynamic initialisers and the module's end.
#pragma once

#include "compiler_core/codegen/BeFunctions.h"

#include <memory>

class EbkHandler;
class EbkTransceiver;
class OgAsmLabelConcrete;
class PaFunctionSymbol;
class TCgInterface;
class TEbkFunctionInfo;
class TEbkHandler;
class TaIntrinsic;
class TaOgOutput;

class TBeFunctions final : public BeFunctions {
 public:
  TBeFunctions(TCgInterface& interface, const TaIntrinsic* intrinsics);
  ~TBeFunctions() override;

  void ModuleStart() override;
  void ModuleEnd() override;
  void GenerateFunction(BeFunctionInfo& info, const BeSegment& segment, const Labels& callees) override;
  // One entry of the table the start-up calls: the function's address, after which the
  // module references the start-up's routine that walks the table.
  void GenerateDynamicInitEntry(PaSymbol& symbol, bool rewrite, OgAsmLabelConcrete* entry) override;
  // ".textrw" of the function's memory for __ramfunc code, else ".text".
  const BeSegment& GetFunctionSegment(PaSymbol& symbol, uintptr_t functionHandle) override;

  // The start of a function's code in its sink: a kept label for each interrupt vector.
  static void EmitVectorLabels(EbkTransceiver& sink, OgOutput& output, const PaFunctionSymbol& function);
  // The start-up routines a function's definition makes the module reference.
  void NoteStartupReferences(PaSymbol& function, TEbkFunctionInfo& info) const;
  // The module's low-level handler with the STM8 plug-ins, which owns the graphs of its functions.
  EbkHandler& Handler() const;

 private:
  TCgInterface& interface_;
  std::unique_ptr<TaOgOutput> connection_;
  const TaIntrinsic* intrinsics_;
  OgAsmLabelConcrete* constructorCalls_ = nullptr;
  bool functionsGenerated_ = false;
  std::unique_ptr<TEbkHandler> handler_;
};
