// The output driver as the module writer of a standalone assembler run: each module the
// object-code pass writes becomes a module of the output, named after the assembler module,
// with its kind and entry point, and is written when the pass ends it.
#pragma once

#include "compiler_core/assembler/AcModuleOutput.h"

class OgOutputConcrete;

class OgAssemblerModuleWriter final : public AcModuleWriter, public AcOutputFilter {
public:
  explicit OgAssemblerModuleWriter(OgOutputConcrete& output) : output_(output) {}

  void BeginModule(AcOutputFilter& filter) override;
  void ModuleRecord(const AcModule& module) override;
  // A program module (NAME) or a library module (MODULE, LIBRARY).
  void ModuleKind(bool kindOne) override;
  void EntryPoint(const SymbolRecord* label, int64_t value) override;
  void EndModule(bool first, bool last) override;
  // The output numbers no modules.
  void ModuleFlag(int32_t) override {}
  void PlainModule() override {}
  void NumberedModule(int32_t) override {}

private:
  OgOutputConcrete& output_;
};
