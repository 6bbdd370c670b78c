// The node container: where emitted nodes go, patching, unlinking the insertion node, node
// counts, deferred deletion, moves between containers and the caches an insertion clears.
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkOutline.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "tests/compiler_core/lowlevel/GraphFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Emits nodes into T8 graphs and bare containers, then checks the node order, the counts and the
// caches that result. Most tests turn on the insertion position, which a container keeps between
// calls: each emit puts its node there, and patching, unlinking and moving shift it, so the order
// of the calls decides the expected list. Deferred deletion is switched through static calls, so
// every begin needs its matching end before a test leaves.
class EbkNodeContainerTest : public GraphFixture {};

TEST_F(EbkNodeContainerTest, WhereEmittedNodesGo) {
  EbkGraph& graph = NewGraph("f");
  EbkCodeNode* a = Emit(graph, "NOP");
  EbkCodeNode* b = Emit(graph, "RET");
  EXPECT_THAT(Nodes(graph), ElementsAre(a, b)) << "an empty graph appends";
  EXPECT_EQ(graph.Current(), b);
  // Null means in front of the first node, not at the end, so INC A lands before a.
  graph.SetInsertAfter(nullptr);
  EbkCodeNode* first = Emit(graph, "INC A");
  EXPECT_THAT(Nodes(graph), ElementsAre(first, a, b));
  graph.SetInsertAfter(a);
  EbkCodeNode* middle = Emit(graph, "DEC A");
  EXPECT_THAT(Nodes(graph), ElementsAre(first, a, middle, b));
  EXPECT_EQ(graph.Current(), middle);
  EXPECT_EQ(graph.NodeCount(), 4);
  EbkNodeContainer plain(nullptr);
  EXPECT_THAT(StopReport([&] { plain.Current(); }), HasSubstr(InternalErrorReport("Current can't be called")));
}

TEST_F(EbkNodeContainerTest, Patching) {
  EbkGraph& graph = NewGraph("f");
  EbkCodeNode* a = Emit(graph, "NOP");
  EbkCodeNode* b = Emit(graph, "RET");
  // Patching inserts in front of b and remembers the old position. StopPatching brings that back,
  // so DEC A follows b instead of the patched node.
  graph.StartPatching(&graph, b);
  EbkCodeNode* patched = Emit(graph, "INC A");
  EXPECT_THAT(StopReport([&] { graph.StartPatching(&graph, a); }),
              HasSubstr(At("EbkNodeContainer::StartPatching", "already patching")));
  graph.StopPatching();
  EbkCodeNode* last = Emit(graph, "DEC A");
  EXPECT_THAT(Nodes(graph), ElementsAre(a, patched, b, last));
  graph.StartPatchingAt(a, false);
  EbkCodeNode* afterA = Emit(graph, "CLR A");
  graph.StopPatching();
  // With a null node the patch begins at the start of the list, ahead of a.
  graph.StartPatchingAt(nullptr, false);
  EbkCodeNode* atStart = Emit(graph, "TNZ A");
  graph.StopPatching();
  // No patch is open any more; the extra call leaves the list as it was.
  graph.StopPatching();
  EXPECT_THAT(Nodes(graph), ElementsAre(atStart, a, afterA, patched, b, last));
}

TEST_F(EbkNodeContainerTest, UnlinkingTheInsertionNodeKeepsThePlace) {
  EbkGraph& graph = NewGraph("f");
  EbkCodeNode* a = Emit(graph, "NOP");
  EbkCodeNode* b = Emit(graph, "INC A");
  EbkCodeNode* c = Emit(graph, "RET");
  graph.StartPatching(&graph, b);
  // The position was in front of b, so it passes to b's successor c. DEC A then takes the place b
  // had.
  graph.Unlink(b);
  EXPECT_EQ(graph.InsertBefore(), c);
  EbkCodeNode* patched = Emit(graph, "DEC A");
  graph.StopPatching();
  EXPECT_THAT(Nodes(graph), ElementsAre(a, patched, c));
  EXPECT_EQ(b->Container(), nullptr);
  // An unlinked node belongs to no container, so the test has to free it.
  delete b;
}

TEST_F(EbkNodeContainerTest, InsertingObjectNodesClearsTheCaches) {
  EbkGraph& graph = NewGraph("f");
  Emit(graph, "NOP");
  graph.SetDone(true);
  // A nonzero word makes the clearing by the pad below visible.
  graph.SetPassDone(0x10);
  ASSERT_TRUE(graph.FlowsValid() && graph.PositionsValid());
  graph.EmitComment("no bytes");
  graph.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  EXPECT_TRUE(graph.FlowsValid() && graph.PositionsValid()) << "nodes without bytes leave the caches";
  EXPECT_EQ(graph.PassDoneWord(), 0x10u);
  graph.EmitPad(1);
  EXPECT_FALSE(graph.FlowsValid() || graph.PositionsValid());
  EXPECT_EQ(graph.PassDoneWord(), 0u);
}

