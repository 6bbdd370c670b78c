// The backtrace records of a call into another graph that the clean-up makes a tail jump: the
// records the called code is entered under stop returning through the caller's return point,
// the walk that finds them across jumps and graphs, and the stop on a graph without a label.
#include "tests/compiler_core/lowlevel/HookedCrossCall.h"

#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/lowlevel/EbkTailCallBacktrace.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

class EbkTailCallBacktraceTest : public ModuleFixture {
protected:
  EbkTailCallBacktraceTest() {
    auto crossCall = std::make_unique<HookedCrossCall>();
    crossCall->tailJumps = true;
    handler->InstallCrossCall(std::move(crossCall));
  }

  // Code shared out of f, placed after `after`.
  EbkGraph& Subroutine(EbkGraph& f, EbkGraph& after) {
    EbkGraph& graph = *new EbkGraph(f, 3, nullptr);
    handler->GraphOrder().InsertGraphAfter(&graph, &after, true);
    return graph;
  }

  EbkLabelNode* Kept(EbkGraph& graph, const std::string& name, std::initializer_list<EbkBacktraceRow*> records) {
    EbkLabelNode* label = Place(graph, name);
    label->Label()->AddFlags(EbkLabel::kKept);
    label->Rows().insert(records.begin(), records.end());
    return label;
  }

  static void Continue(EbkBacktraceRow& record, EbkBacktraceRow* parent, EbkBacktraceReturnPointSyncNode* point) {
    record.SetParent(parent);
    record.SetLink(parent);
    record.SetReturnPoint(point);
  }

  EbkBacktraceRow above{EbkBacktraceRow::kReturnPoint}, u{EbkBacktraceRow::kReturnPoint}, other;
  EbkBacktraceRow r{EbkBacktraceRow::kReturnPoint}, r2{EbkBacktraceRow::kReturnPoint};
  EbkBacktraceRow r3{EbkBacktraceRow::kReturnPoint};
};

// The caller c runs under u (which f's code returns to through `outer`) and calls s through the
// return point `back`; s is entered under r (u through back), r2 (u elsewhere) and r3 (another
// record through back). Made a tail jump, the call takes the byte of the return, and r goes on
// where u goes on; r2 and r3 do not continue u through back and stay.
TEST_F(EbkTailCallBacktraceTest, TheCalledCodeReturnsWhereTheCallerReturns) {
  EbkGraph& f = Function("f");
  EbkGraph& c = Subroutine(f, f);
  EbkGraph& s = Subroutine(f, c);
  EbkBacktraceReturnPointSyncNode* outer = f.EmitBacktraceReturnPointSync(Label("outer"));
  Emit(f, "RET");
  Continue(u, &above, outer);
  Kept(c, "cl", {&u});
  Emit(c, "NOP");
  EbkBacktraceReturnPointSyncNode* back = c.EmitBacktraceReturnPointSync(Label("back"));
  EbkCodeNode* call = Emit(c, "CALL sl", EbkCodeNode::kLeavesGraph | EbkCodeNode::kCrossCall);
  Emit(c, "RET");
  Continue(r, &u, back);
  Continue(r2, &u, nullptr);
  Continue(r3, &other, back);
  Kept(s, "sl", {&r, &r2, &r3});
  Emit(s, "RET");
  Done();
  const uint32_t before = call->Size() + call->NextObjectNode()->Size();
  EXPECT_TRUE(handler->CrossCall()->RemoveUnneededBranches(c));
  ASSERT_EQ(c.LastObjectNode(), call) << "the return went";
  EXPECT_TRUE(call->Flags() & EbkCodeNode::kEndsFlow);
  EXPECT_EQ(call->Size(), before - 1) << "the jump is the call and its return less a byte";
  EXPECT_EQ(r.Parent(), &above);
  EXPECT_EQ(r.Link(), &above);
  EXPECT_EQ(r.ReturnPoint(), outer);
  EXPECT_EQ(r2.Parent(), &u);
  EXPECT_EQ(r3.Parent(), &other);
  EXPECT_EQ(r3.ReturnPoint(), back);
}

