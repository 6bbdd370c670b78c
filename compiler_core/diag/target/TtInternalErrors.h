// Internal-error reporters of the target layer with printf-style formatting, and the
// target's informational text. Each report stops the run.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

// `where` names the reporter's category. Texts are cut at 2047 characters.
[[noreturn]] void report_error(const char* where, const char* format, ...) __attribute__((format(printf, 2, 3)));
[[noreturn]] void ReportInternalErrorAt(const DiSourceRange& range, const char* where, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The same without a position; the text is cut at 1023 characters.
[[noreturn]] void ReportInternalErrorF(const char* where, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Informational text on the console.
void PrintTargetInfoText(const char* text);
