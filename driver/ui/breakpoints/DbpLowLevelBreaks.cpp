// The per-stop state both low-level break registries share, the target lock and the
// switch that picks the registry of the driver's breakpoint family.
#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"

#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/DbpRequestRegistry.h"
#include "driver/ui/breakpoints/DbuLowLevelBreakRegistry.h"

#include <algorithm>

// Leaves the deferred deletions alone; RunPending drops those when a dispatch starts.
void DbpLowLevelBreaks::ResetStopState() {
  verdict_ = 0;
  hitSystemBreaks_.clear();
}

void DbpLowLevelBreaks::DeferOrDeleteUserBreakpoint(DkUserBreakpointBase* breakpoint) {
  if (!breakpoint)
    return;
  if (dispatching_) {
    // One entry per breakpoint: a second one would make DeleteDeferred use the pointer again after
    // DeleteBreakpoint had already received it.
    if (std::find(deferred_.begin(), deferred_.end(), breakpoint) == deferred_.end())
      deferred_.push_back(breakpoint);
    return;
  }
  if (DkUserBreakCategoryProvider* category = breakpoint->GetCategory()) {
    category->DeleteBreakpoint(breakpoint);
    KernelOption9();
  }
}

void DbpLowLevelBreaks::DeleteDeferred() {
  bool deleted = false;
  while (!deferred_.empty()) {
    DkUserBreakpointBase* breakpoint = deferred_.front();
    // Taken off the queue before the deletion, so the loop always advances, even past a breakpoint
    // without a category.
    deferred_.erase(deferred_.begin());
    if (DkUserBreakCategoryProvider* category = breakpoint->GetCategory()) {
      category->DeleteBreakpoint(breakpoint);
      deleted = true;
    }
  }
  if (deleted)
    KernelOption9();
}

std::recursive_mutex& TargetLock() {
  // Recursive because a handler running under the run loop's lock may call ClearMacroBreakpoint,
  // which locks again on the same thread.
  static std::recursive_mutex lock;
  return lock;
}

namespace {
bool simulatorFamily = false;
}

void SetSimulatorBreakFamily(bool on) { simulatorFamily = on; }
bool SimulatorBreakFamily() { return simulatorFamily; }

// Chosen anew on each call, so a reference kept across SetSimulatorBreakFamily may name the other
// family's registry.
DbpLowLevelBreaks& ActiveLowLevelBreaks() {
  if (simulatorFamily)
    return RequestRegistry();
  return LowLevelBreakRegistry();
}
