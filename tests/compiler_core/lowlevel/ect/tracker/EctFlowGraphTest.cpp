// The flow graph's block changes and node-change protocol on T8 functions, and the basic
// blocks' positions and checks.
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphCallback.h"
#include "compiler_core/lowlevel/ect/tracker/EctInstructionFlowRules.h"
#include "tests/compiler_core/lowlevel/ect/tracker/TrackerFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Builds flow graphs for small T8 functions, edits them one step at a time and compares the result
// with the expected text. Picture shows the blocks in layout order with their nodes and
// successors, while Code shows the instruction list underneath, so a test can check that both
// changed together. Edits go through a block or through the graph, and the tests look at how arcs,
// labels, layout and the exit block follow. Misuse is expected to stop with a report that names
// the checking method. A test that tracks a second function resets the tracker first.
class EctFlowGraphTest : public TrackerFixture {
protected:
  // Hides the fixture's own At, which builds the text of a stop report; that is why the tests
  // below write GraphFixture::At. The label must lead a block of the current graph, since the
  // result is dereferenced at once.
  EctBasicBlock& At(const std::string& label) { return *tracker_->FlowGraph().LabelBlock(Named(label)); }
};

// Records the events that change blocks.
class Events final : public EctFlowGraphCallback {
public:
  // The numbers are turned into text during the call, so the record does not depend on the blocks
  // afterwards.
  void BlockSplit(EctBasicBlock& old, EctBasicBlock& created) override {
    seen.push_back("split " + std::to_string(old.Number()) + " " + std::to_string(created.Number()));
  }
  void RemovingBasicBlock(EctBasicBlock& block) override { seen.push_back("remove " + std::to_string(block.Number())); }
  std::vector<std::string> seen;
};

std::vector<uint32_t> Positions(const EctBasicBlock& block) {
  std::vector<uint32_t> positions;
  for (const EctBlockNode* node = block.First(); node; node = node->Next()) positions.push_back(node->Position());
  return positions;
}

TEST_F(EctFlowGraphTest, PositionsGrowByTenAndMoveOnOnlyWhereTheyCollide) {
  Track(Function({"NOP", "NOP", "NOP", "RET"}));
  EctBasicBlock& block = *tracker_->FlowGraph().Entry();
  EXPECT_THAT(Positions(block), ElementsAre(0, 10, 20, 30));
  block.Renumber(block.First(), true, 5);
  EXPECT_THAT(Positions(block), ElementsAre(0, 5, 10, 15));
  // Stays the insertion point for two insertions. The first lands between 0 and 5 at 2, the second
  // between 2 and 5 at 3, both midpoints rounded down.
  EctBlockNode* second = block.First()->Next();
  block.Insert(second, nullptr, EctBlockNode::kEntry, false);
  EXPECT_THAT(Positions(block), ElementsAre(0, 2, 5, 10, 15));
  block.Insert(second, nullptr, EctBlockNode::kEntry, false);
  EXPECT_THAT(Positions(block), ElementsAre(0, 2, 3, 5, 10, 15));
  // Inserts between 2 and 3, where no whole number is free. The new node takes 2 + 10 = 12, and
  // the followers at 3, 5, 10 and 15 would now lie below their predecessors, so they move to 17,
  // 22, 27 and 32.
  block.Insert(block.First()->Next()->Next(), nullptr, EctBlockNode::kEntry, false);
  EXPECT_THAT(Positions(block), ElementsAre(0, 2, 12, 17, 22, 27, 32));
  // A null place means the end of the block, so the node is appended ten after the last one: 32 +
  // 10 = 42.
  block.Insert(nullptr, nullptr, EctBlockNode::kEntry, false);
  EXPECT_EQ(block.Last()->Position(), 42u);
}

TEST_F(EctFlowGraphTest, BlocksRefuseNodesOfOthersAndTheEnd) {
  Track(Function({"TNZ A", "JREQ L1", "INC A", "L1:", "RET"}));
  EctBasicBlock& entry = *tracker_->FlowGraph().Entry();
  EctBasicBlock& other = At("L1");
  EXPECT_THAT(StopReport([&] { entry.Remove(other.First()); }),
              HasSubstr(GraphFixture::At("EctBasicBlock::ValidateIterator",
                                         "Trying to manipulate a block with an iterator from another block")));
  // Null is a valid place to insert at, but there is no node there to remove.
  EXPECT_THAT(StopReport([&] { entry.Remove(nullptr); }),
              HasSubstr(GraphFixture::At("EctBasicBlock::ValidateIterator", "Cannot manipulate end of block")));
  // Below complexity 2 no node has data flow to ask for.
  EXPECT_THAT(StopReport([&] { other.First()->UseSet(); }),
              HasSubstr(GraphFixture::At("EctBasicBlock::EctBasicBlockIterator::UseSet", "Dereferencing an invalid iterator!")));
  EXPECT_THAT(StopReport([&] { other.First()->DefSet(); }),
              HasSubstr(GraphFixture::At("EctBasicBlock::EctBasicBlockIterator::DefSet", "Dereferencing an invalid iterator!")));
}

