// The pragmas that record facts about the whole module for the back end: its name, runtime
// model attributes, debugger support and early dynamic initialization. The front end hands
// every target pragma it does not handle itself to PaTargetAdapterPragma; the dataseg, constseg
// and keep_definition pragmas and public equates stop there until they are built.
#pragma once

#include <string>

struct pending_pragma;
struct statement_entry;

enum class PaModuleNameMode { Default, LibraryBuild, Given };

struct PaModulePragmaState {
  PaModuleNameMode moduleNameMode = PaModuleNameMode::Default;
  std::string moduleName;
  bool moduleNameSeen = false;
  bool debuggerSupport = false;
  bool debuggerIoSupport = false;
  bool earlyDynamicInitialization = false;
};

const PaModulePragmaState& pa_module_pragmas();
// Forgets what earlier pragmas recorded (a new module, or a test).
void pa_reset_module_pragmas();

// The front end's handler of the target adapter's immediate pragmas.
void PaTargetAdapterPragma(pending_pragma* pragma, void* entity, statement_entry* statement);
