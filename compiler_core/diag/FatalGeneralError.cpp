// Consistency failures: an internal error under "CoreUtil/General" that stops the run.
#include "compiler_core/diag/FatalGeneralError.h"

#include "compiler_core/diag/MsConsole.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

void FatalGeneralError(const char* text) {
  MsConsole::Instance().InternalError("CoreUtil/General", text);
  std::abort();
}

void FatalGeneralErrorF(const char* format, ...) {
  // Reports are capped at 2000 characters; a longer text is cut rather than lost.
  constexpr size_t kLimit = 2000;
  char buffer[kLimit + 1];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  FatalGeneralError(buffer);
}
