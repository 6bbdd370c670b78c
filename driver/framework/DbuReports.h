// How the driver speaks: plain messages to the host's debug log, warnings, user
// errors and fatal errors. Where a text goes depends on the framework's run mode,
// asked anew at every report: a message box and the debug log in the IDE, the
// debug log alone in other interactive modes, standard error in batch mode.
#pragma once

#include <cstdint>
#include <string>

// Messages: to the debug log at level 1 (queued while queueing is on); dropped
// outside interactive modes.
void PostMessageText(const std::string& text);
void PrintfMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PostResourceMessage(unsigned id);

// Warnings ("Warning: %1%"): answer 0.
int ReportWarning(const std::string& text);
int ReportWarningF(const char* format, ...) __attribute__((format(printf, 1, 2)));
int ReportResourceWarning(unsigned id);
void ReportWarningDontAsk(const std::string& categoryKey, const std::string& text);
void ReportResourceWarningDontAsk(const std::string& categoryKey, unsigned id);

// User errors ("User error: %1%"): report, then throw DbuErrorException(code).
[[noreturn]] void RaiseDriverError(int32_t code, const std::string& text);
[[noreturn]] void RaiseDriverErrorF(int32_t code, const char* format, ...) __attribute__((format(printf, 2, 3)));
[[noreturn]] void RaiseResourceError(int32_t code, unsigned id);

// Fatal errors ("Fatal error: %1% \n\nSession aborted!"); the Throw forms then
// throw DbuErrorException(1).
void ReportInternalError(const std::string& text);
[[noreturn]] void ThrowDriverError(const std::string& text);
[[noreturn]] void ThrowDriverErrorF(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void ThrowDriverErrorText(const std::string& text);
[[noreturn]] void ThrowResourceError(unsigned id);
// Throws DbuErrorException(0) without a word.
[[noreturn]] void ThrowSilentDriverError();

// Caption of the driver's own message boxes; "Driver" until the driver names itself.
void SetMessageCaption(const std::string& caption);
void SetMessageCaptionFromResource(unsigned id);
std::string GetMessageCaption();

// One line to the host's debug log through kernel entry 220 (1 message,
// 2 warning, 3 error); newlines become blanks. Before the kernel is bound the
// line goes to standard error instead.
void PostToDebugLog(int32_t level, const std::string& text);
