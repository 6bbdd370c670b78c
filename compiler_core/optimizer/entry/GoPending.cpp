// The optimizer entry's seams to the back end's module driver, which begins and ends the module,
// the front end's shift-count width, and the services that are not built yet, which stop the
// compiler naming the missing routine.
#include "compiler_core/optimizer/entry/GoPending.h"

#include "compiler_core/codegen/BeBackend.h"
#include "compiler_core/codegen/BeModuleDescription.h"
#include "compiler_core/codegen/base/BeSegmentPragma.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

// A C unit has no dynamic initialisation of its own, so whatever initialisation function it has
// is a rewritten static one.
void GoBackEndModuleInfo(BeBackend& backEnd, const GoModuleInfo& info) {
  auto description = std::make_shared<BeModuleDescription>();
  description->dynamicInitEntryLabel = info.earlyDynamicInitialization;
  description->rewriteDynamicInit = info.cDialect;
  description->debugStuff = info.debug;
  backEnd.BeginModule(std::move(description));
}

void GoBackEndOptimizerFinished(BeBackend& backEnd) { backEnd.EndModule(); }

std::optional<std::string> GoBackEndSegmentName(BeBackend& backEnd, const PaVariableSymbol& variable, intptr_t word) {
  return backEnd.VariableSegmentName(variable, SegmentPragmaState::FromWord(uintptr_t(word)));
}

int32_t GoShiftCountBits() {
  PaType* count = PaShiftCountType();
  if (!count) FatalGeneralError("GoShiftCountBits: the front end names no shift-count type");
  return static_cast<int32_t>(count->Size() * 8);
}

void* GoLoadPluginEntry(const char*, const char*) { FatalGeneralError("LoadPluginEntry: not built yet"); }
