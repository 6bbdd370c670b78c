// Mapping of the driver's exceptions to the results of the driver table.
#include "driver/framework/DbuEntryShell.h"

#include "driver/framework/DbuPendingResult.h"
#include "driver/framework/DbuReports.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/MessageFormat.h"

#include <cstdio>

namespace {

constexpr unsigned kUnknownExceptionText = 26632;
constexpr int32_t kRequestSessionError = 14;

int16_t PendingAfterFailure(bool fatal) {
  SetPendingDriverResult(fatal);
  int16_t out = 0;
  GetPendingDriverResult(out, true);
  return out;
}

}  // namespace

bool DbuTakePendingResult(int16_t& out) { return GetPendingDriverResult(out, true); }

int16_t DbuMapErrorCode(int32_t code, DbuShellKind kind) {
  if (code == 0 || code == 1) return PendingAfterFailure(code == 1);
  if (code != 3) return -1;
  switch (kind) {
    case DbuShellKind::A:
      return PendingAfterFailure(false);
    case DbuShellKind::B:
      if (KernelIsBound()) KernelCall<DK_KERNEL_Request>(kRequestSessionError);
      return -1;
  }
  return -1;
}

int16_t DbuMapUnknownException(const char* tag) noexcept {
  try {
    MessageFormat message(kUnknownExceptionText);
    message % (tag ? tag : "");
    ReportInternalError(message.Str());
  } catch (...) {
    // Not even the report could be made (out of memory); the result still says fatal.
    std::fputs("Fatal error: unknown exception in driver\n", stderr);
  }
  return PendingAfterFailure(false);
}
