// The flow graph over hand-made and random block shapes: the exit block, the depth-first
// orders, dominators against a brute-force computation, loops against the natural loops of
// the back edges, loop numbers and depths.
#include "compiler_core/codegen/flow/CgFlowGraph.h"

#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// A block of a test shape: an optional conditional jump, then a goto or a fall-through, or the
// function's exit.
struct Shape {
  int jump = -1;
  int go = -1;
  bool exit = false;
};

class FlowGraphTest : public TreeFixture {
 protected:
  // Every block starts with a label; block i falls through to block i + 1 unless it ends with
  // a goto or the exit.
  void Build(const std::vector<Shape>& shapes, bool withLabels = true) {
    for (size_t i = 0; i < shapes.size(); ++i) {
      CgLabelCvm* label = maker.MakeLabel(0);
      flow->AdoptLabel(label);
      labels.push_back(label);
      blocks.push_back(flow->AppendBlock(true));
      if (withLabels || i == 0) blocks.back()->Append(label);
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
      const Shape& shape = shapes[i];
      CgBasicBlock* block = blocks[i];
      if (shape.jump >= 0) block->Append(maker.MakeJump(7, labels[size_t(shape.jump)], Const(1)));
      if (shape.exit) {
        block->Append(maker.MakeBareRoot(byte));
      } else if (shape.go >= 0) {
        block->Append(maker.MakeGoto(labels[size_t(shape.go)]));
      } else if (i + 1 < shapes.size()) {
        block->SetFallThrough(blocks[i + 1]);
      }
    }
    flow->FindExit();
  }

  static CgBasicBlock* Idom(const CgBasicBlock* block) {
    CgBasicBlock::Tree* parent = block->DominatorNode()->Parent();
    return parent ? parent->TheBlock() : nullptr;
  }

  std::vector<uint32_t> Forward() const {
    std::vector<uint32_t> order;
    for (CgBasicBlock* block = flow->FirstForward(); block; block = block->NextForward())
      order.push_back(block->Number());
    return order;
  }
  std::vector<uint32_t> Backward() const {
    std::vector<uint32_t> order;
    for (CgBasicBlock* block = flow->FirstBackward(); block; block = block->NextBackward())
      order.push_back(block->Number());
    return order;
  }

  std::unique_ptr<CgFlowGraph> flow = std::make_unique<CgFlowGraph>();
  std::vector<CgLabelCvm*> labels;
  std::vector<CgBasicBlock*> blocks;
};

TEST_F(FlowGraphTest, ExitIsTheOneReturningBlockUnlessItIsTheStart) {
  Build({{.exit = true}});
  ASSERT_EQ(flow->BlockCount(), 2u);
  EXPECT_EQ(flow->ExitBlock(), flow->Block(1));
  EXPECT_TRUE(flow->ExitBlock()->IsEmpty());
  EXPECT_EQ(flow->LastBlock(), flow->ExitBlock());
}

TEST_F(FlowGraphTest, ReturningBlockAfterTheStartIsTheExit) {
  Build({{.jump = 2}, {.exit = true}, {.go = 1}});
  EXPECT_EQ(flow->BlockCount(), 3u);
  EXPECT_EQ(flow->ExitBlock(), blocks[1]);
  EXPECT_EQ(flow->ExitBlock()->PostDominatorNode()->Parent(), nullptr);
  EXPECT_EQ(blocks[0]->PostDominatorNode()->Parent()->TheBlock(), blocks[1]);
}

TEST_F(FlowGraphTest, UnreachableBlocksAreOrderedAfterTheReachableOnes) {
  // 0 -> 2 -> exit; 1 and 3 are reached from nowhere, 3 jumps to 1.
  Build({{.go = 2}, {.go = 2}, {.exit = true}, {.go = 1}});
  EXPECT_EQ(Forward(), (std::vector<uint32_t>{0, 2, 1, 3}));
  // Backward from the exit through predecessors: 2, 0, 1, then 3 (the highest number first).
  EXPECT_EQ(Backward(), (std::vector<uint32_t>{2, 0, 1, 3}));
  EXPECT_EQ(Idom(blocks[2]), blocks[0]);
}

TEST_F(FlowGraphTest, NestedLoopsNumberInnerFirstAndCountDepth) {
  // 0; outer header 1; inner header 2 with latch 3 -> 2; outer latch 4 -> 1; exit 5.
  Build({{}, {}, {}, {.jump = 2}, {.jump = 1}, {.exit = true}});
  CgLoop* inner = blocks[3]->Loop();
  CgLoop* outer = blocks[4]->Loop();
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(inner->Header(), blocks[2]);
  EXPECT_EQ(outer->Header(), blocks[1]);
  EXPECT_LT(inner->Number(), outer->Number());
  EXPECT_EQ(inner->ParentLoop(), outer);
  EXPECT_EQ(outer->ParentLoop(), flow->FunctionLoop());
  EXPECT_LT(outer->Number(), flow->FunctionLoop()->Number());
  EXPECT_EQ(blocks[2]->LoopDepth(), 2);
  EXPECT_EQ(blocks[3]->LoopDepth(), 2);
  EXPECT_EQ(blocks[1]->LoopDepth(), 1);
  EXPECT_EQ(blocks[0]->LoopDepth(), 0);
  EXPECT_EQ(blocks[5]->LoopDepth(), 0);
}

