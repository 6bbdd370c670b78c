// A standalone assembler run's modules written through the output driver.
#include "compiler_core/output/generator/OgAssemblerModuleWriter.h"

#include "compiler_core/assembler/AcModuleHandler.h"
#include "compiler_core/assembler/SymbolRecord.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"

void OgAssemblerModuleWriter::BeginModule(AcOutputFilter&) { output_.BeginModule(nullptr); }

void OgAssemblerModuleWriter::ModuleRecord(const AcModule& module) { output_.SetModuleName(module.Name()); }

void OgAssemblerModuleWriter::ModuleKind(bool kindOne) { output_.SetProgramModule(kindOne); }

void OgAssemblerModuleWriter::EntryPoint(const SymbolRecord* label, int64_t value) {
  if (!label) {
    output_.SetEntryPoint(nullptr, static_cast<uint32_t>(value));
    return;
  }
  output_.SetEntryPoint(output_.FindByName(label->name), 0);
}

void OgAssemblerModuleWriter::EndModule(bool first, bool last) { output_.EndModule(first, last); }
