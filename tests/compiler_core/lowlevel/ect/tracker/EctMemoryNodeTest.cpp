// Real memory nodes of one block: multi-byte stores and loads in both byte orders, what a
// re-evaluation changes, flushes, isolated loads and the byte-count checks; and the block's
// passes over them.
#include "compiler_core/lowlevel/ect/tracker/EctMemoryNode.h"

#include "compiler_core/lowlevel/ect/tracker/EctMemoryBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryMapper.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryTracker.h"
#include "compiler_core/parser/tqf_specific/objects/PaLocation.h"
#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"
#include "tests/support/ConsoleStop.h"

#include <memory>
#include <random>

using testing::HasSubstr;

namespace {

class EctMemoryNodeTest : public ChainFixture {
protected:
  // Space 0 keeps the most significant byte first, space 1 the least significant.
  void SetUp() override {
    Chains({"LD (1,SP), A", "NOP", "LD A, (1,SP)", "RET"}, 3);
    tracker_->MemoryRules().AddSpace(1, 1, 16);
    tracker_->RaiseComplexity(4);
  }
  // Real nodes for the first three instructions in space `space`'s graph, in a block of their
  // own (a space no data-flow node has a slot for, so the slots keep the coarse nodes).
  std::vector<EctMemoryNode::Real*> RealNodes(uint32_t space) {
    EctMemoryGraph& graph = *tracker_->DataFlow()->MemoryTracker()->Graph(space);
    block_ = std::make_unique<EctMemoryBlock>(*tracker_->FlowGraph().Entry(), 9, graph);
    std::vector<EctMemoryNode::Real*> nodes;
    for (const char* text : {"LD A, (1,SP)", "NOP", "LD (1,SP), A"}) {
      auto* node = static_cast<EctMemoryNode::Real*>(graph.CreateMemoryNode(*Node(text).DataFlow(), *block_, true));
      block_->InsertNode(*node);
      nodes.insert(nodes.begin(), node);
    }
    return nodes;
  }
  static EctValueNumberRef Const(uint64_t value) { return EctValueNumberRef::FromConstant(value); }
  static EctValueNumberRef Byte(const EctValueNumberRef& value, uint32_t k) {
    return (k ? value >> Const(8 * k) : value).LowBits(8) & Const(255);
  }
  static void Store(EctMemoryNode::Real& node, uint32_t bytes, const EctValueNumberRef& at,
                    const EctValueNumberRef& value) {
    node.BeginEvaluation();
    node.StoreInd(bytes, at, value, false);
    node.EndEvaluation();
  }
  std::unique_ptr<EctMemoryBlock> block_;
};

TEST_F(EctMemoryNodeTest, AWordStoredIsTheWordLoadedInEitherByteOrder) {
  const EctValueNumberRef v = EctValueNumberRef::MakeUnknown(16);
  const EctValueNumberRef at = EctValueNumberRef::MakeUnknown(16);
  const EctValueNumberRef expected = (Byte(v, 1).Cast(16, 8, false) << Const(8)) | Byte(v, 0).Cast(16, 8, false);
  for (uint32_t space : {0u, 1u}) {
    std::vector<EctMemoryNode::Real*> nodes = RealNodes(space);
    Store(*nodes[0], 2, at, v);
    EXPECT_EQ(nodes[0]->Summary().changed.Count(), 2u) << "space " << space;
    nodes[2]->BeginEvaluation();
    EXPECT_EQ(nodes[2]->LoadInd(2, at, false).Get(), expected.Get()) << "space " << space;
    EXPECT_EQ(nodes[2]->Summary().uses, nodes[0]->Summary().defs);
    nodes[2]->EndEvaluation();
    // The other order puts the bytes into the other cells.
    const uint32_t first = nodes[0]->Summary().defs.NextAtOrAfter(0);
    EXPECT_EQ(nodes[0]->GetCellValue(first, false).Get(), Byte(v, space == 0 ? 1 : 0).Get()) << "space " << space;
    Store(*nodes[0], 2, at, v);
    EXPECT_TRUE(nodes[0]->Summary().changed.Empty()) << "the same bytes again change nothing";
    Store(*nodes[0], 2, at, Const(0x1234));
    EXPECT_EQ(nodes[0]->Summary().changed.Count(), 2u);
  }
}

TEST_F(EctMemoryNodeTest, AFlushOrAnIsolatedLoadGivesUnknownBytesThatStay) {
  std::vector<EctMemoryNode::Real*> nodes = RealNodes(0);
  const EctValueNumberRef at = Const(0x100);
  Store(*nodes[0], 1, at, Const(7));
  nodes[2]->BeginEvaluation();
  EXPECT_EQ(nodes[2]->LoadInd(1, at, false).Get(), Byte(Const(7), 0).Get());
  const EctValueNumberRef isolated = nodes[2]->LoadInd(1, at, true);
  EXPECT_FALSE(isolated.SameValue(nodes[2]->LoadInd(1, at, false))) << "an isolated load never looks at stores";
  EXPECT_EQ(nodes[2]->LoadInd(1, at, true).Get(), isolated.Get());
  nodes[2]->EndEvaluation();
  nodes[1]->BeginEvaluation();
  nodes[1]->FlushMemory();
  nodes[1]->EndEvaluation();
  nodes[2]->BeginEvaluation();
  const EctValueNumberRef flushed = nodes[2]->LoadInd(1, at, false);
  EXPECT_FALSE(flushed.SameValue(Byte(Const(7), 0)));
  const uint32_t cell = nodes[2]->Summary().uses.NextAtOrAfter(0);
  EXPECT_EQ(nodes[1]->GetCellValue(cell, false).Get(), flushed.Get()) << "the flushing node keeps the byte";
  EXPECT_EQ(nodes[2]->LoadInd(1, at, false).Get(), flushed.Get());
  nodes[2]->EndEvaluation();
}

TEST_F(EctMemoryNodeTest, ByteCountsOfZeroStopAndCoarseNodesShowNothing) {
  EctMemoryNode::Real& node = *RealNodes(0)[0];
  const EctValueNumberRef at = Const(1);
  struct Case {
    const char* where;
    std::function<void()> access;
  };
  for (const Case& row : {Case{"EctMemoryNode::Real::LoadInd", [&] { node.LoadInd(0, at, false); }},
                          Case{"EctMemoryNode::Real::StoreInd", [&] { node.StoreInd(0, at, at, false); }},
                          Case{"EctMemoryNode::Real::UseMemory", [&] { node.UseMemory(0, at); }}})
    EXPECT_THAT(StopReport(row.access), HasSubstr(GraphFixture::At(row.where, "Byte count must be non-zero")));
  node.DefMemory(0, at);
  EXPECT_TRUE(node.Summary().defs.Empty());
  EctMemoryNode& coarse = *Node("LD (1,SP), A").DataFlow()->MemoryNode(0);
  coarse.StoreInd(1, at, at, false);
  coarse.FlushMemory();
  EXPECT_EQ(coarse.Summary().flags, 0u);
  EXPECT_TRUE(coarse.Summary().defs.Empty());
}

TEST_F(EctMemoryNodeTest, TheEntryOfABlockGivesFreshUnknownsAndCannotBeWritten) {
  RealNodes(0);
  EctMemoryInterface& entry = *block_;
  const EctValueNumberRef at = Const(0x100);
  const EctValueNumberRef first = entry.LoadInd(2, at, true);
  const EctValueNumberRef second = entry.LoadInd(2, at, true);
  EXPECT_FALSE(first.SameValue(second)) << "every isolated load is an unknown of its own";
  EXPECT_EQ(first.Size(), 16u);
  entry.UseMemory(1, at);
  entry.UseAliasedMemory();
  struct Case {
    const char* where;
    std::function<void()> write;
  };
  for (const Case& row : {Case{"EctMemoryBlock::StoreInd", [&] { entry.StoreInd(1, at, at, false); }},
                          Case{"EctMemoryBlock::DefAliasedMemory", [&] { entry.DefAliasedMemory(); }},
                          Case{"EctMemoryBlock::DefMemory", [&] { entry.DefMemory(1, at); }},
                          Case{"EctMemoryBlock::FlushMemory", [&] { entry.FlushMemory(); }}})
    EXPECT_THAT(StopReport(row.write), HasSubstr(GraphFixture::At(row.where, "Illegal call!")));
}

TEST_F(EctMemoryNodeTest, ABlockPassTellsTheCellsItChangedAndMarksTheirReaders) {
  std::vector<EctMemoryNode::Real*> nodes = RealNodes(0);
  const EctValueNumberRef at = Const(0x100);
  // The store writes `bytes` bytes of `value` at `at`; the NOP, when evaluated, and the load
  // read the byte there.
  auto pass = [&](uint64_t value, uint32_t bytes, bool withNop) {
    block_->BeginBlock();
    block_->BeforeNode(*nodes[0]);
    nodes[0]->StoreInd(bytes, at, Const(value), false);
    block_->AfterNode(*nodes[0]);
    for (EctMemoryNode::Real* reader : {nodes[1], nodes[2]}) {
      if (reader == nodes[1] && !withNop) continue;
      block_->BeforeNode(*reader);
      reader->LoadInd(1, at, false);
      block_->AfterNode(*reader);
    }
    return block_->EndBlock();
  };
  EctDataFlowNode& nop = *Node("NOP").DataFlow();
  struct Step {
    uint64_t value;
    uint32_t bytes;
    bool withNop;
    bool changed;
    uint32_t cells;
    bool nopMarked;
  };
  // The first pass writes a new cell; the same bytes again change nothing; another byte, with
  // the NOP not evaluated, marks it, since it read the cell; a word writes a cell more (and the
  // first with a byte of its own); a byte again drops it.
  const Step steps[] = {{7, 1, true, true, 1, false}, {7, 1, true, false, 0, false},  {8, 1, false, true, 1, true},
                        {8, 2, false, true, 2, true}, {8, 2, false, false, 0, false}, {8, 1, false, true, 2, true}};
  for (size_t index = 0; index < std::size(steps); ++index) {
    const Step& step = steps[index];
    nop.SetEvaluationMark(0);
    EXPECT_EQ(pass(step.value, step.bytes, step.withNop), step.changed) << "step " << index;
    EXPECT_EQ(block_->Summary().changed.Count(), step.cells) << "step " << index;
    EXPECT_EQ(nop.EvaluationMark() != 0, step.nopMarked) << "step " << index;
  }
  EXPECT_TRUE(block_->Summary().uses.Contains(nodes[2]->Summary().uses.NextAtOrAfter(0)));
  EXPECT_EQ(block_->Summary().defsBeforeUse, block_->Summary().defs) << "the store comes before the loads";
  nop.SetEvaluationMark(0);
}

TEST_F(EctMemoryNodeTest, RemovingAStoreMarksTheReadsBelowWhenMemoryIsTracked) {
  const EctValueNumberRef at = Const(0x100);
  EctDataFlowNode& nop = *Node("NOP").DataFlow();
  EctDataFlowNode& load = *Node("LD A, (1,SP)").DataFlow();
  for (bool rewrite : {false, true}) {
    std::vector<EctMemoryNode::Real*> nodes = RealNodes(0);
    // Two passes: the second changes nothing.
    for (int pass = 0; pass < 2; ++pass) {
      block_->BeginBlock();
      for (EctMemoryNode::Real* node : nodes) {
        block_->BeforeNode(*node);
        if (node == nodes[0])
          node->StoreInd(1, at, Const(7), false);
        else
          node->LoadInd(1, at, false);
        block_->AfterNode(*node);
      }
      block_->EndBlock();
    }
    const uint32_t cell = block_->Summary().defs.NextAtOrAfter(0);
    nop.SetEvaluationMark(0);
    load.SetEvaluationMark(0);
    block_->RemoveNode(*nodes[0], rewrite);
    EXPECT_EQ(nop.EvaluationMark() != 0, rewrite) << "rewrite " << rewrite;
    EXPECT_EQ(load.EvaluationMark() != 0, rewrite) << "rewrite " << rewrite;
    EXPECT_EQ(block_->Summary().defs.Empty(), rewrite) << "rewrite " << rewrite;
    EXPECT_EQ(block_->Summary().changed.Contains(cell), rewrite) << "rewrite " << rewrite;
  }
  nop.SetEvaluationMark(0);
  load.SetEvaluationMark(0);
}

TEST_F(EctMemoryNodeTest, TheDefinerCacheAnswersAsTheSearchDoes) {
  EctMemoryGraph& graph = *tracker_->DataFlow()->MemoryTracker()->Graph(0);
  block_ = std::make_unique<EctMemoryBlock>(*tracker_->FlowGraph().Entry(), 9, graph);
  std::vector<EctMemoryNode::Real*> nodes;
  for (int k = 0; k < 40; ++k) {
    auto* node = static_cast<EctMemoryNode::Real*>(graph.CreateMemoryNode(*Node("NOP").DataFlow(), *block_, true));
    block_->InsertNode(*node);
    nodes.insert(nodes.begin(), node);
  }
  // A static object (precise, reachable through other addresses) and a pointer of which
  // nothing is known; the first node stands for the function's entry, which flushes.
  const EctValueNumberRef object = EctValueNumberRef::MakeLocation(16, PaLocation::ForNamedPlace("g", 0, 0));
  const EctValueNumberRef pointer = EctValueNumberRef::MakeUnknown(16);
  std::mt19937 random(135);
  auto pick = [&](uint32_t n) { return uint32_t(random() % n); };
  auto at = [&] { return object + Const(pick(8)); };
  EctMemoryBlock::CheckDefinerCache(true);
  for (int pass = 0; pass < 6; ++pass) {
    block_->BeginBlock();
    for (EctMemoryNode::Real* node : nodes) {
      if (pass > 0 && pick(3) == 0) continue;
      block_->BeforeNode(*node);
      if (node == nodes[0]) node->FlushMemory();
      if (pick(2)) node->LoadInd(1 + pick(2), at(), false);
      switch (pick(10)) {
        case 0: node->StoreInd(1, pointer + Const(pick(4)), Const(pick(256)), false); break;
        case 1: node->DefAliasedMemory(); break;
        case 2: node->DefMemory(1, at()); break;
        case 3: if (pick(4) == 0) node->FlushMemory(); break;
        default: node->StoreInd(1 + pick(2), at(), Const(pick(256)), false); break;
      }
      // Each load asks the cache and, with the check on, the search as well.
      node->LoadInd(1 + pick(2), at(), false);
      node->LoadInd(1, pointer, false);
      // And for every cell, those of accesses through the pointer among them.
      SmallBitSet every = graph.Mapper().AllCells();
      std::map<uint32_t, EctMemoryNode::Real*> writers;
      EXPECT_TRUE(node->FindDefinersInBlock(every, writers, false)) << "the entry's flush writes every cell";
      block_->AfterNode(*node);
    }
    block_->EndBlock();
  }
  EctMemoryBlock::CheckDefinerCache(false);
  EXPECT_FALSE(block_->Summary().defs.Empty());
}

}  // namespace
