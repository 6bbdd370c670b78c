// What the run loop hands the executor: the cycle counter, which the instruction's cycles
// are added to, and a field that receives the executed instruction's length.
#pragma once

#include <cstdint>

struct TdCycleRecord {
  uint64_t cycles = 0;
  uint32_t length = 0;
};
