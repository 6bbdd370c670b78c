// The target layer's option, its "Tt" message installation and the keyword comparison.
#include "compiler_core/stm8/data/TtSetup.h"

#include "compiler_core/diag/cmdline/ClFlagArg.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/target/TtInternalErrors.h"
#include "compiler_core/diag/target/TtMessageHandlerCore.h"
#include "compiler_core/driver/SuSetup.h"
#include "compiler_core/stm8/data/TtError.h"

#include <cctype>

namespace {

ClFlagArg noMemoryTracking("no_memory_tracking", 0, "Disable the memory tracking feature in the low level optimizer");
ClAny trackingGroup;
bool trackingRegistered = false;
bool messagesInstalled = false;

}  // namespace

void TtSetup::RegisterOptions(SuSetup& setup) {
  // The group holds the root it was installed over; installing it again would nest it in itself.
  if (trackingRegistered) return;
  trackingRegistered = true;
  trackingGroup.AddArg(noMemoryTracking, false).AddGroup(&setup.Options(), false);
  setup.SetOptions(&trackingGroup);
}

void TtSetup::ApplyOptions() {
  if (noMemoryTracking.WasGiven()) MemoryTrackingSwitch().off = true;
}

TtMemoryTrackingSwitch& TtSetup::MemoryTrackingSwitch() {
  static TtMemoryTrackingSwitch trackingSwitch;
  return trackingSwitch;
}

void TtSetup::InstallDiagnosticMessages() {
  TtError().InstallMessages();
  messagesInstalled = true;
}

void TtSetup::AssertDiagnosticMessages(const char* component) {
  if (messagesInstalled) return;
  ReportInternalErrorF("TtSetup::AssertDiagnosticMessages", "%s wants diagnostic messages but they are not installed",
                       component);
}

bool KeywordDiffers(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return true;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return true;
  return false;
}