TEST_F(FlowGraphTest, TwoBackEdgesToOneHeaderMakeOneLoop) {
  // Header 1; 2 jumps back to 1 or on to 3; 3 jumps back to 1 or falls to the exit.
  Build({{}, {}, {.jump = 1}, {.jump = 1}, {.exit = true}});
  ASSERT_NE(blocks[2]->Loop(), nullptr);
  EXPECT_EQ(blocks[2]->Loop(), blocks[3]->Loop());
  EXPECT_EQ(blocks[1]->Loop(), blocks[3]->Loop());
  EXPECT_EQ(flow->FunctionLoop()->FirstChildLoop(), blocks[1]->Loop());
  EXPECT_EQ(blocks[1]->Loop()->NextSiblingLoop(), nullptr);
}

TEST_F(FlowGraphTest, SuccessorOfTheStartWithoutLabelStops) {
  EXPECT_NE(Stop([&] { Build({{}, {.exit = true}}, false); }).find("Block does not start with a label"),
            std::string::npos);
}

// Handlers (exception labels, reached only by conditional jumps) that go back to normal code.
class VeneerTest : public FlowGraphTest {
 protected:
  CgBasicBlock* Handled(CgLabelCvm* label, CgRootCvm* last) {
    flow->AdoptLabel(label);
    CgBasicBlock* block = flow->AppendBlock(true);
    block->Append(label);
    if (last) block->Append(last);
    return block;
  }
  static CgLabelCvm* Target(const CgBasicBlock* block) { return block->LastRoot()->AsJump()->Target(); }
};

TEST_F(VeneerTest, HandlersGoingBackToOneLabelShareAVeneer) {
  CgLabelCvm* normal = maker.MakeLabel(0);
  CgLabelCvm* first = maker.MakeLabel(1);
  CgLabelCvm* second = maker.MakeLabel(1);
  CgBasicBlock* start = flow->AppendBlock(true);
  start->Append(maker.MakeJump(7, first, Const(1)));
  start->Append(maker.MakeJump(7, second, Const(1)));
  start->Append(maker.MakeGoto(normal));
  CgBasicBlock* back = Handled(normal, maker.MakeBareRoot(byte));
  CgBasicBlock* one = Handled(first, maker.MakeGoto(normal));
  CgBasicBlock* two = Handled(second, maker.MakeGoto(normal));
  flow->FindExit();
  EXPECT_TRUE(one->IsExceptionCode());
  EXPECT_FALSE(back->IsExceptionCode());
  flow->Build(maker, false, false, false);

  ASSERT_EQ(flow->BlockCount(), 5u);
  CgBasicBlock* veneer = flow->Block(4);
  EXPECT_TRUE(veneer->IsExceptionCode());
  ASSERT_NE(veneer->FirstLabel(), nullptr);
  EXPECT_EQ(Target(veneer), normal);
  EXPECT_EQ(Target(one), veneer->FirstLabel());
  EXPECT_EQ(Target(two), veneer->FirstLabel());
  // Placed right after the first handler, whose goto does not fall into the next block.
  EXPECT_EQ(one->Next(), veneer);
  EXPECT_EQ(veneer->Next(), two);
  EXPECT_TRUE(veneer->LastRoot()->AsJump()->IsModeChangingJump());
}

TEST_F(VeneerTest, AVeneerNeedsALabelToGoTo) {
  // Only the start block may begin without a label; a handler that falls back into it has
  // nowhere for its veneer to jump.
  CgLabelCvm* handler = maker.MakeLabel(1);
  CgBasicBlock* start = flow->AppendBlock(true);
  start->Append(maker.MakeJump(7, handler, Const(1)));
  start->Append(maker.MakeBareRoot(byte));
  CgBasicBlock* caught = Handled(handler, nullptr);
  caught->SetFallThrough(start);
  flow->FindExit();
  EXPECT_NE(Stop([&] { flow->Build(maker, false, false, false); }).find("Label expected at beginning of block"),
            std::string::npos);
}

