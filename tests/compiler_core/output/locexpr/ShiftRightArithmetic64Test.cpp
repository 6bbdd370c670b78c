// The 64-bit arithmetic right shift against its definition.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "compiler_core/output/locexpr/ShiftRightArithmetic64.h"

namespace {

// Fixed values check that the shift fills with the sign bit and rounds downward, and that counts
// of 64 or more leave just the sign, 0 or -1.
TEST(ShiftRightArithmetic64, Cases) {
  const struct {
    std::int64_t value;
    // The count is a full 64 bits wide: cut to 32 bits, 2^32 would become 0 and hand back 5
    // instead of 0.
    std::uint64_t count;
    std::int64_t expected;
  } cases[] = {
      {-8, 1, -4},
      {-1, 63, -1},
      {-5, 64, -1},
      {5, 64, 0},
      {5, std::uint64_t{1} << 32, 0},
      {-5, std::uint64_t{1} << 32, -1},
      {-5, ~std::uint64_t{0}, -1},
      {std::numeric_limits<std::int64_t>::max(), 62, 1},
      {std::numeric_limits<std::int64_t>::min(), 63, -1},
      {std::numeric_limits<std::int64_t>::min(), 1, std::numeric_limits<std::int64_t>::min() / 2},
      {-7, 1, -4},  // rounds toward minus infinity
      {7, 1, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(ShiftRightArithmetic64(c.value, c.count), c.expected) << c.value << " >> " << c.count;
  // A count of zero must return the value unchanged, for both signs and the minimum.
  for (std::int64_t v : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{12345}, std::numeric_limits<std::int64_t>::min()})
    EXPECT_EQ(ShiftRightArithmetic64(v, 0), v);
}

}  // namespace
