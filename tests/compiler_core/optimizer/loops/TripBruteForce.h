// Every 8-bit start, limit and step of a counting loop against the loop itself run step by
// step: the analysis gives the loop's count, or none only where the counter wraps.
#pragma once

#include "tests/compiler_core/optimizer/loops/TripFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace trip_brute_force {

// The loop run step by step in 8 bits: its count, or none when the counter wraps on the way
// (a loop that wraps may still be counted, but then rightly).
struct Simulated {
  std::optional<uint64_t> count;
  bool wraps = false;
};

inline Simulated Simulate(int32_t kind, int side, int start, int step, int limit) {
  const auto goesOn = [&](int i) {
    const int a = side == 0 ? i : limit, b = side == 0 ? limit : i;
    switch (kind) {
    case go_lt: return a < b;
    case go_ge: return a >= b;
    case go_eq: return a == b;
    default: return a != b;
    }
  };
  Simulated result;
  const int delta = static_cast<int8_t>(step);
  uint64_t count = 0;
  for (int i = start; goesOn(i); ++count) {
    if (count > 256) return result;
    i += delta;
    if (i < 0 || i > 255) result.wraps = true;
    i &= 0xFF;
  }
  result.count = count;
  return result;
}

class TripCountBruteForce : public TripFixture {
protected:
  TripCountBruteForce() { MakeLoop("uchar"); }

  void Check(const std::vector<int>& steps) {
    std::vector<GoExprCvm*> limits;
    for (int limit = 0; limit < 256; ++limit) limits.push_back(Constant(limit));
    const struct {
      int32_t kind;
      int side;
    } compares[] = {{go_lt, 0}, {go_lt, 1}, {go_ge, 0}, {go_ge, 1}, {go_eq, 0}, {go_ne, 0}};
    int failures = 0;
    for (int step : steps)
      for (const auto& compare : compares)
        for (int start = 0; start < 256; ++start)
          for (int limit = 0; limit < 256 && failures < 10; ++limit) {
            GoExitTest test = Test(compare.kind, compare.side, start, step, limits[static_cast<size_t>(limit)]);
            const Result result = Analyse(test);
            const Simulated expected = Simulate(compare.kind, compare.side, start, step, limit);
            const bool right = result.count ? result.count == expected.count : expected.wraps || !expected.count;
            if (!right) {
              ++failures;
              ADD_FAILURE() << "kind " << compare.kind << " side " << compare.side << " start " << start << " step "
                            << step << " limit " << limit << ": analysis "
                            << (result.count ? std::to_string(*result.count) : "none") << ", loop "
                            << (expected.count ? std::to_string(*expected.count) : "endless")
                            << (expected.wraps ? " (wraps)" : "");
            }
            if (result.count && *result.count > 0 && !result.entered) {
              ++failures;
              ADD_FAILURE() << "counted but not entered: start " << start << " limit " << limit;
            }
            GoDeleteDeferred();
          }
  }
};

}  // namespace trip_brute_force