// Called from a function, the code was entered under the function's entry record: it now
// returns out of the function as the function does.
TEST_F(EbkTailCallBacktraceTest, CalledFromAFunctionTheCodeReturnsOutOfIt) {
  EbkGraph& f = Function("f");
  EbkGraph& s = Subroutine(f, f);
  Emit(f, "NOP");
  EbkBacktraceReturnPointSyncNode* back = f.EmitBacktraceReturnPointSync(Label("back"));
  Emit(f, "CALL sl", EbkCodeNode::kLeavesGraph | EbkCodeNode::kCrossCall);
  Emit(f, "RET");
  ASSERT_NE(f.EntryRow(), nullptr);
  Continue(r, f.EntryRow(), back);
  Kept(s, "sl", {&r});
  Emit(s, "RET");
  Done();
  EXPECT_TRUE(handler->CrossCall()->RemoveUnneededBranches(f));
  EXPECT_EQ(r.Parent(), nullptr);
  EXPECT_EQ(r.ReturnPoint(), nullptr);
}

// From a, the walk steps u to r, falls into the next graph at b, where r steps to r2, and jumps
// on to c, where the block ends at the return; the label after it is not reached.
TEST_F(EbkTailCallBacktraceTest, TheWalkFollowsFallThroughAndJumpsToTheBlocksEnd) {
  EbkGraph& f = Function("f");
  EbkGraph& g1 = Subroutine(f, f);
  EbkGraph& g2 = Subroutine(f, g1);
  EbkGraph& g3 = Subroutine(f, g2);
  EbkBacktraceReturnPointSyncNode* back = f.EmitBacktraceReturnPointSync(Label("back"));
  Emit(f, "RET");
  Continue(r, &u, back);
  Continue(r2, &r, back);
  Continue(r3, &r2, back);
  EbkLabelNode* a = Kept(g1, "a", {&r});
  EbkLabelNode* b = Kept(g2, "b", {&r2});
  Emit(g2, "JP c", EbkCodeNode::kLeavesGraph);
  EbkLabelNode* c = Kept(g3, "c", {&other});
  EbkCodeNode* end = Emit(g3, "RET");
  Kept(g3, "late", {&r3});
  Emit(g3, "RET");
  Done();
  EbkReturnPath path{{&u}, back};
  EbkReturnPathWalk walk;
  EXPECT_EQ(EbkFollowReturnPath(a, path, {&f, &g1, &g2, &g3}, walk), end);
  EXPECT_THAT(walk.labels, ElementsAre(a, b, c));
  EXPECT_THAT(walk.steps, ElementsAre(Pair(&u, &r), Pair(&r, &r2)));
  EXPECT_THAT(path.records, ElementsAre(&r2));
}

TEST_F(EbkTailCallBacktraceTest, AGraphRunIntoWithoutALabelStops) {
  EbkGraph& f = Function("f");
  EbkGraph& g1 = Subroutine(f, f);
  EbkGraph& g2 = Subroutine(f, g1);
  Emit(f, "RET");
  EbkLabelNode* a = Kept(g1, "a", {});
  Emit(g2, "RET");
  Done();
  EbkReturnPath path{{&u}, nullptr};
  EbkReturnPathWalk walk;
  EXPECT_THAT(StopReport([&] { EbkFollowReturnPath(a, path, {&g1, &g2}, walk); }), HasSubstr("Must find a label"));
}

// In a subroutine the code runs under the records of the kept labels before it; in a function
// under its entry record.
TEST_F(EbkTailCallBacktraceTest, TheRecordsCodeRunsUnder) {
  EbkGraph& f = Function("f");
  EbkGraph& s = Subroutine(f, f);
  EbkCodeNode* inF = Emit(f, "RET");
  Kept(s, "one", {&r});
  Place(s, "plain")->Rows().insert(&other);
  Kept(s, "two", {&r2});
  EbkCodeNode* inS = Emit(s, "RET");
  Kept(s, "after", {&r3});
  EXPECT_THAT(EbkCollectReturnPointsBefore(*inF), ElementsAre(f.EntryRow()));
  EXPECT_THAT(EbkCollectReturnPointsBefore(*inS), ElementsAre(&r, &r2));
}

}  // namespace
