// The function graph: its making (flag word, entry label, registry), the flows built from
// its nodes, positions from a start address, the order of two nodes, node removal with and
// without flow repair, and padding in place of pads and alignment.
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "tests/compiler_core/lowlevel/GraphFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class EbkGraphTest : public GraphFixture {};

TEST_F(EbkGraphTest, FlowsNeedTheEndOfSelection) {
  EbkGraph& graph = NewGraph("f");
  EXPECT_EQ(EbkGraph::CurrentGraph(), &graph);
  Emit(graph, "NOP");
  EXPECT_THAT(StopReport([&] { graph.BuildFlow(true); }),
              HasSubstr(At("EbkGraph::BuildFlow", "EbkGraph::SetDone() not called")));
  graph.SetDone(false);
  EXPECT_EQ(EbkGraph::CurrentGraph(), nullptr);
  EXPECT_TRUE(graph.FlowsValid() && graph.PositionsValid());
}

// One table of the flows each kind of node gets: node, successors.
TEST_F(EbkGraphTest, FlowsOfEachKind) {
  EbkGraph& other = NewGraph("g");
  EbkGraph& graph = NewGraph("f");
  EbkLabelNode* top = Place(graph, "top");
  EbkCodeNode* load = Emit(graph, "LD A, #1");
  EbkSyncNode* sync = graph.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  EbkCodeNode* branch = Emit(graph, "JREQ top");
  EbkCodeNode* call = Emit(graph, "CALL g");
  EbkCodeNode* tail = Emit(graph, "JRA g");
  EbkLabelNode* cases = Place(graph, "cases");
  EbkSwitchNode* table = graph.EmitSwitch(Switch("cases", {"top", "out"}), {}, nullptr);
  EbkLabelNode* out = Place(graph, "out");
  EbkCodeNode* leaving = Emit(graph, "JRNE g", EbkCodeNode::kLeavesGraph);
  EbkCodeNode* exit = Emit(graph, "CALL g", EbkCodeNode::kEndsFlow);
  EbkPadNode* pad = graph.EmitPad(2);
  EbkCodeNode* jumpOut = Emit(graph, "JRA g", EbkCodeNode::kLeavesGraph);
  EbkCodeNode* ret = Emit(graph, "RET");
  EbkCodeNode* last = Emit(graph, "JRNE top");
  graph.SetDone(true);
  const std::vector<std::pair<EbkNode*, std::vector<EbkNode*>>> flows = {
      {top, {load}},
      {load, {branch}},  // past the sync node
      {sync, {}},
      {branch, {call, top}},
      {call, {tail}},
      {tail, {}},  // a jump to another function's entry makes no flow
      {cases, {table}},
      {table, {top, out, cases}},  // entries in order, the default last
      {out, {leaving}},
      {leaving, {exit}},  // a conditional branch out of the graph still falls through
      {exit, {}},
      {pad, {jumpOut}},
      {jumpOut, {}},
      {ret, {}},
      {last, {top}},  // the last node has no next node to fall into
  };
  for (const auto& [node, successors] : flows) EXPECT_EQ(Successors(*node), successors) << node->Number();
  EXPECT_THAT(Predecessors(*top), ElementsAre(branch, table, last));
  EXPECT_EQ(other.NodeCount(), 0);
}

TEST_F(EbkGraphTest, PositionsFromAStartAddress) {
  EbkGraph& graph = NewGraph("f", 4);
  EbkCodeNode* load = Emit(graph, "LDW X, #1");
  EbkLabelNode* aligned = Place(graph, "aligned");
  aligned->SetAlignment(2);
  EbkCodeNode* ret = Emit(graph, "RET");
  graph.SetDone(true);
  EXPECT_EQ(graph.StartPosition(), 0);
  EXPECT_EQ(graph.EndPosition(), 6);
  EXPECT_EQ(graph.EndPosition(4), 10) << "a start on the boundary stays";
  graph.ComputePositions(7);
  EXPECT_EQ(graph.StartPosition(), 8);
  EXPECT_EQ(load->NodePosition(), 8);
  EXPECT_EQ(aligned->NodePosition(), 13) << "an alignment of 2 reserves 2 bytes whatever the address";
  EXPECT_EQ(ret->NodePosition(), 13);
  EXPECT_EQ(graph.EndPosition(8), 14);
  EXPECT_EQ(graph.EndPosition(9), 18);
}

