// Def-use chains and phis as built over T8 functions, the chain and phi operations, the data-flow
// records' accessors, and the chain queries.
#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"

#include "tests/support/ConsoleStop.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Checks the chains and phis that a build leaves, then drives the operations on chains, phis,
// block tables and analyzer queries directly. Use and Def give the chain that a node reads or
// defines for a resource, and Definer leads from a chain back to its node. The entry defines every
// resource and the exit reads what is left at the end, so both appear among definers and users.
// Several tests alter chains or tables by hand and put them back before they end.
class EctDUChainTest : public ChainFixture {};

TEST_F(EctDUChainTest, StraightLineCodeReadsTheNearestDefinitionAbove) {
  Chains({"LD A, #1", "INC A", "LD ?b0, A", "RET"});
  EXPECT_EQ(Use(Node("INC A"), kA)->Definer(), &Node("LD A, #1"));
  EXPECT_EQ(Use(Node("LD ?b0, A"), kA)->Definer(), &Node("INC A"));
  // Nothing before RET writes SP, so its chain starts at the entry.
  EXPECT_EQ(Use(Node("RET"), kSP)->Definer()->NodeKind(), EctBlockNode::kEntry);
  // Without a join there is nowhere for two definitions to meet.
  for (uint32_t r = 0; r < kCount; ++r) EXPECT_TRUE(Analyzer().PhiBlocks(r).Empty()) << r;
  // The exit reads what the last definitions left.
  EctBlockNode& exit = *tracker_->DataFlow()->ExitNode();
  EXPECT_EQ(Use(exit, kB0)->Definer(), &Node("LD ?b0, A"));
  EXPECT_EQ(Use(exit, kA)->Definer(), &Node("INC A"));
}

TEST_F(EctDUChainTest, ALoopThatRedefinesAResourceGetsAPhiAtItsHeader) {
  Chains({"LD A, #1", "L1:", "LD ?b0, A", "INC A", "CP A, #5", "JRNE L1", "RET"});
  EctBasicBlock& header = Block("L1");
  EXPECT_EQ(header.First()->NodeKind(), EctBlockNode::kPhiHolder);
  EctPhiNode* phi = EctDUChainAnalyzer::PhiOf(header, kA);
  ASSERT_NE(phi, nullptr);
  std::vector<EctBlockNode*> definers;
  for (EctDUChain* operand : phi->Operands()) definers.push_back(operand->Definer());
  // The operand from before the loop comes first, then the one from the loop's end.
  EXPECT_THAT(definers, ElementsAre(&Node("LD A, #1"), &Node("INC A")));
  EXPECT_EQ(Use(Node("LD ?b0, A"), kA), phi);
  // INC A reads the phi that its own result feeds: A is 1 on the first round and the incremented
  // value on later ones.
  EXPECT_EQ(Use(Node("INC A"), kA), phi);
  // ?b0 is written in the loop but read nowhere in it: its phi is there all the same.
  EXPECT_NE(EctDUChainAnalyzer::PhiOf(header, kB0), nullptr);
  // SP is not written in the loop, so both arcs into L1 carry the entry's chain.
  EXPECT_EQ(EctDUChainAnalyzer::PhiOf(header, kSP), nullptr);
}

TEST_F(EctDUChainTest, AnUnreachableJoinGetsAPhiForEveryResource) {
  // The loop from H is cut off before the chains are built; it keeps its own arcs.
  Chains({"TNZ A", "JREQ H", "RET", "H:", "TNZ A", "JREQ J", "INC A", "J:", "LD ?b0, A", "JRA H"}, 1);
  SmallBitSet header;
  header.Insert(Block("H").Number());
  // The last set names the successors that the entry loses. The function was built at complexity
  // 1, so the chains first appear with the raise to 3 and see H already cut off.
  tracker_->FlowGraph().UpdateFlow(*tracker_->FlowGraph().Entry(), SmallBitSet(), header);
  tracker_->RaiseComplexity(3);
  EctBasicBlock& join = Block("J");
  ASSERT_TRUE(tracker_->IsUnreachable(join));
  // The join is still reached from the jump and from INC A, both of them unreachable themselves.
  ASSERT_EQ(tracker_->FlowGraph().Predecessors(join).Count(), 2u);
  // This holds even for resources that the code never writes, such as SP, for which a reachable
  // join would get no phi.
  for (uint32_t r = 0; r < kCount; ++r) EXPECT_NE(EctDUChainAnalyzer::PhiOf(join, r), nullptr) << r;
}

