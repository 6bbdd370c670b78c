// The optimizer entry's seams to the phases and the back end: the phases are not built yet,
// so a module without data objects and functions runs through to the back end, which begins and
// ends the module; anything more stops the compiler naming the missing routine.
#include "compiler_core/optimizer/entry/GoPending.h"

#include "compiler_core/codegen/BeBackend.h"
#include "compiler_core/codegen/BeModuleDescription.h"
#include "compiler_core/codegen/base/BeSegmentPragma.h"
#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

void GoPhaseDriverAddDataObject(PaSymbol*, uint32_t, const std::vector<PaSymbol*>&) {
  FatalGeneralError("GoPhaseDriver::AddDataObject: not built yet");
}

void GoPhaseDriverAddFunction(PaSymbol*, GoEnterCvm*, const GoOptimizeSettings&, const std::vector<std::string>&,
                              const GoFunctionEntry&) {
  FatalGeneralError("GoFunctionImpl::SetEntryInfo: not built yet");
}

// A C unit has no dynamic initialisation of its own, so whatever initialisation function it has
// is a rewritten static one.
void GoBackEndModuleInfo(BeBackend& backEnd, const GoModuleInfo& info) {
  auto description = std::make_shared<BeModuleDescription>();
  description->dynamicInitEntryLabel = info.earlyDynamicInitialization;
  description->rewriteDynamicInit = info.cDialect;
  backEnd.BeginModule(std::move(description));
}

// Reached only by a module without data objects and functions, since handing on either stops
// first: such a module has nothing to optimize.
void GoPhaseDriverRun(BeBackend*, const std::vector<PaSymbol*>&) {}

void GoBackEndOptimizerFinished(BeBackend& backEnd) { backEnd.EndModule(); }

std::optional<std::string> GoBackEndSegmentName(BeBackend& backEnd, const PaVariableSymbol& variable, intptr_t word) {
  return backEnd.VariableSegmentName(variable, SegmentPragmaState::FromWord(uintptr_t(word)));
}

int32_t GoShiftCountBits() { FatalGeneralError("GoShiftCountBits: not built yet"); }

void* GoLoadPluginEntry(const char*, const char*) { FatalGeneralError("LoadPluginEntry: not built yet"); }
