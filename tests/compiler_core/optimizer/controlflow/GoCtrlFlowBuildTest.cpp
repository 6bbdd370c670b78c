// Block construction as IR text in and out, the separation of exception code with each of its
// stops, and the removal of inlined bodies' leaves.
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "tests/compiler_core/optimizer/controlflow/FlowFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

namespace {

using Construction = FlowFixture;

struct BuildCase {
  const char* what;
  const char* in;
  const char* out;
};

// Labels in `out` are numbered by first mention in the printed blocks. In the row with the call
// that never returns, the added jump to the exit is printed first, so the exit becomes L1 and the
// input's L1 becomes L2.
const BuildCase kBuildCases[] = {
    {"an enter and a leave give the entry block and the exit block", "enter\nleave 2\n",
     "block 1\nenter\nleave 2 exit 2 L1\nblock 2\nlabel L1\nleave 0\n"},
    {"a last plain statement jumps to the exit", "enter\nexpr (const int 1)\n",
     "block 1\nenter\nexpr (const int 1)\njump L1\nblock 2\nlabel L1\nleave 0\n"},
    {"a conditional jump before a statement gets a label to fall through to",
     "enter\njumpt L1 (const int 1)\nexpr (const int 2)\nlabel L1\nleave 2\n",
     "block 1\nenter\njumpt L1 (const int 1)\njump L2\nblock 2\nlabel L2\nexpr (const int 2)\njump L1\n"
     "block 3\nlabel L1\nleave 2 exit 2 L3\nblock 4\nlabel L3\nleave 0\n"},
    {"a jump after a conditional jump closes the block and dead code goes",
     "enter\njumpt L1 (const int 1)\njump L2\nexpr (const int 9)\nlabel L1\nleave 2\nlabel L2\nleave 3\n",
     "block 1\nenter\njumpt L1 (const int 1)\njump L2\nblock 2\nlabel L1\nleave 2 exit 2 L3\n"
     "block 3\nlabel L2\nleave 3 exit 3 L3\nblock 4\nlabel L3\nleave 0\n"},
    {"a call that never returns ends its block and what follows up to a label goes",
     "enter\nexpr (fcall int noreturn=1 (varaddr int* v1) (argend void))\nexpr (const int 2)\nlabel L1\nleave 2\n",
     "block 1\nenter\nexpr (fcall int noreturn=1 (varaddr int* v1) (argend void))\njump L1\n"
     "block 2\nlabel L2\nleave 2 exit 2 L1\nblock 3\nlabel L1\nleave 0\n"},
    {"two labels in a row: the first jumps to the second", "enter\njump L1\nlabel L1\nlabel L2\nleave 2\n",
     "block 1\nenter\njump L1\nblock 2\nlabel L1\njump L2\nblock 3\nlabel L2\nleave 2 exit 2 L3\n"
     "block 4\nlabel L3\nleave 0\n"},
};

TEST_F(Construction, StatementsBecomeBlocksOfOneShape) {
  for (const BuildCase& c : kBuildCases) {
    // Drops the graph of the previous row, so that every row starts from a function without blocks
    // or statements.
    Reset();
    Build(c.in);
    EXPECT_EQ(Blocks(), c.out) << c.what;
    EXPECT_EQ(function.ControlFlow()->ExitBlock()->NextBlock(), nullptr) << c.what;
    EXPECT_EQ(function.ControlFlow()->FirstBlock()->Number(), 1) << c.what;
    // Construction moves the statements into the blocks; none may stay behind in the function's
    // own list.
    EXPECT_TRUE(function.RootList().IsEmpty()) << c.what;
  }
}

TEST_F(Construction, AFunctionThatDoesNotStartWithItsEnterStops) {
  Read("label L1\nleave 2\n");
  // Reading is kept outside the lambda, so the report can come from the construction alone and a
  // text that does not parse fails in Read.
  EXPECT_THAT(StopReport([&] { function.BuildControlFlow(); }), testing::HasSubstr("[GoCtrlFlow::Build]: Illegal CVM"));
}

TEST_F(Construction, EdgesFromNormalCodeIntoExceptionCodeAreCut) {
  GoCtrlFlow& flow = Build(
      "enter\njumpt L1 (load int var=v1 off=0 (varaddr int* v1))\njump L2\nlabel L1\nleave 6\nlabel L2\nleave 2\n");
  // Blocks 1 to 4 are the entry, the exception leave, the normal leave and the exit. The entry
  // branches to 2 and jumps to 3, so the cut can use 3 for both ways. The conditional jump stays
  // although its two targets are now equal; simplifying it is not part of this step.
  flow.SeparateExceptionFlow();
  // The branch into the exception leave goes where the normal path goes, and the exception
  // leave became a normal leave of kind 4.
  EXPECT_EQ(Blocks(),
            "block 1\nenter\njumpt L1 (load int var=v1 off=0 (varaddr int* v1))\njump L1\n"
            "block 2\nlabel L2\nleave 4 exit 4 L3\nblock 3\nlabel L1\nleave 2 exit 2 L3\nblock 4\nlabel L3\nleave 0\n");
}

// A row is flow that reaches the block of a `leave 6` in a way the separation cannot redirect,
// together with a part of the message it stops with.
struct StopCase {
  const char* text;
  // Hand-made damage after construction: the block whose closing statement goes.
  int32_t truncated;
  const char* report;
};

// Unlike the entry in the test above, the closing jumps of the first two rows have no normal
// target to fall back on: both ways, or the single way, lead to the `leave 6`. The third row gets
// there by an exit of a leave. The fourth has an unwind edge to it from a block that has lost its
// closing jump.
const StopCase kSeparationStops[] = {
    {"enter\njump L1\nlabel L1\nexpr (fcall int unwind=L3 (varaddr int* v1) (argend void))\n"
     "jumpt L2 (load int var=v1 off=0 (varaddr int* v1))\njump L2\nlabel L2\nleave 6\nlabel L3\nleave 2\n",
     0, "Both jumps to exception code???"},
    {"enter\njump L1\nlabel L1\nexpr (fcall int unwind=L3 (varaddr int* v1) (argend void))\njump L2\n"
     "label L2\nleave 6\nlabel L3\nleave 2\n",
     0, "Straight jump to exception code???"},
    {"enter\njumpt L1 (load int var=v1 off=0 (varaddr int* v1))\njump L2\nlabel L1\nleave 6\n"
     "label L2\nleave 2 exit 5 L1\n",
     0, "Unhandled leave to exception code"},
    {"enter\njump L1\nlabel L1\nexpr (fcall int unwind=L3 (varaddr int* v1) (argend void))\n"
     "expr (fcall int unwind=L2 (varaddr int* v1) (argend void))\njump L3\nlabel L2\nleave 6\nlabel L3\nleave 2\n",
     2, "Unhandled flow to exception code"},
};

TEST_F(Construction, TheSeparationStopsOnFlowItCannotCut) {
  for (const StopCase& c : kSeparationStops) {
    Reset();
    GoCtrlFlow& flow = Build(c.text);
    // Blocks are numbered from 1, so 0 can mean no damage. The statement has to go after Build,
    // because construction would give a block without a closing statement a jump of its own.
    if (c.truncated) delete flow.Block(c.truncated)->LastRoot();
    EXPECT_THAT(StopReport([&] { flow.SeparateExceptionFlow(); }), testing::HasSubstr(c.report)) << c.text;
  }
}

TEST_F(Construction, AnExceptionSwitchCaseIntoExceptionCodeStops) {
  // The text gives block 2 a plain jump to block 4, which the lines below replace by hand with an
  // exception switch. Nothing jumps to block 3 until the handler is added.
  GoCtrlFlow& flow = Build("enter\njump L1\nlabel L1\njump L3\nlabel L2\nleave 6\nlabel L3\nleave 2\n");
  // Block 2 dispatches to the normal block 4 by default and to the exception leave's block 3.
  GoRootCvm* closing = flow.Block(2)->LastRoot();
  GoExceptionSwitchCvm* dispatch = Universe().Maker().MakeExceptionSwitch(true, false);
  // Targets are given as statements and not as blocks: the first root of blocks 3 and 4 is the
  // label that starts them.
  dispatch->SetDefaultTarget(flow.Block(4)->Roots().First());
  dispatch->AddHandler(nullptr, 0, flow.Block(3)->Roots().First());
  // The old jump serves as the anchor for the insertion, so it can be deleted only afterwards.
  // Then the switch is the closing statement of block 2.
  dispatch->InsertAfter(closing);
  delete closing;
  EXPECT_THAT(StopReport([&] { flow.SeparateExceptionFlow(); }),
              testing::HasSubstr("Exception switch case to neverland? - Not handled"));
}

TEST_F(Construction, OnlySafeRemovalLeavesAnInlinedBodyAfterAnExceptionLeaveAlone) {
  const char* text =
      "enter\njumpt L1 (load int var=v1 off=0 (varaddr int* v1))\njump L2\nlabel L1\nleave 6 exit 1 L2\n"
      "label L2\nleave 1 exit 2 L3\nlabel L3\nleave 2\n";
  // Construction adds an exit for a leave's own kind when the text has none, as with the `exit 6`
  // printed below. Block 3, the `leave 1`, thus starts with an exit of kind 1, which has to be
  // removed by hand.
  GoCtrlFlow& flow = Build(text);
  // As the exception separation leaves it: the inlined body's end continues by kind 2 only.
  flow.Block(3)->LastRoot()->AsLeave(1)->SetExit(1, nullptr);
  const std::string before = Blocks();
  // With true, the removal must refuse and leave the graph alone, since block 3 is also reached by
  // exit 1 of the exception leave in block 2. With false it goes ahead on the same graph.
  EXPECT_FALSE(flow.RemoveInlineLeave(true));
  EXPECT_EQ(Blocks(), before);
  // In the text expected below, L1 is block 2, L2 the exit block 5, L3 block 3 and L4 block 4. The
  // entry's `jump L2` therefore no longer leads to block 3 but to block 5.
  EXPECT_TRUE(flow.RemoveInlineLeave(false));
  // The jump into the body's end now goes to the exit, the exception leave stays, and the end
  // itself jumps where kind 2 continues.
  EXPECT_EQ(Blocks(),
            "block 1\nenter\njumpt L1 (load int var=v1 off=0 (varaddr int* v1))\njump L2\n"
            "block 2\nlabel L1\nleave 6 exit 1 L3 exit 6 L2\nblock 3\nlabel L3\njump L4\n"
            "block 4\nlabel L4\nleave 2 exit 2 L2\nblock 5\nlabel L2\nleave 0\n");
}

// Block 2, the end of the inlined body, is entered by a case of the entry's switch, where the test
// above has a jump. The removal stops on such a predecessor instead of leaving the case as it is.
TEST_F(Construction, AnInlinedBodyReachedByASwitchCaseStops) {
  GoCtrlFlow& flow = Build(
      "enter\nswitch L1 (load int var=v1 off=0 (varaddr int* v1)) case 1 L2\nlabel L2\nleave 1 exit 2 L1\n"
      "label L1\nleave 2\n");
  EXPECT_THAT(StopReport([&] { flow.RemoveInlineLeave(false); }),
              testing::HasSubstr("RemoveInlineLeave - cannot handle cvm"));
}

}  // namespace
