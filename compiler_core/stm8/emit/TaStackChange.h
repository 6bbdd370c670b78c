// How the instruction factory records a move of SP: the call-frame record of the instruction
// just inserted, and the amount an immediate stands for.
#pragma once

#include "compiler_core/stm8/model/TaOp.h"

#include <cstdint>

// Attaches to the instruction just emitted that the stack frame moves by -delta bytes.
void TaRecordStackChange(int32_t delta);
// The 32-bit amount of an immediate with a constant value from -2^31 to 2^32 - 1; the maker
// named stops for anything else.
int32_t TaCheckedStackAmount(const char* maker, const TaOp& source);
