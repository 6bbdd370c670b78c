// The STM8 function object attributes: 1 "__ramfunc" (code that runs from RAM) and 2
// "__no_div_workaround" (an interrupt function without the division workaround); other
// numbers have no name.
#pragma once

#include <cstdint>

constexpr uint32_t kTaRamfunc = 1;
constexpr uint32_t kTaNoDivWorkaround = 2;
const char* TargetFunctionAttributeName(uint32_t n);
bool IsTargetFunctionAttribute(uint32_t n);