TEST_F(EctDUChainTest, AJoinOfDifferentChainsWithoutAPhiStops) {
  Chains({"TNZ A", "JREQ L1", "LD A, #1", "L1:", "LD ?b0, A", "RET"});
  EctBasicBlock& join = Block("L1");
  EctPhiNode* phi = EctDUChainAnalyzer::PhiOf(join, kA);
  ASSERT_NE(phi, nullptr);
  EXPECT_EQ(phi->OperandCount(), 2u);
  // Take the phi out of the tables behind the analyzer's back.
  join.First()->DataFlow()->SetDefChain(kA, nullptr);
  join.DataFlow()->SetDefinedChain(kA, nullptr);
  // Without the phi, A arrives at L1 as the entry's chain along the jump and as that of LD A, #1
  // along the fall-through, and neither can be chosen.
  EXPECT_THAT(StopReport([&] { Analyzer().ComputeReachingChains(kA, false); }),
              HasSubstr("More than one incomming chain"));
  // Both entries are restored, so the tables match the chains again.
  join.First()->DataFlow()->SetDefChain(kA, phi);
  join.DataFlow()->SetDefinedChain(kA, phi);
}

TEST_F(EctDUChainTest, ReferencesAreKeptOnceAndLabelsKeepTheirUseTables) {
  Chains({"TNZ A", "JREQ L1", "LD A, #1", "L1:", "LD ?b0, A", "L2:", "RET"});
  EctDUChain& chain = *Def(Node("LD ?b0, A"), kB0);
  EctBlockNode& user = Node("LD ?b0, A");
  EctDUChain& phi = *Use(user, kA);
  // The store already reads this phi, so the second call answers false and leaves the count alone.
  EXPECT_FALSE(phi.AddReference(user, kA));
  EXPECT_EQ(phi.ReferenceCount(), 2u) << "the store and the exit";
  // The phi holder at L1 and a plain label, as references, keep their use tables.
  EctBlockNode& holder = *Block("L1").First();
  ASSERT_EQ(holder.NodeKind(), EctBlockNode::kPhiHolder);
  // The chain takes the holder as a new reference, but the holder's own use table stays empty for
  // that resource.
  EXPECT_TRUE(chain.AddReference(holder, kB0 + 2));
  EXPECT_EQ(holder.DataFlow()->UseChain(kB0 + 2), nullptr);
  chain.RemReference(holder, kB0 + 2);
  EctBlockNode& label = *Block("L2").First();
  ASSERT_EQ(label.NodeKind(), EctBlockNode::kLabel);
  EXPECT_TRUE(chain.AddReference(label, kB0 + 3));
  EXPECT_EQ(label.DataFlow()->UseChain(kB0 + 3), nullptr);
  EXPECT_FALSE(label.DataFlow()->UseSet().Contains(kB0 + 3));
  chain.RemReference(label, kB0 + 3);
  // TNZ A was never a reference of this chain, and taking away what is not there stops.
  EXPECT_THAT(StopReport([&] { chain.RemReference(Node("TNZ A"), kB0); }),
              HasSubstr(GraphFixture::At("EctDUChain::RemReference", "Given node is not a reference to this chain")));
  // The last reference of a resource taken away takes it out of the user's use set.
  phi.RemReference(user, kA);
  EXPECT_FALSE(user.DataFlow()->UseSet().Contains(kA));
  // Puts the use back, so that the store reads A through the phi again.
  phi.AddReference(user, kA);
}

