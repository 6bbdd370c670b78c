// The registries' descriptions of the physical breakpoints, for the breakpoint usage
// window and the long text of a user breakpoint.
#include "driver/ui/breakpoints/DbpBreakTarget.h"
#include "driver/ui/breakpoints/DbpBreakpointBase.h"
#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"
#include "driver/ui/breakpoints/DbpRequestRegistry.h"

namespace {

// The zones must match and the address must lie in the request's half-open range: a request at
// 0x100 with count 4 takes 0x100 to 0x103, not 0x104. The kinds are compared by the target, since
// a placed kind need not equal the requested one.
bool Serves(DbpBreakTarget& target, const DbpPhysicalBreakpoint& placed, const BpRequest& request) {
  const uint64_t address = placed.location.GetAddress();
  return placed.location.GetZone() == request.location.GetZone() && address >= request.FirstAddress() &&
         address < request.EndAddress() && target.DriverSameBreakpoint(placed.kind, request.kind);
}

// Returned by reference so that the setter can assign through it; null means that no window
// listens. The pointer is not owned.
DbpUsageWindowListener*& UsageWindow() {
  static DbpUsageWindowListener* window = nullptr;
  return window;
}

// Pads but never cuts: a text longer than the width comes back whole and pushes the later columns
// to the right.
std::string LeftAligned(std::string text, size_t width) {
  if (text.size() < width)
    text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

std::string DbpLowLevelBreaks::UsageLine(const DbpPhysicalBreakpoint& breakpoint) {
  return LeftAligned(breakpoint.location.ToString(), 20) + " [" + LeftAligned(breakpoint.kindName, 16) + "] " +
         breakpoint.description;
}

// Appends to lines, and adds nothing when there is no target or it could not tell.
void DbpLowLevelBreaks::DescribeServing(const BpRequest& request, std::vector<std::string>& lines) {
  std::vector<DbpPhysicalBreakpoint> placed;
  if (!target_ || target_->DriverDescribeBreakpoints(placed) != 0)
    return;
  for (const DbpPhysicalBreakpoint& breakpoint : placed)
    if (Serves(*target_, breakpoint, request))
      lines.push_back(UsageLine(breakpoint));
}

// A physical breakpoint that serves no user request is still listed, with empty requests, and one
// that serves several carries each one's text. On -1 items is left untouched.
int16_t DbpLowLevelBreaks::DescribeUsage(const std::vector<const BpRequest*>& userRequests,
                                         std::vector<DbpUsageItem>& items) {
  std::vector<DbpPhysicalBreakpoint> placed;
  if (!target_ || target_->DriverDescribeBreakpoints(placed) != 0)
    return -1;
  for (const DbpPhysicalBreakpoint& breakpoint : placed) {
    DbpUsageItem item{UsageLine(breakpoint), {}};
    for (const BpRequest* request : userRequests)
      if (Serves(*target_, breakpoint, *request))
        item.requests.push_back(request->text);
    items.push_back(std::move(item));
  }
  return 0;
}

void DbpRequestRegistry::DescribeRequestBreakpoints(const BpRequest& request, std::vector<std::string>& lines) {
  DescribeServing(request, lines);
}

int16_t DbpRequestRegistry::DescribePhysicalBreakpoints(std::vector<DbpUsageItem>& items) {
  std::vector<const BpRequest*> requests;
  // Requests handled by a SysBreakOwner are left out, so their breakpoints appear without a user
  // text.
  for (const Registration& r : registrations_)
    if (!dynamic_cast<const SysBreakOwner*>(r.request->handler))
      requests.push_back(r.request);
  return DescribeUsage(requests, items);
}

void SetBreakpointUsageWindow(DbpUsageWindowListener* window) { UsageWindow() = window; }

void RefreshBreakpointUsageWindow() {
  if (UsageWindow() && Dbp::BreakpointsActive())
    UsageWindow()->PhysicalBreakpointsChanged();
}
