// Chains kept through single changes: definitions inserted in a loop and after another one,
// the only definition of a loop removed, an arc removed, an instruction replaced.
#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// Edits single instructions or arcs of a built function and checks that the chains and phis follow
// without a rebuild. The edits go through the blocks, which pass them on to the chain analyzer;
// one test changes the arcs raw and calls the analyzer itself. Block headers show the outcome too,
// since a first node is a phi holder while the block has phis and a plain label once they are
// gone.
class EctDUChainMaintenanceTest : public ChainFixture {
protected:
  // Gives one definer for each operand, in operand order, so that a phi's sources can be compared
  // with nodes.
  std::vector<EctBlockNode*> OperandDefiners(const EctPhiNode& phi) {
    std::vector<EctBlockNode*> definers;
    for (const EctDUChain* operand : phi.Operands()) definers.push_back(operand->Definer());
    return definers;
  }
};

TEST_F(EctDUChainMaintenanceTest, ADefinitionInsertedInALoopMakesAHeaderPhi) {
  Chains({"LD A, #1", "L1:", "LD ?b0, A", "DEC ?b1", "JRNE L1", "LD ?b2, A", "RET"});
  EctBasicBlock& header = Block("L1");
  // The only definition of A stands before the loop, so both ways into L1 bring the same chain and
  // no phi is needed.
  ASSERT_EQ(EctDUChainAnalyzer::PhiOf(header, kA), nullptr);
  // The new instruction goes in front of the node given, so it lies after LD ?b0, A and before DEC
  // ?b1.
  EctBlockNode& inserted = *header.InsertInstruction(&Node("DEC ?b1"), T8Parse("INC A"));
  EctPhiNode* phi = EctDUChainAnalyzer::PhiOf(header, kA);
  ASSERT_NE(phi, nullptr);
  EXPECT_THAT(OperandDefiners(*phi), UnorderedElementsAre(&Node("LD A, #1"), &inserted));
  // This store stands above the new definition, yet on later rounds it reads what INC A left, so
  // its use has to move to the phi.
  EXPECT_EQ(Use(Node("LD ?b0, A"), kA), phi);
  EXPECT_EQ(Use(inserted, kA), phi);
  // Every way out of the loop passes INC A, so the code after it reads that definition directly
  // and not the phi.
  EXPECT_EQ(Use(Node("LD ?b2, A"), kA), Def(inserted, kA));
}

TEST_F(EctDUChainMaintenanceTest, ASecondDefinitionTakesTheLaterUses) {
  Chains({"LD A, #1", "LD ?b0, A", "LD ?b1, A", "RET"});
  EctDUChain& first = *Def(Node("LD A, #1"), kA);
  EctBlockNode& second = *tracker_->FlowGraph().Entry()->InsertInstruction(&Node("LD ?b1, A"), T8Parse("LD A, #2"));
  // Only the store above the insertion keeps the first definition. LD ?b1, A and the exit move to
  // the second.
  EXPECT_THAT(first.References(), ElementsAre(&Node("LD ?b0, A")));
  EXPECT_EQ(Use(Node("LD ?b1, A"), kA), Def(second, kA));
  EXPECT_EQ(Use(*tracker_->DataFlow()->ExitNode(), kA), Def(second, kA));
}

TEST_F(EctDUChainMaintenanceTest, RemovingTheOnlyDefinitionInALoopDropsItsPhi) {
  Chains({"LD A, #1", "L1:", "LD ?b0, A", "INC A", "DEC ?b1", "JRNE L1", "RET"});
  EctBasicBlock& header = Block("L1");
  ASSERT_NE(EctDUChainAnalyzer::PhiOf(header, kA), nullptr);
  // With INC A gone, the value coming round the loop is the one that entered it, so a phi for A
  // would have nothing to merge.
  header.Remove(&Node("INC A"));
  EXPECT_EQ(EctDUChainAnalyzer::PhiOf(header, kA), nullptr);
  EXPECT_EQ(Use(Node("LD ?b0, A"), kA)->Definer(), &Node("LD A, #1"));
  // DEC ?b1 keeps the phis of ?b1 and of the flags.
  EXPECT_EQ(header.First()->NodeKind(), EctBlockNode::kPhiHolder);
  header.Remove(&Node("DEC ?b1"));
  EXPECT_EQ(header.First()->NodeKind(), EctBlockNode::kPhiHolder) << "JRNE still reads the flags INC ?b1 left";
}

