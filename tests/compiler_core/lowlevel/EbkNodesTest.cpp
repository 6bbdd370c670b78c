// The node kinds: labels placed once and never shared by a copy, copies that forget their
// place, sizes, destination replacement, distances and the fall-through test, merging and
// the sets attached to code nodes, outline points.
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkOutline.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "tests/compiler_core/debuginfo/BtCellFixture.h"
#include "tests/compiler_core/lowlevel/GraphFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Builds small graphs from assembler text with the fixture's helpers, acts on single nodes and
// checks what the nodes, their labels and their containers report afterwards. Where a test asks
// for positions or fall-through, it closes the graph with SetDone first; the byte numbers then
// follow from the instructions in front of a node or are set by hand. A use that must be refused
// runs inside StopReport, whose text is matched against the expected message. Labels are looked up
// by name, so Label("new") gives the same object at each call and pointers can be compared.
class EbkNodesTest : public GraphFixture {};

TEST_F(EbkNodesTest, ALabelIsPlacedInOneNodeAndACopyGetsItsOwn) {
  EbkGraph& graph = NewGraph("f");
  EbkLabel* label = Label("L");
  // The flag is set while the label is still unplaced, so the zero read after Place shows that
  // placing cleared it.
  label->AddFlags(EbkLabel::kKept);
  EbkLabelNode* node = Place(graph, "L");
  EXPECT_EQ(label->Node(), node);
  EXPECT_EQ(label->Flags(), 0) << "placing clears what the label held before";
  // A label has at most one node: emitting it a second time stops instead of moving it.
  EXPECT_THAT(StopReport([&] { graph.EmitLabel(label); }),
              HasSubstr(At("EbkLabelNode::EbkLabelNode", "inserting label twice")));
  node->SetAlignment(4);
  // Clone hands the copy to the caller and no container holds it, hence the unique_ptr. A copy
  // that kept the label would give one label two nodes, so it gets a new label that points back to
  // the copy. The alignment is carried over.
  std::unique_ptr<EbkNode> copy(node->Clone());
  EbkLabelNode* copiedLabel = copy->AsLabelNode();
  EXPECT_NE(copiedLabel->Label(), label);
  EXPECT_EQ(copiedLabel->Label()->Node(), copiedLabel);
  EXPECT_EQ(copiedLabel->Label()->Value(), 0u);
  EXPECT_EQ(copiedLabel->Alignment(), 4u);
  EXPECT_EQ(graph.EmitLabel(nullptr)->Label()->Value(), 0u) << "a fresh label of value 0";
}

TEST_F(EbkNodesTest, CopiesForgetTheirPlace) {
  EbkGraph& graph = NewGraph("f");
  EbkCodeNode* load = Emit(graph, "LD A, #1", EbkCodeNode::kCrossCall);
  EbkCodeNode* jump = Emit(graph, "JRA f");
  EXPECT_EQ(load->NodePosition(), -1);
  // The entry has key 3 and no location, which is enough to see whether the copy gets its own
  // entry map.
  load->AttachSet(EbkAttachedSet({{3, OgLocationExprRef()}}), 0);
  graph.SetDone(true);
  load->SetInUse(true);
  // SetDone(true) has given out positions: the jump stands at 2, behind the two bytes of the load.
  // Only now does a -1 in the copy mean that cloning dropped the position, since both nodes
  // started with -1.
  ASSERT_EQ(jump->NodePosition(), 2);
  std::unique_ptr<EbkNode> copy(load->Clone());
  EbkCodeNode* code = copy->AsCodeNode();
  EXPECT_EQ(code->NodePosition(), -1);
  EXPECT_EQ(code->Container(), nullptr);
  EXPECT_EQ(code->Next(), nullptr);
  EXPECT_EQ(code->Previous(), nullptr);
  // Both counts are unsigned, so a sum of 0 means that neither side has a flow.
  EXPECT_EQ(code->SuccessorCount() + code->PredecessorCount(), 0u);
  EXPECT_TRUE(code->InUse());
  EXPECT_EQ(code->Flags(), EbkCodeNode::kCrossCall);
  EXPECT_TRUE(code->Instruction()->Equals(*load->Instruction()));
  // Equal in content but a separate object: the two nodes share no instruction.
  EXPECT_NE(code->Instruction(), load->Instruction());
  ASSERT_NE(code->AttachedSets(), nullptr);
  // Sets compare by content, so they are equal although their entry maps lie at different
  // addresses.
  EXPECT_TRUE((*code->AttachedSets())[0] == (*load->AttachedSets())[0]);
  EXPECT_NE((*code->AttachedSets())[0].Entries(), (*load->AttachedSets())[0].Entries()) << "a copy of its own";
  EXPECT_EQ(std::unique_ptr<EbkNode>(graph.EmitComment("x")->Clone())->AsCommentNode()->Text(), "x");
}

