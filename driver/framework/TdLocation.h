// Locations as the simulator core sees them: a zone and a 64-bit address, and what the
// debugger kernel resolves one to. Zone 0 is the simulated 24-bit memory space, zone 1 the
// register zone, whose addresses name registers bytewise.
#pragma once

#include <cstdint>

constexpr uint32_t kTdMemoryZone = 0;
constexpr uint32_t kTdRegisterZone = 1;

struct TdLocation {
  uint32_t zone = kTdMemoryZone;
  uint64_t address = 0;
};

// The kinds a resolved location can have; the kernel knows more, which the core refuses.
constexpr uint32_t kTdMemoryKind = 0;
constexpr uint32_t kTdRegisterKind = 1;

struct TdResolvedLocation {
  uint32_t kind = kTdMemoryKind;
  uint64_t address = 0;
};