TEST_F(EbkGraphTest, EarliestPosition) {
  EbkGraph& graph = NewGraph("f");
  EbkCodeNode* load = Emit(graph, "LD A, #1");
  EbkLabelNode* label = Place(graph, "L");
  EbkCodeNode* ret = Emit(graph, "RET");
  EXPECT_EQ(graph.EarliestPosition(ret, label), label) << "by the list while nothing is laid out";
  EXPECT_EQ(graph.EarliestPosition(ret, ret), ret);
  graph.SetDone(true);
  EXPECT_EQ(graph.EarliestPosition(label, ret), ret) << "at one address the second";
  EXPECT_EQ(graph.EarliestPosition(ret, label), label);
  EXPECT_EQ(graph.EarliestPosition(ret, load), load);
  graph.EmitPad(1);
  EbkCodeNode stray(Instruction("NOP"));
  EbkCodeNode other(Instruction("NOP"));
  EXPECT_THAT(StopReport([&] { graph.EarliestPosition(&stray, &other); }),
              HasSubstr(At("EbkGraph::EarliestPosition", "no node found")));
}

TEST_F(EbkGraphTest, RemovingNodes) {
  EbkGraph& graph = NewGraph("f");
  EbkCodeNode* a = Emit(graph, "LD A, #1");
  EbkCodeNode* b = Emit(graph, "INC A");
  EbkCodeNode* c = Emit(graph, "RET");
  graph.SetDone(true);
  graph.KeepFlows();
  graph.RemoveNode(b);
  EXPECT_THAT(Successors(*a), ElementsAre(c)) << "the neighbours are linked directly";
  EXPECT_FALSE(graph.FlowsValid());
  graph.ReleaseFlows();
  graph.RemoveNode(a);
  EXPECT_EQ(c->PredecessorCount(), 0u) << "without repair only the node's flows go";
  EXPECT_THAT(Nodes(graph), ElementsAre(c));
}

// A node that two flows enter is no simple case: the flows of the whole graph are built again.
TEST_F(EbkGraphTest, RemovingANodeWithTwoPredecessorsRebuildsTheFlows) {
  EbkGraph& graph = NewGraph("f");
  EbkLabelNode* start = Place(graph, "M");
  EbkCodeNode* load = Emit(graph, "LD A, #1");
  EbkLabelNode* label = Place(graph, "L");
  EbkCodeNode* ret = Emit(graph, "RET");
  graph.SetDone(true);
  start->AddFlow(label);
  ASSERT_EQ(label->PredecessorCount(), 2u);
  graph.KeepFlows();
  graph.RemoveNode(label);
  graph.ReleaseFlows();
  EXPECT_TRUE(graph.FlowsValid());
  EXPECT_THAT(Successors(*start), ElementsAre(load));
  EXPECT_THAT(Successors(*load), ElementsAre(ret));
}

class PaddingHandler final : public BareInstructionHandler {
public:
  std::vector<uint32_t> made;
  void CreatePadding(EbkGraph* graph, uint32_t bytes) override {
    made.push_back(bytes);
    graph->EmitComment("padding " + std::to_string(bytes));
  }
};