TEST_F(EbkNodesTest, SizesOfTheObjectNodes) {
  EbkGraph& graph = NewGraph("f");
  EXPECT_EQ(graph.EmitPad(4)->Size(), 4u) << "a pad is as large as its kind before the padding is made";
  EbkPadNode* pad = graph.EmitPad(2);
  // The extra bytes come on top of the pad's kind, 2 + 3 = 5, and a copy keeps them.
  pad->SetExtra(3);
  EXPECT_EQ(pad->Size(), 5u);
  EXPECT_EQ(std::unique_ptr<EbkNode>(pad->Clone())->AsPadNode()->Size(), 5u);
  EbkSwitchPlacement inside;
  inside.size = 6;
  EXPECT_EQ(graph.EmitSwitch(Switch("d", {}), inside, nullptr)->Size(), 6u);
  EbkSwitchPlacement outside = inside;
  // The same six bytes now count as lying outside the code: the node itself takes 0, and the table
  // reports 6 as its outside size and 0 as its inline size. Counting them in the node as well
  // would shift the positions behind it.
  outside.outside = true;
  EbkSwitchNode* table = graph.EmitSwitch(Switch("d", {}), outside, nullptr);
  EXPECT_EQ(table->Size(), 0u);
  EXPECT_EQ(table->Table()->OutsideSize(), 6u);
  EXPECT_EQ(table->Table()->InlineSize(), 0u);
  // An exception switch and a label take no bytes, so the code behind them keeps its address.
  EXPECT_EQ(graph.EmitExceptionSwitch({{1, 2, Label("d")}}, 1, 2)->Size(), 0u);
  EXPECT_EQ(Place(graph, "d")->Size(), 0u);
}

TEST_F(EbkNodesTest, ReplaceDestination) {
  EbkGraph& graph = NewGraph("f");
  EbkLabel* old = Label("old");
  // Three cases and a default make four entries, with the default last: old, other, old, old.
  // Replacing old must reach the repeated case and the default too and leave other alone, which
  // gives new, other, new, new.
  EbkSwitchNode* table = graph.EmitSwitch(Switch("old", {"old", "other", "old"}), {}, nullptr);
  table->ReplaceDestination(old, Label("new"));
  const EbkSwitchTable& entries = *table->Table();
  ASSERT_EQ(entries.EntryCount(), 4u);
  EXPECT_THAT((std::vector<EbkLabel*>{entries.Entry(0), entries.Entry(1), entries.Entry(2), entries.Entry(3)}),
              ElementsAre(Label("new"), Label("other"), Label("new"), Label("new")));
  // The case list must agree with the entries; case 2 is the second mention of old.
  EXPECT_EQ(entries.Cases()[2].label, Label("new"));

  // A branch gets a new instruction naming the new label; a jump through a table hands the
  // replacement on to the table after it, past pads.
  EbkCodeNode* branch = Emit(graph, "JREQ old");
  // Kept for comparison: the branch must end up with another instruction object, not with the same
  // one changed in place.
  const EbkInstruction* before = branch->Instruction();
  branch->ReplaceDestination(old, Label("new"));
  EXPECT_EQ(branch->Instruction()->Destination(), Label("new"));
  EXPECT_NE(branch->Instruction(), before);
  // The NOP names no label of its own, so the call goes on to the table behind the pad. That table
  // has no cases, which makes its default entry 0.
  EbkCodeNode* indirect = Emit(graph, "NOP");
  graph.EmitPad(2);
  EbkSwitchNode* next = graph.EmitSwitch(Switch("old", {}), {}, nullptr);
  indirect->ReplaceDestination(old, Label("new"));
  EXPECT_EQ(next->Table()->Entry(0), Label("new"));

  // Only the entry that names the old label changes; the other keeps its destination.
  EbkExceptionSwitchNode* exceptions = graph.EmitExceptionSwitch({{0, 0, old}, {0, 0, Label("other")}}, 0, 0);
  exceptions->ReplaceDestination(old, Label("new"));
  EXPECT_EQ(exceptions->Destination(0), Label("new"));
  EXPECT_EQ(exceptions->Destination(1), Label("other"));
  // Label and pad nodes have no destination, so asking them to replace one stops. The list spells
  // out its element type because the two pointers differ in type.
  for (EbkObjectNode* node : std::initializer_list<EbkObjectNode*>{Place(graph, "old"), graph.EmitPad(2)})
    EXPECT_THAT(StopReport([&] { node->ReplaceDestination(old, Label("new")); }),
                HasSubstr(InternalErrorReport("Wrong node type for ReplaceDestination")));
}

