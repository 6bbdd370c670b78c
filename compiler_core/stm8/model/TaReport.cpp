// Internal errors of the STM8 model go to the console, which ends the run.
#include "compiler_core/stm8/model/TaReport.h"

#include "compiler_core/diag/MsConsole.h"

#include <cstdarg>
#include <cstdio>

void TaInternalError(const char* where, const char* format, ...) {
  char text[2000];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  MsConsole::Instance().InternalError(where, text);
  // The console does not return; the compiler cannot see that through the virtual call.
  __builtin_unreachable();
}
