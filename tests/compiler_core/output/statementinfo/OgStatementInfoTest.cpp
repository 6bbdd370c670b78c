// Statement information: steps with their targets, ranges and copies, the range index, the
// queries by address and by source position, clones and label rewriting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "compiler_core/output/statementinfo/OgStatementInfo.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Step = OgStatementInfo::Step;
using testing::HasSubstr;

// Positions without a file, so they compare by line and column alone.
DiSourceRange Range(uint32_t startLine, uint32_t startColumn, uint32_t endLine, uint32_t endColumn) {
  return DiSourceRange(DiSourcePosition(startLine, startColumn, nullptr), DiSourcePosition(endLine, endColumn, nullptr));
}

// Both ends are at column 1. Lines(3, 3) therefore starts and ends at the same position and still
// does not count as empty.
DiSourceRange Lines(uint32_t first, uint32_t last) { return Range(first, 1, last, 1); }

// 40 bytes of code with factor 1, not inlined but primary, and no function symbol.
OgStatementInfo Info() { return OgStatementInfo::Create(40, 1, nullptr, false, true, 0); }

TEST(OgStatementInfoStep, TargetsFollowTheKindAndCopiesKeepThemOnlyForCalls) {
  // Only its address is used, as a target that is not null.
  int target = 0;
  // Runs over the plain numbers, so values without a named kind are covered as well. Each step is
  // given the target, and the kind decides whether it counts as a symbol, a type or nothing.
  for (std::int32_t kind = 0; kind < Step::KindCount; ++kind) {
    const Step step(kind, Range(1, 0, 1, 5), &target);
    const Step copy = step;
    const bool symbolCall = kind == Step::DirectCall || kind == Step::InlinedCall || kind == Step::VirtualCall;
    const bool typeCall = kind == Step::IndirectCall || kind == Step::PmfCall;
    EXPECT_EQ(copy.Callee() != nullptr, symbolCall) << kind;
    EXPECT_EQ(copy.CalleeType() != nullptr, typeCall) << kind;
    EXPECT_FALSE(copy.GateLabel()) << kind;
    // -1 means no overlay, as 0 could be a real index.
    EXPECT_EQ(copy.GateOverlay(), -1) << kind;
  }
  const Step gate(KbLabel(KbLabel::kLocal, 3, 8), 7);
  const Step copy = gate;
  EXPECT_EQ(copy.Kind(), Step::SourceOverlayGate);
  EXPECT_EQ(copy.GateLabel(), KbLabel(KbLabel::kLocal, 3, 8));
  EXPECT_EQ(copy.GateOverlay(), 7);
  EXPECT_EQ(copy.RangeCount(), 0u);
}

TEST(OgStatementInfoStep, StatementLikeKinds) {
  const std::int32_t yes[] = {Step::Statement, Step::FuncBegin, Step::ContinuationStmt, Step::Assembly};
  const std::int32_t no[] = {Step::DirectCall, Step::IndirectCall, Step::InlinedCall, Step::VirtualCall,
                             Step::PmfCall, Step::Return, Step::SourceOverlayGate};
  for (std::int32_t kind : yes) EXPECT_TRUE(Step(kind, DiSourceRange()).IsStatement()) << kind;
  for (std::int32_t kind : no) EXPECT_FALSE(Step(kind, DiSourceRange()).IsStatement()) << kind;
  // 2 is refused here even though it lies between valid kinds. The constructor takes any number,
  // and the stop comes only when IsStatement has to classify it.
  for (std::int32_t kind : {0, 2, 13, -1}) {
    EXPECT_THAT(StopReport([kind] { Step(kind, DiSourceRange()).IsStatement(); }),
                HasSubstr(InternalErrorReport("Unknown OgStatementInfo step kind")))
        << kind;
  }
  EXPECT_STREQ(Step::KindText(Step::ContinuationStmt), "Continuation stmt");
  EXPECT_STREQ(Step::KindText(Step::SourceOverlayGate), "Source overlay gate");
  // Asking for the text of an unknown kind gives null instead of stopping, so a caller has to
  // check it before printing.
  EXPECT_EQ(Step::KindText(13), nullptr);
}

TEST(OgStatementInfoStep, RangesOfAList) {
  struct Case {
    std::vector<DiSourceRange> ranges;
    uint32_t count;
  };
  for (const Case& c : std::vector<Case>{{{}, 0},
                                         {{Lines(1, 2)}, 1},
                                         {{Lines(1, 2), Lines(4, 4), Lines(6, 7)}, 3},
                                         {{DiSourceRange(), Lines(4, 4)}, 1}}) {
    const Step step(Step::Statement, c.ranges);
    EXPECT_EQ(step.RangeCount(), c.count) << c.ranges.size();
    for (uint32_t i = 0; i < c.count; ++i) EXPECT_FALSE(step.Range(i).IsEmpty()) << i;
  }
}