// A forward distance is counted from the end of the branch and a backward one from its start. With
// the branch at 10 and a span of 3, a label at 20 is 20 - (10 + 3) = 7 away and a label at 4 is 4
// - 10 = -6 away.
TEST_F(EbkNodesTest, DistancesCountForwardFromTheBranchEnd) {
  EbkGraph& graph = NewGraph("f");
  EbkCodeNode* branch = Emit(graph, "JRA there");
  EbkLabelNode* there = Place(graph, "there");
  branch->SetSpan(3);
  graph.SetDone(true);
  graph.ComputePositions(0);
  // Set by hand after ComputePositions, so the distances below do not depend on instruction sizes.
  branch->SetNodePosition(10);
  there->SetNodePosition(20);
  EXPECT_EQ(branch->DistanceTo(*there).distance, 7);
  EXPECT_FALSE(branch->DistanceTo(*there).backward);
  there->SetNodePosition(4);
  EXPECT_EQ(branch->DistanceTo(*there).distance, -6);
  EXPECT_TRUE(branch->DistanceTo(*there).backward);
  // The distance to the node itself is measured from its start, so the span does not make it -3.
  EXPECT_EQ(branch->DistanceTo(*branch).distance, 0);
  // The graph starts at 0 and the branch at 10, hence -10.
  EXPECT_EQ(branch->DistanceToGraphStart().distance, -10);
  // A change of the list leaves the positions stale until they are computed again.
  graph.ClearCaches();
  EXPECT_THAT(StopReport([&] { branch->DistanceTo(*there); }),
              HasSubstr(InternalErrorReport("Graph size info not updated.")));
  EXPECT_THAT(StopReport([&] { there->Position(); }), HasSubstr(InternalErrorReport("Graph size info not updated.")));
}

// Nodes without bytes still have an address, that of the next byte. The start 5 is rounded up to
// the graph's alignment of 4, which gives 8; the LDW takes three bytes, so the sync node behind it
// stands at 11 with size 0.
TEST_F(EbkNodesTest, PositionsOfNodesThatTakeNoBytes) {
  EbkGraph& graph = NewGraph("f", 4);
  EbkSyncNode* first = graph.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  Emit(graph, "LDW X, #1");
  EbkSyncNode* after = graph.EmitCallPointSync(EbkSyncInfo::New({}), nullptr);
  graph.SetDone(true);
  graph.ComputePositions(5);
  EXPECT_EQ(first->Position().address, 8) << "the graph's start";
  EXPECT_EQ(after->Position().address, 11);
  EXPECT_EQ(after->Position().size, 0u);
  // A container that is not a graph has no positions to give, so the question stops.
  EbkNodeContainerOld plain(nullptr);
  EbkCommentNode* comment = plain.EmitComment("x");
  EXPECT_THAT(StopReport([&] { comment->Position(); }),
              HasSubstr(InternalErrorReport("NodeContainer should be graph.")));
}