TEST_F(EctFlowGraphTest, RemovingAJumpTakesItsCaseTableAlong) {
  EbkGraph& graph = Function({"TNZ A", "JREQ L0", "JP L0"});
  // The padding and the case table stand between the jump and L0; the code expected after the
  // removal shows neither.
  graph.EmitPad(2);
  graph.EmitSwitch(Switch("f1.L0", {"f1.L0"}), {}, nullptr);
  Place(graph, "f1.L0");
  Emit(graph, "RET");
  Track(graph);
  // The block after the entry holds only the jump through the table, which Picture prints as JRA
  // L0.
  EctBasicBlock& table = *tracker_->FlowGraph().Entry()->NextInLayout();
  EXPECT_EQ(Picture(tracker_->FlowGraph()), "#0: TNZ A; JREQ L0 -> #1 L0 | #1: JRA L0 -> L0 | L0: RET ->");
  table.Remove(table.Last());
  EXPECT_EQ(Code(graph), "| [TNZ A] [JREQ L0] | | | | L0: [RET] |");
  // Without its branch the block falls through, to the next block only.
  EXPECT_EQ(Picture(tracker_->FlowGraph()), "#0: TNZ A; JREQ L0 -> #1 L0 | #1: -> L0 | L0: RET ->");
}

TEST_F(EctFlowGraphTest, RemovingAConditionalBranchLeavesTheFallThrough) {
  Track(Function({"TNZ A", "JREQ L1", "INC A", "L1:", "RET"}));
  EctBasicBlock& entry = *tracker_->FlowGraph().Entry();
  // The last node is JREQ L1, so the arc to L1 goes with it and only the one to #1 is left. L1 is
  // still reached through #1.
  entry.Remove(entry.Last());
  EXPECT_EQ(Picture(tracker_->FlowGraph()), "#0: TNZ A -> #1 | #1: INC A -> L1 | L1: RET ->");
}

TEST_F(EctFlowGraphTest, AReturnWhereTheExitCannotServeMakesASeparateExit) {
  Track(Function({"TNZ A", "JREQ L1", "JRA L2", "L1:", "INC A", "L2:", "RET"}));
  EctFlowGraph& flow = tracker_->FlowGraph();
  // The single RET stands outside the first block, so L2 itself serves as the exit at first.
  EXPECT_FALSE(flow.HasSeparateExit());
  Events events;
  flow.AddCallback(&events);
  EctBasicBlock& jump = *flow.Entry()->NextInLayout();
  // Taken before the edit, because afterwards Exit() gives the new block and no longer L2.
  EctBasicBlock& exit = At("L2");
  // Turns JRA L2 into a second return. One block can no longer be both the only return and the
  // exit, so an empty block #4 is split off L2 and both returns flow to it.
  jump.ReplaceInstruction(jump.Last(), Instruction("RET"));
  // The recorder is local to this test while the graph lives on in the fixture's tracker, so it
  // must be unregistered here.
  flow.RemoveCallback(&events);
  ASSERT_TRUE(flow.HasSeparateExit());
  EXPECT_THAT(events.seen, ElementsAre("split " + std::to_string(exit.Number()) + " " +
                                       std::to_string(flow.Exit()->Number())));
  EXPECT_EQ(Picture(flow), "#0: TNZ A; JREQ L1 -> #1 L1 | #1: RET -> #4 | L1: INC A -> L2 | L2: RET -> #4 | #4: ->");
}

TEST_F(EctFlowGraphTest, AJumpInsertedInABlockEndsTheFirstHalf) {
  Track(Function({"NOP", "INC A", "DEC A", "JRA L1", "L1:", "RET"}));
  EctBasicBlock& entry = *tracker_->FlowGraph().Entry();
  // Splits the entry before INC A. The rest becomes #2, which stays in the layout but loses its
  // arc to L1, because nothing reaches it any more.
  entry.InsertInstruction(entry.First()->Next(), Instruction(std::string("JRA ") + "f1.L1"));
  EXPECT_EQ(Picture(tracker_->FlowGraph()), "#0: NOP; JRA L1 -> L1 | #2: INC A; DEC A; JRA L1 -> | L1: RET ->");
  EXPECT_TRUE(tracker_->IsUnreachable(*entry.NextInLayout()));
}

