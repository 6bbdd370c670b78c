// The run-everything enumerator over every allocator outcome of each rule (TaRuleContract.h),
// up to 3,000 per rule and beyond that an even spread of them: each operand in each register
// of its class apart from the others, each asked-for register each of its class and none where
// it is optional, frame slots at 4, at 250 to 260 and at 300.
#include "tests/compiler_core/stm8/select/TaRuleContract.h"

namespace {

class TaRuleContractTest : public TaRuleContractFixture {};

TEST_F(TaRuleContractTest, EveryOutcomeTouchesOnlyItsRegistersAndItsDestination) {
  size_t runs = 0;
  const size_t rules = CheckRules(
      [this](const TaRuleShape& shape, const std::vector<TaAskedRegister>& asked) { return AllOutcomes(shape, asked, 3000); },
      runs);
  EXPECT_GT(rules, 150u) << runs << " runs";
  EXPECT_GT(runs, 6000u) << rules << " rules";
}

}  // namespace
