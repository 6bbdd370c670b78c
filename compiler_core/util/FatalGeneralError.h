// Consistency failures of the compiler: reported as an internal error under the category
// "CoreUtil/General" by the reporter the message console installs, which stops the run by
// throwing MsConsoleException. Before a console exists the text goes to standard error and the
// run ends with exit status 3.
#pragma once

[[noreturn]] void FatalGeneralError(const char* text);
[[noreturn]] void FatalGeneralErrorF(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The console's report of a consistency failure; it does not return.
using FatalErrorReporter = void (*)(const char* category, const char* text);
void SetFatalErrorReporter(FatalErrorReporter reporter);
