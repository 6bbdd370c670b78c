// The text of one decoded STM8 instruction, as an assembler would write it
// ("ld a,(0x10,sp)", "jrne .-0x04").
#pragma once

#include "driver/sim/core/TdOpCode.h"

#include <string>

std::string TdDisassemblyText(const TdOpCode& record);
