// What the low-level break registries need of the target: resolving a request's location,
// placing and taking out one physical breakpoint, and describing those it holds. The
// driver that owns the target registers itself while its target exists.
#pragma once

#include "driver/framework/DkLocation.h"
#include "driver/ui/breakpoints/BpRequest.h"

#include <cstdint>
#include <string>
#include <vector>

struct DbpPhysicalBreakpoint {
  DkLocation location;
  uint32_t kind = 0;
  std::string kindName;
  std::string description;
};

class DbpBreakTarget {
public:
  virtual ~DbpBreakTarget() = default;
  // 0 when the request's location was resolved in place.
  virtual int16_t DriverResolveLocation(BpRequest& request) = 0;
  // 0 on success; `count` addresses from the request's location.
  virtual int16_t DriverAddBreakpoint(const BpRequest& request, uint32_t count) = 0;
  virtual int16_t DriverRemoveBreakpoint(const BpRequest& request, uint32_t count) = 0;
  // Whether a physical breakpoint of kind `placed` serves a request of kind `requested`.
  virtual bool DriverSameBreakpoint(uint32_t placed, uint32_t requested) = 0;
  // 0, or -1 when the target could not tell.
  virtual int16_t DriverDescribeBreakpoints(std::vector<DbpPhysicalBreakpoint>& list) = 0;
};
