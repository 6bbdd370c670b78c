// The arithmetic right shift of the location-expression evaluator, defined for every count.
#pragma once

#include <cstdint>

// value shifted right by count with copies of the sign bit shifted in; counts of 64 or more
// give -1 for negative values and 0 otherwise.
std::int64_t ShiftRightArithmetic64(std::int64_t value, std::uint64_t count);
