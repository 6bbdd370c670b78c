// The trip count of every 8-bit start and limit, for steps around 1 and -1 and at the ends.
#include "tests/compiler_core/optimizer/loops/TripBruteForce.h"

namespace {

using trip_brute_force::TripCountBruteForce;

TEST_F(TripCountBruteForce, EveryStartAndLimitForStepsAroundOneAndTheEnds) { Check({1, 3, 128, 253, 255}); }

}  // namespace
