// The pragmas that record facts about the whole module for the back end: its name, runtime
// model attributes, debugger support, a build of the run-time library, early dynamic
// initialization, public equates and library requirement overrides. The front end hands every
// target pragma it does not handle itself to PaTargetAdapterPragma.
#pragma once

#include "compiler_core/parser/tqf_specific/objects/PaLibraryAnnotation.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct pending_pragma;
struct statement_entry;

enum class PaModuleNameMode { Default, LibraryBuild, Given };

struct PaModulePragmaState {
  PaModuleNameMode moduleNameMode = PaModuleNameMode::Default;
  std::string moduleName;
  bool moduleNameSeen = false;
  bool debuggerSupport = false;
  bool debuggerIoSupport = false;
  // The module's record of "#pragma building_runtime", beside its other support flags; what the
  // pragma changes is read from front_end_settings.building_runtime, which it sets as well.
  bool buildingRuntime = false;
  bool earlyDynamicInitialization = false;
  // "#pragma public_equ": names with their values, in source order.
  std::vector<std::pair<std::string, uint32_t>> publicEquates;
  // "#pragma library_requirement_override" before no declaration, in source order.
  std::vector<PaLibraryAnnotation> requirementOverrides;
};

const PaModulePragmaState& pa_module_pragmas();
void pa_add_module_requirement_override(PaLibraryAnnotation annotation);
// Forgets what earlier pragmas recorded (a new module, or a test).
void pa_reset_module_pragmas();

// The front end's handler of the target adapter's immediate pragmas.
void PaTargetAdapterPragma(pending_pragma* pragma, void* entity, statement_entry* statement);
