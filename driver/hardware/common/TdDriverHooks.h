// What the shared debugger code and the common hardware driver ask of the hardware driver
// library they are linked into. Every library defines each of these once, so that one it
// forgets fails the link.
#pragma once

#include "driver/framework/DbuDriverLink.h"
#include "platform/win32/Win32Types.h"

#include <cstdint>
#include <string>
#include <vector>

// One interrupt source of the target.
struct TdInterruptSource {
  uint32_t number = 0;
  uint32_t words[2] = {};
  std::string name;
};

// The CPU clock in cycles per second, also written to `out` when given.
uint64_t GetCpuClock(uint64_t* out = nullptr);
// Whether the address is an interrupt vector entry.
bool DriverIsVectorAddress(uint64_t address);
// The target's interrupt sources, for the interrupt log's names.
void DriverGetAllInterrupts(std::vector<TdInterruptSource>& sources);
// The log switches of the data and event logs; the interrupt log's goes to the linked driver
// object (DbuDriverLink.h).
void DriverSendDataLogs(bool on);
void DriverSendEventLogs(bool on);
// The library's driver menu (resource 2003): one popup.
HMENU TdBuildDriverMenu();