TEST_F(EctDUChainTest, RemovingAnOperandSaysWhetherOneIsLeft) {
  Chains({"LD A, #1", "RET"});
  EctBlockNode& node = Node("LD A, #1");
  // All three share one defining node but are separate chains, and the phi accepts each as an
  // operand of its own.
  EctDUChainConcrete a(&node), b(&node), c(&node);
  struct Case {
    std::vector<EctDUChain*> operands;
    EctDUChain* removed;
    bool oneLeft;
  };
  // The answer tells whether one operand is left, not whether something was removed: {a, b} less a
  // leaves one and gives true, {a} less the absent c still has one and gives true, and {a, b, c}
  // less a leaves two and gives false.
  for (const Case& row : {Case{{&a, &b}, &a, true}, Case{{&a}, &c, true}, Case{{&a, &b, &c}, &a, false}}) {
    EctPhiNode phi(&node);
    for (EctDUChain* operand : row.operands) EXPECT_TRUE(phi.AddOperand(*operand));
    // An operand that is already there is refused, which keeps the count right for the removal.
    EXPECT_FALSE(phi.AddOperand(*row.operands[0]));
    EXPECT_EQ(phi.RemoveOperand(*row.removed), row.oneLeft);
  }
}

// Keeps the added and removed references in the order they are told, so that a test can check the
// sequence as well as the outcome.
class Recorder final : public EctDUChainCallback {
public:
  using EctDUChainCallback::EctDUChainCallback;
  void ReferenceAdded(uint32_t, EctDUChain&, EctBlockNode& node) override { seen.push_back({'+', &node}); }
  void ReferenceRemoved(uint32_t, EctDUChain&, EctBlockNode& node) override { seen.push_back({'-', &node}); }
  std::vector<std::pair<char, EctBlockNode*>> seen;
};

// Accepts exactly the nodes it was given, compared by address; the caller decides which places
// those are.
class OddPlaces final : public EctDUChain::Predicate {
public:
  explicit OddPlaces(std::vector<EctBlockNode*> accepted) : accepted_(std::move(accepted)) {}
  bool Test(const EctBlockNode& node) const override {
    return std::find(accepted_.begin(), accepted_.end(), &node) != accepted_.end();
  }

private:
  std::vector<EctBlockNode*> accepted_;
};

TEST_F(EctDUChainTest, ATransferMovesTheAcceptedAndKeepsTheOthersInOrder) {
  // CLR A ends the value, so the exit does not read it and the four stores are the only users.
  Chains({"LD A, #7", "LD ?b0, A", "LD ?b1, A", "LD ?b2, A", "LD ?b3, A", "CLR A", "RET"});
  EctDUChain& chain = *Def(Node("LD A, #7"), kA);
  std::vector<EctBlockNode*> users;
  for (int byte = 0; byte < 4; ++byte) users.push_back(&Node("LD ?b" + std::to_string(byte) + ", A"));
  ASSERT_THAT(chain.References(), ElementsAre(users[0], users[1], users[2], users[3]));
  EctDUChainConcrete target(&Node("CLR A"));
  Recorder recorder(Analyzer());
  chain.TransferReferences(OddPlaces({users[0], users[2]}), target, kA, Analyzer());
  // Users 0 and 2 move, and both lists keep the order that the users had before.
  EXPECT_THAT(chain.References(), ElementsAre(users[1], users[3]));
  EXPECT_THAT(target.References(), ElementsAre(users[0], users[2]));
  EXPECT_EQ(Use(*users[2], kA), &target);
  using Seen = std::pair<char, EctBlockNode*>;
  // All additions are told before any removal, and the removals come in reverse: +0, +2, -2, -0.
  EXPECT_THAT(recorder.seen,
              ElementsAre(Seen{'+', users[0]}, Seen{'+', users[2]}, Seen{'-', users[2]}, Seen{'-', users[0]}));
  // Everything moves back to the first chain, because target is a local and the users must not
  // refer to it once it is destroyed.
  target.TransferAllReferences(chain, kA, Analyzer());
  EXPECT_THAT(StopReport([&] { Analyzer().TransferLocalReferences(Node("LD A, #7"), kA, chain, chain); }),
              HasSubstr(GraphFixture::At("EctDUChainAnalyzer::TransferLocalReferences", "Same chain transfer")));
}

