// The optimizer entry's seams to the phases and the code generator that are not built yet.
// A module without data objects and functions needs nothing of them and runs through quietly;
// anything more stops the compiler naming the missing routine.
#include "compiler_core/optimizer/entry/GoPending.h"

#include "compiler_core/diag/FatalGeneralError.h"

void GoPhaseDriverAddDataObject(PaSymbol*, uint32_t, const std::vector<PaSymbol*>&) {
  FatalGeneralError("GoPhaseDriver::AddDataObject: not built yet");
}

void GoPhaseDriverAddFunction(PaSymbol*, GoEnterCvm*, const GoOptimizeSettings&, const std::vector<std::string>&,
                              const GoFunctionEntry&) {
  FatalGeneralError("GoFunctionImpl::SetEntryInfo: not built yet");
}

// The back end keeps nothing of the module description until it can emit a module.
void GoBackEndModuleInfo(BeBackend&, const GoModuleInfo&) {}

// These two are reached only by a module without data objects and functions, since handing
// on either stops first: such a module has nothing to optimize and nothing to emit yet.
void GoPhaseDriverRun(BeBackend*, const std::vector<PaSymbol*>&) {}

void GoBackEndOptimizerFinished(BeBackend&) {}

std::optional<std::string> GoBackEndSegmentName(BeBackend&, const PaVariableSymbol&, intptr_t) {
  FatalGeneralError("BeBackend::SegmentName: not built yet");
}

int32_t GoShiftCountBits() { FatalGeneralError("GoShiftCountBits: not built yet"); }

void* GoLoadPluginEntry(const char*, const char*) { FatalGeneralError("LoadPluginEntry: not built yet"); }