TEST(OgStatementInfo, TheRangeIndexHoldsEveryRangeButTheEmptyOne) {
  OgStatementInfo info = Info();
  info.AddStep(0, Step(Step::Statement, Lines(3, 3)));
  info.AddStep(2, Step(Step::Return, Lines(3, 3)));
  // The ranges are out of order on purpose. The index sorts them by start, while the step keeps
  // its own list.
  info.AddStep(4, Step(Step::Statement, std::vector<DiSourceRange>{Lines(7, 7), Lines(1, 1), Lines(9, 9)}));
  info.AddStep(6, Step(Step::Return, DiSourceRange()));
  std::vector<std::size_t> order;
  for (const auto& [range, step] : info.Ranges()) order.push_back(step);
  // By start line the entries are 1, 3, 3, 7 and 9, which belong to steps 2, 0, 1, 2 and 2. Step 3
  // has only the empty range and does not appear.
  EXPECT_EQ(order, (std::vector<std::size_t>{2, 0, 1, 2, 2})) << "by start; equal ranges in step order";
  EXPECT_EQ(info.SourceRange(), Range(1, 1, 9, 1)) << "the empty range moves neither end";
  // With no ranges the start stays at the end position.
  EXPECT_EQ(OgStatementInfo::Create(0, 1, nullptr, false, false, 0).SourceRange().Start(), DiSourcePosition::End());
}

TEST(OgStatementInfo, StepsAreAddedInAddressOrder) {
  OgStatementInfo info = Info();
  info.AddStep(4, Step(Step::Statement, Lines(1, 1)));
  // An equal address is allowed, so several steps can share one place in the code. The result is
  // the index of the new step.
  EXPECT_EQ(info.AddStep(4, Step(Step::Return, Lines(1, 1))), 1u);
  // StepAt relies on the addresses never going down, so a lower one stops at once instead of
  // giving wrong answers later.
  EXPECT_THAT(StopReport([&] { info.AddStep(2, Step(Step::Statement, Lines(2, 2))); }),
              HasSubstr("OgStatementInfo::AddStep: address 2 below the previous step's 4"));
  EXPECT_THAT(StopReport([] { OgStatementInfo::Create(8, 0, nullptr, false, false, 0); }),
              HasSubstr("OgStatementInfo: code factor 0"));
}

TEST(OgStatementInfo, StepAtFindsTheLastStepAtOrBeforeTheAddress) {
  OgStatementInfo info = Info();
  for (const auto& [address, kind] : std::vector<std::pair<uint32_t, int32_t>>{
           {2, Step::Statement}, {6, Step::Statement}, {6, Step::DirectCall}, {9, Step::Statement}})
    info.AddStep(address, Step(kind, Lines(1, 1)));
  // Of the two steps at address 6 the later one wins, index 2. Address 0 lies before the first
  // step and still gives step 0, and 100, beyond the code, gives the last step.
  for (const auto& [address, index] : std::vector<std::pair<uint32_t, std::size_t>>{
           {0, 0}, {2, 0}, {5, 0}, {6, 2}, {8, 2}, {9, 3}, {100, 3}})
    EXPECT_EQ(info.StepAt(address), index) << address;
  EXPECT_THAT(StopReport([] { Info().StepAt(0); }),
              HasSubstr("ToolUtil/KobinStatementInfo/OgStatementInfo, line 519: No step points available"));
}

TEST(OgStatementInfo, StatementAtWalksBackOverCalls) {
  OgStatementInfo info = Info();
  info.AddStep(0, Step(Step::Statement, Lines(1, 1)));
  info.AddStep(2, Step(Step::DirectCall, Lines(1, 1)));
  info.AddStep(5, Step(Step::Return, Lines(1, 1)));
  info.AddStep(6, Step(Step::Assembly, Lines(2, 2)));
  // Address 5 finds the Return, which is not a statement, nor is the call before it, so the walk
  // ends at step 0. Address 7 finds the Assembly step, which counts as a statement itself.
  EXPECT_EQ(info.StatementAt(5), 0u);
  EXPECT_EQ(info.StatementAt(7), 3u);

  OgStatementInfo call = Info();
  call.AddStep(0, Step(Step::DirectCall, Lines(1, 1)));
  call.AddStep(3, Step(Step::Return, Lines(1, 1)));
  // The walk reaches step 0 without finding a statement. There is nothing further back, so it
  // stops with a report instead of running below index 0.
  EXPECT_THAT(StopReport([&] { call.StatementAt(4); }),
              HasSubstr("ToolUtil/KobinStatementInfo/OgStatementInfo, line 539: First step point is not a statement"));
  OgStatementInfo sub = Info();
  sub.AddStep(0, Step(Step::Statement, Lines(1, 1)));
  sub.AddStep(2, Step(Step::SubStatement, Lines(1, 1)));
  // A SubStatement is neither accepted nor walked over, because the query asks IsStatement, which
  // does not know that kind.
  EXPECT_THAT(StopReport([&] { sub.StatementAt(2); }), HasSubstr("Unknown OgStatementInfo step kind"));
}