// Each label follows a different kind of node, and the test is about the way in from directly
// above. Jumps from elsewhere do not count: two branches aim at first, yet nothing stands in front
// of it.
TEST_F(EbkNodesTest, EnteredByFallThrough) {
  EbkGraph& graph = NewGraph("f");
  EbkLabelNode* first = Place(graph, "first");
  EbkPadNode* pad = graph.EmitPad(2);
  EbkLabelNode* afterPad = Place(graph, "afterPad");
  Emit(graph, "JRA first");
  EbkLabelNode* afterJump = Place(graph, "afterJump");
  Emit(graph, "JREQ next");
  EbkLabelNode* next = Place(graph, "next");
  Emit(graph, "JRNE first");
  EbkLabelNode* afterBranch = Place(graph, "afterBranch");
  Emit(graph, "RET");
  EbkLabelNode* afterReturn = Place(graph, "afterReturn");
  graph.SetDone(true);
  EXPECT_FALSE(first->IsEnteredByFallThrough());
  EXPECT_TRUE(afterPad->IsEnteredByFallThrough());
  // Taking away the flow from the pad shows that the answer comes from the pad's presence in front
  // of the label and not from the recorded flows.
  pad->RemoveFlow(afterPad);
  EXPECT_TRUE(afterPad->IsEnteredByFallThrough()) << "after a pad whatever the flows";
  EXPECT_FALSE(afterJump->IsEnteredByFallThrough());
  EXPECT_FALSE(next->IsEnteredByFallThrough()) << "the branch before it jumps there";
  EXPECT_TRUE(afterBranch->IsEnteredByFallThrough());
  EXPECT_FALSE(afterReturn->IsEnteredByFallThrough());
  // No branch names afterBranch, so the flow from the JRNE above it is its only incoming one and
  // has index 0.
  EXPECT_EQ(afterBranch->FallThroughFlowIndex(), 0u);
  // Without a fall-through there is no index to return, so the call stops. Callers ask
  // IsEnteredByFallThrough first.
  EXPECT_THAT(StopReport([&] { afterJump->FallThroughFlowIndex(); }),
              HasSubstr(InternalErrorReport("Did not find the fall-through node.")));
}

TEST_F(EbkNodesTest, AlignmentBelongsToLabelsAndTables) {
  EbkGraph& graph = NewGraph("f");
  EbkLabelNode* label = Place(graph, "L");
  label->SetNodeAlignment(4);
  EXPECT_EQ(label->NodeAlignment(), 4u);
  EbkCodeNode* code = Emit(graph, "NOP");
  // Reading the alignment of a code node is allowed and gives 1; setting it stops.
  EXPECT_EQ(code->NodeAlignment(), 1u);
  EXPECT_THAT(StopReport([&] { code->SetNodeAlignment(2); }),
              HasSubstr(InternalErrorReport("Node doesn't support alignement")));
}

// Answers the merge query with the instruction the test has put into merged, whatever the two
// arguments are. Null stands for "no merged form", and the node then keeps its own instruction.
class RecordingHandler final : public BareInstructionHandler {
public:
  EbkInstruction* merged = nullptr;
  EbkInstruction* InstructionQuery(const EbkInstruction&, const EbkInstruction&) override { return merged; }
};

// Merges code nodes twice, first without and then with a merged instruction, and after that two
// label nodes. Flags are united except bit 0, in-use is taken over, and one reached copy is enough
// to make the result reached.
TEST_F(EbkNodesTest, MergingTwoCopiesOfCode) {
  EbkHandler handler;
  auto owned = std::make_unique<RecordingHandler>();
  // The reference is taken before the pointer moves into the handler. The object keeps its
  // address, so the test can still set its answer.
  RecordingHandler& instructions = *owned;
  handler.InstallInstructions(std::move(owned));
  EbkNodeContainerOld container(&handler);
  EbkCodeNode* kept = container.EmitInstruction(Instruction("NOP"));
  EbkCodeNode other(Instruction("LD A, #1"));
  kept->SetUnreached(true);
  // kLeavesGraph is bit 0; it is set only in the other node and must not appear in the kept one.
  other.SetFlags(EbkCodeNode::kLeavesGraph | EbkCodeNode::kEndsFlow | EbkCodeNode::kCrossCall);
  other.SetInUse(true);
  kept->MergeFrom(other);
  EXPECT_EQ(kept->Flags(), EbkCodeNode::kEndsFlow | EbkCodeNode::kCrossCall) << "bit 0 is the node's own";
  EXPECT_TRUE(kept->InUse());
  EXPECT_FALSE(kept->Unreached());
  EXPECT_EQ(kept->Instruction()->ByteSize(), 1u) << "no merged instruction: it stays";
  instructions.merged = Instruction("LDW X, #1");
  kept->MergeFrom(other);
  EXPECT_EQ(kept->Instruction(), instructions.merged);
  // The size follows the new instruction: one byte for the NOP before, three for the LDW now.
  EXPECT_EQ(kept->Size(), 3u);

  EbkLabelNode into(nullptr), from(nullptr);
  // The larger alignment wins, 4 over 2, because the merged label has to satisfy both places.
  into.SetAlignment(2);
  from.SetAlignment(4);
  into.SetUnreached(true);
  EbkOutline* earlier = container.DefaultOutline();
  EbkOutline* later = EbkOutline::Make(nullptr);
  // The later outline goes in first and is present on both sides. The result still lists it once
  // and behind the earlier one.
  into.AddOutline(later);
  from.AddOutline(earlier);
  from.AddOutline(later);
  into.MergeFrom(from);
  EXPECT_EQ(into.Alignment(), 4u);
  EXPECT_FALSE(into.Unreached());
  EXPECT_THAT(into.Outlines(), ElementsAre(earlier, later)) << "a set, by outline number";
}

