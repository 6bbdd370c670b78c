// Consistency failures of the compiler: reported as an internal error under the category
// "CoreUtil/General"; the console then stops the run by throwing MsConsoleException.
#pragma once

[[noreturn]] void FatalGeneralError(const char* text);
[[noreturn]] void FatalGeneralErrorF(const char* format, ...) __attribute__((format(printf, 1, 2)));
