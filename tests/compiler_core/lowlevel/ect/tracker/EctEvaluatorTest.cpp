// The evaluator over T8 functions at level 4 (T8 computes its constant loads and the steps of A):
// a loop counter through its header phi, phis of masked values and of tops, what the rules do
// not compute, unreachable code, update brackets and reads of unevaluated resources.
#include "compiler_core/lowlevel/ect/tracker/EctEvaluator.h"

#include "compiler_core/lowlevel/ect/tracker/EctContext.h"
#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"
#include "tests/support/ConsoleStop.h"

using testing::HasSubstr;

namespace {

class EctEvaluatorTest : public ChainFixture {
protected:
  EctEvaluator& Evaluate(const std::vector<std::string>& lines) {
    Chains(lines);
    tracker_->DataFlow()->SetLevel(4);
    return *tracker_->DataFlow()->Evaluator();
  }
  static EctValueNumberRef Constant(uint64_t value) { return EctValueNumberRef::FromConstant(value); }
  static EctValueNumberRef Value(const EctBlockNode& node, uint32_t r) { return Def(node, r)->PeekValue(); }
};

TEST_F(EctEvaluatorTest, ALoopCounterGivesItsHeaderPhiAChainValueAndThenNothingChanges) {
  EctEvaluator& evaluator = Evaluate({"CLR A", "L1:", "INC A", "CP A, #5", "JRNE L1", "LD ?b0, A", "RET"});
  EctPhiNode& phi = *EctDUChainAnalyzer::PhiOf(Block("L1"), kA);
  EXPECT_TRUE(phi.PeekValue()->IsChain());
  EXPECT_EQ(Value(Node("INC A"), kA).Get(), (phi.PeekValue() + Constant(1)).LowBits(8).Get());
  EXPECT_EQ(Value(Node("CLR A"), kA).Get(), Constant(0).Get());
  EXPECT_GE(evaluator.Passes(), 2u) << "the value round the loop comes in the second pass";
  evaluator.Reevaluate();
  EXPECT_EQ(evaluator.Passes(), 0u) << "nothing is marked any more";
}

TEST_F(EctEvaluatorTest, APhiOfAValueAndTheValueMaskedIsTheValueAndOfTopsAChain) {
  Evaluate({"TNZ A", "JREQ L1", "INC A", "L1:", "LD ?b0, A", "RET"});
  EctBlockNode& holder = *Block("L1").First();
  EctPhiNode& phi = *EctDUChainAnalyzer::PhiOf(Block("L1"), kA);
  ASSERT_EQ(phi.OperandCount(), 2u);
  EctOutputContext output(tracker_->DataFlow(), holder.DataFlow());
  const EctValueNumberRef x = EctValueNumberRef::MakeUnknown(8);
  ASSERT_TRUE(phi.PeekValue()->IsChain()) << "A and A + 1 join";
  phi.SetValue(EctValueNumberFactory::MakeTop(8));
  phi.Operand(0)->SetValue(x);
  phi.Operand(1)->SetValue(EctValueNumberFactory::MakeNode(EctValueNumber::kAnd, 8, x, Constant(0xFF)));
  EctEvaluator::EvaluatePhi(phi, kA, output, 8);
  EXPECT_EQ(phi.PeekValue().Get(), x.Get());
  for (uint32_t index = 0; index < 2; ++index) phi.Operand(index)->SetValue(EctValueNumberFactory::MakeTop(8));
  EctEvaluator::EvaluatePhi(phi, kA, output, 8);
  EXPECT_TRUE(phi.PeekValue()->IsChain());
}

// A loop whose carried value depends on whether its phi is joined would otherwise flip the
// phi between the join and one operand's value every pass and never settle.
TEST_F(EctEvaluatorTest, AJoinedPhiStaysJoinedWhenItsOperandsComeToAgree) {
  Evaluate({"TNZ A", "JREQ L1", "INC A", "L1:", "LD ?b0, A", "RET"});
  EctBlockNode& holder = *Block("L1").First();
  EctPhiNode& phi = *EctDUChainAnalyzer::PhiOf(Block("L1"), kA);
  ASSERT_TRUE(phi.PeekValue()->IsChain());
  const EctValueNumberRef joined = phi.PeekValue();
  EctOutputContext output(tracker_->DataFlow(), holder.DataFlow());
  for (uint32_t index = 0; index < 2; ++index) phi.Operand(index)->SetValue(Constant(5));
  EctEvaluator::EvaluatePhi(phi, kA, output, 8);
  EXPECT_EQ(phi.PeekValue().Get(), joined.Get());
  phi.SetValue(EctValueNumberFactory::MakeTop(8));
  EctEvaluator::EvaluatePhi(phi, kA, output, 8);
  EXPECT_EQ(phi.PeekValue().Get(), Constant(5).Get()) << "a phi set back to top joins afresh";
}

TEST_F(EctEvaluatorTest, WhatTheRulesDoNotComputeAndUnreachableCodeAreUnknown) {
  Evaluate({"ADD A, #3", "RET", "L1:", "LD A, #4", "RET"});
  EXPECT_TRUE(Value(Node("ADD A, #3"), kA).IsUnknown());
  EXPECT_EQ(Value(Node("ADD A, #3"), kA)->Size(), 8u);
  EXPECT_TRUE(Value(Node("ADD A, #3"), kZ).IsUnknown());
  EXPECT_EQ(Value(Node("ADD A, #3"), kZ)->Size(), 1u);
  EXPECT_TRUE(Value(Node("LD A, #4"), kA).IsUnknown()) << "never applied";
}

TEST_F(EctEvaluatorTest, ChangesInsideABracketWaitForItsOutermostEnd) {
  EctEvaluator& evaluator = Evaluate({"LD A, #1", "INC A", "LD ?b0, A", "RET"});
  ASSERT_EQ(Value(Node("INC A"), kA).Get(), Constant(2).Get());
  evaluator.BeginUpdate();
  evaluator.BeginUpdate();
  Node("INC A").Block()->InsertInstruction(&Node("INC A"), T8Parse("LD A, #7"));
  evaluator.EndUpdate();
  EXPECT_EQ(Value(Node("INC A"), kA).Get(), Constant(2).Get());
  evaluator.EndUpdate();
  EXPECT_EQ(Value(Node("INC A"), kA).Get(), Constant(8).Get());
}

TEST_F(EctEvaluatorTest, AtLevelFourAnUnevaluatedReadStops) {
  Evaluate({"LD A, #1", "INC A", "RET"});
  Use(Node("INC A"), kA)->SetValue(EctValueNumberRef());
  EctInputContext input(tracker_->DataFlow(), Node("INC A").DataFlow());
  EXPECT_THAT(StopReport([&] { input.GetValue(kA); }),
              HasSubstr(GraphFixture::At("EctContextBase::GetValue", "Reading from unevaluated resource!")));
  tracker_->DataFlow()->SetLevel(3);
  EXPECT_EQ(tracker_->DataFlow()->Evaluator(), nullptr);
  EXPECT_TRUE(Value(Node("LD A, #1"), kA).IsEmpty()) << "the values go with the evaluator";
}

}  // namespace
