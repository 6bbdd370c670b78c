// The trip count of every 8-bit start, limit and step (minutes: labelled slow).
#include "tests/compiler_core/optimizer/loops/TripBruteForce.h"

#include <numeric>

namespace {

using trip_brute_force::TripCountBruteForce;

TEST_F(TripCountBruteForce, EveryStartLimitAndStep) {
  std::vector<int> steps(255);
  std::iota(steps.begin(), steps.end(), 1);
  Check(steps);
}

}  // namespace
