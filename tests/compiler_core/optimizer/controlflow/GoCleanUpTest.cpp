// The clean-up of the block graph: branches on constants, switches without choice, the
// side-effect test, bypassing and merging, and tail merging within loops.
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "tests/compiler_core/optimizer/controlflow/FlowFixture.h"

#include <gmock/gmock.h>

namespace {

using CleanUp = FlowFixture;


// `in` is the text of a whole function, of which the end of the first block is under test. A
// non-empty `entry` also stands for an expected return of true from SimplifyTerminator.
struct TerminatorCase {
  const char* what;
  std::string in;
  // The entry block after SimplifyTerminator; empty when nothing changes.
  std::string entry;
};

TEST_F(CleanUp, ConstantBranchesAndSwitchesWithoutChoiceBecomeJumps) {
  // Printed labels are numbered by first mention, so a label in `entry` need not be the same one
  // in `in`. In the row with one case left, the input's L2 is mentioned first and prints as L1,
  // while the default L1 prints as L2.
  const std::string exits = "label L1\nleave 2\nlabel L2\nleave 3\n";
  const TerminatorCase cases[] = {
      {"a branch on zero disappears", "enter\njumpt L1 (const int 0)\njump L2\n" + exits, "enter\njump L1\n"},
      {"a branch on a non-zero constant is taken", "enter\njumpt L1 (const int 3)\njump L2\n" + exits,
       "enter\njump L1\n"},
      {"a branch on false of zero is taken", "enter\njumpf L1 (const int 0)\njump L2\n" + exits, "enter\njump L1\n"},
      {"a branch to where the jump goes anyway disappears", "enter\njumpt L1 " + std::string(kLoadOfV1) + "\njump L1\n" + exits,
       "enter\njump L1\n"},
      {"a conditional expression may have effects, so the branch stays",
       "enter\njumpt L1 (qmark int " + std::string(kLoadOfV1) + " (alt int (const int 1) (const int 2)))\njump L1\n" + exits,
       ""},
      {"a switch on a constant jumps to its case",
       "enter\nswitch L1 (const int 2) case 1 L1 case 2 L2\n" + exits, "enter\njump L1\n"},
      {"a switch whose cases all go to the default jumps there",
       "enter\nswitch L1 " + std::string(kLoadOfV1) + " case 1 L1 case 2 L1\n" + exits, "enter\njump L1\n"},
      {"with effects in its operand it stays a switch, without cases",
       "enter\nswitch L1 (postinc int var=v1 off=0 step=1 (varaddr int* v1)) case 1 L1\n" + exits,
       "enter\nswitch L1 (postinc int var=v1 off=0 step=1 (varaddr int* v1))\n"},
      {"one case left becomes a compare and branch before the jump to the default",
       "enter\nswitch L1 " + std::string(kLoadOfV1) + " case 5 L2 case 6 L1\n" + exits,
       "enter\njumpt L1 (eq int " + std::string(kLoadOfV1) + " (const int 5))\njump L2\n"},
      {"a call-jump storing a value that is no call becomes a plain statement",
       "enter\ncalljump L2 (store int var=v1 off=0 (varaddr int* v1) (const int 1))\njump L1\n" + exits,
       "enter\nexpr (store int var=v1 off=0 (varaddr int* v1) (const int 1))\njump L1\n"},
  };
  for (const TerminatorCase& c : cases) {
    Reset();
    GoCtrlFlow& flow = Build(c.in);
    // Taken after Build, which itself adds closing jumps and exits, so any difference comes from
    // SimplifyTerminator alone.
    const std::string before = Blocks();
    const bool changed = flow.SimplifyTerminator(flow.FirstBlock(), true);
    EXPECT_EQ(changed, !c.entry.empty()) << c.what;
    if (c.entry.empty()) {
      EXPECT_EQ(Blocks(), before) << c.what;
      continue;
    }
    const std::string text = Blocks();
    // The cut keeps the entry block's text. It needs block 2 to stay in the list even when the
    // simplified entry no longer goes there.
    EXPECT_EQ(text.substr(0, text.find("block 2")), "block 1\n" + c.entry) << c.what;
  }
}

// False means that freedom from effects was not established, not that there is an effect: the
// qmark and bitval rows hold nothing but constants and still expect false.
TEST_F(CleanUp, TheSideEffectTestCountsUnknownKindsAsEffects) {
  const struct {
    std::string expression;
    bool free;
  } cases[] = {
      {std::string("(add int ") + kLoadOfV1 + " (const int 1))", true},
      {"(lt int (conv long (const int 1)) (const long 2))", true},
      {"(postinc int var=v1 off=0 step=1 (varaddr int* v1))", false},
      {"(store int var=v1 off=0 (varaddr int* v1) (const int 1))", false},
      {"(fcall int (varaddr int* v1) (argend void))", false},
      {"(volatile int var=v1 off=0 (varaddr int* v1))", false},
      {"(qmark int (const int 1) (alt int (const int 2) (const int 3)))", false},
      {"(bitval uint bit=1 width=3 (const uint 6))", false},
  };
  for (const auto& c : cases) {
    GoCvmList roots;
    std::string error;
    // A failed read must end the test here, because First() below needs a statement to hand to the
    // side-effect test.
    ASSERT_TRUE(GoIrRead("expr " + c.expression + "\n", Universe(), roots, &error)) << error;
    EXPECT_EQ(GoIsSideEffectFree(roots.First()), c.free) << c.expression;
  }
}

// Bypassing would send the entry's edge to the target of block 2's jump, which is block 2 again.
// Both calls therefore have to report that nothing changed.
TEST_F(CleanUp, ABlockJumpingToItselfIsNotBypassed) {
  Settings(go_level_high);
  GoCtrlFlow& flow = Build("enter\njump L1\nlabel L1\njump L1\n");
  const std::string before = Blocks();
  EXPECT_FALSE(flow.BypassEmptyBlock(flow.Block(2)));
  EXPECT_FALSE(flow.Simplify(false, false, true));
  EXPECT_EQ(Blocks(), before);
}

// The blocks are 1 (entry), 2 (L2), 3 (L1) and 4 (L3). Block 3 holds just its label, the sync
// statement and a jump. It is reached from both 1 and 2, while block 4 is reached from 3 alone.
TEST_F(CleanUp, DebugStatementsKeepAnEmptyBlockAtTheLowLevels) {
  const std::string text = "enter\njumpt L1 " + std::string(kLoadOfV1) +
                           "\njump L2\nlabel L2\njump L1\nlabel L1\nsync Expression\njump L3\nlabel L3\nleave 2\n";
  for (int32_t level : {go_level_none, go_level_low}) {
    Reset();
    Settings(level);
    GoCtrlFlow& flow = Build(text);
    const std::string before = Blocks();
    EXPECT_FALSE(flow.BypassEmptyBlock(flow.Block(3))) << level;
    EXPECT_EQ(Blocks(), before);
  }
  // Higher up the block is to be merged with its one successor in the next merge walk.
  Reset();
  Settings(go_level_medium);
  GoCtrlFlow& flow = Build(text);
  const std::string before = Blocks();
  // True here announces work for the merge walk and not a finished change, which is why the
  // printed blocks are still the same afterwards.
  EXPECT_TRUE(flow.BypassEmptyBlock(flow.Block(3)));
  EXPECT_EQ(Blocks(), before);
  EXPECT_TRUE(flow.MergeBlocks());
  EXPECT_EQ(flow.MergedInto(4), 3);
}

TEST_F(CleanUp, AChainOfBlocksCollapsesInOneMergeWalk) {
  GoCtrlFlow& flow = Build(
      "enter\njump L1\nlabel L1\nexpr (const int 1)\njump L2\nlabel L2\nexpr (const int 2)\njump L3\n"
      "label L3\nleave 2\n");
  EXPECT_TRUE(flow.MergeBlocks());
  // MergedInto names the block that finally holds the statements, not the direct predecessor: 4
  // went into 1 along with 2 and 3, so it gives 1 and not 3.
  for (int32_t merged : {2, 3, 4}) EXPECT_EQ(flow.MergedInto(merged), 1) << merged;
  EXPECT_FALSE(flow.MergeBlocks());
  flow.RemoveUnreachable(function);
  EXPECT_EQ(Blocks(),
            "block 1\nenter\nexpr (const int 1)\nexpr (const int 2)\nleave 2 exit 2 L1\nblock 5\nlabel L1\nleave 0\n");
}

// Three blocks end in the same store and a jump to L3: the two switch arms outside the loop of L3
// and L4, and the latch L4 inside it. Sharing is expected between the arms but not across the
// loop's border.
TEST_F(CleanUp, TailsAreSharedWithinALoopAndTheTargetBlockKeepsItsCopy) {
  Settings(go_level_high);
  const std::string store = "expr (store int var=v2 off=0 (varaddr int* v2) (const int 7))\n";
  GoCtrlFlow& flow = Cleaned("enter\nswitch L9 " + std::string(kLoadOfV1) + " case 1 L1 case 2 L2\nlabel L1\n" + store +
                             "jump L3\nlabel L2\n" + store + "jump L3\nlabel L3\njumpt L5 " + kLoadOfV1 +
                             "\njump L4\nlabel L4\n" + store + "jump L3\nlabel L5\nleave 2\nlabel L9\nleave 3\n");
  const std::string before = Blocks();
  EXPECT_TRUE(flow.MergeTails());
  // The second arm jumps to the first, which keeps the tail; the loop's latch keeps its own.
  std::string expected = before;
  // In the printed numbering the switch takes L1 for its default, L2 for the first arm and L3 for
  // the second, and the first arm's jump then makes the join L4. Deriving the expected text from
  // `before` with one replacement also checks that the first arm and the latch stay as they were.
  const std::string secondArm = "label L3\n" + store + "jump L4\n";
  ASSERT_NE(expected.find(secondArm), std::string::npos) << before;
  expected.replace(expected.find(secondArm), secondArm.size(), "label L3\njump L2\n");
  EXPECT_EQ(Blocks(), expected);
}

}  // namespace
