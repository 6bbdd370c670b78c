// The user breakpoints belong to the breakpoint subsystem, which this library does not have:
// no user breakpoint can be made here, so the store is always empty. What an empty store
// does at the session's events is done here, so that the driver's own settings are still
// loaded and saved beside it; a saved breakpoint can only be read by the subsystem's parser,
// and reaching one stops loudly instead of losing it quietly.
#include "driver/ui/breakpoints/DbuUserBreakpoints.h"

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

// Nothing to bind, and no breakpoint window to refresh: their models cannot be made yet.
void BreakpointsAfterLoad() {}
