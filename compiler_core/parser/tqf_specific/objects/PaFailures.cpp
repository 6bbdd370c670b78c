// The adapter's internal errors, reported through the message console.
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"

#include "compiler_core/diag/MsConsole.h"

#include <cstdlib>

void PaInternalError(const char* tag, const char* text) {
  MsConsole::Instance().InternalError(tag, text);
  std::abort();
}
