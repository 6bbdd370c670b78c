// The model's value effects against the simulator core over seeded random instructions; a
// short run here, the long one in the slow set.
#include "tests/tools/stm8/emitprobe/TaValueEffectsDiff.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void ExpectAgreement(uint32_t seed, uint64_t cases) {
  const TaValueEffectsDiff result = TaRunValueEffectsDiff(seed, cases);
  for (const std::string& line : result.disagreements) ADD_FAILURE() << line;
  // The far and EEPROM operands are the only ones allowed to leave RAM: most cases compare.
  EXPECT_GT(result.compared, cases * 3 / 4) << result.skipped << " skipped";
}

TEST(TaValueEffectsDiff, AgreesWithTheCore) { ExpectAgreement(94, 3000); }

// KV_DIFF_CASES sets the length of the long run (100,000 by default).
TEST(TaValueEffectsDiffLong, AgreesWithTheCore) {
  const char* cases = std::getenv("KV_DIFF_CASES");
  ExpectAgreement(9494, cases ? std::strtoull(cases, nullptr, 10) : 100000);
}

}  // namespace
