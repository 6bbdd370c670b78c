// The STM8 tracker rules: the registers as the tracker sees them, and the flow optimiser
// over STM8 branches (an inverted JRcc is a new instruction; a JP is never inverted).
#include "compiler_core/stm8/tracker/TEctHandler.h"

#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "tests/compiler_core/lowlevel/GraphFixture.h"
#include "tests/compiler_core/stm8/model/TaModelFixtures.h"

#include <memory>

namespace {

using testing::ElementsAre;

// Checks two things the tracker needs from the STM8 handler: how wide registers break down into
// concrete resources, and how the flow optimiser treats branches. Members and Parts flatten a set
// and a register definition into vectors that can be compared whole. The flow tests put
// instructions and labels into a graph, build a tracker over it, and then look at the basic blocks
// the tracker made.
std::vector<uint32_t> Members(const SmallBitSet& set) {
  std::vector<uint32_t> members;
  EctForEachMember(set, [&](uint32_t member) { members.push_back(member); });
  return members;
}

// Lists the parts from the lowest bits up. A gap has no resource, so its part number is negative
// and it appears as its size negated: a one-bit gap is -1.
std::vector<int> Parts(const EctResourceRules& rules, uint32_t resource) {
  std::vector<int> parts;
  const EctVirtualResource& definition = *rules.GetVirtualResource(resource);
  for (uint32_t index = 0; index < definition.PartCount(); ++index) {
    int part = -1;
    uint32_t size = 0;
    definition.GetPart(index, part, size);
    parts.push_back(part < 0 ? -int(size) : part);
  }
  return parts;
}

class TEctFlowOptimizeTest : public GraphFixture {
protected:
  // Branches and block lookups name a label by the same string, so Label has to return the same
  // label for the same name.
  TaOp Target(const std::string& name) { return Ind(TaOp::LabelImm(16, Label(name), 0)); }
  void Put(EbkGraph& graph, TaInstr* instruction) { graph.EmitInstruction(instruction); }
};

TEST_F(TEctFlowOptimizeTest, RegistersArePartsOfBytesFromTheLowestUp) {
  TEctHandler handler;
  std::unique_ptr<EctResourceRules> rules(handler.CreateResourceRules(NewGraph("f")));
  // Concrete resources are numbered 0 to 28, so 29, which is X, is the first register made of
  // parts.
  EXPECT_EQ(rules->ConcreteCount(), 29u);
  EXPECT_EQ(rules->ResourceWidth(5), 16u);
  EXPECT_EQ(rules->ResourceWidth(6), 1u);
  // X is XL then XH; CC the six flags, a one-bit gap and V.
  EXPECT_THAT(Parts(*rules, 29), ElementsAre(1, 2));
  EXPECT_EQ(rules->ResourceWidth(31), 8u);
  // Six flags, the gap and V add up to the eight bits of the width. Without the gap V would land
  // on bit 6 instead of bit 7.
  EXPECT_THAT(Parts(*rules, 31), ElementsAre(6, 7, 8, 9, 10, 11, -1, 12));
  // ?w0 is ?b1 then ?b0; ?e0 the low three bytes of ?l0; ?l0 four bytes.
  EXPECT_THAT(Parts(*rules, 32), ElementsAre(14, 13));
  EXPECT_THAT(Parts(*rules, 40), ElementsAre(16, 15, 14));
  EXPECT_EQ(rules->ResourceWidth(40), 24u);
  EXPECT_THAT(Parts(*rules, 44), ElementsAre(16, 15, 14, 13));
  EXPECT_EQ(rules->ResourceWidth(44), 32u);
  SmallBitSet set;
  set.Insert(31);
  set.Insert(29);
  rules->ExpandVirtuals(set);
  // Both wide registers are replaced by their parts: 29 gives 1 and 2, and 31 gives 6 to 12. The
  // gap in CC adds no member.
  EXPECT_THAT(Members(set), ElementsAre(1, 2, 6, 7, 8, 9, 10, 11, 12));
}

TEST_F(TEctFlowOptimizeTest, AConditionalJumpOverAJumpIsInvertedIntoANewInstruction) {
  EbkGraph& graph = NewGraph("f");
  Put(graph, TaInstr::Create(kTnz, Reg(0)));
  Put(graph, TaInstr::CreateBranch(kJrcc, TaCondition::kEq, Target("L1")));
  Put(graph, TaInstr::CreateBranch(kJrcc, TaCondition::kT, Target("L2")));
  Place(graph, "L1");
  Put(graph, TaInstr::Create(kInc, Reg(0)));
  Place(graph, "L2");
  Put(graph, TaInstr::Create(kRet));
  TEctHandler handler;
  EctTracker tracker(graph, handler);
  TEctFlowOptimize optimize(tracker);
  const EbkCodeNode* branch = graph.First()->Next()->Next()->AsCodeNode();
  const EbkInstruction* before = branch->Instruction();
  // "JREQ L1, jump L2, L1:" becomes "JRNE L2, L1:". The equal case now falls through to L1, and
  // the separate jump is no longer needed.
  EXPECT_TRUE(optimize.Run(EctFlowOptimize::kInvert));
  const EctBasicBlock& entry = *tracker.FlowGraph().Entry();
  const auto* inverted = static_cast<const TaInstr*>(entry.Last()->Instruction());
  EXPECT_NE(inverted, before);
  // This instruction is never put into the graph, so the test owns it. Equals compares the
  // contents, as the two are different objects.
  const std::unique_ptr<TaInstr> expected(TaInstr::CreateBranch(kJrcc, TaCondition::kNe, Target("L2")));
  EXPECT_TRUE(inverted->Equals(*expected));
  // The inverted branch is right only if L1's block comes directly after the entry block, since
  // the equal case falls into it.
  EXPECT_EQ(entry.NextInLayout(), tracker.FlowGraph().LabelBlock(Label("L1")));
}

TEST_F(TEctFlowOptimizeTest, OnlyJumpsAndRelativeBranchesMayBeInverted) {
  EbkGraph& graph = NewGraph("f");
  Put(graph, TaInstr::Create(kTnz, Reg(0)));
  Put(graph, TaInstr::CreateBranch(kJrcc, TaCondition::kEq, Target("L1")));
  Place(graph, "L1");
  Put(graph, TaInstr::Create(kJp, Target("L2")));
  Place(graph, "L2");
  Put(graph, TaInstr::Create(kRet));
  TEctHandler handler;
  EctTracker tracker(graph, handler);
  TEctFlowOptimize optimize(tracker);
  const EctFlowGraph& flow = tracker.FlowGraph();
  EXPECT_TRUE(optimize.CanInvertBranch(*flow.Entry()->Last()));
  // The label L2 opens a new block, so the JP is the last instruction of L1's block.
  EXPECT_TRUE(optimize.CanInvertBranch(*flow.LabelBlock(Label("L1"))->Last()));
  // The entry block begins with TNZ, which sets flags but does not branch, so there is nothing to
  // invert.
  EXPECT_FALSE(optimize.CanInvertBranch(*flow.Entry()->First()));
}

}  // namespace
