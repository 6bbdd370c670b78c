// Routing of the driver's messages, warnings and errors by run mode, with the
// texts framed by the string resources 25672 to 25674.
#include "driver/framework/DbuReports.h"

#include "driver/framework/DbuErrorException.h"
#include "driver/framework/DbuMessageQueue.h"
#include "driver/framework/DbuResources.h"
#include "driver/framework/DbuStringHelpers.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/MessageFormat.h"
#include "platform/orvikcore/IfMessageBox.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/Win32MessageBox.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

constexpr unsigned kWarningText = 25672;
constexpr unsigned kUserErrorText = 25673;
constexpr unsigned kFatalErrorText = 25674;
constexpr UINT kWarningBox = MB_TASKMODAL | MB_SETFOREGROUND | MB_ICONEXCLAMATION;  // 0x12030
constexpr UINT kErrorBox = MB_TASKMODAL | MB_SETFOREGROUND | MB_ICONSTOP;           // 0x12010
constexpr UINT kDontAskWarningBox = 0x4000030;

std::mutex captionLock;
std::string caption = "Driver";

// printf-style text of any length: a long report is never cut off or fatal.
std::string FormatV(const char* format, va_list arguments) {
  va_list measure;
  va_copy(measure, arguments);
  int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, arguments);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::string Framed(unsigned id, const std::string& text) {
  MessageFormat message(id);
  message % text;
  return message.Str();
}

void ToStandardError(const std::string& text) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

// User and fatal errors: never queued.
void ReportError(const std::string& text) {
  if (!IfUsingModeIsInteractive()) {
    ToStandardError(text);
    return;
  }
  if (IfUsingModeIsOW()) MessageBoxA(nullptr, text.c_str(), GetMessageCaption().c_str(), kErrorBox);
  PostToDebugLog(3, text);
}

}  // namespace

void PostToDebugLog(int32_t level, const std::string& text) {
  std::string line = ToLogLine(text);
  if (!KernelIsBound()) {
    ToStandardError(line);
    return;
  }
  int32_t kernelLevel = level >= 1 && level <= 3 ? level : 0;
  KernelCall<DK_KERNEL_PostMessage>(kernelLevel, line.c_str());
}

void PostMessageText(const std::string& text) {
  if (!IfUsingModeIsInteractive()) return;
  if (QueueMessageIfOn(text)) return;
  PostToDebugLog(1, text);
}

void PrintfMessage(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = FormatV(format, arguments);
  va_end(arguments);
  PostMessageText(text);
}

void PostResourceMessage(unsigned id) { PostMessageText(LoadResourceString(id)); }

int ReportWarning(const std::string& text) {
  std::string warning = Framed(kWarningText, text);
  if (!IfUsingModeIsInteractive()) {
    ToStandardError(warning);
    return 0;
  }
  if (QueueWarningIfOn(warning)) return 0;
  if (IfUsingModeIsOW()) MessageBoxA(nullptr, warning.c_str(), GetMessageCaption().c_str(), kWarningBox);
  PostToDebugLog(2, warning);
  return 0;
}

int ReportWarningF(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = FormatV(format, arguments);
  va_end(arguments);
  return ReportWarning(text);
}

int ReportResourceWarning(unsigned id) { return ReportWarning(LoadResourceString(id)); }

void ReportWarningDontAsk(const std::string& categoryKey, const std::string& text) {
  std::string warning = Framed(kWarningText, text);
  if (!IfUsingModeIsInteractive()) {
    ToStandardError(warning);
    return;
  }
  if (QueueWarningIfOn(warning)) return;
  if (IfUsingModeIsOW()) {
    IfDontAskMgr::Category category(categoryKey, 1);
    IfMessageBox(warning.c_str(), kDontAskWarningBox, &category);
  }
  PostToDebugLog(2, warning);
}

void ReportResourceWarningDontAsk(const std::string& categoryKey, unsigned id) {
  ReportWarningDontAsk(categoryKey, LoadResourceString(id));
}

void RaiseDriverError(int32_t code, const std::string& text) {
  ReportError(Framed(kUserErrorText, text));
  throw DbuErrorException(code);
}

void RaiseDriverErrorF(int32_t code, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = FormatV(format, arguments);
  va_end(arguments);
  RaiseDriverError(code, text);
}

void RaiseResourceError(int32_t code, unsigned id) { RaiseDriverError(code, LoadResourceString(id)); }

void ReportInternalError(const std::string& text) { ReportError(Framed(kFatalErrorText, text)); }

void ThrowDriverError(const std::string& text) {
  ReportInternalError(text);
  throw DbuErrorException(1);
}

void ThrowDriverErrorF(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = FormatV(format, arguments);
  va_end(arguments);
  ThrowDriverError(text);
}

void ThrowDriverErrorText(const std::string& text) { ThrowDriverError(text); }

void ThrowResourceError(unsigned id) { ThrowDriverError(LoadResourceString(id)); }

void ThrowSilentDriverError() { throw DbuErrorException(0); }

void SetMessageCaption(const std::string& text) {
  std::lock_guard<std::mutex> hold(captionLock);
  caption = text;
}

void SetMessageCaptionFromResource(unsigned id) { SetMessageCaption(LoadResourceString(id)); }

std::string GetMessageCaption() {
  std::lock_guard<std::mutex> hold(captionLock);
  return caption;
}
