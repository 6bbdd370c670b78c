// The conditions of the STM8 conditional branches: their names, inversion and the flags
// each one reads.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>

namespace TaCondition {

enum Code : int32_t {
  kT = 0, kF = 1, kUgt = 2, kUle = 3, kNc = 4, kC = 5, kNe = 6, kEq = 7, kNv = 8, kV = 9, kPl = 10, kMi = 11,
  kSgt = 12, kSle = 13, kSge = 14, kSlt = 15, kNh = 16, kH = 17, kNm = 18, kM = 19, kIl = 20, kIh = 21,
};

// "T", "EQ", "SGT"...; "?" for a code above 21.
const char* Name(int32_t code);
// Each even code with the next odd one.
int32_t Invert(int32_t code);
// Adds the flags the condition reads.
void UseDefAsSrc(int32_t code, SmallBitSet& used);

}  // namespace TaCondition
