// The pseudo instructions: register transfers, constant loads, stack adjustments and the
// division workaround, each one shared object per variant that expands an instruction into
// real code when the registers, the constant's best sequence or the need are known.
#pragma once

#include "compiler_core/stm8/model/TaPseudoBase.h"

#include <cstdint>

class TaInstr;

namespace TaPseudo {

// Kind bits, for ExpandPseudo's mask.
enum Kind : uint32_t { kTransfer = 1, kLoadConstant = 2, kAdjustSp = 4, kDivWorkaround = 8 };

// "P_TFR", "P_TFRF", "P_TFR_SPEED", "P_TFRF_SPEED": far library moves, inline byte moves.
const Base& Transfer(bool far, bool speed);
// "P_LDC", "P_LDC_A", "P_LDC_X", "P_LDC_AX": may destroy A, X.
const Base& LoadConstant(bool scratchA, bool scratchX);
const Base& AdjustSp();
const Base& DivWorkaround();

// Expands a pseudo instruction of a kind in `mask` into the sink; false, and nothing emitted,
// for any other instruction.
bool ExpandPseudo(const TaInstr& instruction, EbkTransceiver& sink, uint32_t mask);

}  // namespace TaPseudo
