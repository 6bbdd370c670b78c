// The register classes of the STM8 grammar by number, as the rule routines name them when they
// ask the allocator for a register of a class. The numbers are the grammar's `class` lines.
#pragma once

#include <cstdint>

namespace TaClass {
constexpr int32_t kTriples = 2, kLongs = 3, kA = 4, kXL = 5, kVirtualBytes = 6, kX = 7, kY = 8, kXY = 9,
                  kVirtualWords = 10, kE0 = 11, kL0 = 12, kL1 = 13, kB0 = 14, kW2 = 15, kE1 = 16, kW0 = 17, kB2 = 19;
}  // namespace TaClass
