// What the composite routines need of the function being generated: its settings, and its
// stack model kept in step with what the code pushes and pops.
#pragma once

#include <cstdint>

class TaTargetSettings;

// The installed settings; the routine named stops outside function generation.
TaTargetSettings& TaGenSettings(const char* routine);
// Far calls and jumps: the medium and large code models, and far functions in any model.
bool TaGenCallsAreFar();
// n bytes as one element of plain bytes.
void TaPushBytes(uint32_t n);
// Whole elements until at least n bytes are off; the excess goes back as plain bytes.
void TaPopBytes(uint32_t n);
