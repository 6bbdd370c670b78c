// The target's address space as the assembler checks it, and the largest repeat count: an
// address is 24 bits, so no segment part holds more than 16 MB.
#pragma once

#include <cstdint>

inline constexpr int64_t kAcHighestAddress = 0xFFFFFF;
inline constexpr int64_t kAcAddressSpace = kAcHighestAddress + 1;
// More copies of a REPT block than this is a mistake; expanding them would take minutes and
// gigabytes.
inline constexpr int64_t kAcMaxRepeatCount = 65536;
// Nor may one repeat block make more lines than this (its copies times the lines of its body).
inline constexpr int64_t kAcMaxExpansionLines = int64_t(1) << 20;
