// The resource and memory registrations of the rule interfaces, with T8's registers.
#include "compiler_core/lowlevel/ect/EctFrameAliasHelper.h"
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

class Slot final : public EctFrameVariable {
public:
  Slot(int32_t offset, uint64_t size) : offset_(offset), size_(size) {}
  std::optional<int32_t> FrameOffset() const override { return offset_; }
  std::optional<uint64_t> TypeSize() const override { return size_; }
  bool AlwaysRecorded() const override { return false; }

private:
  int32_t offset_;
  uint64_t size_;
};

TEST(EctMemoryRules, TheFrameAreaDecidesWhatIsPrivate) {
  using Ref = EctValueNumberRef;
  const Ref frame = Ref::MakeBaseAddress(16, "frame", false);
  // Bytes 4 and 5 of the frame are a variable whose address is taken; below and above the
  // recorded bytes nothing reaches the frame.
  EctFrameAliasHelper area(frame, 0, 0);
  area.AddLocation(Slot(4, 2), true);
  area.SetDomainBehavior(EctFrameAliasHelper::kLower, EctFrameAliasHelper::kUnset, false);
  area.SetDomainBehavior(EctFrameAliasHelper::kUpper, EctFrameAliasHelper::kUnset, false);
  EctMemoryRules rules;
  rules.AddArea(&area);
  struct Case {
    const char* name;
    uint32_t space;
    Ref address;
    bool isPrivate;
  };
  const Case cases[] = {
      {"the base", 0, frame, true},
      {"the aliased variable", 0, frame + Ref::FromConstant(5), false},
      {"past it", 0, frame + Ref::FromConstant(2) + Ref::FromConstant(4), true},
      {"below the frame, wrapped to 16 bits", 0, frame - Ref::FromConstant(1), true},
      {"a run-time offset", 0, frame + Ref::MakeUnknown(16), false},
      {"another base", 0, Ref::MakeBaseAddress(16, "global", true) + Ref::FromConstant(8), false},
      {"another space", 1, frame + Ref::FromConstant(8), false},
  };
  for (const Case& c : cases) EXPECT_EQ(rules.IsPrivate(c.space, c.address, 16), c.isPrivate) << c.name;
}

}  // namespace