TEST_F(EctDUChainMaintenanceTest, RemovingTheLastDefinitionOfALoopMakesTheHeaderALabelAgain) {
  Chains({"LD A, #1", "L1:", "LD ?b0, A", "INC A", "JRA L1"});
  EctBasicBlock& header = Block("L1");
  ASSERT_EQ(header.First()->NodeKind(), EctBlockNode::kPhiHolder);
  header.Remove(&Node("INC A"));
  EXPECT_EQ(header.First()->NodeKind(), EctBlockNode::kPhiHolder) << "LD ?b0, A still defines in the loop";
  // This removes the last definition in the loop. JRA L1 writes no resource, so no phi is left to
  // hold.
  header.Remove(&Node("LD ?b0, A"));
  EXPECT_EQ(header.First()->NodeKind(), EctBlockNode::kLabel);
}

TEST_F(EctDUChainMaintenanceTest, AnArcRemovedDropsThePhisOfTheSingleSource) {
  Chains({"TNZ A", "JREQ L1", "LD A, #1", "L1:", "LD ?b0, A", "RET"});
  EctBasicBlock& join = Block("L1");
  ASSERT_NE(EctDUChainAnalyzer::PhiOf(join, kA), nullptr);
  // Removing the jump also removes its arc. The join keeps one predecessor, the block of LD A, #1,
  // and its chain then reaches the store directly.
  tracker_->FlowGraph().Entry()->Remove(&Node("JREQ L1"));
  EXPECT_EQ(join.First()->NodeKind(), EctBlockNode::kLabel);
  EXPECT_EQ(Use(Node("LD ?b0, A"), kA)->Definer(), &Node("LD A, #1"));
}

TEST_F(EctDUChainMaintenanceTest, AJoinLeftWithoutPredecessorsMustHaveDroppedItsPhis) {
  Chains({"TNZ A", "JREQ L1", "LD A, #1", "L1:", "LD ?b0, A", "RET"});
  EctFlowGraph& flow = tracker_->FlowGraph();
  EctBasicBlock& entry = *flow.Entry();
  EctBasicBlock& load = *entry.NextInLayout();
  EctBasicBlock& join = Block("L1");
  ASSERT_EQ(EctDUChainAnalyzer::PhiOf(join, kA)->OperandCount(), 2u);
  // Both arcs go behind the analyzers' backs; the chains hear of the last.
  flow.RemoveArcRaw(entry, join);
  flow.RemoveArcRaw(load, join);
  // No predecessor is left, but the phi for A still has both operands, and the analyzer stops at
  // that contradiction.
  EXPECT_THAT(StopReport([&] { Analyzer().FlowArcRemoved(load, join); }),
              testing::HasSubstr("Unreachable phi-node with definers!"));
  // The arcs go back so that flow and chains agree again when the fixture is torn down.
  flow.AddArcRaw(entry, join);
  flow.AddArcRaw(load, join);
}

TEST_F(EctDUChainMaintenanceTest, AReplacementDefiningTheSameResourcesTakesEveryUser) {
  Chains({"TNZ A", "JREQ L1", "INC A", "L1:", "LD ?b0, A", "RET"});
  EctBasicBlock& join = Block("L1");
  EctPhiNode* phi = EctDUChainAnalyzer::PhiOf(join, kA);
  ASSERT_NE(phi, nullptr);
  EctBlockNode& increment = Node("INC A");
  // DEC A reads and defines what INC A did, so the phi can stay the same object and only exchange
  // an operand.
  EctBlockNode& decrement = *increment.Block()->ReplaceInstruction(&increment, T8Parse("DEC A"));
  EXPECT_EQ(EctDUChainAnalyzer::PhiOf(join, kA), phi);
  EXPECT_TRUE(phi->HasOperand(*Def(decrement, kA)));
  // Still two operands: the old definition must leave as the new one comes in.
  EXPECT_EQ(phi->OperandCount(), 2u);
  EXPECT_EQ(Use(decrement, kA)->Definer()->NodeKind(), EctBlockNode::kEntry);
}

}  // namespace