TEST_F(VeneerTest, ExceptionCodeMovesBehindNormalCodeWhenAsked) {
  CgLabelCvm* normal = maker.MakeLabel(0);
  CgLabelCvm* handler = maker.MakeLabel(1);
  CgBasicBlock* start = flow->AppendBlock(true);
  start->Append(maker.MakeJump(7, handler, Const(1)));
  start->Append(maker.MakeGoto(normal));
  // The handler leaves the function; normal code loops for ever.
  CgBasicBlock* caught = Handled(handler, maker.MakeExceptionLeave(0));
  CgBasicBlock* back = Handled(normal, maker.MakeGoto(normal));
  flow->FindExit();
  flow->Build(maker, false, true, false);
  EXPECT_EQ(start->Next(), back);
  EXPECT_EQ(back->Next(), caught);
  EXPECT_EQ(flow->LastBlock(), caught);
  EXPECT_EQ(flow->BlockCount(), 3u);
}

// Brute force: a block D dominates B when B cannot be reached from the start without D.
std::vector<bool> ReachableWithout(const std::vector<std::vector<int>>& successors, int removed) {
  std::vector<bool> seen(successors.size());
  if (removed == 0) return seen;
  std::vector<int> pending{0};
  seen[0] = true;
  while (!pending.empty()) {
    const int block = pending.back();
    pending.pop_back();
    for (int next : successors[size_t(block)])
      if (next != removed && !seen[size_t(next)]) seen[size_t(next)] = true, pending.push_back(next);
  }
  return seen;
}

TEST_F(FlowGraphTest, RandomGraphsMatchBruteForceDominatorsAndNaturalLoops) {
  std::mt19937 random(95);
  for (int round = 0; round < 1000; ++round) {
    flow = std::make_unique<CgFlowGraph>();
    labels.clear();
    blocks.clear();
    const int count = 2 + int(random() % 9);
    std::vector<Shape> shapes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      Shape& shape = shapes[size_t(i)];
      const unsigned pick = random() % 6;
      if (pick == 0 || i == count - 1) {
        shape.exit = true;
      } else {
        if (pick >= 3) shape.jump = int(random() % unsigned(count));
        if (pick % 2 == 0) shape.go = int(random() % unsigned(count));
      }
    }
    Build(shapes);
    const size_t total = flow->BlockCount();
    std::vector<std::vector<int>> successors(total);
    for (size_t b = 0; b < total; ++b)
      for (CgBasicBlock* next : flow->Block(uint32_t(b))->Successors()) successors[b].push_back(int(next->Number()));
    // dominators[d][b]: d dominates b (strictly, b reachable).
    const std::vector<bool> reachable = ReachableWithout(successors, -1);
    std::vector<std::vector<bool>> dominates(total, std::vector<bool>(total));
    for (size_t d = 0; d < total; ++d) {
      const std::vector<bool> without = ReachableWithout(successors, int(d));
      for (size_t b = 0; b < total; ++b) dominates[d][b] = reachable[b] && (d == b || !without[b]);
    }
    for (size_t b = 1; b < total; ++b) {
      if (!reachable[b]) continue;
      // The immediate dominator: the strict dominator every other strict dominator dominates.
      int expected = -1;
      for (size_t d = 0; d < total; ++d) {
        if (d == b || !dominates[d][b]) continue;
        bool immediate = true;
        for (size_t other = 0; other < total; ++other)
          if (other != b && other != d && dominates[other][b] && !dominates[other][d]) immediate = false;
        if (immediate) expected = int(d);
      }
      CgBasicBlock* idom = Idom(flow->Block(uint32_t(b)));
      ASSERT_NE(idom, nullptr) << "round " << round << " block " << b;
      ASSERT_EQ(int(idom->Number()), expected) << "round " << round << " block " << b;
    }
    // Natural loops: per header the blocks that reach a back edge's source without the header.
    std::vector<std::set<size_t>> body(total);
    for (size_t p = 0; p < total; ++p) {
      if (!reachable[p]) continue;
      for (int q : successors[p]) {
        if (!dominates[size_t(q)][p]) continue;
        std::set<size_t>& loop = body[size_t(q)];
        loop.insert(size_t(q));
        std::vector<size_t> pending{p};
        while (!pending.empty()) {
          const size_t block = pending.back();
          pending.pop_back();
          if (!loop.insert(block).second) continue;
          for (size_t pred = 0; pred < total; ++pred)
            for (int next : successors[pred])
              if (next == int(block) && reachable[pred]) pending.push_back(pred);
        }
      }
    }
    for (size_t b = 0; b < total; ++b) {
      if (!reachable[b]) continue;
      std::set<size_t> headers;
      for (CgLoop* loop = flow->Block(uint32_t(b))->Loop(); loop && loop != flow->FunctionLoop();
           loop = loop->ParentLoop())
        headers.insert(loop->Header()->Number());
      std::set<size_t> expected;
      for (size_t q = 0; q < total; ++q)
        if (body[q].count(b)) expected.insert(q);
      ASSERT_EQ(headers, expected) << "round " << round << " block " << b;
    }
  }
}

}  // namespace