// Covers the number of outgoing slots for each kind of code and what may be attached to an
// outcome. The graph's attach calls go to the code node directly in front of the insertion point,
// here the exit.
TEST_F(EbkNodesTest, FlowOutcomesAndAttachedSets) {
  EbkGraph& graph = NewGraph("f");
  EbkCodeNode* plain = Emit(graph, "NOP");
  EbkCodeNode* branch = Emit(graph, "JREQ f");
  EbkCodeNode* ret = Emit(graph, "RET");
  // The same RET has one outgoing slot as a plain return and none as a local return; the flag
  // alone makes the difference.
  EbkCodeNode* localReturn = Emit(graph, "RET", EbkCodeNode::kLocalReturn);
  EbkCodeNode* exit = Emit(graph, "CALL f", EbkCodeNode::kEndsFlow);
  EXPECT_EQ(plain->OutgoingFlowSlots(), 0u);
  EXPECT_EQ(branch->OutgoingFlowSlots(), 1u);
  EXPECT_EQ(ret->OutgoingFlowSlots(), 1u);
  EXPECT_EQ(localReturn->OutgoingFlowSlots(), 0u);
  EXPECT_EQ(exit->OutgoingFlowSlots(), 1u);

  // Empty sets and trivial operands attach nothing; an operand goes to key 0 of its set.
  graph.AttachSet(EbkAttachedSet());
  // An operand without a location must not leave an empty set behind: AttachedSets stays null.
  graph.AttachOperand(OgLocationExprRef());
  EXPECT_EQ(exit->AttachedSets(), nullptr);
  graph.AttachOperand(OgLocationExpr::MakeLiteral(5));
  ASSERT_NE(exit->AttachedSets(), nullptr);
  const EbkAttachedSet::Map& map = *(*exit->AttachedSets())[0].Entries();
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.begin()->first, 0u);
  // The sets are valid while their entries have locations; the next line adds key 1 without one
  // and makes them invalid.
  EXPECT_TRUE(exit->AttachedSetsValid());
  exit->AttachSet(EbkAttachedSet({{1, OgLocationExprRef()}}), 0);
  EXPECT_FALSE(exit->AttachedSetsValid()) << "an entry without a location";
  // The NOP has no outgoing slot, so index 1 is out of range for it. Index 0 is accepted even for
  // such a node, as the NOP in the transfer test shows.
  EXPECT_THAT(StopReport([&] { plain->AttachOperand(OgLocationExpr::MakeLiteral(1), 1); }),
              HasSubstr(At("EbkCodeNode::AttachOperand", "no flow outcome at that index")));
  // The comment node now stands directly in front of the insertion point. The container does not
  // search further back for the exit but stops.
  graph.EmitComment("x");
  EXPECT_THAT(StopReport([&] { graph.AttachOperand(OgLocationExpr::MakeLiteral(1)); }),
              HasSubstr(At("EbkNodeContainer::AttachOperand", "no code node in front of the insertion position")));
}

