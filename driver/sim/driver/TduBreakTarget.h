// The simulator driver as the target of the low-level break registries: requests become
// the driver's breakpoint records, placed one address at a time.
#pragma once

#include "driver/ui/breakpoints/DbpBreakTarget.h"

class TduDriver;

class TduBreakTarget final : public DbpBreakTarget {
public:
  explicit TduBreakTarget(TduDriver& driver) : driver_(driver) {}

  int16_t DriverResolveLocation(BpRequest& request) override;
  int16_t DriverAddBreakpoint(const BpRequest& request, uint32_t count) override;
  int16_t DriverRemoveBreakpoint(const BpRequest& request, uint32_t count) override;
  // The simulator places every kind as itself.
  bool DriverSameBreakpoint(uint32_t placed, uint32_t requested) override { return placed == requested; }
  int16_t DriverDescribeBreakpoints(std::vector<DbpPhysicalBreakpoint>& list) override;

private:
  TduDriver& driver_;
};

// Makes the driver the target of the request registry; with a null driver the registry
// has no target and forgets every registration.
void BindSimulatorBreakTarget(TduDriver* driver);
