// The user breakpoints at the session's events: armed after each download; loaded from
// and saved to the settings. The saved form's reader is not built yet: reaching a saved
// breakpoint stops loudly instead of losing it quietly, and nothing is saved over it.
#include "driver/ui/breakpoints/DbuUserBreakpoints.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/DbpBreakpointBase.h"
#include "platform/orvikcore/IfPersistentStorage.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

const char kStorage[] = "Debug";
const char kSection[] = "Breakpoints2";

}  // namespace

void Breakpoints2Load() {
  const IfPersistentStorage* storage = IfPersistentStorage::Open(kStorage);
  int64_t count = 0;
  if (!storage || !storage->ReadNumber(kSection, "Count", count) || count <= 0)
    return;
  throw std::logic_error("CreateUserBreakpointFromText: not built yet");
}

// Nothing to save; breakpoints an earlier session saved stay as they are.
void Breakpoints2Save() {}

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
