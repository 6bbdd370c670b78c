// How the conversion stops: its internal errors, which end the run.
#pragma once

#include "compiler_core/diag/MsConsole.h"

#include <cstdlib>

// A conversion failure under one of the converter's tags; the console's report ends the run.
[[noreturn]] inline void Il2cvmInternalError(const char* tag, const char* text) {
  MsConsole::Instance().InternalError(tag, text);
  std::abort();
}
