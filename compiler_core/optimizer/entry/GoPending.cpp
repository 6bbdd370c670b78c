// The optimizer entry's seams to the phases and the code generator that are not built yet.
#include "compiler_core/optimizer/entry/GoPending.h"

#include "compiler_core/diag/FatalGeneralError.h"

void GoPhaseDriverAddDataObject(PaSymbol*, uint32_t, const std::vector<PaSymbol*>&) {
  FatalGeneralError("GoPhaseDriver::AddDataObject: not built yet");
}

void GoPhaseDriverAddFunction(PaSymbol*, GoEnterCvm*, const GoOptimizeSettings&, const std::vector<std::string>&,
                              const GoFunctionEntry&) {
  FatalGeneralError("GoFunctionImpl::SetEntryInfo: not built yet");
}

void GoPhaseDriverRun(BeBackend*, const std::vector<PaSymbol*>&) { FatalGeneralError("GoPhaseDriver::Run: not built yet"); }

void GoBackEndModuleInfo(BeBackend&, const GoModuleInfo&) { FatalGeneralError("BeBackend::SetModuleInfo: not built yet"); }

void GoBackEndOptimizerFinished(BeBackend&) { FatalGeneralError("BeBackend::OptimizerFinished: not built yet"); }

std::optional<std::string> GoBackEndSegmentName(BeBackend&, const PaVariableSymbol&, intptr_t) {
  FatalGeneralError("BeBackend::SegmentName: not built yet");
}

int32_t GoShiftCountBits() { FatalGeneralError("GoShiftCountBits: not built yet"); }

void* GoLoadPluginEntry(const char*, const char*) { FatalGeneralError("LoadPluginEntry: not built yet"); }
