// The macro-set ids are kept in order, so that clearing them all is deterministic.
#include "driver/ui/breakpoints/DbpMacroBreakpoints.h"

#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"

#include <mutex>
#include <set>

namespace Dbp {

namespace {

std::set<int32_t>& MacroSetIds() {
  static std::set<int32_t> ids;
  return ids;
}

}  // namespace

void RecordMacroBreakpoint(int32_t id) { MacroSetIds().insert(id); }

// The dispatch may hold the breakpoint: the lock tells whether it runs.
void ClearMacroBreakpoint(int32_t id) {
  std::lock_guard<std::recursive_mutex> lock(TargetLock());
  std::set<int32_t>& ids = MacroSetIds();
  if (ids.count(id) == 0)
    return;
  for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
    if (breakpoint->GetId() == id) {
      ActiveLowLevelBreaks().DeferOrDeleteUserBreakpoint(breakpoint);
      break;
    }
  ids.erase(id);
}

void ClearAllMacroBreakpoints() {
  while (!MacroSetIds().empty())
    ClearMacroBreakpoint(*MacroSetIds().begin());
}

}  // namespace Dbp
