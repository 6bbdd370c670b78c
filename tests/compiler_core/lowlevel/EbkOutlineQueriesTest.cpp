// The node-chain queries of the outlining passes: where blocks end, code order, whether a
// container holds code, where an outlined sequence continues and returns to, the meet of
// three-valued states and the deferred deletion of nodes.
#include "compiler_core/debuginfo/EbkBtThread.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkOutlineQueries.h"
#include "compiler_core/lowlevel/EbkSyncInfo.h"
#include "tests/compiler_core/lowlevel/ModuleFixture.h"

#include <stdexcept>

namespace {

using testing::HasSubstr;

// A call that never returns (to an exit routine).
class NoReturnCall final : public EbkInstruction {
public:
  // Equal to nothing, not even to its own clone, so no comparison can take two of these calls for
  // the same code.
  bool Equals(const EbkInstruction&) const override { return false; }
  bool IsCall() const override { return true; }
  // Being a call and yet not falling through is what the block test below depends on.
  bool FallsThrough() const override { return false; }
  EbkInstruction* Clone() const override { return new NoReturnCall; }
  // The size is reported although Generate writes nothing; the tests ask only for flow and never
  // produce bytes.
  uint32_t ByteSize() const override { return 3; }
  void Generate(OgSegmentPart&, EbkGraph*, EbkCodeNode&) const override {}
  void Print(std::ostream&) const override {}
};

// A node that tells when it is deleted.
class WatchedNode final : public EbkNode {
public:
  explicit WatchedNode(std::vector<int>& deleted, int name) : deleted_(deleted), name_(name) {}
  // Writes its name down while being destroyed, so the vector shows both whether and in what order
  // nodes went.
  ~WatchedNode() override { deleted_.push_back(name_); }

private:
  // A reference, so the vector has to outlive the node. The test declares it before the container
  // for that reason.
  std::vector<int>& deleted_;
  int name_;
};

using EbkOutlineQueriesTest = ModuleFixture;

// Each case isolates one reason for a block to end. The label loop is entered from above and by
// the JREQ, again from above and by the JRA, so both have two in-flows. Only the NOP with such a
// label directly behind it ends its block; the one with a sync node between does not.
TEST_F(EbkOutlineQueriesTest, BlocksEndWhereTheFlowLeavesTheStraightLine) {
  EbkGraph& f = Function("f");
  EbkCodeNode* plain = Emit(f, "NOP");
  EbkCodeNode* beforeSync = Emit(f, "NOP");
  f.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  Place(f, "loop");
  EbkCodeNode* beforeLabel = Emit(f, "NOP");
  Place(f, "again");
  EbkCodeNode* branch = Emit(f, "JREQ loop");
  EbkCodeNode* exit = f.EmitInstruction(new NoReturnCall);
  Emit(f, "JRA again");
  EbkCodeNode* last = Emit(f, "RET");
  f.SetDone(false);
  EXPECT_FALSE(EbkNode::EndsBlock(*plain)) << "one flow to the next node, which one flow enters";
  EXPECT_FALSE(EbkNode::EndsBlock(*beforeSync))
      << "behind a sync node the label's two in-flows are not asked: the single out-flow goes on to it";
  EXPECT_TRUE(EbkNode::EndsBlock(*beforeLabel)) << "a label follows directly";
  EXPECT_TRUE(EbkNode::EndsBlock(*branch)) << "two out-flows";
  EXPECT_TRUE(EbkNode::EndsBlock(*exit)) << "a call that does not return";
  EXPECT_TRUE(EbkNode::EndsBlock(*last)) << "the graph's last node";
}

TEST_F(EbkOutlineQueriesTest, CodeOrderIsByOffsetThenByTheChain) {
  EbkGraph& f = Function("f");
  EbkCodeNode* first = Emit(f, "NOP");
  EbkLabelNode* label = Place(f, "here");
  EbkCodeNode* second = Emit(f, "NOP");
  f.SetDone(false);
  // AtOrBefore compares offsets first, so the positions have to be computed before it is asked.
  f.ComputePositions(0);
  EXPECT_TRUE(EbkNode::AtOrBefore(*second, *second));
  EXPECT_TRUE(EbkNode::AtOrBefore(*first, *second));
  EXPECT_FALSE(EbkNode::AtOrBefore(*second, *first));
  // The label takes no bytes and shares offset 1 with the second NOP. Without this tie the two
  // checks below would be decided by the offsets and say nothing about the chain.
  ASSERT_EQ(label->NodePosition(), second->NodePosition());
  EXPECT_TRUE(EbkNode::AtOrBefore(*label, *second));
  EXPECT_FALSE(EbkNode::AtOrBefore(*second, *label));
}

// The second argument is an output: it receives the label that stands in front of any code and is
// left untouched when there is none. Hence the test sets it back to null before it asks again.
TEST_F(EbkOutlineQueriesTest, AContainerOfOneLabelHoldsNoCode) {
  EbkNodeContainerOld empty(handler.get());
  EbkLabelNode* label = nullptr;
  EXPECT_TRUE(EbkNodeContainer::HasNoCode(empty, label));
  EXPECT_EQ(label, nullptr);

  EbkNodeContainerOld onlyLabel(handler.get());
  EbkLabelNode* placed = onlyLabel.EmitLabel(new EbkLabel(0));
  EXPECT_TRUE(EbkNodeContainer::HasNoCode(onlyLabel, label));
  EXPECT_EQ(label, placed);

  label = nullptr;
  // A comment node does not count as content; the NOP after it is what turns the answer to false.
  onlyLabel.EmitComment("not an object");
  onlyLabel.EmitInstruction(Instruction("NOP"));
  EXPECT_FALSE(EbkNodeContainer::HasNoCode(onlyLabel, label));
  EXPECT_EQ(label, placed) << "the label is handed back even with code after it";

  EbkNodeContainerOld code(handler.get());
  code.EmitInstruction(Instruction("NOP"));
  // This label comes behind code, so it is not handed back.
  code.EmitLabel(new EbkLabel(0));
  label = nullptr;
  EXPECT_FALSE(EbkNodeContainer::HasNoCode(code, label));
  EXPECT_EQ(label, nullptr);
}

// From the given node on, the search looks for a code node marked kLeavesGraph. If the graph ends
// first, the sequence has to fall through into a following graph, and it is an error when there is
// none.
TEST_F(EbkOutlineQueriesTest, AnOutlinedSequenceGoesOnAtALocalCallOrFallsThrough) {
  EbkGraph& f = Function("f");
  EbkCodeNode* before = Emit(f, "NOP");
  EbkCodeNode* call = Emit(f, "CALL g", EbkCodeNode::kLeavesGraph);
  EbkCodeNode* end = Emit(f, "RET");
  f.SetDone(false);
  EXPECT_EQ(EbkNode::FollowingLocalCall(*before), call);
  EXPECT_FALSE(EbkNode::GraphKindIsOneOrTwo(*before));
  // Asked at the call itself, the search begins behind it and meets only the RET.
  EXPECT_THAT(StopReport([&] { EbkNode::FollowingLocalCall(*call); }), HasSubstr("Graph must be fallthrough"))
      << "the last graph of the module falls into nothing";
  (void)end;
  // Both queries need the graph around the node, so a node in a plain container stops them.
  EbkNodeContainerOld loose(handler.get());
  EbkNode* outside = loose.EmitInstruction(Instruction("NOP"));
  EXPECT_THAT(StopReport([&] { EbkNode::FollowingLocalCall(*outside); }), HasSubstr("NodeContainer should be graph."));
  EXPECT_THAT(StopReport([&] { EbkNode::GraphKindIsOneOrTwo(*outside); }), HasSubstr("NodeContainer should be graph."));
}

// Outlined code returns by a local-call jump to a label of the code it came from that names the
// threads running there.
TEST_F(EbkOutlineQueriesTest, AnOutlinedSequenceReturnsToALabelThatNamesItsThreads) {
  EbkGraph& f = Function("f");
  // Of the two labels only back gets a thread; bare stays without, for the case that must be
  // refused.
  EbkLabel* back = Place(f, "back")->Label();
  Place(f, "bare");
  Emit(f, "JP back", EbkCodeNode::kLeavesGraph);
  Emit(f, "RET");
  const EbkBtThread thread(EbkBtThread::kOutline, 1, nullptr);
  back->AddBtThread(&thread);
  // This graph is the outlined code that belongs to f. Its jumps each miss one condition, apart
  // from the first, which meets them all.
  EbkGraph outlined(f, 1, nullptr);
  outlined.EmitComment("enters");
  EbkNode* start = outlined.First();
  Emit(outlined, "JP back", EbkCodeNode::kLeavesGraph);
  Emit(outlined, "JP bare", EbkCodeNode::kLeavesGraph);
  Emit(outlined, "JP back");
  EbkCodeNode* inside = Emit(outlined, "JP inside", EbkCodeNode::kLeavesGraph);
  EbkLabel* insideLabel = Place(outlined, "inside")->Label();
  insideLabel->AddBtThread(&thread);
  EXPECT_EQ(EbkNode::ReturnJumpTarget(*start), back) << "from the node on, to the first code node";
  // The nodes are reached by counting from the comment: one step is the accepted jump, two the
  // jump to bare, three the jump to back without the kLeavesGraph flag.
  EXPECT_EQ(EbkNode::ReturnJumpTarget(*start->Next()->Next()), nullptr) << "a label without threads";
  EXPECT_EQ(EbkNode::ReturnJumpTarget(*start->Next()->Next()->Next()), nullptr) << "not a local-call jump";
  // The label has a thread and the jump has the flag, so its place in the outlined graph is the
  // only thing against it.
  EXPECT_EQ(EbkNode::ReturnJumpTarget(*inside), nullptr) << "a label inside outlined code";
  // The jump in f has the flag and a label with a thread too, but f itself is not outlined code.
  EXPECT_EQ(EbkNode::ReturnJumpTarget(*f.First()), nullptr) << "a jump of code that is not outlined";
}

// In each case the meet is the smaller of the two values, for example 2 meet 1 = 1 and 0 meet 1 =
// 0. The mixed pair 1 and 2 is tried in both orders.
TEST(MeetTriState, ZeroAbsorbsAndTwoIsNeutral) {
  struct Case {
    int32_t a, b, meet;
  };
  for (const Case& c : {Case{2, 2, 2}, Case{1, 2, 1}, Case{2, 1, 1}, Case{2, 0, 0}, Case{0, 1, 0}, Case{1, 1, 1}})
    EXPECT_EQ(MeetTriState(c.a, c.b), c.meet) << c.a << " meet " << c.b;
}

TEST_F(EbkOutlineQueriesTest, OnlyTheOutermostScopeDeletesEvenWhenAnExceptionLeavesIt) {
  // Declared before the container and so destroyed after it: a node deleted late could still write
  // its name.
  std::vector<int> deleted;
  EbkNodeContainerOld container(handler.get());
  auto* one = new WatchedNode(deleted, 1);
  auto* two = new WatchedNode(deleted, 2);
  container.InsertNode(one);
  container.InsertNode(two);
  try {
    EbkDeferredNodeDeletion outer;
    {
      EbkDeferredNodeDeletion inner;
      // Inside a scope DeleteNode only sets the node aside. The end of the inner scope must not
      // delete either, because the outer pass may still hold pointers to the nodes.
      container.DeleteNode(one);
      container.DeleteNode(two);
    }
    EXPECT_TRUE(deleted.empty()) << "the inner scope deletes nothing";
    // Leaving the try block by the exception runs the outer scope's destructor, so both nodes are
    // gone before the handler is entered.
    throw std::runtime_error("pass failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(deleted, (std::vector<int>{2, 1})) << "the last removed goes first";
  // If the deferral stayed switched on after an exception, later deletions would keep piling up.
  EXPECT_FALSE(EbkNodeContainer::IsDeletionDeferred());
}

}  // namespace
