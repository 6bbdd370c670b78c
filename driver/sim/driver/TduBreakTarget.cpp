// Requests placed in and taken out of the simulator driver's breakpoint table.
#include "driver/sim/driver/TduBreakTarget.h"

#include "driver/sim/driver/TduDriver.h"
#include "driver/ui/breakpoints/DbpRequestRegistry.h"

#include <memory>
#include <mutex>

namespace {

// Translates the registry's break requests into the driver's breakpoint records, and the driver's
// placed breakpoints back into the registry's list. Adding and removing build the record by the
// same function, so a removal names exactly what the addition placed. Binding decides which
// driver, if any, the registry works on.
TduBreakRecord RecordOf(const BpRequest& request) {
  return {{static_cast<uint32_t>(request.ZoneId()), request.FirstAddress()}, request.kind, request.mask, request.text};
}

}  // namespace

int16_t TduBreakTarget::DriverResolveLocation(BpRequest& request) { return driver_.ResolveLocation(request.location); }

int16_t TduBreakTarget::DriverAddBreakpoint(const BpRequest& request, uint32_t count) {
  return driver_.AddBreakpoint(RecordOf(request), count);
}

int16_t TduBreakTarget::DriverRemoveBreakpoint(const BpRequest& request, uint32_t count) {
  return driver_.RemoveBreakpoint(RecordOf(request), count);
}

int16_t TduBreakTarget::DriverDescribeBreakpoints(std::vector<DbpPhysicalBreakpoint>& list) {
  std::vector<TduBreakDescription> placed;
  if (driver_.DescribeBreakpoints(placed) != 0)
    return -1;
  // Entries are appended; what the list already holds stays.
  for (const TduBreakDescription& breakpoint : placed)
    list.push_back({DkLocation(static_cast<int32_t>(breakpoint.location.zone), breakpoint.location.address),
                    breakpoint.kind, breakpoint.kindText, ""});
  return 0;
}

void BindSimulatorBreakTarget(TduDriver* driver) {
  static std::unique_ptr<TduBreakTarget> target;
  // Held for the whole switch, so code that takes the same lock does not meet a half-changed
  // binding.
  std::lock_guard<std::recursive_mutex> lock(TargetLock());
  DbpRequestRegistry& registry = RequestRegistry();
  if (!driver) {
    // The registry lets go of the target before the object is destroyed, so it is not left with a
    // dangling pointer.
    registry.Clear();
    registry.SetTarget(nullptr);
    target.reset();
    return;
  }
  target = std::make_unique<TduBreakTarget>(*driver);
  registry.SetTarget(target.get());
}
