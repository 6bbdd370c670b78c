// The low-level breaks the debugger host sets through the driver table, and the collector
// through which the run loop reports their hits. A break is set in the driver's table for
// one address; a hit of an owner's break stops the run and leaves the owner pending, so
// that the host learns the run stopped for its break.
#pragma once

#include "driver/framework/TdLocation.h"
#include "driver/sim/driver/TduBreakpoint.h"

#include <cstdint>
#include <string>
#include <vector>

class TduDriver;

// A break the host asks for: where, and which access (0 code fetch, 1 data read, 2 data
// write, as the host's breakpoint codes count them).
struct BpRequest {
  TdLocation location;
  int32_t accessKind = 0;
  uint32_t counters[2] = {0, 0};
  std::string text;
  int32_t extra = 0;
};

// The mode the simulator runs its low-level breaks in; switched on when the driver object
// is made.
void SetSystemBreakMode(bool on);
bool SystemBreakMode();

// 0 and the owner's handle, or -1 when the driver refuses the break.
int16_t AddSystemBreakOwner(TduDriver& driver, const BpRequest& request, intptr_t& handle);
// -1 when the handle is unknown or the driver cannot remove the break.
int16_t RemoveSystemBreakOwner(TduDriver& driver, intptr_t handle);
void CollectSystemBreakOwners(std::vector<intptr_t>& handles);
// Forgets every owner, as when the driver object that held their breaks is gone.
void ClearSystemBreakOwners();

// The collector of the run loop's hits for the owners' breaks.
TduBreakCollector& LowLevelBreakCollector();

// The driver's standard breakpoint categories, by name.
void RegisterStdBreakpointCategory(const std::string& name);
void UnregisterStdBreakpointCategories();
const std::vector<std::string>& StdBreakpointCategories();