// Transfer lists go to the code in front, one after another into the default entry of the
// outcome's table, and make two otherwise equal sets differ.
TEST_F(EbkNodesTest, TransferListsFollowOneAnotherOnTheirCode) {
  BtCellFixture cells;
  // Makes a list that does nothing but change the frame size by delta.
  const auto frameChange = [&](int32_t delta) {
    BtTransferList list;
    list.AdjustFrameSize(cells.cfa, delta);
    return list;
  };
  BtTransferList save = frameChange(1);
  // Besides the frame change the list carries a pair, so the printed comparison below covers more
  // than the size.
  save.AddPair(cells.A, cells.F(-1));
  EbkGraph& graph = NewGraph("f");
  EbkCodeNode* push = Emit(graph, "PUSH A");
  graph.AttachTransfer(BtTransferList(), 0);
  EXPECT_EQ(push->AttachedSets(), nullptr) << "an empty list records nothing";
  graph.AttachTransfer(save, 0);
  graph.AttachTransfer(frameChange(2), 0);
  ASSERT_NE(push->AttachedSets(), nullptr);
  // The null key finds the default entry of outcome 0's table.
  const BtTransferList* recorded = (*push->AttachedSets())[0].Transfers().Find(nullptr);
  ASSERT_NE(recorded, nullptr);
  // The two changes add up, 1 + 2 = 3, in one entry.
  EXPECT_EQ(recorded->FrameSizeChange(cells.cfa), 3);
  // Order matters in a composition: the list attached first comes first.
  EXPECT_EQ(Printed(*recorded), Printed(BtTransferList::Compose(save, frameChange(2))));

  EbkCodeNode* cancelled = Emit(graph, "NOP");
  graph.AttachTransfer(frameChange(4), 0);
  EXPECT_FALSE((*cancelled->AttachedSets())[0].IsEmpty());
  // 4 and -4 leave nothing to record, so the entry goes. The set itself stays attached, which is
  // why it can still be asked here.
  graph.AttachTransfer(frameChange(-4), 0);
  EXPECT_TRUE((*cancelled->AttachedSets())[0].IsEmpty()) << "changes that cancel leave no entry";

  EbkAttachedSet withOperand({{0, OgLocationExpr::MakeLiteral(1)}});
  // A copy taken before the transfer is added: the operands stay equal and only the transfer list
  // can make the sets differ.
  EbkAttachedSet withBoth = withOperand;
  withBoth.AppendTransfer(save);
  EXPECT_FALSE(withOperand == withBoth) << "code that moves the frame differently is not the same code";
  EXPECT_TRUE(EbkAttachedSet(withBoth) == withBoth);

  EXPECT_THAT(StopReport([&] { cancelled->AttachTransfer(save, 1); }),
              HasSubstr(At("EbkCodeNode::AttachTransfer", "no flow outcome at that index")));
  graph.EmitComment("x");
  EXPECT_THAT(StopReport([&] { graph.AttachTransfer(save, 0); }),
              HasSubstr(At("EbkNodeContainer::AttachTransfer", "no code node in front of the insertion position")));
}

