// The flags the machine code of a transfer or constant load sets, and those it reads before it
// sets them: which ones depends on the registers and the constant, known once the instruction
// is made. Private to the pseudo instructions.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

class TaInstr;

// Adds the flags to `used` and `defined`.
void TaPseudoFlagsOfExpansion(const TaInstr& instruction, SmallBitSet& used, SmallBitSet& defined);
