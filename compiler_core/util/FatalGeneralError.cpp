// Consistency failures: an internal error under "CoreUtil/General" that stops the run.
#include "compiler_core/util/FatalGeneralError.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

FatalErrorReporter reporter = nullptr;

}  // namespace

void SetFatalErrorReporter(FatalErrorReporter installed) { reporter = installed; }

void FatalGeneralError(const char* text) {
  constexpr char kCategory[] = "CoreUtil/General";
  if (reporter) reporter(kCategory, text);
  std::fprintf(stderr, "Internal error [%s]: %s\n", kCategory, text);
  std::exit(3);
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
