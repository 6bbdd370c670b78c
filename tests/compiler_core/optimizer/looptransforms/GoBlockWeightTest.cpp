// The size measure of a block that peeling compares with its budget: statement roots count
// with their weights, labels and jumps nothing.
#include "compiler_core/optimizer/looptransforms/GoLoopPeelStep.h"

#include "tests/compiler_core/optimizer/loops/LoopFixture.h"

namespace {

using namespace loop_text;

class BlockWeightTest : public LoopFixture {};

TEST_F(BlockWeightTest, OnlyStatementRootsWeigh) {
  // Block 2 is a label and a jump, block 3 the test, block 4 two stores and the back jump.
  const std::string body = Store(2, Op("mul", Load(1), Const(3))) + Store(1, Op("add", Load(1), Const(1)));
  Analyse("enter\n" + Store(1, Const(0)) + "jump L5\nlabel L5\njump L1\nlabel L1\njumpt L3 " +
          Op("ge", Load(1), Const(10)) + "\njump L2\nlabel L2\n" + body + "jump L1\nlabel L3\nleave 2\n");
  std::vector<GoBasicBlock*> blocks;
  for (GoBasicBlock* block = Shared().Blocks().First(); block; block = block->NextBlock()) blocks.push_back(block);
  ASSERT_GE(blocks.size(), 4u);
  EXPECT_EQ(GoBlockWeight(blocks[1]), 0);
  EXPECT_EQ(GoBlockWeight(blocks[2]), 0);
  EXPECT_GT(GoBlockWeight(blocks[3]), 0);
}

}  // namespace
