// The resource and memory registrations of the rule interfaces, with T8's registers.
#include "compiler_core/lowlevel/ect/tracker/EctMembers.h"
#include "tests/compiler_core/lowlevel/ect/tracker/TrackerFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::vector<int> Parts(const EctVirtualResource& definition) {
  std::vector<int> parts;
  for (uint32_t index = 0; index < definition.PartCount(); ++index) {
    int part = -1;
    uint32_t size = 0;
    parts.push_back(definition.GetPart(index, part, size) ? part : -int(size));
  }
  return parts;
}

std::vector<uint32_t> Members(const SmallBitSet& set) {
  std::vector<uint32_t> members;
  EctForEachMember(set, [&](uint32_t member) { members.push_back(member); });
  return members;
}

TEST(EctResourceRules, APairOfPairsIsStoredAsItsFourBytes) {
  EctResourceRules rules(6, 8);
  rules.SetWidth(5, 4);
  rules.AddAlias(6, 1, 0);
  rules.AddAlias(7, 3, 2);
  rules.AddAlias(8, 7, 6);
  EXPECT_THAT(Parts(*rules.GetVirtualResource(8)), ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(rules.ResourceWidth(8), 32u);
  // A gap counts in the width; a part keeps its own.
  rules.AddAlias(9, std::vector<int32_t>{5, -3, 4});
  EXPECT_EQ(rules.ResourceWidth(9), 15u);
  EXPECT_THAT(StopReport([&] { rules.AddAlias(5, 1, 0); }),
              HasSubstr("[EctResourceRules::AddAlias]: Adding a virtual resource in the concrete range!"));
  EXPECT_THAT(StopReport([&] { rules.GetVirtualResource(4); }),
              HasSubstr("[EctRules::GetVirtualResource]: Uninitialized virtual resource: 4"));
}

class EctT8RulesTest : public TrackerFixture {};

TEST_F(EctT8RulesTest, TheConditionCodesAreEightBitsOfSevenFlags) {
  std::unique_ptr<EctResourceRules> rules(handler_.CreateResourceRules(NewGraph("f")));
  EXPECT_EQ(rules->ResourceWidth(T8EctHandler::kCC), 8u);
  SmallBitSet set;
  set.Insert(T8EctHandler::kCC);
  set.Insert(T8EctHandler::kA);
  rules->ExpandVirtuals(set);
  EXPECT_THAT(Members(set), ElementsAre(T8EctHandler::kA, T8EctHandler::kC, T8EctHandler::kZ, T8EctHandler::kN,
                                        T8EctHandler::kI0, T8EctHandler::kH, T8EctHandler::kI1, T8EctHandler::kV));
  EXPECT_THAT(Parts(*rules->GetVirtualResource(T8EctHandler::kX)), ElementsAre(T8EctHandler::kXL, T8EctHandler::kXH));
  EXPECT_EQ(rules->ResourceWidth(T8EctHandler::kW0 + 3), 16u);
}

TEST(EctMemoryRules, SpacesAreLookedUpByNumber) {
  EctMemoryRules rules;
  uint8_t order = 9;
  int32_t width = 0;
  EXPECT_FALSE(rules.LookUpSpace(0, order, width));
  EXPECT_EQ(rules.HighestSpace(), 0u);
  rules.AddSpace(2, 1, 16);
  rules.AddSpace(0, 0, 24);
  rules.AddSpace(2, 0, 8);
  ASSERT_TRUE(rules.LookUpSpace(2, order, width));
  EXPECT_EQ(order, 0);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(rules.HighestSpace(), 2u);
  rules.AddArea(nullptr);
  EXPECT_TRUE(rules.Areas().empty());
}

}  // namespace