// The padding that each pad and aligned label needs at its address: a 2-byte pad at 1 takes
// 1 byte, a 4-byte pad at 3 takes 1, a 4-byte pad with 1 extra byte at 4 takes 1 + 3, a label
// of alignment 8 at 8 none, one of alignment 4 at 9 takes 3.
TEST_F(EbkGraphTest, PaddingInPlaceOfPadsAndAlignment) {
  EbkGraph& graph = NewGraph("f");
  Emit(graph, "NOP");
  graph.EmitPad(2);
  Emit(graph, "NOP");
  graph.EmitPad(4);
  graph.EmitPad(4)->SetExtra(1);
  EbkLabelNode* eight = Place(graph, "eight");
  eight->SetAlignment(8);
  Emit(graph, "NOP");
  EbkLabelNode* four = Place(graph, "four");
  four->SetAlignment(4);
  graph.SetDone(true);
  PaddingHandler handler;
  EXPECT_TRUE(graph.RemovePaddings(handler));
  EXPECT_THAT(handler.made, ElementsAre(1u, 1u, 4u, 3u));
  EXPECT_EQ(eight->Alignment(), 1u);
  EXPECT_EQ(four->Alignment(), 1u);
  for (EbkNode* node : Nodes(graph)) EXPECT_EQ(node->AsPadNode(), nullptr);
  EXPECT_EQ(Nodes(graph)[1]->AsCommentNode()->Text(), "padding 1") << "the padding stands where the pad stood";
  EXPECT_EQ(four->Previous()->AsCommentNode()->Text(), "padding 3");
  EXPECT_FALSE(graph.FlowsValid());
  PaddingHandler none;
  EXPECT_FALSE(graph.RemovePaddings(none));
}

TEST_F(EbkGraphTest, PadsThatNeedNoPadding) {
  EbkGraph& graph = NewGraph("f");
  Emit(graph, "LDW X, #1");
  Emit(graph, "INC A");
  graph.EmitPad(4);  // at 4
  graph.EmitPad(1);
  graph.EmitPad(2);  // at 4
  graph.SetDone(true);
  PaddingHandler handler;
  EXPECT_FALSE(graph.RemovePaddings(handler));
  EXPECT_THAT(handler.made, IsEmpty());
  EXPECT_EQ(graph.NodeCount(), 2);
  EbkGraph& bad = NewGraph("g");
  bad.EmitPad(3);
  EXPECT_THAT(StopReport([&] { bad.RemovePaddings(handler); }),
              HasSubstr(At("EbkGraph::RemovePaddings", "illegal padding size")));
  BareInstructionHandler generic;
  EbkGraph& padded = NewGraph("h");
  Emit(padded, "NOP");
  padded.EmitPad(2);
  EXPECT_THAT(StopReport([&] { padded.RemovePaddings(generic); }),
              HasSubstr(At("EbkInstructionHandler::CreatePadding", "Must define this")));
}

class FlagsHandler final : public BareOptimizationHandler {
public:
  uint32_t set = 0;
  int calls = 0;
  void SetGraphFlags(EbkGraph& graph) override {
    ++calls;
    graph.SetOptionFlags(set);
  }
};

