// How the conversion stops: its internal errors, and what it cannot do yet (the companion
// routines a thunk call without a body to expand forwards to), which stops the compiler naming
// the routine.
#pragma once

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"

#include <cstdlib>
#include <string>

// A conversion failure under one of the converter's tags; the console's report ends the run.
[[noreturn]] inline void Il2cvmInternalError(const char* tag, const char* text) {
  MsConsole::Instance().InternalError(tag, text);
  std::abort();
}

[[noreturn]] inline void Il2cvmNotBuiltYet(const char* routine) {
  FatalGeneralError((std::string(routine) + ": not built yet").c_str());
}
