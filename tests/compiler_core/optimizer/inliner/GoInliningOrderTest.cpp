// The order of inlining candidates: benefit per cost compared exactly, whatever the sizes and
// signs, the older of equal candidates first.
#include "compiler_core/optimizer/inliner/GoInliningPhase.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

GoInlineCandidate Candidate(int64_t benefit, int64_t cost, uint32_t id) {
  GoInlineCandidate candidate;
  candidate.benefit = benefit;
  candidate.cost = cost;
  candidate.id = id;
  return candidate;
}

TEST(InliningOrder, TheHigherBenefitPerCostComesFirstAndOfEqualOnesTheOlder) {
  constexpr int64_t big = int64_t(1) << 40;
  const struct {
    GoInlineCandidate lower, higher;
  } cases[] = {
      {Candidate(1, 10, 0), Candidate(1, 9, 1)},
      // 2/4 and 3/6 are equal: the older (smaller id) wins.
      {Candidate(2, 4, 5), Candidate(3, 6, 4)},
      // A negative cost gives a negative quotient, below every positive one.
      {Candidate(8, -2, 0), Candidate(1, 1000, 1)},
      {Candidate(8, -2, 0), Candidate(8, -4, 1)},
      // Products beyond 64 bits: (2^40 + 1) / 2^40 is above 1.
      {Candidate(big, big, 0), Candidate(big + 1, big, 1)},
  };
  for (const auto& each : cases) {
    EXPECT_TRUE(GoInlineCandidateLess(each.lower, each.higher)) << each.lower.benefit << "/" << each.lower.cost;
    EXPECT_FALSE(GoInlineCandidateLess(each.higher, each.lower)) << each.higher.benefit << "/" << each.higher.cost;
  }
}

}  // namespace