TEST_F(EbkNodesTest, OutlinePoints) {
  EbkGraph& graph = NewGraph("f");
  EbkOutline* own = graph.DefaultOutline();
  EbkOutline* a = graph.NewOutline();
  EbkOutline* b = graph.NewOutline();
  // The list of outline points is shared by the containers, so the test counts from the length it
  // finds and not from zero.
  const size_t listed = EbkOutlinePointSyncNode::All().size();
  EbkOutlineCallPointSyncNode* call = graph.EmitOutlineCallPointSync({a, b}, nullptr);
  // The order of the listed outlines does not matter, so {a, b} and {b, a} are the same point. {a,
  // a} has the same length but is another one.
  EbkOutlineCallPointSyncNode* sameCall = graph.EmitOutlineCallPointSync({b, a}, own);
  EbkOutlineCallPointSyncNode* twice = graph.EmitOutlineCallPointSync({a, a}, own);
  EbkOutlineReturnPointSyncNode* ret = graph.EmitOutlineReturnPointSync({a, b}, own);
  EXPECT_EQ(call->Outline(), own) << "the container's own outline when none is given";
  EXPECT_TRUE(call->SameOutlinePoint(*sameCall));
  EXPECT_FALSE(call->SameOutlinePoint(*twice));
  // Both list a and b, but a call point and a return point never match, asked from either side.
  EXPECT_FALSE(call->SameOutlinePoint(*ret));
  EXPECT_FALSE(ret->SameOutlinePoint(*call));
  EXPECT_TRUE(call->MarksCall() && ret->MarksCall());
  EXPECT_EQ(EbkOutlinePointSyncNode::All().size(), listed + 4);
  EXPECT_EQ(EbkOutlinePointSyncNode::All()[listed], call);
  int record = 0;
  // Only the address is used, to give the link a value that is not null.
  ret->SetLink(&record);
  EbkOutlineReturnPointSyncNode* copy = graph.CopyOutlineReturnPointSync(*ret);
  EXPECT_EQ(copy->Link(), nullptr) << "a copy is a return point of its own";
  EXPECT_TRUE(copy->SameOutlinePoint(*ret));
  // The copy had entered the list as a fifth point. Removing its node takes out that entry and not
  // the equal one of ret, which is still found below.
  graph.RemoveNode(copy);
  EXPECT_EQ(EbkOutlinePointSyncNode::All().size(), listed + 4);
  EXPECT_NE(std::find(EbkOutlinePointSyncNode::All().begin(), EbkOutlinePointSyncNode::All().end(), ret),
            EbkOutlinePointSyncNode::All().end());
  EbkNodeContainerOld plain(nullptr);
  EbkOutlineCallPointSyncNode* outside = plain.EmitOutlineCallPointSync({a}, nullptr);
  EXPECT_THAT(StopReport([&] { graph.CopyOutlineCallPointSync(*outside); }),
              HasSubstr(InternalErrorReport("NodeContainer should be graph.")));
}

TEST_F(EbkNodesTest, SyncKindsAndWhatTheyMark) {
  EbkGraph& graph = NewGraph("f");
  EXPECT_THAT(StopReport([&] { graph.EmitStatementSync(nullptr, nullptr); }),
              HasSubstr(InternalErrorReport("Must have debugInfo")));
  // Call and return points without debug info are left out quietly and return null, while a
  // statement without it stops. The node count of 0 shows that none of the three left a node.
  EXPECT_EQ(graph.EmitCallPointSync(nullptr, nullptr), nullptr);
  EXPECT_EQ(graph.EmitReturnPointSync(nullptr, nullptr), nullptr);
  EXPECT_EQ(graph.NodeCount(), 0);
  EbkSyncNode* statement = graph.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  EbkSyncNode* call = graph.EmitCallPointSync(EbkSyncInfo::New({}), nullptr);
  EbkSyncNode* ret = graph.EmitReturnPointSync(EbkSyncInfo::New({}), nullptr);
  EbkBacktraceReturnPointSyncNode* backtrace = graph.EmitBacktraceReturnPointSync(Label("r"));
  EXPECT_FALSE(statement->MarksCall() || statement->MarksReturn());
  EXPECT_TRUE(call->MarksCall() && !call->MarksReturn());
  EXPECT_TRUE(!ret->MarksCall() && ret->MarksReturn());
  EXPECT_TRUE(backtrace->MarksCall());
  // The return symbol and both frame words are filled in before completeness is asked.
  backtrace->SetReturnSymbol(nullptr, true);
  backtrace->SetFrameWord(0, 1);
  backtrace->SetFrameWord(1, 2);
  EXPECT_TRUE(backtrace->IsComplete());
  // The copy keeps the return label and is complete, but the mark for a shared label is not
  // carried over.
  EbkBacktraceReturnPointSyncNode* copy = graph.CopyBacktraceReturnPointSync(*backtrace);
  EXPECT_EQ(copy->ReturnLabel(), Label("r"));
  EXPECT_FALSE(copy->ReturnsToSharedLabel()) << "the return symbol is found again for the copy";
  EXPECT_TRUE(copy->IsComplete());
  // This outline was not made by the graph, and a sync node may not be filed under it.
  EbkOutline* foreign = EbkOutline::Make(nullptr);
  EXPECT_THAT(StopReport([&] { graph.EmitStatementSync(EbkSyncInfo::New({}), foreign); }),
              HasSubstr(InternalErrorReport("Wrong outline")));
}

}  // namespace
