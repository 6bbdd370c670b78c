// The layout order (loop rotation, fall-through chains), the linearisation and the walks over a
// block's roots, predecessors and tree entries.
#include "compiler_core/optimizer/controlflow/GoBlockOrder.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "tests/compiler_core/optimizer/controlflow/FlowFixture.h"

#include <gmock/gmock.h>

#include <vector>

namespace {


class Layout : public FlowFixture {
protected:
  // The trees without the clean-up, which would merge the blocks the tests arrange.
  GoCtrlFlow& Trees(const std::string& text) {
    GoCtrlFlow& flow = Build(text);
    flow.RemoveUnreachable(function);
    flow.BuildTrees();
    return flow;
  }
  std::vector<int32_t> Order(bool avoidSwitches) {
    GoCtrlFlow& flow = *function.ControlFlow();
    GoBlockOrder order(flow.FirstBlock(), flow.NextBlockNumber());
    order.Layout(flow.LoopTree(), avoidSwitches);
    std::vector<int32_t> numbers;
    for (GoBasicBlock* block = order.Head(); block; block = order.Next(block)) numbers.push_back(block->Number());
    return numbers;
  }
};

TEST_F(Layout, OneBlockKeepsItsOrder) {
  Trees("enter\nleave 2\n");
  EXPECT_EQ(Order(false), (std::vector<int32_t>{1, 2}));
}

TEST_F(Layout, ALatchBeforeItsHeaderIsNotRotatedAgain) {
  // Block 2 is the latch of the loop headed by block 3 and already stands before it.
  Trees("enter\njump L2\nlabel L1\nexpr (const int 1)\njump L2\nlabel L2\njumpt L3 " + std::string(kLoadOfV1) +
        "\njump L1\nlabel L3\nleave 2\n");
  EXPECT_EQ(Order(false), (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(Layout, ALatchAfterItsHeaderMovesInFrontOfIt) {
  // The loop of block 2 is left by block 3; its latch, block 4, comes before it.
  Trees("enter\njump L1\nlabel L1\njumpt L2 " + std::string(kLoadOfV1) + "\njump L3\nlabel L2\nleave 2\nlabel L3\n"
        "expr (const int 1)\njump L1\n");
  EXPECT_EQ(Order(false), (std::vector<int32_t>{1, 4, 2, 3, 5}));
}

TEST_F(Layout, ARunThatLeadsBackToItsPredecessorStays) {
  // Block 2 falls into block 3, which jumps back to it: moving 2..3 behind 3 would close a cycle.
  Trees("enter\njump L2\nlabel L1\nexpr (const int 1)\njump L2\nlabel L2\nexpr (const int 2)\njump L1\n");
  EXPECT_EQ(Order(false), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(Layout, AvoidingSwitchesMovesNoRunASwitchFeeds) {
  // The switch of header 2 feeds its latches 4 and 5, which jump back to it.
  const std::string text = "enter\njump L1\nlabel L1\nswitch L2 " + std::string(kLoadOfV1) +
                           " case 1 L3 case 2 L4\nlabel L2\nleave 2\nlabel L3\nexpr (const int 1)\njump L1\n"
                           "label L4\nexpr (const int 2)\njump L1\n";
  Trees(text);
  const std::vector<int32_t> free = Order(false);
  EXPECT_EQ(std::vector<int32_t>(free.begin(), free.begin() + 3), (std::vector<int32_t>{1, 4, 2}));
  // The latches stay behind the header; only the exit moves up behind the leave into it.
  EXPECT_EQ(Order(true), (std::vector<int32_t>{1, 2, 3, 6, 4, 5}));
}

TEST_F(Layout, TheLinearisationFallsThroughWhereABranchWouldJumpToTheNextBlock) {
  GoCtrlFlow& flow = Trees("enter\njumpt L1 (lt int " + std::string(kLoadOfV1) + " (const int 0))\njump L2\nlabel L1\n"
                           "leave 2\nlabel L2\nleave 3\n");
  flow.Linearize(function.RootList(), false, false);
  EXPECT_EQ(Statements(), "enter\njumpt L1 (ge int " + std::string(kLoadOfV1) +
                              " (const int 0))\njump L2\nlabel L2\nleave 2 exit 2 L3\nlabel L1\nleave 3 exit 3 L3\n"
                              "label L3\nleave 0\n");
  for (GoBasicBlock* block = flow.FirstBlock(); block; block = block->NextBlock()) EXPECT_TRUE(block->Roots().IsEmpty());
}

TEST_F(Layout, ABlockWalksStayInsideTheirBlockAndTree) {
  GoCtrlFlow& flow = Trees("enter\nexpr (const int 1)\njump L1\nlabel L1\nleave 2\n");
  GoBasicBlock* entry = flow.FirstBlock();
  EXPECT_EQ(entry->NextRoot(entry->LastRoot()), nullptr);
  EXPECT_EQ(entry->PrevRoot(entry->Roots().First()), nullptr);
  EXPECT_EQ(entry->NextRoot(entry->Roots().First())->Kind(), go_root_expr);
  EXPECT_EQ(entry->Predecessors().Current(), nullptr);
  GoBasicBlock* second = entry->NextBlock();
  EXPECT_EQ(second->Predecessors().Current(), entry);
  EXPECT_TRUE(GoBasicBlock::IsAncestorOf(second, second));
  EXPECT_TRUE(GoBasicBlock::IsAncestorOf(second, entry));
  EXPECT_FALSE(GoBasicBlock::IsAncestorOf(entry, second));
  // A block made after the trees has no entry in them.
  GoCvmList roots;
  GoBasicBlock* fresh = flow.NewBlock(roots, second);
  EXPECT_FALSE(GoBasicBlock::IsAncestorOf(fresh, fresh));
  EXPECT_FALSE(GoBasicBlock::IsAncestorOf(second, fresh));
}

}  // namespace
