// A precise memory graph over a function of several blocks: what a load at a block's entry
// finds in the dominating blocks, the merges at a join, where no block writes a cell, and the
// switch between coarse and precise nodes, and what replacing and removing a store do to the
// loads below it.
#include "compiler_core/lowlevel/ect/tracker/EctMemoryGraph.h"

#include "compiler_core/lowlevel/ect/tracker/EctEvaluator.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryTracker.h"
#include "compiler_core/parser/tqf_specific/objects/PaLocation.h"
#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"
#include "tests/support/ConsoleStop.h"

#include <functional>

using testing::HasSubstr;

namespace {

class EctMemoryGraphTest : public ChainFixture {
protected:
  // The entry writes one cell, one arm another; the join reads both.
  void SetUp() override {
    Chains({"LD (1,SP), A", "TNZ A", "JREQ E", "LD (2,SP), A", "JRA J", "E:", "NOP", "J:", "LD A, (1,SP)",
            "LD A, (3,SP)", "RET"},
           3);
    tracker_->RaiseComplexity(4);
    Graph().SetPrecise(true, Evaluator());
  }
  EctMemoryGraph& Graph() { return *tracker_->DataFlow()->MemoryTracker()->Graph(0); }
  EctEvaluator& Evaluator() { return *tracker_->DataFlow()->Evaluator(); }
  EctMemoryNode::Real& Real(const char* text) {
    return static_cast<EctMemoryNode::Real&>(*Node(text).DataFlow()->MemoryNode(0));
  }
  static EctValueNumberRef Const(uint64_t value) { return EctValueNumberRef::FromConstant(value); }
  // A static object's byte: precise, though other addresses may reach it.
  static EctValueNumberRef At(uint64_t offset) {
    static const EctValueNumberRef object = EctValueNumberRef::MakeLocation(16, PaLocation::ForNamedPlace("g", 0, 0));
    return object + Const(offset);
  }
  static EctValueNumberRef Byte(const EctValueNumberRef& value, uint32_t k) {
    return EctMemoryNode::Real::ByteOf(value, k);
  }
  static EctValueNumberRef Widened(const EctValueNumberRef& high, const EctValueNumberRef& low) {
    return (high.Cast(16, 8, false) << Const(8)) | low.Cast(16, 8, false);
  }
  // The node's instruction evaluated alone in its block: a store of `value` at `at`.
  static void Store(EctMemoryNode::Real& node, uint32_t bytes, uint64_t at, const EctValueNumberRef& value) {
    EctMemoryBlock& block = node.Block();
    block.BeginBlock();
    block.BeforeNode(node);
    node.StoreInd(bytes, At(at), value, false);
    block.AfterNode(node);
    block.EndBlock();
  }
  // Evaluated for real: the join's load sees the entry's 5 or the arm's 7, a merge.
  void Evaluated() {
    Chains({"LD A, #5", "LD (1,SP), A", "TNZ A", "JREQ J", "LD A, #7", "LD (1,SP), A", "J:", "LD A, (1,SP)", "RET"},
           3);
    tracker_->RaiseComplexity(4);
    Graph().SetPrecise(true, Evaluator());
    Evaluator().Reevaluate();
  }
  EctValueNumberRef Loaded() { return Def(Node("LD A, (1,SP)"), kA)->PeekValue(); }
  static EctValueNumberRef Load(EctMemoryNode::Real& node, uint32_t bytes, uint64_t at) {
    node.BeginEvaluation();
    const EctValueNumberRef value = node.LoadInd(bytes, At(at), false);
    node.EndEvaluation();
    return value;
  }
};

TEST_F(EctMemoryGraphTest, ALoadAtAJoinFindsTheDominatingWriteAndAMergeOfTheArms) {
  const EctValueNumberRef v = EctValueNumberRef::MakeUnknown(16);
  Store(Real("LD (1,SP), A"), 2, 0x100, v);
  Store(Real("LD (2,SP), A"), 2, 0x102, Const(0x1234));
  EctMemoryNode::Real& first = Real("LD A, (1,SP)");
  EctMemoryNode::Real& second = Real("LD A, (3,SP)");
  EctMemoryBlock& join = first.Block();
  // The entry's word comes through in its places; the store in one arm is no value at the join.
  EXPECT_EQ(Load(first, 2, 0x100).Get(), Widened(Byte(v, 1), Byte(v, 0)).Get());
  EXPECT_TRUE(join.Merges().Empty()) << "what dominates merges nowhere";
  const EctValueNumberRef merged = Load(first, 1, 0x102);
  EXPECT_FALSE(merged.SameValue(Byte(Const(0x1234), 1)));
  EXPECT_EQ(join.Merges().Count(), 1u) << "merges are placed for the cells asked about";
  EXPECT_EQ(Load(second, 1, 0x102).Get(), merged.Get()) << "a merged byte stays the same for every load";
  // A word across the entry's cell and the merged ones takes each byte from its source.
  EXPECT_EQ(Load(second, 2, 0x101).Get(), Widened(Byte(v, 0), merged).Get());
  EXPECT_EQ(join.Merges().Count(), 1u);
  EXPECT_EQ(Load(second, 2, 0x102).Get(), Widened(merged, Load(second, 1, 0x103)).Get());
  EXPECT_EQ(join.Merges().Count(), 2u);
  // The entry of the join as a memory state answers alike, and in the arm the store shows.
  EctMemoryInterface* entry = Graph().FindNode(*Node("LD A, (1,SP)").DataFlow(), true);
  EXPECT_EQ(entry, &join);
  EXPECT_EQ(entry->LoadInd(1, At(0x102), false).Get(), merged.Get());
  EXPECT_EQ(entry->LoadInd(1, At(0x101), false).Get(), Byte(v, 0).Get());
  EctMemoryInterface* arm = Graph().FindNode(*Node("LD (2,SP), A").DataFlow(), false);
  EXPECT_EQ(arm->LoadInd(1, At(0x103), false).Get(), Byte(Const(0x1234), 0).Get());
  EXPECT_THAT(StopReport([&] { Load(first, 1, 0x300); }),
              HasSubstr(GraphFixture::At("EctMemoryGraph::FindDefiningBlock", "Couldn't find definer")))
      << "no block writes the cell";
}

TEST_F(EctMemoryGraphTest, AWriteThatMovesMakesThePlacementOfItsCellsStale) {
  const EctValueNumberRef v = EctValueNumberRef::MakeUnknown(16);
  EctMemoryNode::Real& arm = Real("LD (2,SP), A");
  Store(Real("LD (1,SP), A"), 2, 0x100, v);
  Store(arm, 1, 0x100, Const(2));
  EctMemoryNode::Real& load = Real("LD A, (1,SP)");
  EctMemoryBlock& join = load.Block();
  const EctValueNumberRef merged = Load(load, 1, 0x100);
  EXPECT_EQ(Load(load, 1, 0x101).Get(), Byte(v, 0).Get());
  ASSERT_EQ(join.Merges().Count(), 1u);
  // The arm now writes the entry's other byte: that one merges, and the first is the entry's.
  Store(arm, 1, 0x101, Const(3));
  EXPECT_EQ(arm.Block().Summary().changed.Count(), 2u) << "the cell dropped and the cell added";
  EXPECT_EQ(Load(load, 1, 0x100).Get(), Byte(v, 1).Get());
  EXPECT_TRUE(join.Merges().Empty());
  EXPECT_FALSE(Load(load, 1, 0x101).SameValue(Byte(v, 0)));
  EXPECT_EQ(join.Merges().Count(), 1u);
}

TEST_F(EctMemoryGraphTest, SwitchingModesReEvaluatesEveryAccessAndForgetsWhatWasStored) {
  Store(Real("LD (1,SP), A"), 1, 0x100, Const(7));
  EXPECT_EQ(Load(Real("LD A, (1,SP)"), 1, 0x100).Get(), Byte(Const(7), 0).Get());
  Graph().SetPrecise(false, Evaluator());
  EXPECT_FALSE(Node("LD (1,SP), A").DataFlow()->MemoryNode(0)->Precise());
  for (const char* text : {"LD (1,SP), A", "LD (2,SP), A", "LD A, (1,SP)", "LD A, (3,SP)"})
    Node(text).DataFlow()->SetEvaluationMark(0);
  Graph().SetPrecise(true, Evaluator());
  for (const char* text : {"LD (1,SP), A", "LD (2,SP), A", "LD A, (1,SP)", "LD A, (3,SP)"}) {
    EXPECT_NE(Node(text).DataFlow()->EvaluationMark(), 0) << text;
    EXPECT_TRUE(Node(text).DataFlow()->MemoryNode(0)->Precise()) << text;
  }
  EXPECT_EQ(Node("NOP").DataFlow()->EvaluationMark(), 0) << "only what touches memory";
  EXPECT_TRUE(Real("LD (1,SP), A").Block().Summary().defs.Empty());
  // Nothing was stored since: no block writes the cell any more.
  EXPECT_THAT(StopReport([&] { Load(Real("LD A, (1,SP)"), 1, 0x100); }),
              HasSubstr(GraphFixture::At("EctMemoryGraph::FindDefiningBlock", "Couldn't find definer")));
  for (const char* text : {"LD (1,SP), A", "LD (2,SP), A", "LD A, (1,SP)", "LD A, (3,SP)"})
    Node(text).DataFlow()->SetEvaluationMark(0);
}

TEST_F(EctMemoryGraphTest, AReplacedStoreKeepsTheLoadsAndOneRemovedOutrightMakesThemLoadAgain) {
  Evaluated();
  const EctValueNumberRef merged = Loaded();
  ASSERT_FALSE(merged.IsEmpty());
  EXPECT_FALSE(merged.IsConstant());
  EctBasicBlock& arm = *Node("LD (1,SP), A", 1).Block();
  arm.ReplaceInstruction(&Node("LD (1,SP), A", 1), T8Parse("LD (1,SP), A"));
  EXPECT_TRUE(Loaded().SameValue(merged)) << "the same store in its place changes nothing";
  // Without the arm's store the entry's byte reaches the join.
  arm.Remove(&Node("LD (1,SP), A", 1));
  EXPECT_EQ(Graph().Block(arm), nullptr);
  EXPECT_TRUE(Loaded().IsConstantEqual(5));
}

TEST_F(EctMemoryGraphTest, ABranchTakenAwayMakesTheJoinLoadWhatTheOnlyPathStored) {
  Evaluated();
  EXPECT_FALSE(Loaded().IsConstant());
  // Without the branch the arm's 7 is all that reaches the load.
  Node("JREQ J").Block()->ReplaceInstruction(&Node("JREQ J"), T8Parse("NOP"));
  EXPECT_TRUE(Loaded().IsConstantEqual(7));
}

// A write to a cell other addresses may reach may change what a load through a pointer sees,
// also when the writing block is the one being evaluated: a loop's header that writes the
// cell below its load.
TEST_F(EctMemoryGraphTest, AWriteOfAnAliasedCellReachesALoadThroughAPointer) {
  const EctValueNumberRef p = EctValueNumberRef::MakeUnknown(16);
  auto evaluate = [](EctMemoryBlock& block, const std::function<void()>& body) {
    block.BeginBlock();
    body();
    block.EndBlock();
  };
  auto store = [](EctMemoryNode::Real& node, const EctValueNumberRef& address, uint64_t value) {
    node.Block().BeforeNode(node);
    node.StoreInd(1, address, Const(value), false);
    node.Block().AfterNode(node);
  };
  auto load = [&](EctMemoryNode::Real& node) {
    node.Block().BeforeNode(node);
    const EctValueNumberRef value = node.LoadInd(1, p, false);
    node.Block().AfterNode(node);
    return value;
  };

  Chains({"LD (1,SP), A", "L:", "LD A, (2,SP)", "LD (3,SP), A", "DEC A", "JRNE L", "RET"}, 3);
  tracker_->RaiseComplexity(4);
  Graph().SetPrecise(true, Evaluator());
  evaluate(Real("LD (1,SP), A").Block(), [&] { store(Real("LD (1,SP), A"), p, 5); });
  // The second pass is the one that sees the header's own write come round the loop.
  EctValueNumberRef looped;
  for (int pass = 0; pass < 2; ++pass)
    evaluate(Real("LD A, (2,SP)").Block(), [&] {
      looped = load(Real("LD A, (2,SP)"));
      store(Real("LD (3,SP), A"), At(0), 7);
    });
  EXPECT_FALSE(looped.SameValue(Byte(Const(5), 0))) << looped.Text();
}

// A block outside the dominator tree has no dominators to ask: its loads take the bytes of the
// nearest writing block up its predecessors (an arc between two unreachable blocks, added
// without the analyses hearing of it, as a later edit could leave it).
TEST_F(EctMemoryGraphTest, ALoadOutsideTheDominatorTreeSearchesItsPredecessors) {
  Chains({"LD (1,SP), A", "RET", "U:", "LD (2,SP), A", "V:", "LD A, (1,SP)", "RET"}, 3);
  tracker_->RaiseComplexity(4);
  Graph().SetPrecise(true, Evaluator());
  tracker_->FlowGraph().AddArcRaw(Block("U"), Block("V"));
  ASSERT_TRUE(tracker_->IsUnreachable(Block("V")));
  Store(Real("LD (1,SP), A"), 1, 0x100, Const(5));
  Store(Real("LD (2,SP), A"), 1, 0x100, Const(9));
  EXPECT_EQ(Load(Real("LD A, (1,SP)"), 1, 0x100).Get(), Byte(Const(9), 0).Get()) << "the predecessor's byte";
  EXPECT_THAT(StopReport([&] { Load(Real("LD A, (1,SP)"), 1, 0x101); }),
              HasSubstr(GraphFixture::At("EctMemoryGraph::FindDefiningBlock", "Couldn't find definer")))
      << "the entry is no predecessor of an unreachable block";
}

}  // namespace
