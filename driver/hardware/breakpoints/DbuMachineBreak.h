// The breakpoint request that the low-level break registry hands to a driver's add and
// remove operations, one per watched byte, and the location it names.
#pragma once

#include <cstdint>
#include <string>

struct DbLocation {
  uint32_t zone = 0;
  uint32_t reserved = 0;
  uint64_t address = 0;
  // Two locations are the same when zone and address are.
  bool SameAs(const DbLocation& other) const { return zone == other.zone && address == other.address; }
};

// Kinds: 0 code fetch, 1 data read, 2 data write, 3 data read or write; the hardware
// drivers add 100 plus an advanced kind.
struct DbuMachineBreak {
  DbLocation location;
  uint32_t kind = 0;
  uint32_t counter1 = 0;
  uint32_t counter2 = 0;
  // Advanced kinds: the owning breakpoint's two comparator values (two 32-bit words).
  const void* driverData = nullptr;
  std::string name;
  uint32_t extra = 0;
};
