// What a target gets that defines only the pure operations of an instruction, and the
// answers only a target can give, which stop the compilation.
#include "compiler_core/lowlevel/EbkInstruction.h"
#include "compiler_core/lowlevel/EbkSwitchInfo.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using testing::HasSubstr;

class Bare final : public EbkInstruction {
public:
  bool Equals(const EbkInstruction& other) const override { return &other == this; }
  EbkInstruction* Clone() const override { return new Bare; }
  uint32_t ByteSize() const override { return 1; }
  void Generate(OgSegmentPart&, EbkGraph*, EbkCodeNode&) const override {}
  void Print(std::ostream& out) const override { out << "bare"; }
};

TEST(EbkInstruction, TheGenericAnswers) {
  Bare bare;
  EXPECT_FALSE(bare.IsConditionalBranch());
  EXPECT_FALSE(bare.IsUnconditionalJump());
  EXPECT_FALSE(bare.IsBranch());
  EXPECT_FALSE(bare.IsCall());
  EXPECT_TRUE(bare.FallsThrough());
  EXPECT_FALSE(bare.HasSideEffect());
  EXPECT_FALSE(bare.HasExceptionFlow());
  EXPECT_FALSE(bare.HasExceptionDestination());
  EXPECT_FALSE(bare.IsSpecialFlow());
  EXPECT_FALSE(bare.StopsFallThrough() || bare.StopsFallThroughBefore() || bare.StopsFallThroughAfter());
  EXPECT_FALSE(bare.HasOrder());
  EXPECT_EQ(bare.InvertCondition(), nullptr);
  EXPECT_FALSE(bare.EndsFlowHere(nullptr, false));
  EXPECT_FALSE(bare.EndsFlowHere(nullptr, true));
  EXPECT_FALSE(bare.IsBranchAlike(nullptr, nullptr, bare));
  EXPECT_FALSE(bare.InstructionFlagQuery(0));
}

TEST(EbkInstruction, AnswersOnlyATargetCanGiveStop) {
  Bare bare;
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"EbkInstruction::ShortestSpan", [&] { bare.ShortestSpan(); }},
      {"EbkInstruction::NextSpan", [&] { bare.NextSpan(2); }},
      {"EbkInstruction::LongestSpan", [&] { bare.LongestSpan(); }},
      {"EbkInstruction::IsOutOfRange", [&] { bare.IsOutOfRange(0, 2); }},
      {"EbkInstruction::IsSameKindOfBranch", [&] { bare.IsSameKindOfBranch(bare); }},
      {"EbkInstruction::Destination", [&] { bare.Destination(); }},
      {"EbkInstruction::ExceptionDestination", [&] { bare.ExceptionDestination(); }},
      {"EbkInstruction::SetDestination", [&] { bare.SetDestination(nullptr, nullptr, nullptr); }},
      {"EbkInstruction::SetExceptionDestination", [&] { bare.SetExceptionDestination(nullptr, nullptr, nullptr); }},
      {"EbkInstruction::LessThan", [&] { bare.LessThan(bare); }},
  };
  for (const auto& [where, operation] : operations)
    EXPECT_THAT(StopReport(operation), HasSubstr(std::string("[") + where + "]: Must define this"));
}

TEST(EbkSwitchInfo, AFixedDescriptionNeedsNoKinds) {
  EbkSwitchInfo info;
  EXPECT_TRUE(info.IsFixed());
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"EbkSwitchInfo::FirstKind", [&] { info.FirstKind(); }},
      {"EbkSwitchInfo::NextKind", [&] { info.NextKind(0); }},
      {"EbkSwitchInfo::IsOutOfRange", [&] { info.IsOutOfRange(0, 0, 0); }},
      {"EbkSwitchInfo::SizeofKind", [&] { info.SizeofKind(0); }},
  };
  for (const auto& [where, operation] : operations)
    EXPECT_THAT(StopReport(operation), HasSubstr(std::string("[") + where + "]: Implement this"));
}

}  // namespace