TEST_F(EbkGraphTest, TheFlagWordOfAGraph) {
  EXPECT_EQ(EbkOptimizationHandler::ImpliedFlags(0x80), 0x380u);
  EXPECT_EQ(EbkOptimizationHandler::ImpliedFlags(0x8), 0x208u);
  EXPECT_EQ(EbkOptimizationHandler::ImpliedFlags(0x1), 0x1u);
  EbkHandler handler;
  auto owned = std::make_unique<FlagsHandler>();
  FlagsHandler& optimization = *owned;
  optimization.set = 0x8086;
  handler.InstallOptimization(std::move(owned));
  TestFunction symbol(Facts("f"));
  const BeSegment segment("CODE", 1, 0, 2, 0);
  EbkFunctionGraphSetup setup;
  setup.functionSymbol = &symbol;
  setup.segment = &segment;
  setup.functionClass = 3;
  setup.options.noCrossCall = true;
  setup.options.noRelays = true;
  setup.stackUsage = std::make_unique<BeStackUsage>(BeStackKey(0));
  EbkGraph graph(&handler, std::move(setup));
  EXPECT_EQ(graph.OptionFlags(), 0x384u) << "the handler's word with the implied bits, less the options' passes";
  EXPECT_EQ(graph.FunctionClass(), 3);
  EXPECT_EQ(graph.Name(), "f");
  EXPECT_EQ(EbkGraph::EntryLabelOf(&symbol), graph.EntryLabel());
  EXPECT_EQ(graph.EntryLabel()->EntryOf(), &graph);
  EbkGraph subroutine(graph, 2, nullptr);
  EbkGraph another(graph, 3, nullptr);
  EXPECT_EQ(subroutine.Name().substr(0, 11), "?Subroutine");
  EXPECT_EQ(std::stoi(another.Name().substr(11)), std::stoi(subroutine.Name().substr(11)) + 1);
  EXPECT_EQ(subroutine.OptionFlags(), graph.OptionFlags());
  EXPECT_EQ(subroutine.StackUsage(), graph.StackUsage()) << "borrowed";
  EXPECT_EQ(subroutine.EntryLabel(), nullptr);
  EXPECT_TRUE(Emit(subroutine, "NOP")->Unreached()) << "code made in a kind-2 subroutine";
  EXPECT_FALSE(Emit(another, "NOP")->Unreached());
  optimization.set = 0x80;
  graph.SetDone(false);
  EXPECT_EQ(graph.OptionFlags(), 0x80u) << "the handler again, without the implied bits";
  EXPECT_EQ(optimization.calls, 2);
  subroutine.SetDone(true);
  EXPECT_EQ(optimization.calls, 2);
}

TEST_F(EbkGraphTest, AGraphNeedsItsFunctionSymbol) {
  EXPECT_THAT(StopReport([] { EbkGraph graph(nullptr, EbkFunctionGraphSetup{}); }),
              HasSubstr(At("new EbkGraph", "No func symbol")));
}

TEST_F(EbkGraphTest, LinksAndCallRecords) {
  EbkGraph& graph = NewGraph("f");
  EbkGraph& g = NewGraph("g");
  EbkGraph& h = NewGraph("h");
  graph.AddGraphLink(&graph);
  graph.AddGraphLink(&g);
  graph.AddGraphLink(&g);
  EXPECT_THAT(graph.GraphLinks(), ElementsAre(&g, &g)) << "never the graph itself";
  graph.ReplaceGraphLink(&g, &h);
  graph.ReplaceGraphLink(&h, nullptr);
  EXPECT_THAT(graph.GraphLinks(), ElementsAre(&g));
  h.CopyGraphLinks(graph);
  EXPECT_THAT(h.GraphLinks(), ElementsAre(&g));
  TestFunction callee(Facts("callee"));
  BeStackUsage given(BeStackKey(1));
  given.SetDepth(BeStackKey(1), 5);
  graph.AddCallRecord(&callee, &given);
  graph.AddCallRecord(nullptr, nullptr);
  ASSERT_EQ(graph.CallRecords().size(), 2u);
  EXPECT_EQ(graph.CallRecords()[0]->callee, &callee);
  EXPECT_EQ(graph.CallRecords()[0]->givenDepths.Find(BeStackKey(1)), 5);
  EXPECT_EQ(graph.CallRecords()[1]->callee, nullptr);
}

// A graph of 20,000 nodes is built, flowed, laid out and destroyed without deep recursion.
TEST_F(EbkGraphTest, TwentyThousandNodes) {
  EbkGraph& graph = NewGraph("big");
  for (int i = 0; i < 5000; ++i) {
    Place(graph, "L" + std::to_string(i));
    Emit(graph, "DEC A");
    Emit(graph, "JRNE L" + std::to_string(i));
    graph.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  }
  graph.SetDone(true);
  EXPECT_EQ(graph.NodeCount(), 20000);
  EXPECT_EQ(graph.EndPosition(), 15000);
  EXPECT_EQ(graph.EndPosition(100), 15100);
  for (EbkNode* node = graph.First(); node;) {
    EbkNode* next = node->Next();
    if (node->AsSyncNode()) graph.RemoveNode(node);
    node = next;
  }
  EXPECT_EQ(graph.NodeCount(), 15000);
}

}  // namespace
