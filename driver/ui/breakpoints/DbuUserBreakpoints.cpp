// The user breakpoints at the session's events: armed after each download; loaded from
// and saved to the settings, one serialized breakpoint per key.
#include "driver/ui/breakpoints/DbuUserBreakpoints.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/DbpBreakpointBase.h"
#include "driver/ui/breakpoints/DbpMacroBreakpoints.h"
#include "driver/ui/breakpoints/DbpSerialization.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"

#include <cstdint>
#include <string>

namespace {

const char kStorage[] = "Debug";
const char kSection[] = "Breakpoints2";

std::string BreakpointKey(int64_t index) { return "Bp" + std::to_string(index); }

}  // namespace

// A stored count is not trusted: the first missing key ends the load.
void Breakpoints2Load() {
  const IfPersistentStorage* storage = IfPersistentStorage::Open(kStorage);
  int64_t count = 0;
  if (!storage || !storage->ReadNumber(kSection, "Count", count))
    return;
  for (int64_t index = 0; index < count; ++index) {
    IfPerIStream stream;
    if (!storage->ReadStream(kSection, BreakpointKey(index), stream))
      break;
    Dbp::DeserializeUserBreakpoint(stream);
  }
  KernelOption9();
}

// Breakpoints set by macros are never saved.
void Breakpoints2Save() {
  Dbp::ClearAllMacroBreakpoints();
  IfPersistentStorage* storage = IfPersistentStorage::Open(kStorage);
  if (!storage)
    return;
  storage->DeleteSection(kSection);
  int64_t written = 0;
  if (!IfUsingModeIsEclipse())
    for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints()) {
      IfPerOStream stream;
      Dbp::SerializeUserBreakpoint(stream, *breakpoint);
      storage->WriteStream(kSection, BreakpointKey(written++), stream);
    }
  storage->WriteNumber(kSection, "Count", written);
}

// The breakpoints are armed from the first download on: each enabled one is placed, and one
// that cannot be is disabled and reported.
void BreakpointsAfterLoad() {
  Dbp::SetBreakpointsActive(true);
  bool allPlaced = true;
  for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
    if (!breakpoint->SetActive(true))
      allPlaced = false;
  if (!allPlaced)
    KernelWarning(LoadResourceString(25617));
}
