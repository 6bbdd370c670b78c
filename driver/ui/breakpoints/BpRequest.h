// The record by which a breakpoint, or a low-level break of the host, asks for a break in
// the target: one kind of break over `count` consecutive addresses from `location`, and
// the handler the registry calls when the target meets it.
#pragma once

#include "driver/framework/DkLocation.h"
#include "driver/ui/breakpoints/DbpBreakEvent.h"

#include <cstdint>
#include <string>

namespace Dbp {
class BreakHandler;
}

struct BpRequest {
  DkLocation location;
  uint32_t kind = TduBreakFetch;
  // The bytes of the watched value (data log kinds); 0 for none.
  uint64_t mask = 0;
  // Driver data of the registering breakpoint, 0 for none.
  uintptr_t link = 0;
  // The short text of the user breakpoint, or the host's text of a low-level break.
  std::string text;
  bool flag = false;
  uint32_t count = 1;
  Dbp::BreakHandler* handler = nullptr;

  uint64_t FirstAddress() const { return location.GetAddress(); }
  // One past the last address covered.
  uint64_t EndAddress() const { return location.GetAddress() + count; }
  int32_t ZoneId() const { return location.GetZone().GetId(); }
  // A copy that covers the one address, as the target places it.
  BpRequest OneAddress(uint64_t address) const {
    BpRequest one = *this;
    one.location = DkLocation(location.GetZone(), address);
    one.count = 1;
    return one;
  }
};
