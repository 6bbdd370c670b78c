// Shifting in unsigned arithmetic keeps every count defined, whatever the host's shift of
// negative numbers does.
#include "compiler_core/output/locexpr/ShiftRightArithmetic64.h"

std::int64_t ShiftRightArithmetic64(std::int64_t value, std::uint64_t count) {
  if (count == 0) return value;
  const bool negative = value < 0;
  if (count >= 64) return negative ? -1 : 0;
  std::uint64_t bits = static_cast<std::uint64_t>(value) >> count;
  if (negative) bits |= ~std::uint64_t{0} << (64 - count);
  return static_cast<std::int64_t>(bits);
}
