// The STM8 call-frame convention of a function: where its caller's frame address, return
// address and registers are found on entry. A near call leaves a 2-byte return address, a far
// one 3 bytes; an interrupt pushes its 9-byte frame; the function's kind says which registers
// it keeps. Without a function (local subroutines) every register is kept but CC.
#pragma once

#include "compiler_core/debuginfo/BtCallingConvention.h"

#include <memory>

class SmallBitSet;

class TaTargetSettings;

// The common part's values for every STM8 convention: code offsets in bytes, frame offsets in
// bytes counted upwards (so that CFA = SP + n and saves below the CFA are plain offsets), PC
// as the return address.
const BtConventionDescription& TaBacktraceDescription();

std::unique_ptr<BtCallingConvention> TaMakeBacktraceConvention(const TaTargetSettings* settings);
// A subroutine that functions share by calling it runs their code: a register it writes (a
// leaf in `written`; every one when null) no longer holds the caller's value, the others do.
std::unique_ptr<BtCallingConvention> TaMakeSubroutineConvention(const SmallBitSet* written);
