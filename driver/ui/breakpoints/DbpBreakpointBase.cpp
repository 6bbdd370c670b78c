// What the breakpoint templates share without depending on their descriptor type.
#include "driver/ui/breakpoints/DbpBreakpointBase.h"

#include "driver/framework/MessageFormat.h"
#include "driver/ui/breakpoints/DbpRequestRegistry.h"

namespace Dbp {

namespace {
// Breakpoints copy this flag into active_ when constructed; a later change does not reach existing
// ones, which need SetActive.
bool breakpointsActive = false;
}

bool BreakpointsActive() { return breakpointsActive; }
void SetBreakpointsActive(bool active) { breakpointsActive = active; }

// Reached through ReportHit, so a kind whose OnBreak does not call that posts no message and
// records no id here.
void ReportBreakpointHit(DkUserBreakpointBase& breakpoint, const std::string& text) {
  MessageFormat message(25614u);
  message % text;
  KernelMessage(message.Str());
  RequestRegistry().RecordHitId(breakpoint.GetId());
}

std::string CategoryDisplayName(DkUserBreakpointBase& breakpoint) {
  DkUserBreakCategoryProvider* category = breakpoint.GetCategory();
  return category ? category->GetDisplayName() : std::string();
}

}  // namespace Dbp
