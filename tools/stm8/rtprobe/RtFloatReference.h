// The host models of the floating-point routines: IEEE binary32 arithmetic with rounding to
// nearest even (the host's SSE arithmetic, exact IEEE), every NaN result the quiet NaN
// 0x7FC00000, compares as the flags the compare routines leave, conversions truncated and
// saturated as the library does them.
#pragma once

#include "tools/stm8/rtprobe/RtReference.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kRtQuietNan = 0x7FC00000;

// Throws std::invalid_argument for a name that is no floating-point routine.
RtExpectation RtFloatReference(const std::string& routine, const RtState& in, const std::vector<uint8_t>& data);

uint32_t RtFloatBits(float value);
float RtFloatValue(uint32_t bits);
