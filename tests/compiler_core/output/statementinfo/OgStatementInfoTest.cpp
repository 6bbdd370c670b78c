// Statement-information steps: kind-dependent payloads, statement points, the two orders,
// the range index and the header accessors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "compiler_core/output/statementinfo/OgStatementInfo.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Step = OgStatementInfo::Step;

DiSourceRange Range(uint32_t startLine, uint32_t startColumn, uint32_t endLine, uint32_t endColumn) {
  return DiSourceRange(DiSourcePosition(startLine, startColumn, nullptr), DiSourcePosition(endLine, endColumn, nullptr));
}

TEST(OgStatementInfoStep, PayloadMeaningFollowsTheKind) {
  int payload = 0;
  const OgStatementInfo::OverlayGateRecord gate{nullptr, 7};
  for (std::int32_t kind = 0; kind < Step::KindCount; ++kind) {
    const void* p = kind == Step::SourceOverlayGate ? static_cast<const void*>(&gate) : &payload;
    const Step step(kind, Range(1, 0, 1, 5), p);
    const bool symbolCall = kind == Step::DirectCall || kind == Step::InlinedCall || kind == Step::VirtualCall;
    const bool typeCall = kind == Step::IndirectCall || kind == Step::PmfCall;
    EXPECT_EQ(step.CalledSymbol() != nullptr, symbolCall) << kind;
    EXPECT_EQ(step.CalledType() != nullptr, typeCall) << kind;
    EXPECT_EQ(step.OverlayGate() != nullptr, kind == Step::SourceOverlayGate) << kind;
    EXPECT_EQ(step.OverlayGateIndex(), kind == Step::SourceOverlayGate ? 7 : -1) << kind;
  }
}

TEST(OgStatementInfoStep, StatementPoints) {
  const std::int32_t yes[] = {Step::Statement, Step::FuncBegin, Step::ContinuationStmt, Step::Assembly};
  const std::int32_t no[] = {Step::DirectCall, Step::IndirectCall, Step::InlinedCall, Step::VirtualCall,
                             Step::PmfCall, Step::Return, Step::SourceOverlayGate};
  for (std::int32_t kind : yes) EXPECT_TRUE(Step(kind, DiSourceRange()).IsStatementPoint()) << kind;
  for (std::int32_t kind : no) EXPECT_FALSE(Step(kind, DiSourceRange()).IsStatementPoint()) << kind;
  for (std::int32_t kind : {0, 2, 13, -1}) {
    EXPECT_THAT(StopReport([kind] { Step(kind, DiSourceRange()).IsStatementPoint(); }),
                testing::HasSubstr(InternalErrorReport("Unknown OgStatementInfo step kind")))
        << kind;
  }
}

TEST(OgStatementInfoStep, KindTexts) {
  EXPECT_STREQ(Step::KindText(Step::Undefined), "Undefined");
  EXPECT_STREQ(Step::KindText(Step::ContinuationStmt), "Continuation stmt");
  EXPECT_STREQ(Step::KindText(Step::PmfCall), "Pmf call");
  EXPECT_STREQ(Step::KindText(Step::SourceOverlayGate), "Source overlay gate");
  EXPECT_EQ(Step::KindText(13), nullptr);
}

TEST(OgStatementInfo, RangeOrderAndIndex) {
  const OgStatementInfo::StepRangeLess less;
  EXPECT_TRUE(less(Range(1, 0, 9, 0), Range(2, 0, 3, 0))) << "start decides first";
  EXPECT_TRUE(less(Range(2, 4, 3, 0), Range(2, 4, 5, 0))) << "equal starts order by their ends";
  EXPECT_FALSE(less(Range(2, 4, 5, 0), Range(2, 4, 3, 0)));
  EXPECT_FALSE(less(Range(2, 4, 5, 0), Range(2, 4, 5, 0)));

  OgStatementInfo info(OgStatementInfo::Header{});
  info.AddStep(Step(Step::Statement, Range(3, 0, 3, 9)), 8);
  info.AddStep(Step(Step::Statement, Range(1, 0, 1, 4)), 0);
  info.AddStep(Step(Step::Return, Range(3, 0, 3, 9)), 12);
  auto more = std::make_shared<std::vector<DiSourceRange>>(std::vector<DiSourceRange>{Range(7, 1, 7, 2), DiSourceRange()});
  info.AddStep(Step(Step::Assembly, DiSourceRange(), nullptr, more), 20);

  std::vector<std::size_t> order;
  for (const auto& [range, entry] : info.Ranges()) order.push_back(entry);
  EXPECT_EQ(order, (std::vector<std::size_t>{1, 0, 2, 3})) << "equal ranges both kept; empty ranges not indexed";

  EXPECT_TRUE(OgStatementInfo::StepOffsetLess()(info.Entries()[1], info.Entries()[0]));
  EXPECT_FALSE(OgStatementInfo::StepOffsetLess()(info.Entries()[0], info.Entries()[1]));
}

TEST(OgStatementInfo, HeaderAccessorsReadTheSharedRecord) {
  OgStatementInfo::Header header;
  header.totalBytes = 40;
  header.codeFactor = 2;
  header.inlined = true;
  header.primary = false;
  header.overlayIndex = 3;
  header.start = DiSourcePosition(4, 1, nullptr);
  header.end = DiSourcePosition(9, 2, nullptr);
  const OgStatementInfo info(header);
  const OgStatementInfo copy = info;
  EXPECT_EQ(copy.TotalBytes(), 40u);
  EXPECT_EQ(copy.CodeFactor(), 2);
  EXPECT_EQ(copy.Function(), nullptr);
  EXPECT_TRUE(copy.IsInlined());
  EXPECT_FALSE(copy.IsPrimary());
  EXPECT_EQ(copy.OverlayIndex(), 3);
  EXPECT_EQ(copy.SourceRange(), Range(4, 1, 9, 2));
  EXPECT_EQ(copy.FunctionFace(), nullptr) << "no function, no face";
  EXPECT_EQ(&copy.Entries(), &info.Entries()) << "copies share one record";
}

}  // namespace
