// The tree IR's internal errors, reported through the message console.
#include "compiler_core/optimizer/ir/GoFailures.h"

#include "compiler_core/diag/MsConsole.h"

#include <cstdlib>

void GoInternalError(const char* place, const char* text) {
  MsConsole::Instance().InternalError(place, text);
  std::abort();
}