TEST_F(EctDUChainTest, BlockTablesAnswerNullOutOfRangeAndMarksCountOnce) {
  Chains({"LD A, #1", "RET"});
  EctDataFlowBlock& block = *tracker_->FlowGraph().Entry()->DataFlow();
  // Valid indices end at kCount - 1. Reading past them answers null, while writing past them
  // stops.
  EXPECT_EQ(block.ReachingChain(kCount), nullptr);
  EXPECT_EQ(block.DefinedChain(kCount), nullptr);
  EXPECT_THAT(StopReport([&] { block.SetReachingChain(kCount, nullptr); }),
              HasSubstr(GraphFixture::At("EctDataFlowBlock::SetReachingChain", "Resource index out of range")));
  EctDataFlowNode& node = *Node("LD A, #1").DataFlow();
  const int32_t pending = block.PendingCount();
  node.SetEvaluationMark(1);
  node.SetEvaluationMark(1);
  node.SetEvaluationMark(0);
  // Three marks on one node raise the block's count by one: it counts nodes that are pending, not
  // marks.
  EXPECT_EQ(block.PendingCount(), pending + 1);
  // A chain that has no value yet stops at GetValue, so code that may come too early has to use
  // PeekValue.
  EXPECT_THAT(StopReport([] { EctDUChainConcrete(nullptr).GetValue(); }),
              HasSubstr(GraphFixture::At("EctDUChain::GetValue", "Reading from unevaluated chain!")));
}

TEST_F(EctDUChainTest, TheNextUserIsUniqueInTheBlockButNotAcrossTwoSuccessors) {
  Chains({"LD A, #1", "LD ?b0, A", "LD ?b1, A", "SCF", "JRC L1", "LD ?b2, A", "RET", "L1:", "LD ?b3, A", "RET"});
  EctDUChain& chain = *Def(Node("LD A, #1"), kA);
  EctBlockNode* user = nullptr;
  // The search starts after the node given and ends at the first reader, LD ?b0, A, in the same
  // block.
  EXPECT_TRUE(Analyzer().HasUniqueNextUser(chain, kA, Node("LD A, #1"), user));
  EXPECT_EQ(user, &Node("LD ?b0, A"));
  // After the jump A is read by LD ?b2, A on one way and by LD ?b3, A on the other, so there is no
  // single next user.
  EXPECT_FALSE(Analyzer().HasUniqueNextUser(chain, kA, Node("JRC L1"), user));
  // Looking back from the jump, SCF does not read A, so the nearest reader is LD ?b1, A.
  EXPECT_TRUE(Analyzer().HasUniquePrevUser(chain, kA, Node("JRC L1"), user));
  EXPECT_EQ(user, &Node("LD ?b1, A"));
  EXPECT_TRUE(Analyzer().IsFirstUse(chain, kA, Node("LD ?b0, A")));
  // LD ?b0, A has read the value before it.
  EXPECT_FALSE(Analyzer().IsFirstUse(chain, kA, Node("LD ?b1, A")));
  EctDUChain& flags = *Def(Node("SCF"), T8EctHandler::kC);
  EXPECT_TRUE(Analyzer().IsFirstUse(flags, T8EctHandler::kC, Node("JRC L1")));
}

TEST_F(EctDUChainTest, CountingThroughAPhiThatFeedsItselfCountsEachUseOnce) {
  // The loop at L2 is entered from the top and after INC ?b0, and does not write ?b0: its phi
  // for ?b0 comes round the loop into itself.
  Chains({"TNZ A", "JREQ L2", "INC ?b0", "L2:", "LD A, ?b0", "DEC A", "JRNE L2", "RET"});
  EctPhiNode& phi = *EctDUChainAnalyzer::PhiOf(Block("L2"), kB0);
  // Makes sure the function really has the cycle; without it the counts below would prove nothing
  // about ending the walk.
  ASSERT_TRUE(phi.HasOperand(phi));
  EctDUChain& increment = *Def(Node("INC ?b0"), kB0);
  // LD A, ?b0 and the exit read the phi.
  EXPECT_EQ(Analyzer().CountReferences(increment, kB0), 2u);
  // Starting at the phi itself gives the same two, so the phi is not counted as its own reader.
  EXPECT_EQ(Analyzer().CountReferences(phi, kB0), 2u);
}

}  // namespace
