// What every breakpoint kind shares: its comparator kind, its description and its place.
#include "driver/hardware/breakpoints/TdBreakpoint.h"

// Plain data kinds 1, 2 and 3 become 6, 5 and 7. An advanced kind gives up its 100, so 105 becomes
// 5, but only when driverData is set. Anything else yields 23, which BreakpointAccessText shows as
// "Unknown".
uint32_t ComparatorKind(const DbuMachineBreak& request) {
  switch (request.kind) {
    case 0: return 0;
    case 1: return 6;
    case 2: return 5;
    case 3: return 7;
    default: break;
  }
  if (request.kind >= 100) return request.driverData ? request.kind - 100 : 23;
  return 23;
}

std::string BreakpointAccessText(const DbuMachineBreak& request) {
  static const char* const kPlain[] = {"Fetch", "Read", "Write", "Read/Write"};
  if (request.kind < 4) return kPlain[request.kind];
  // Plain kinds have returned already, so modes 5, 6 and 7 arrive here only from advanced requests
  // 105 to 107.
  switch (ComparatorKind(request)) {
    case 2: case 6: case 10: case 14: return "Read";
    case 3: case 7: case 11: case 15: return "Read/Write";
    case 4: case 8: case 12: return "Fetch";
    case 1: case 5: case 9: case 13: return "Write";
    case 16: return "Fetch, Write";
    case 17: return "Fetch, Read";
    case 18: return "Fetch, Read/Write";
    case 19: return "Fetch, Stack";
    case 20: return "Write, Stack";
    case 21: return "Read, Stack";
    case 22: return "Read/Write, Stack";
    default: return "Unknown";
  }
}

TdBreakpointInfo TdBreakpoint::GetInfo() const { return {request_.location, request_.kind, BreakpointAccessText(request_), ""}; }

// The end is exclusive: start 0x100 with length 4 takes in 0x100 to 0x103, and length 0 takes in
// nothing.
bool TdBreakpoint::IsInRange(const DbLocation& start, uint32_t length) const {
  return start.zone == request_.location.zone && start.address <= Address() && Address() < start.address + length;
}