// Ranges that overlap without one holding the other: lines 7-10, 4-8 and 1-5.
TEST(OgStatementInfo, StepsAtCollectsEveryRangeThatCoversThePosition) {
  OgStatementInfo info = Info();
  info.AddStep(0, Step(Step::Statement, Lines(7, 10)));
  info.AddStep(2, Step(Step::Statement, Lines(4, 8)));
  info.AddStep(4, Step(Step::Statement, Lines(1, 5)));
  using Set = std::set<std::size_t>;
  for (const auto& [line, steps] : std::vector<std::pair<uint32_t, Set>>{
           {1, {2}}, {3, {2}}, {4, {1, 2}}, {5, {1, 2}}, {6, {1}}, {7, {0, 1}}, {8, {0, 1}}, {9, {0}}, {11, {}}})
    EXPECT_EQ(info.StepsAt(DiSourcePosition(line, 1, nullptr)), steps) << line;
}

TEST(OgStatementInfo, SuccessorsAndExits) {
  OgStatementInfo info = Info();
  for (uint32_t i = 0; i < 4; ++i) info.AddStep(i, Step(Step::Statement, Lines(i + 1, i + 1)));
  info.AddSuccessor(0, 2);
  info.AddSuccessor(0, 1);
  info.AddSuccessor(0, 1);
  info.AddSuccessor(2, 3);
  info.AddExit(3);
  // Added as 2, 1, 1 and returned sorted, with the duplicate dropped.
  EXPECT_EQ(info.Successors(0), (std::vector<int32_t>{1, 2}));
  // A step gets no successor by itself. The default of the next step belongs to the encoded form
  // only.
  EXPECT_EQ(info.Successors(1), std::vector<int32_t>{});
  EXPECT_TRUE(info.IsExit(3));
  EXPECT_FALSE(info.IsExit(2));
}

class ShiftGates final : public KbLabel::Transformer {
public:
  // Changes the number alone, so a test can tell a rewritten label (3 becomes 13) from one whose
  // kind or offset was damaged.
  KbLabel Transform(const KbLabel& label) override { return KbLabel(label.Kind(), label.Number() + 10, label.Offset()); }
};

TEST(OgStatementInfo, AClonesGatesAreItsOwnToRewrite) {
  OgStatementInfo info = Info();
  info.AddStep(0, Step(Step::Statement, Lines(1, 1)));
  info.AddStep(2, Step(KbLabel(KbLabel::kLocal, 3, 4), 5));
  info.AddSuccessor(0, 1);
  const OgStatementInfo copy = info;
  // Copying is shallow: the addresses of the entries are compared, not their contents.
  EXPECT_EQ(&copy.Entries(), &info.Entries()) << "a copy shares the record";
  ShiftGates shift;
  // Rewriting through one holder would change the labels seen by the other, so it is refused while
  // the record is shared.
  EXPECT_THAT(StopReport([&] { info.TransformLabels(shift); }),
              HasSubstr("OgStatementInfo::TransformLabels: the information is shared"));

  // The clone has a record of its own and may be rewritten although info and copy still share
  // theirs. Successors, addresses, flags and size must come along unchanged.
  OgStatementInfo clone = info.Clone();
  clone.TransformLabels(shift);
  EXPECT_EQ(clone.GetStep(1).GateLabel(), KbLabel(KbLabel::kLocal, 13, 4));
  EXPECT_EQ(clone.GetStep(1).GateOverlay(), 5);
  EXPECT_EQ(clone.Successors(0), (std::vector<int32_t>{1}));
  EXPECT_EQ(clone.Address(1), 2u);
  EXPECT_EQ(info.GetStep(1).GateLabel(), KbLabel(KbLabel::kLocal, 3, 4)) << "the original keeps its gate";
  EXPECT_TRUE(clone.IsPrimary());
  EXPECT_EQ(clone.CodeSize(), 40u);
}

}  // namespace
