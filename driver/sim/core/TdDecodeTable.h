// The decoder's view of the instruction set: the first row of isa/Stm8Instructions.def that
// encodes an instruction's leading bytes.
#pragma once

#include "isa/Stm8InstructionSet.h"

#include <cstdint>

// The first row encoding the two leading instruction bytes (Stm8Encodes), or null.
const Stm8Instruction* TdFindDecodeRow(uint8_t b0, uint8_t b1);
// The same answer by walking the rows in order; TdFindDecodeRow answers from an index
// built from it.
const Stm8Instruction* TdWalkDecodeRows(uint8_t b0, uint8_t b1);