TEST_F(EbkNodeContainerTest, DeletionCanWaitUntilThePassEnds) {
  struct Removals final : BareOptimizationHandler {
    std::vector<EbkNode*> removed;
    void NodeRemoved(EbkNode* node) override { removed.push_back(node); }
  };
  EbkHandler handler;
  auto owned = std::make_unique<Removals>();
  // Taken before the move, which hands over the pointer and leaves the object where it is.
  Removals& optimization = *owned;
  handler.InstallOptimization(std::move(owned));
  EbkNodeContainerOld container(&handler);
  EbkNode* a = container.EmitComment("a");
  EbkNode* b = container.EmitComment("b");
  // Deferral nests: after two begins, the first end still leaves a allocated, although it is
  // already out of the list.
  EbkNodeContainer::BeginDeferDeletion();
  EbkNodeContainer::BeginDeferDeletion();
  container.DeleteNode(a);
  EbkNodeContainer::EndDeferDeletion();
  EXPECT_EQ(a->AsCommentNode()->Text(), "a") << "still allocated while a pass defers";
  EXPECT_EQ(container.First(), b);
  EbkNodeContainer::EndDeferDeletion();
  EXPECT_FALSE(EbkNodeContainer::IsDeletionDeferred());
  container.DeleteNode(b);
  EXPECT_THAT(optimization.removed, ElementsAre(a, b));
  EXPECT_EQ(container.NodeCount(), 0);
}

// A node taken out through a container that does not hold it leaves its own graph counting
// it: the graph's end finds the count.
TEST_F(EbkNodeContainerTest, NodeCountsAreChecked) {
  EbkNodeContainerOld other(nullptr);
  // Brings this container's count to one, so the foreign Unlink below lowers it to zero instead of
  // stopping there. The graph still counts one node when it is deleted.
  other.EmitComment("other");
  auto* graph = new EbkGraph(NewGraph("f"), 3, nullptr);
  EbkNode* node = graph->EmitComment("x");
  other.Unlink(node);
  delete node;
  EXPECT_THAT(StopReport([&] { delete graph; }), HasSubstr(At("~EbkGraph", "node count should be 0")));
  EbkNodeContainerOld empty(nullptr);
  EbkNode* lonely = new EbkCommentNode("lonely");
  EXPECT_THAT(StopReport([&] { empty.Unlink(lonely); }), HasSubstr(At("EbkGraph::DecCount", "node count < 0")));
  delete lonely;
}

TEST_F(EbkNodeContainerTest, MovingNodes) {
  EbkGraph& from = NewGraph("f");
  EbkGraph& to = NewGraph("g");
  EbkCodeNode* a = Emit(from, "NOP");
  EbkCodeNode* b = Emit(from, "INC A");
  EbkCodeNode* c = Emit(from, "DEC A");
  EbkCodeNode* x = Emit(to, "RET");
  // The end node is excluded: a and b move in front of x, and c stays behind.
  to.MoveNodes(from, a, c, x);
  EXPECT_THAT(Nodes(from), ElementsAre(c));
  EXPECT_THAT(Nodes(to), ElementsAre(a, b, x));
  EXPECT_EQ(a->Container(), &to);
  EXPECT_EQ(from.NodeCount(), 1);
  EXPECT_EQ(to.NodeCount(), 3);
  EbkCodeNode* placed = Emit(to, "CLR A");
  EXPECT_THAT(Nodes(to), ElementsAre(a, b, placed, x)) << "insertion stays in front of the position";
  to.StopPatching();
  to.SetInsertAfter(x);
  // Here the last node is included, so both a and b go behind x.
  to.MoveRangeAfter(a, b, x);
  EXPECT_THAT(Nodes(to), ElementsAre(placed, x, a, b));
  // Null stands for the front in MoveNodeAfter but for the end in MoveNode.
  from.MoveNodeAfter(b, nullptr);
  EXPECT_THAT(Nodes(from), ElementsAre(b, c));
  from.MoveNode(b, nullptr);
  EXPECT_THAT(Nodes(from), ElementsAre(c, b));
  from.Unlink(c);
  to.InsertAfter(c, nullptr);
  EXPECT_THAT(Nodes(to), ElementsAre(c, placed, x, a));
  // Four nodes at the start plus CLR A make five: b in one graph, four in the other.
  EXPECT_EQ(from.NodeCount() + to.NodeCount(), 5);
}

TEST_F(EbkNodeContainerTest, OutlinesInOrder) {
  EbkGraph& graph = NewGraph("f");
  EbkOutline* own = graph.DefaultOutline();
  EbkOutline* next = graph.NewOutline();
  EXPECT_THAT(graph.GetOutlines(), ElementsAre(own, next));
  EXPECT_EQ(next->Number(), own->Number() + 1);
  EXPECT_EQ(own->Container(), &graph);
  EbkGraph& other = NewGraph("g");
  // Numbering doesn't start again for each graph, so outlines of different graphs can be told
  // apart by number.
  EXPECT_GT(other.DefaultOutline()->Number(), next->Number()) << "one counter for the run";
}

}  // namespace
