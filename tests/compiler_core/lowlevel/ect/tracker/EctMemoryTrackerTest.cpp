// The memory tracker over T8 functions at level 4: graphs for the spaces the rules register,
// memory tables of blocks and of the nodes that touch memory, nodes kept in instruction order
// through insertion, splits and merges, the memory node at an instruction, the coarse node's
// loads, and reloads that redundant-code removal takes and keeps.
#include "compiler_core/lowlevel/ect/tracker/EctMemoryTracker.h"

#include "compiler_core/lowlevel/ect/tracker/EctContext.h"
#include "compiler_core/lowlevel/ect/tracker/EctContextPair.h"
#include "compiler_core/lowlevel/ect/tracker/EctEvaluator.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryNode.h"
#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"
#include "tests/support/ConsoleStop.h"

using testing::HasSubstr;

namespace {

class EctMemoryTrackerTest : public ChainFixture {
protected:
  EctMemoryTracker& Memory(const std::vector<std::string>& lines) {
    Chains(lines, 4);
    return *tracker_->DataFlow()->MemoryTracker();
  }
  EctMemoryGraph& Space0() { return *tracker_->DataFlow()->MemoryTracker()->Graph(0); }
  EctMemoryNode* MemoryOf(const std::string& text, int nth = 0) {
    return Node(text, nth).DataFlow()->MemoryNode(0);
  }
  // The instructions of the block's memory nodes, in list order.
  std::string NodesOf(const EctBasicBlock& block) {
    std::string text;
    const EctMemoryBlock* memory = Space0().Block(block);
    for (const EctMemoryNode* node = memory ? memory->First() : nullptr; node; node = node->Next()) {
      const EctBlockNode& owner = node->DataFlow().Owner();
      text += (text.empty() ? "" : "; ") + (owner.Instruction() ? Line(*owner.Instruction()) : End(owner));
    }
    return text;
  }
  static std::string End(const EctBlockNode& node) {
    return node.NodeKind() == EctBlockNode::kEntry ? "entry" : node.NodeKind() == EctBlockNode::kExit ? "exit" : "unreachable";
  }
  EctContextPair Pair(const std::string& text, int nth = 0) {
    return EctContextPair(*tracker_->DataFlow(), *Node(text, nth).DataFlow());
  }
};

TEST_F(EctMemoryTrackerTest, TheSpacesTheRulesRegisterGetGraphsAndOthersStop) {
  Chains({"LD A, (1,SP)", "RET"}, 3);
  tracker_->MemoryRules().AddSpace(2, 0, 16);
  tracker_->RaiseComplexity(4);
  EctMemoryTracker& memory = *tracker_->DataFlow()->MemoryTracker();
  EXPECT_EQ(memory.SpaceCount(), 3u);
  EXPECT_NE(memory.Graph(0), nullptr);
  EXPECT_EQ(memory.Graph(1), nullptr);
  EXPECT_NE(memory.Graph(2), nullptr);
  EXPECT_NE(Node("LD A, (1,SP)").DataFlow()->MemoryNode(2), nullptr) << "every graph has the load";
  EXPECT_THAT(StopReport([&] { memory.FindNode(1, *Node("RET").DataFlow(), true); }),
              HasSubstr(GraphFixture::At("EctMemoryTracker::FindNode", "No valid node found")));
}

TEST_F(EctMemoryTrackerTest, EveryBlockHasATableAndOnlyNodesThatTouchMemoryHaveOne) {
  Memory({"TNZ A", "JREQ L1", "INC A", "L1:", "LD ?b0, A", "RET"});
  for (EctBasicBlock* block = tracker_->FlowGraph().FirstInLayout(); block; block = block->NextInLayout()) {
    EXPECT_TRUE(block->DataFlow()->Memory().Made()) << "block " << block->Number();
    for (EctBlockNode* node = block->First(); node; node = node->Next()) {
      const bool touches = node->DataFlow()->ReadsMemory() || node->DataFlow()->WritesMemory();
      EXPECT_EQ(node->DataFlow()->Memory().Made(), touches) << "block " << block->Number();
    }
  }
  EXPECT_EQ(NodesOf(*tracker_->FlowGraph().Entry()), "entry") << "memory is unknown where the function starts";
  EXPECT_EQ(NodesOf(Block("L1")), "RET; exit") << "a return reads the stack; the callers see what is left";
}

TEST_F(EctMemoryTrackerTest, AFunctionWithoutMemoryAccessesHasNoNodeTablesUntilOneComes) {
  Memory({"TNZ A", "JREQ L1", "INC A", "L1:", "DEC A", "JRA L1"});
  auto tables = [this] {
    size_t made = 0;
    for (EctBasicBlock* block = tracker_->FlowGraph().FirstInLayout(); block; block = block->NextInLayout()) {
      EXPECT_TRUE(block->DataFlow()->Memory().Made()) << "block " << block->Number();
      for (EctBlockNode* node = block->First(); node; node = node->Next()) made += node->DataFlow()->Memory().Made();
    }
    return made;
  };
  EXPECT_EQ(tables(), 0u) << "not even the entry's";
  EctBasicBlock& entry = *tracker_->FlowGraph().Entry();
  EXPECT_EQ(NodesOf(entry), "");
  // The first access makes the entry leave memory unknown above it.
  entry.InsertInstruction(&Node("TNZ A"), T8Parse("LD A, (1,SP)"));
  EXPECT_EQ(NodesOf(entry), "entry; LD A, (1,SP)");
  EXPECT_EQ(NodesOf(*tracker_->FlowGraph().Exit()), "unreachable; exit") << "the loop never leaves";
  EXPECT_EQ(tables(), 4u);
}

TEST_F(EctMemoryTrackerTest, NodesStayInInstructionOrderThroughInsertionSplitsAndMerges) {
  Memory({"INC A", "LD (1,SP), A", "NOP", "LD A, (2,SP)", "RET"});
  EctBasicBlock& entry = *tracker_->FlowGraph().Entry();
  // Inserted after the build: the tables come before the graph takes the node.
  entry.InsertInstruction(&Node("NOP"), T8Parse("LD A, (1,SP)"));
  ASSERT_NE(MemoryOf("LD A, (1,SP)"), nullptr);
  EXPECT_EQ(NodesOf(entry), "entry; LD (1,SP), A; LD A, (1,SP); LD A, (2,SP); RET");
  // Split before the first memory node: all of them go to the new block.
  EctBasicBlock& created = tracker_->FlowGraph().SplitBlock(entry, Node("LD (1,SP), A"));
  EXPECT_EQ(NodesOf(entry), "entry");
  EXPECT_EQ(NodesOf(created), "LD (1,SP), A; LD A, (1,SP); LD A, (2,SP); RET");
  EctBasicBlock& second = tracker_->FlowGraph().SplitBlock(created, Node("NOP"));
  EXPECT_EQ(NodesOf(created), "LD (1,SP), A; LD A, (1,SP)");
  EXPECT_EQ(NodesOf(second), "LD A, (2,SP); RET");
  EXPECT_EQ(&MemoryOf("RET")->Block(), Space0().Block(second));
  tracker_->FlowGraph().MergeBlocks(created, second);
  EXPECT_EQ(NodesOf(created), "LD (1,SP), A; LD A, (1,SP); LD A, (2,SP); RET");
  created.Remove(&Node("LD A, (2,SP)"));
  EXPECT_EQ(NodesOf(created), "LD (1,SP), A; LD A, (1,SP); RET");
}

TEST_F(EctMemoryTrackerTest, TheMemoryAtANodeIsTheNearestMemoryNodeAbove) {
  Memory({"LD A, (1,SP)", "TNZ A", "JREQ L1", "INC A", "L1:", "LD ?b0, A", "LD A, (2,SP)", "RET"});
  EctDataFlowNode& inc = *Node("INC A").DataFlow();
  EXPECT_EQ(Space0().FindNode(inc, true), MemoryOf("LD A, (1,SP)")) << "from the dominator";
  EXPECT_EQ(Space0().FindNode(*Node("LD A, (2,SP)").DataFlow(), true), MemoryOf("LD A, (1,SP)"));
  EXPECT_EQ(Space0().FindNode(*Node("LD A, (2,SP)").DataFlow(), false), MemoryOf("LD A, (2,SP)"));
  EXPECT_EQ(Space0().FindNode(*Node("RET").DataFlow(), true), MemoryOf("LD A, (2,SP)"));
  EXPECT_EQ(EctContext(tracker_->DataFlow(), &inc, true).Memory(0), MemoryOf("LD A, (1,SP)"));
  EXPECT_EQ(EctContext(tracker_->DataFlow(), Node("RET").DataFlow(), false).Memory(0), MemoryOf("RET"));
  EctBlockNode& start = *tracker_->FlowGraph().Entry()->First();
  ASSERT_EQ(start.NodeKind(), EctBlockNode::kEntry);
  EXPECT_EQ(Space0().FindNode(*Node("LD A, (1,SP)").DataFlow(), true), start.DataFlow()->MemoryNode(0));
  EXPECT_THAT(StopReport([&] { Space0().FindNode(*start.DataFlow(), true); }),
              HasSubstr(GraphFixture::At("EctMemoryGraph::FindNode", "No valid node found")));
}

TEST_F(EctMemoryTrackerTest, EachLoadOfACoarseNodeIsAnUnknownOfItsOwnThatStays) {
  Memory({"LD A, (1,SP)", "RET"});
  EctMemoryNode& node = *MemoryOf("LD A, (1,SP)");
  const EctValueNumberRef address = EctValueNumberRef::FromConstant(1);
  node.BeginEvaluation();
  const EctValueNumberRef first = node.LoadInd(1, address, false);
  const EctValueNumberRef second = node.LoadInd(1, address, false);
  EXPECT_TRUE(first.IsUnknown());
  EXPECT_NE(first.Get(), second.Get()) << "the address does not matter: every load is its own";
  node.BeginEvaluation();
  EXPECT_EQ(node.LoadInd(1, address, false).Get(), first.Get());
  const EctValueNumberRef wide = node.LoadInd(2, address, false);
  EXPECT_NE(wide.Get(), second.Get()) << "another size is another value";
  EXPECT_EQ(wide->Size(), 16u);
  // The evaluator's loads are the node's: A after the load is its first load's value.
  EXPECT_EQ(Def(Node("LD A, (1,SP)"), kA)->PeekValue().Get(), first.Get());
}

TEST_F(EctMemoryTrackerTest, ReloadsOfARegisterGoFromLevelFourAndLoadsFromMemoryStay) {
  const std::vector<std::string> lines = {"LD A, #5", "LD ?b0, A", "LD A, #5",     "LD (1,SP), A",
                                          "LD A, (1,SP)", "LD ?b1, A", "LD A, (1,SP)", "ADD A, #3", "RET"};
  Chains(lines, 3);
  EXPECT_FALSE(Pair("LD A, #5", 1).IsRedundant()) << "level 3 does not know the value";
  tracker_->RaiseComplexity(4);
  EXPECT_TRUE(Pair("LD A, #5", 1).IsRedundant()) << "A and its flags already hold what it writes";
  EXPECT_FALSE(Pair("LD A, #5", 0).IsRedundant());
  EXPECT_FALSE(Pair("LD A, (1,SP)", 0).IsRedundant()) << "memory contents are not tracked";
  EXPECT_FALSE(Pair("LD A, (1,SP)", 1).IsRedundant());
  EXPECT_TRUE(tracker_->RemoveRedundantCode());
  EXPECT_EQ(Instructions(), "LD A, #5; LD ?b0, A; LD (1,SP), A; LD A, (1,SP); LD ?b1, A; LD A, (1,SP); ADD A, #3; RET");
  EXPECT_FALSE(tracker_->RemoveRedundantCode());
}

}  // namespace
