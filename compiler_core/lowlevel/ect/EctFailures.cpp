// The context tracker's consistency failures, through the console's internal-error entry.
#include "compiler_core/lowlevel/ect/EctFailures.h"

#include "compiler_core/diag/MsConsole.h"

#include <cstdlib>

void EctInternalError(const char* where, const std::string& text) {
  MsConsole::Instance().InternalError(where, text);
  std::abort();
}
