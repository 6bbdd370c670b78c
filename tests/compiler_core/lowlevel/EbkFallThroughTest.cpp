// Fall-through between graphs: a last jump or call that only continues into the next graph of
// the group gives way to padding and the graph falls through; empty graphs get the target's
// filler where nothing else would run; return points an outline no longer returns through.
#include "tests/compiler_core/lowlevel/ModuleFixture.h"

#include "compiler_core/lowlevel/EbkSyncNodes.h"

namespace {

using testing::ElementsAre;

class EbkFallThroughTest : public ModuleFixture {
protected:
  EbkGraphGroup& Group() { return *handler->GraphOrder().GroupList().front(); }
  bool Join() { return handler->CrossCall()->JoinFallThrough(Group()); }
};

// A jump with a side effect: it must run.
class SideEffectJump final : public TestJump {
public:
  using TestJump::TestJump;
  EbkInstruction* Clone() const override { return new SideEffectJump(label_); }
  uint32_t ByteSize() const override { return 3; }
  bool HasSideEffect() const override { return true; }
};

// In a segment of alignment 4 f is LD (2) and JP g (3); without the jump it is LD and 2 bytes
// of padding: the group shrinks by the jump's 3 bytes less the padding's 2.
TEST_F(EbkFallThroughTest, ALastJumpIntoTheNextFunctionGivesWayToItsAlignment) {
  segments["CODE"] = std::make_unique<BeSegment>("CODE", 4, 0, 2, 0);
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  Emit(f, "LD A, #1");
  Emit(f, "JP g", EbkCodeNode::kLeavesGraph);
  Emit(g, "RET");
  Done();
  EXPECT_TRUE(Join());
  EXPECT_TRUE(f.FallsIntoNext());
  EXPECT_THAT(f.GraphLinks(), ElementsAre(&g));
  ASSERT_NE(f.Last()->AsPadNode(), nullptr);
  EXPECT_EQ(f.Last()->AsPadNode()->Kind(), 4u);
  handler->ModuleRun();
  EXPECT_THAT(Written(0).Lines(),
              ElementsAre("LD        A, #1|2", "DS8       2|2", "require g", "annotation // Fall through to label g"));
  EXPECT_EQ(Written(0).Description(), "relocatable align=4 kind=0 type=0 flag=0") << "nothing may come between";
}

TEST_F(EbkFallThroughTest, AJumpThatDoesMoreStays) {
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  EbkGraph& h = Function("h");
  f.EmitInstruction(new SideEffectJump(g.EntryLabel()))->SetFlags(EbkCodeNode::kLeavesGraph);
  Emit(g, "JP h", EbkCodeNode::kLeavesGraph | EbkCodeNode::kLocalReturn);
  Emit(h, "RET");
  Done();
  EXPECT_FALSE(Join());
  EXPECT_FALSE(f.FallsIntoNext() || g.FallsIntoNext());
}

TEST_F(EbkFallThroughTest, ALastCallBecomesAFallThroughOnlyIntoItsOwnNextFunction) {
  struct Refusing final : T8CrossCallHandler {
    bool MayFallIntoNextGraph(EbkCodeNode*, EbkGraph*) override { return allowed; }
    bool allowed = true;
  };
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  EbkGraph& h = Function("h");
  Emit(f, "CALL g", EbkCodeNode::kEndsFlow);
  f.EmitReturnPointSync(EbkSyncInfo::New({}), nullptr);
  f.EmitComment("kept");
  Emit(g, "CALL f", EbkCodeNode::kEndsFlow);
  Emit(h, "RET");
  Done();
  auto refusing = std::make_unique<Refusing>();
  Refusing& crossCall = *refusing;
  handler->InstallCrossCall(std::move(refusing));
  crossCall.allowed = false;
  EXPECT_FALSE(Join()) << "the handler refuses";
  crossCall.allowed = true;
  EXPECT_TRUE(Join());
  EXPECT_TRUE(f.FallsIntoNext());
  EXPECT_FALSE(g.FallsIntoNext()) << "g calls f, which does not follow it";
  EXPECT_NE(f.Last()->AsCommentNode(), nullptr);
  EXPECT_NE(f.Last()->Previous()->AsPadNode(), nullptr) << "the return point went with the call";
}

TEST_F(EbkFallThroughTest, EmptyGraphsAreFilledWhereNothingWouldRun) {
  EbkGraph& empty = Function("empty");
  EbkGraph& one = Function("one");
  EbkGraph& last = Function("last");
  Emit(one, "NOP");
  Done();
  handler->CrossCall()->FillAllEmptyGraphs();
  EXPECT_EQ(empty.NodeCount(), 0) << "it runs into the next function";
  EXPECT_EQ(one.NodeCount(), 1) << "a graph with code is never filled";
  ASSERT_EQ(last.NodeCount(), 1) << "nothing follows the last graph of a group";
  EXPECT_EQ(static_cast<const T8Instr*>(last.First()->AsCodeNode()->Instruction())->Text(), "RET");
}

// Outline a no longer returns through the return points of b reached from D: the first
// occurrence of a goes and the outlines of the return point it now returns through join; a point of another outline stays as it was; a call
// point of b that jumps out carries the walk, with its own list, to the jump's destination.
TEST_F(EbkFallThroughTest, AnOutlineStopsReturningThroughThePointsItsCallsReach) {
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  EbkOutline *a = f.NewOutline(), *b = f.NewOutline(), *r = f.NewOutline(), *c = g.NewOutline();
  EbkOutlineReturnPointSyncNode* returnPoint = f.EmitOutlineReturnPointSync({r, b}, r);
  EbkOutlineReturnPointSyncNode* before = f.EmitOutlineReturnPointSync({a}, b);
  Place(f, "D");
  EbkOutlineReturnPointSyncNode* first = f.EmitOutlineReturnPointSync({a, c, a}, b);
  EbkOutlineReturnPointSyncNode* other = f.EmitOutlineReturnPointSync({a}, r);
  f.EmitOutlineCallPointSync({c}, b);
  Emit(f, "JP E", EbkCodeNode::kLeavesGraph);
  Place(g, "E");
  EbkOutlineReturnPointSyncNode* reached = g.EmitOutlineReturnPointSync({a, r}, c);
  Emit(g, "RET");
  Done();
  handler->CrossCall()->DropOutlineReturn(*returnPoint, a, {b}, Label("D"));
  EXPECT_THAT(first->OutlineList(), ElementsAre(c, a, r, b));
  EXPECT_THAT(other->OutlineList(), ElementsAre(a)) << "not an outline of the list";
  EXPECT_THAT(reached->OutlineList(), ElementsAre(r, b));
  EXPECT_THAT(before->OutlineList(), ElementsAre(a)) << "it stands before D";
}

// The deep form drops a return point left with no outline, follows a call point that ends its
// graph into the graph that continues it, and walks a label and outline once even when a jump
// leads back to it.
TEST_F(EbkFallThroughTest, TheDeepPruningRemovesEmptiedPointsAndFollowsContinuations) {
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  EbkOutline *a = f.NewOutline(), *b = f.NewOutline(), *c = g.NewOutline();
  Place(f, "D");
  f.EmitOutlineReturnPointSync({a}, b);
  EbkOutlineReturnPointSyncNode* kept = f.EmitOutlineReturnPointSync({a, c}, b);
  f.EmitOutlineCallPointSync({c}, b);
  Place(g, "G");
  g.EmitOutlineReturnPointSync({a}, c);
  g.EmitOutlineCallPointSync({b}, c);
  Emit(g, "JP D", EbkCodeNode::kLeavesGraph);
  Done();
  handler->CrossCall()->DropOutlineReturnDeep(a, {b}, Label("D"), {{&f, &g}});
  ASSERT_EQ(f.NodeCount(), 3) << "D, the point that keeps c, and the call point";
  EXPECT_EQ(f.First()->Next(), kept);
  EXPECT_THAT(kept->OutlineList(), ElementsAre(c));
  ASSERT_EQ(g.NodeCount(), 3) << "G, the call point and the jump";
  EXPECT_NE(g.First()->Next()->AsOutlineCallPointSyncNode(), nullptr);
}

}  // namespace
