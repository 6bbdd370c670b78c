// The module description handed to the optimizer's input, and the module-level debug records,
// both from the adapter's answers about the translation unit.
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmModuleRecords.h"
#include "compiler_core/parser/tqf/expr/formatter_requirements.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaModulePragmas.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaSegmentPragmas.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"

GoModuleInfo Il2cvm::SetupModuleInfo(DiDebugStuff& debug) {
  // The description holds pointers to the debug container, the segment table and the rule suites,
  // not copies, so these must outlive every use of it.
  GoModuleInfo info;
  info.debug = &debug;
  debug.SetSourceLines(&source_line_sequence());
  info.segments = &pa_segment_table();
  info.ruleSuites = &PaCfmSuiteCollection::Instance();
  const bool cplusplus = pa_language_facts().cplusplus;
  info.earlyDynamicInitialization = !cplusplus || pa_module_pragmas().earlyDynamicInitialization;
  info.cDialect = il_header.c_language ? 1 : 0;
  return info;
}

void Il2cvmRecordModuleDebugSupport(DiDebugStuff& debug) {
  for (const auto& [key, model] : pa_runtime_models()) debug.AddRuntimeModel(key, model.value);
  const PaModulePragmaState& pragmas = pa_module_pragmas();
  if (pragmas.debuggerSupport) debug.SetDebuggerSupport(pragmas.debuggerIoSupport ? 1 : 0);
  std::vector<DiPublicEquate> equates;
  for (const auto& [name, value] : pragmas.publicEquates) equates.push_back({name, value});
  debug.AddPublicEquates(equates);
  switch (pragmas.moduleNameMode) {
  case PaModuleNameMode::Default: break;
  case PaModuleNameMode::LibraryBuild: debug.SetModuleName(1, ""); break;
  case PaModuleNameMode::Given: debug.SetModuleName(2, pragmas.moduleName); break;
  }
  for (const LibraryRequirement* record : take_formatter_requirements()) debug.NoteLibraryRequirement(*record);
}