TEST_F(EctFlowGraphTest, AnInstructionAtALeadingLabelGoesBeforeTheLabel) {
  // Into the block before, when it falls through.
  Track(Function({"NOP", "L1:", "INC A", "RET"}));
  EctBasicBlock& labelled = At("L1");
  // The first node is the label itself. The entry falls through into L1, so DEC A can be appended
  // there and still runs before INC A on that path.
  labelled.InsertInstruction(labelled.First(), Instruction("DEC A"));
  EXPECT_EQ(Picture(tracker_->FlowGraph()), "#0: NOP; DEC A -> L1 | L1: INC A; RET ->");
  EXPECT_THAT(Code(tracker_->Graph()), HasSubstr("[NOP] [DEC A] | | L1:"));
  // Into a new block of its own, when the block before ends in a jump.
  tracker_.reset();
  Track(Function({"TNZ A", "JRA L1", "L1:", "INC A", "RET"}));
  EctBasicBlock& target = At("L1");
  // Code appended after JRA L1 would belong to no path, so DEC A gets block #2, which falls
  // through to L1 but has no predecessor.
  target.InsertInstruction(target.First(), Instruction("DEC A"));
  EXPECT_EQ(Picture(tracker_->FlowGraph()), "#0: TNZ A; JRA L1 -> L1 | #2: DEC A -> L1 | L1: INC A; RET ->");
}

TEST_F(EctFlowGraphTest, ALabelInsertedInABlockStartsANewOne) {
  Track(Function({"TNZ A", "JREQ L1", "INC A", "DEC A", "L1:", "RET"}));
  EctBasicBlock& middle = *tracker_->FlowGraph().Entry()->NextInLayout();
  // The label node owns its label.
  auto* label = new EbkLabel(0);
  // Registers a short name for the new label, so that the expected pictures can call it M.
  names_[label] = "M";
  // Splits before DEC A: the old block keeps INC A and falls through to the block M now leads.
  middle.InsertLabel(middle.Last(), label);
  EXPECT_EQ(Picture(tracker_->FlowGraph()), "#0: TNZ A; JREQ L1 -> #1 L1 | #1: INC A -> M | M: DEC A -> L1 | L1: RET ->");
  EXPECT_EQ(tracker_->FlowGraph().LabelBlock(label), middle.NextInLayout());
  // A jump at a block's head gets a block of its own in front; what it jumps over is cut off.
  middle.InsertInstruction(middle.First(), Instruction("JRA f1.L1"));
  // The entry now falls into #4 instead of #1. Of the code cut off, #1 keeps its arc to M, while M
  // loses its arc into L1, which is still reachable.
  EXPECT_EQ(Picture(tracker_->FlowGraph()),
            "#0: TNZ A; JREQ L1 -> L1 #4 | #4: JRA L1 -> L1 | #1: INC A -> M | M: DEC A -> | L1: RET ->");
  EXPECT_TRUE(tracker_->IsUnreachable(*tracker_->FlowGraph().LabelBlock(label)));
}

TEST_F(EctFlowGraphTest, InsertionsKeepACallsMarksTogether) {
  // A return-point mark of an earlier call, a statement mark, then the call-point mark of the
  // call they are inserted before.
  const std::vector<std::string> lines = {"NOP", "@return", "@statement", "@call", "CALLR F", "RET"};
  Track(Function(lines));
  EctBasicBlock& entry = *tracker_->FlowGraph().Entry();
  // The node before RET is the call itself, not one of its marks; both insertions name the call as
  // their place and rely on the block to step back over the marks.
  EctBlockNode* call = entry.Last()->Prev();
  entry.InsertInstruction(call, Instruction("DEC A"));
  // An instruction goes before the call's own mark only.
  EXPECT_THAT(Code(tracker_->Graph()), HasSubstr("[NOP] r~ ~ [DEC A] c~ [CALLR F]"));
  tracker_.reset();
  Track(Function(lines));
  EctBasicBlock& first = *tracker_->FlowGraph().Entry();
  auto* label = new EbkLabel(0);
  names_[label] = "M";
  // The return-point mark stays at the end of the old block, as it belongs to the earlier call.
  // The statement and call marks move with CALLR F into the block M leads.
  first.InsertLabel(first.Last()->Prev(), label);
  // A label before every mark but the return point.
  EXPECT_THAT(Code(tracker_->Graph()), HasSubstr("[NOP] r~ | | M: ~ c~ [CALLR F]"));
}

