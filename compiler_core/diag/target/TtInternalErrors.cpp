// The target layer's internal-error reporters: format, then the console's stopping report.
#include "compiler_core/diag/target/TtInternalErrors.h"

#include "compiler_core/diag/MsConsole.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// A formatted text cut to fit N bytes.
template <size_t N>
struct Formatted {
  Formatted(const char* format, va_list args) { std::vsnprintf(text, N, format, args); }
  char text[N];
};

[[noreturn]] void Stop(const char* where, const char* text, const DiSourceRange& range) {
  MsConsole::Instance().InternalErrorAt(where, text, range);
  std::abort();  // the report has stopped the run
}

}  // namespace

void report_error(const char* where, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Formatted<2048> report(format, args);
  va_end(args);
  Stop(where, report.text, DiSourceRange());
}

void ReportInternalErrorAt(const DiSourceRange& range, const char* where, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Formatted<2048> report(format, args);
  va_end(args);
  Stop(where, report.text, range);
}

void ReportInternalErrorF(const char* where, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Formatted<1024> report(format, args);
  va_end(args);
  Stop(where, report.text, DiSourceRange());
}

void PrintTargetInfoText(const char* text) { MsConsole::Instance().InfoText(text); }
