// What each integer routine must leave, computed on the host: two's complement results
// modulo the width, divisions truncated toward zero with the dividend's sign on the
// remainder and the library's answers for a zero divisor and for the most negative value
// by -1, shifts by counts beyond the width as the context tracker folds them, compares as
// the flags of the full-width subtraction.
#pragma once

#include "tools/stm8/rtprobe/RtBench.h"

#include <cstdint>
#include <string>
#include <vector>

struct RtExpectation {
  RtState expected;
  RtRegisters results = 0;  // the leaves (and flags) the routine sets
  bool memory = false;      // the operand at RtBench::kOperand is a result too
};

// Throws std::invalid_argument for a routine without a reference.
RtExpectation RtReference(const std::string& routine, const RtState& in, const std::vector<uint8_t>& data);

// The differences between what a run left and the expectation, one text each.
std::vector<std::string> RtCompare(const RtExpectation& expectation, const RtState& out);

// The host operations, for the tests that compare them with the tracker's folding.
uint64_t RtShift(char op, uint64_t value, uint32_t count, uint32_t width);  // op 'l', 'r' or 'a'
