// The data-flow analyzer: what each level owns, the side-effect flags, the artificial nodes,
// data-flow nodes going with their block nodes, and a function of thousands of blocks.
#include "compiler_core/lowlevel/ect/tracker/EctMemoryGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryTracker.h"
#include "tests/compiler_core/lowlevel/ect/SmallStack.h"
#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"
#include "tests/compiler_core/lowlevel/ect/tracker/ChainPicture.h"

namespace {

// Tests build a short T8 function with Chains, then change the tracker's level or the code and
// check the chains, flags or owned objects this leaves. Where code or arcs change under the
// tracker, FreshChainPicture supplies the expected result, so anything an update missed shows as a
// difference. Within a test tracker_ carries all the state, and what DataFlow() returns can be
// used only while the level is 2 or more.
class EctDataFlowAnalyzerTest : public ChainFixture {};

// One dataFlow pointer serves from level 3 up to 5 and back down to 2, so a level change must add
// and drop the parts in place instead of replacing the analyzer.
TEST_F(EctDataFlowAnalyzerTest, EachLevelOwnsItsAnalyses) {
  Chains({"LD A, #1", "RET"}, 1);
  EXPECT_EQ(tracker_->DataFlow(), nullptr);
  tracker_->RaiseComplexity(3);
  EctDataFlowAnalyzer* dataFlow = tracker_->DataFlow();
  ASSERT_NE(dataFlow, nullptr);
  EctDUChainAnalyzer* chains = dataFlow->Chains();
  EXPECT_NE(chains, nullptr);
  EXPECT_NE(dataFlow->DeadCode(), nullptr);
  EXPECT_EQ(dataFlow->Evaluator(), nullptr);
  EXPECT_EQ(dataFlow->MemoryTracker(), nullptr);
  // A level past the deepest is cut down, not refused: 6 becomes 5.
  tracker_->SetComplexity(6);
  EXPECT_EQ(tracker_->Complexity(), 5) << "nothing is deeper than tracking memory contents";
  EXPECT_NE(dataFlow->Evaluator(), nullptr);
  ASSERT_NE(dataFlow->MemoryTracker(), nullptr);
  EXPECT_TRUE(dataFlow->MemoryTracker()->Graph(0)->Precise());
  tracker_->SetComplexity(4);
  EXPECT_FALSE(dataFlow->MemoryTracker()->Graph(0)->Precise()) << "level 4 keeps memory coarse";
  tracker_->RaiseComplexity(3);
  EXPECT_EQ(tracker_->Complexity(), 4) << "raising never lowers";
  tracker_->SetComplexity(3);
  EXPECT_EQ(dataFlow->Evaluator(), nullptr);
  EXPECT_EQ(dataFlow->MemoryTracker(), nullptr);
  EXPECT_NE(dataFlow->DeadCode(), nullptr);
  tracker_->SetComplexity(2);
  EXPECT_EQ(dataFlow->DeadCode(), nullptr);
  EXPECT_EQ(dataFlow->Evaluator(), nullptr);
  EXPECT_EQ(dataFlow->MemoryTracker(), nullptr);
  EXPECT_EQ(dataFlow->Chains(), chains) << "the chains stay while the analyzer lives";
  // Level 1 has no analyzer, so dataFlow and chains must not be followed from here on.
  tracker_->SetComplexity(1);
  EXPECT_EQ(tracker_->DataFlow(), nullptr);
}

TEST_F(EctDataFlowAnalyzerTest, NodesKnowWhatTheyReadWriteAndMustKeep) {
  Chains({"LD (1,SP), A", "LD A, (2,SP)", "PUSH A", "LD ?b0, A", "RET"});
  struct Case {
    const char* text;
    bool reads, writes, effect;
  };
  for (int32_t level : {3, 4}) {
    tracker_->SetComplexity(level);
    // ?b0 is tracked as a resource of its own, so the last row writes it without counting as a
    // memory write or an effect.
    for (const Case& row : {Case{"LD (1,SP), A", false, true, true}, Case{"LD A, (2,SP)", true, false, false},
                            Case{"PUSH A", false, true, true}, Case{"LD ?b0, A", false, false, false}}) {
      const EctDataFlowNode& data = *Node(row.text).DataFlow();
      EXPECT_EQ(data.ReadsMemory(), row.reads) << row.text;
      EXPECT_EQ(data.WritesMemory(), row.writes) << row.text;
      EXPECT_EQ(data.HasSideEffect(), row.effect) << row.text << ": a memory write is an effect below level 5, at " << level;
    }
  }
  // The entry defines all kCount resources, so a read with no earlier write still finds a definer.
  // The exit reads them all, which gives values that survive to the end a reader.
  const EctDataFlowNode& entry = *tracker_->DataFlow()->EntryNode()->DataFlow();
  EXPECT_EQ(entry.DefSet().Count(), kCount);
  EXPECT_TRUE(entry.UseSet().Empty());
  const EctDataFlowNode& exit = *tracker_->DataFlow()->ExitNode()->DataFlow();
  EXPECT_EQ(exit.UseSet().Count(), kCount);
}

TEST_F(EctDataFlowAnalyzerTest, ChainsRaisedAgainAreBuiltFromTheCodeAsItIsThen) {
  Chains({"LD A, #1", "LD ?b0, A", "RET"});
  tracker_->SetComplexity(1);
  // Changed while no chains are kept.
  EctBlockNode& store = Node("LD ?b0, A");
  // The new node goes in front of the store, so the store must now read INC A, and INC A the load.
  store.Block()->InsertInstruction(&store, T8Parse("INC A"));
  tracker_->RaiseComplexity(3);
  EXPECT_EQ(Use(Node("LD ?b0, A"), kA)->Definer(), &Node("INC A"));
  EXPECT_EQ(Use(Node("INC A"), kA)->Definer(), &Node("LD A, #1"));
  EXPECT_EQ(ChainPicture(*tracker_, true), FreshChainPicture(*tracker_, true));
}

TEST_F(EctDataFlowAnalyzerTest, ABlockCutOffGetsAnUnreachableNodeDefiningEverything) {
  Chains({"TNZ A", "JREQ L1", "RET", "L1:", "INC A", "RET"});
  EctBasicBlock& cut = Block("L1");
  // The branch was the only way to L1, because the RET before it does not fall through.
  tracker_->FlowGraph().Entry()->Remove(&Node("JREQ L1"));
  ASSERT_TRUE(tracker_->IsUnreachable(cut));
  const EctBlockNode* unreachable = EctDUChainAnalyzer::FirstAfterLabel(cut);
  ASSERT_EQ(unreachable->NodeKind(), EctBlockNode::kUnreachable);
  EXPECT_EQ(unreachable->DataFlow()->DefSet().Count(), kCount);
  // Code there reads the unreachable node's chains.
  EXPECT_EQ(Analyzer().FindChain(Node("INC A"), kA)->Definer(), unreachable);
  EXPECT_TRUE(tracker_->RemoveUnreachableBlocks());
}

TEST_F(EctDataFlowAnalyzerTest, ARegionBroughtBackGetsItsChainsBuiltAgainBeforeTheNextPass) {
  Chains({"TNZ A", "JREQ H", "RET", "H:", "DEC A", "B:", "JRNE H", "JRA H"});
  EctFlowGraph& flow = tracker_->FlowGraph();
  EctBasicBlock& entry = *flow.Entry();
  SmallBitSet header;
  header.Insert(Block("H").Number());
  // UpdateFlow takes the successors to add, then those to remove. Cutting the arc to H also cuts
  // off B, which is reached only through H.
  flow.UpdateFlow(entry, SmallBitSet(), header);
  ASSERT_TRUE(tracker_->IsUnreachable(Block("B")));
  flow.UpdateFlow(entry, header, SmallBitSet());
  ASSERT_FALSE(tracker_->IsUnreachable(Block("B")));
  EXPECT_TRUE(tracker_->DataFlow()->Chains()->Stale());
  // Nothing is dead here, so the pass returns false, yet it must still rebuild the stale chains
  // before looking.
  EXPECT_FALSE(tracker_->RemoveDeadCode());
  EXPECT_FALSE(tracker_->DataFlow()->Chains()->Stale());
  EXPECT_EQ(ChainConsistency(*tracker_), "");
  EXPECT_EQ(ChainPicture(*tracker_, true), FreshChainPicture(*tracker_, true));
  EXPECT_EQ(Use(Node("DEC A"), kA), EctDUChainAnalyzer::PhiOf(Block("H"), kA));
}

TEST_F(EctDataFlowAnalyzerTest, ARemovedNodeTakesItsDataFlowNodeAlong) {
  Chains({"LD A, #1", "INC A", "RET"});
  // The pool belongs to the type, not to this tracker, so only the difference in its count is
  // checked.
  const size_t live = EctDataFlowNode::Pool().LiveCount();
  Node("INC A").Block()->Remove(&Node("INC A"));
  EXPECT_EQ(EctDataFlowNode::Pool().LiveCount(), live - 1);
}

TEST_F(EctDataFlowAnalyzerTest, FiveThousandLoopsAreChainedChangedAndTornDownOnASmallStack) {
  std::vector<std::string> lines;
  for (int block = 0; block < 5000; ++block) {
    lines.push_back("B" + std::to_string(block) + ":");
    lines.push_back("INC ?b" + std::to_string(block % 8));
    lines.push_back("DEC A");
    lines.push_back("JRNE B" + std::to_string(block));
  }
  lines.push_back("RET");
  EbkGraph& graph = Function(lines);
  // Work that recursed once per block would exhaust this stack. The graph is built outside, so
  // only the tracker's work is put to the test.
  OnSmallStack([&] {
    EctTracker& tracker = Track(graph);
    tracker.SetComplexity(3);
    EctBasicBlock& middle = Block("B2500");
    ASSERT_NE(EctDUChainAnalyzer::PhiOf(middle, kB0 + 4), nullptr);
    EXPECT_FALSE(tracker.RemoveDeadCode());
    // Block n increments ?b(n % 8), so B2500 holds ?b4, and 4 + 8 * 312 = 2500 makes it occurrence
    // 312 counted from zero. Without its increment the loop no longer changes ?b4 and needs no phi
    // for it.
    middle.Remove(&Node("INC ?b4", 312));
    EXPECT_EQ(EctDUChainAnalyzer::PhiOf(middle, kB0 + 4), nullptr);
    // Occurrence 313 is in B2508. Its result is read by the phi of its own loop and by that of
    // B2516, the next block to change ?b4.
    EXPECT_EQ(tracker.DataFlow()->Chains()->CountReferences(*Def(Node("INC ?b4", 313), kB0 + 4), kB0 + 4), 2u);
    // Teardown has to happen inside the lambda to run on the small stack too.
    tracker_.reset();
  });
}

}  // namespace
