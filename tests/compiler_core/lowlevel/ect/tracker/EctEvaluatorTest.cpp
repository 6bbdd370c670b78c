// The evaluator over T8 functions at level 4 (T8 computes its constant loads and the steps of A):
// a loop counter through its header phi, phis of masked values and of tops, what the rules do
// not compute, unreachable code, update brackets and reads of unevaluated resources.
#include "compiler_core/lowlevel/ect/tracker/EctEvaluator.h"

#include "compiler_core/lowlevel/ect/tracker/EctContext.h"
#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"
#include "tests/support/ConsoleStop.h"

using testing::HasSubstr;

namespace {

// Functions are taken to level 4, where definitions and phis receive value numbers, and the tests
// then read these back from the chains. Values are compared by pointer through Get(), which works
// because equal constants and equal expressions share one object. Some tests let the evaluator run
// by itself, while others plant operand values and call EvaluatePhi directly to reach joins that
// the code alone would not produce.
class EctEvaluatorTest : public ChainFixture {
protected:
  // Chains has to come first, since it creates the tracker and analyzer whose level is raised
  // here. The reference returned is good only until the level drops below 4 or Chains is called
  // again.
  EctEvaluator& Evaluate(const std::vector<std::string>& lines) {
    Chains(lines);
    tracker_->DataFlow()->SetLevel(4);
    return *tracker_->DataFlow()->Evaluator();
  }
  static EctValueNumberRef Constant(uint64_t value) { return EctValueNumberRef::FromConstant(value); }
  // PeekValue also returns an empty value, where GetValue would stop, so tests can check for a
  // missing one.
  static EctValueNumberRef Value(const EctBlockNode& node, uint32_t r) { return Def(node, r)->PeekValue(); }
};

// Each value a phi takes, with the pass that gave it: 1 the first sweep, then the evaluator's
// later passes from 2.
class PhiValues final : public EctDUChainCallback {
public:
  // Construct it before the level is raised, or the values of the first sweep go by unseen.
  PhiValues(EctDataFlowAnalyzer& dataFlow, const EctPhiNode& phi)
      : EctDUChainCallback(*dataFlow.Chains()), dataFlow_(dataFlow), phi_(phi) {}
  // Called for other chains too, so they are filtered out, as are empty and top values, which say
  // nothing yet about the phi.
  void ValueChanged(EctDUChain& chain) override {
    if (&chain != &phi_ || chain.PeekValue().IsEmpty() || chain.PeekValue().IsTop()) return;
    // Looked up on each call because there may be no evaluator yet during the first sweep. Such a
    // value counts as pass 0 + 1 = 1.
    const EctEvaluator* evaluator = dataFlow_.Evaluator();
    seen.emplace_back((evaluator ? evaluator->Passes() : 0) + 1, chain.PeekValue());
  }
  std::vector<std::pair<uint32_t, EctValueNumberRef>> seen;

private:
  EctDataFlowAnalyzer& dataFlow_;
  const EctPhiNode& phi_;
};

TEST_F(EctEvaluatorTest, ALoopCounterGivesItsHeaderPhiAChainValueAndThenNothingChanges) {
  Chains({"CLR A", "L1:", "INC A", "CP A, #5", "JRNE L1", "LD ?b0, A", "RET"});
  EctPhiNode& phi = *EctDUChainAnalyzer::PhiOf(Block("L1"), kA);
  PhiValues values(*tracker_->DataFlow(), phi);
  tracker_->DataFlow()->SetLevel(4);
  const EctEvaluator& evaluator = *tracker_->DataFlow()->Evaluator();
  // The first sweep sees only CLR A and gives 0. INC A then yields 1, so the next pass finds 0 and
  // 1 on the two operands and joins them.
  ASSERT_EQ(values.seen.size(), 2u);
  EXPECT_EQ(values.seen[0].first, 1u);
  EXPECT_EQ(values.seen[0].second.Get(), Constant(0).Get()) << "the body is not evaluated yet: the entry value";
  EXPECT_EQ(values.seen[1].first, 2u);
  const EctValueNumberRef joined = values.seen[1].second;
  ASSERT_TRUE(joined->IsChain());
  EXPECT_EQ(joined->Chains(), EctChainSet(phi.Operands().begin(), phi.Operands().end())) << "both operands";
  EXPECT_EQ(phi.PeekValue().Get(), joined.Get());
  // The sum is cut to 8 bits because A is a byte: 255 + 1 has to give 0.
  EXPECT_EQ(Value(Node("INC A"), kA).Get(), (joined + Constant(1)).LowBits(8).Get());
  EXPECT_EQ(evaluator.Passes(), 2u) << "the pass after the join changes nothing";
  tracker_->DataFlow()->Evaluator()->Reevaluate();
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
  // Back to top first, because a phi that is already joined would stay joined whatever its
  // operands say.
  phi.SetValue(EctValueNumberFactory::MakeTop(8));
  phi.Operand(0)->SetValue(x);
  // Masking an 8-bit value with 0xFF keeps all its bits, so this operand simplifies to x and both
  // agree.
  phi.Operand(1)->SetValue(EctValueNumberFactory::MakeNode(EctValueNumber::kAnd, 8, x, Constant(0xFF)));
  EctEvaluator::EvaluatePhi(phi, kA, output, 8);
  EXPECT_EQ(phi.PeekValue().Get(), x.Get());
  // Two tops give no value to agree on, so the phi must take a chain value and not stay at top.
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
  // Both operands are now 5, which would give a fresh phi the value 5, but this one has already
  // been joined.
  for (uint32_t index = 0; index < 2; ++index) phi.Operand(index)->SetValue(Constant(5));
  EctEvaluator::EvaluatePhi(phi, kA, output, 8);
  EXPECT_EQ(phi.PeekValue().Get(), joined.Get());
  phi.SetValue(EctValueNumberFactory::MakeTop(8));
  EctEvaluator::EvaluatePhi(phi, kA, output, 8);
  EXPECT_EQ(phi.PeekValue().Get(), Constant(5).Get()) << "a phi set back to top joins afresh";
}

TEST_F(EctEvaluatorTest, WhatTheRulesDoNotComputeAndUnreachableCodeAreUnknown) {
  // No rule computes ADD, and nothing jumps to L1 after the RET. The results must still carry the
  // width of their resource: 8 bits for A, 1 for the flag Z.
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
  // INC A now reads 7 instead of 1, so its value must go from 2 to 8, but only once both brackets
  // are closed.
  Node("INC A").Block()->InsertInstruction(&Node("INC A"), T8Parse("LD A, #7"));
  evaluator.EndUpdate();
  EXPECT_EQ(Value(Node("INC A"), kA).Get(), Constant(2).Get());
  evaluator.EndUpdate();
  EXPECT_EQ(Value(Node("INC A"), kA).Get(), Constant(8).Get());
}

TEST_F(EctEvaluatorTest, AtLevelFourAnUnevaluatedReadStops) {
  Evaluate({"LD A, #1", "INC A", "RET"});
  // Emptying the use by hand creates the state that both ways of reading, through the context and
  // through the chain, must refuse.
  Use(Node("INC A"), kA)->SetValue(EctValueNumberRef());
  EctInputContext input(tracker_->DataFlow(), Node("INC A").DataFlow());
  EXPECT_THAT(StopReport([&] { input.GetValue(kA); }),
              HasSubstr(GraphFixture::At("EctContextBase::GetValue", "Reading from unevaluated resource!")));
  EXPECT_THAT(StopReport([&] { Use(Node("INC A"), kA)->GetValue(); }),
              HasSubstr(GraphFixture::At("EctDUChain::GetValue", "Reading from unevaluated chain!")));
  tracker_->DataFlow()->SetLevel(3);
  EXPECT_EQ(tracker_->DataFlow()->Evaluator(), nullptr);
  EXPECT_TRUE(Value(Node("LD A, #1"), kA).IsEmpty()) << "the values go with the evaluator";
}

}  // namespace
