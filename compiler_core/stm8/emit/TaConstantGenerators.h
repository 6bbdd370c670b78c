// The constant super-optimizer: puts a constant of 8, 16 or 32 bits into a register or a
// virtual register with the fewest code bytes. Every applicable pattern is measured on a
// byte-counting sink, and the cheapest emits its code into the current sink; some patterns
// emit further constant loads for parts of the destination, found the same way when expanded.
// The environment variable KVCSTM8_NO_CONSTANT_SUPER_OPTIMIZER, read once, leaves only the
// plain patterns.
#pragma once

#include "compiler_core/stm8/model/TaOp.h"

#include <cstdint>

// `scratchA` and `scratchX` allow the code to destroy A and X.
void TaGenerateConstant(const TaOp& dst, uint32_t low, uint32_t high, uint32_t width, bool scratchA, bool scratchX);