TEST_F(EctFlowGraphTest, ALabelLeadsOneBlockOnly) {
  Track(Function({"TNZ A", "JREQ L1", "INC A", "L1:", "RET"}));
  EctBasicBlock& middle = *tracker_->FlowGraph().Entry()->NextInLayout();
  // Offers the node of L1, which already leads a block, as the head of another. LabelBlock can
  // give only one block for a label, so the mapping stops.
  EXPECT_THAT(StopReport([&] { middle.Insert(middle.First(), At("L1").First()->Code(), EctBlockNode::kLabel, true); }),
              HasSubstr(GraphFixture::At("EctFlowGraphImpl::MapLabel", "Trying to remap a label")));
}

TEST_F(EctFlowGraphTest, BlockChangesCheckTheirBlocks) {
  Track(Function({"TNZ A", "JREQ L1", "INC A", "L1:", "NOP", "RET"}));
  EctFlowGraph& flow = tracker_->FlowGraph();
  // The entry ends in a conditional branch and #1 lies between it and L1, so the two are not a
  // plain sequence.
  EXPECT_THAT(StopReport([&] { flow.MergeBlocks(*flow.Entry(), At("L1")); }),
              HasSubstr(GraphFixture::At("EctFlowGraphImpl::MergeBlocks", "Blocks cannot be merged")));
  // Splitting at the first node would leave nothing in the first half.
  EXPECT_THAT(StopReport([&] { flow.SplitBlock(At("L1"), *At("L1").First()); }), HasSubstr("Illegal split point"));
  // The tracker's flow graph is already connected to this code, so the constructor of a second one
  // stops.
  EXPECT_THAT(StopReport([&] { EctFlowGraph second(tracker_->Graph(), flow.Rules()); }),
              HasSubstr(GraphFixture::At("EctFlowGraph::EctFlowGraph", "Multiple EctFlowGraphs connected to the same EbkGraph")));
}

TEST_F(EctFlowGraphTest, TheExitRolePassesOnWithTheExitBlock) {
  // No return: the separate exit is reached by nothing and goes; the role passes back.
  Track(Function({"L1:", "NOP", "JRA L1"}));
  EctFlowGraph& flow = tracker_->FlowGraph();
  EctBasicBlock* exit = flow.Exit();
  const std::vector<EctBasicBlock*>& backward = flow.BackwardOrder();
  ASSERT_EQ(backward.front(), exit);
  // Read before the removal, since the order is held by reference and belongs to the graph being
  // changed.
  EctBasicBlock* next = backward[1];
  flow.RemoveBlock(*exit);
  EXPECT_EQ(flow.Exit(), next);
}

TEST_F(EctFlowGraphTest, HookTextsCountTheHooksRecorded) {
  EbkGraph& graph = Function({"RET"});
  EctInstructionFlowRules rules;
  EctFlowGraph flow(graph, rules);
  EbkNode* first = flow.NewHook(graph.First(), true);
  flow.NewHook(graph.First(), false);
  EbkNode* third = flow.NewHook(graph.Last(), false);
  EXPECT_EQ(third->AsCommentNode()->Text(), "EctBasicBlock - hook 3");
  // Removed hooks no longer count: numbers come again.
  flow.RemoveHook(first);
  flow.RemoveHook(third);
  // One hook is left after two of three were removed, so the next is numbered 1 + 1 = 2. The hook
  // that stayed was the second too, so a text does not identify a hook.
  EXPECT_EQ(flow.NewHook(graph.Last(), false)->AsCommentNode()->Text(), "EctBasicBlock - hook 2");
}

// Overrides these four answers but not MayReturn, whose base version stops when called. Such a
// class compiles, and the gap shows only at run time.
class NoReturnAnswer final : public EctFlowRules {
public:
  bool FallsThrough(const EbkNode&) const override { return true; }
  uint32_t FlowCount(const EbkNode&) const override { return 0; }
  EbkLabel* GetFlow(const EbkNode&, uint32_t) const override { return nullptr; }
  EbkInstruction* ReplaceBranch(EbkNode&, EbkLabel*, EbkLabel*, bool) override { return nullptr; }
};

TEST_F(EctFlowGraphTest, FlowRulesMustSayWhatReturns) {
  EbkGraph& graph = Function({"RET"});
  NoReturnAnswer rules;
  // MayExitFunction is the call made, yet the report names MayReturn, because the question is
  // passed on to it.
  EXPECT_THAT(StopReport([&] { rules.MayExitFunction(*graph.First()); }),
              HasSubstr(GraphFixture::At("EctFlowRules::MayReturn", "Must implement MayExitFunction")));
}

}  // namespace
