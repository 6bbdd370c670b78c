// Flow optimisation and the tracker's complexity-1 loop on T8 functions: each transformation
// on the smallest code that shows it, and what must never change.
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowOptimize.h"
#include "tests/compiler_core/lowlevel/ect/tracker/TrackerFixture.h"

using testing::HasSubstr;

namespace {

class EctFlowOptimizeTest : public TrackerFixture {
protected:
  // The tracker's loop at complexity 1 until nothing changes; the rounds it took.
  int Settle(EctTracker& tracker, EctFlowOptimize& optimize) {
    int rounds = 0;
    for (bool changed = true; changed && rounds < 64; ++rounds) {
      const bool removed = tracker.RemoveUnreachableBlocks();
      changed = optimize.Run(EctFlowOptimize::kAll) || removed;
    }
    return rounds;
  }
};

struct OptimizeCase {
  const char* name;
  std::vector<std::string> lines;
  const char* code;
};

TEST_F(EctFlowOptimizeTest, TheLoopLeavesTheShortestFlow) {
  const OptimizeCase cases[] = {
      // A jump to the next block goes, and the blocks merge.
      {"jump to next", {"INC A", "JRA L1", "L1:", "DEC A", "RET"}, "[INC A] [DEC A] [RET]"},
      // Unreachable code goes; the label nobody names goes with it.
      {"unreachable", {"INC A", "JRA L2", "L1:", "DEC A", "L2:", "RET"}, "[INC A] [RET]"},
      // A branch over a jump is inverted: JREQ L1; JRA L2; L1: ... becomes JRNE L2.
      {"inversion", {"TNZ A", "JREQ L1", "JRA L2", "L1:", "INC A", "L2:", "RET"},
       "[TNZ A] [JRNE L2] [INC A] L2: [RET]"},
      // A conditional branch to where the jump after it goes anyway goes.
      {"redundant branch", {"TNZ A", "JREQ L2", "JRA L2", "L1:", "INC A", "L2:", "RET"}, "[TNZ A] [RET]"},
      // A jump to a bare return becomes the return.
      {"fold to return", {"TNZ A", "JREQ L1", "INC A", "JRA L2", "L1:", "DEC A", "L2:", "RET"},
       "[TNZ A] [JREQ L1] [INC A] [RET] L1: [DEC A] [RET]"},
  };
  for (const OptimizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EbkGraph& graph = Function(c.lines);
    {
      EctTracker& tracker = Track(graph);
      T8EctFlowOptimize optimize(tracker);
      Settle(tracker, optimize);
      tracker_.reset();
    }
    EXPECT_EQ(Code(graph), c.code);
  }
}

TEST_F(EctFlowOptimizeTest, WithoutFlagsNothingChanges) {
  EbkGraph& graph = Function({"INC A", "JRA L1", "L1:", "DEC A", "JRA L2", "L3:", "NOP", "L2:", "RET"});
  EctTracker& tracker = Track(graph);
  T8EctFlowOptimize optimize(tracker);
  const std::string before = Picture(tracker.FlowGraph());
  EXPECT_FALSE(optimize.Run(0));
  EXPECT_EQ(Picture(tracker.FlowGraph()), before);
}

TEST_F(EctFlowOptimizeTest, NamedAndKeptLabelsStay) {
  EbkGraph& graph = Function({"TNZ A", "JREQ L2", "INC A", "L1:", "DEC A", "L2:", "RET"});
  Named("L1")->AddFlags(0x20);
  EctTracker& tracker = Track(graph);
  T8EctFlowOptimize optimize(tracker);
  Settle(tracker, optimize);
  EXPECT_THAT(Code(graph), HasSubstr("L1: [DEC A]"));
  EXPECT_THAT(Code(graph), HasSubstr("L2: [RET]"));
}

TEST_F(EctFlowOptimizeTest, ABranchIntoAJumpChainReachesItsEnd) {
  EbkGraph& graph = Function({"TNZ A", "JREQ L3", "RET", "L3:", "JRA L4", "L4:", "JRA L5", "L5:", "JRA L6", "L6:",
                              "DEC A", "RET"});
  EctTracker& tracker = Track(graph);
  T8EctFlowOptimize optimize(tracker);
  // The threaded branch goes back on the work list, so one run follows the whole chain.
  EXPECT_TRUE(optimize.Run(EctFlowOptimize::kThread));
  EXPECT_THAT(Picture(tracker.FlowGraph()), HasSubstr("JREQ L6 -> #1 L6"));
  EXPECT_FALSE(optimize.Run(EctFlowOptimize::kThread));
  // The chain is left unreachable, and goes with the next removal.
  EXPECT_TRUE(tracker.RemoveUnreachableBlocks());
  EXPECT_EQ(Code(graph), "| [TNZ A] [JREQ L6] | | [RET] | | L6: [DEC A] [RET] | | |");
}

TEST_F(EctFlowOptimizeTest, JumpsRoundALoopOfJumpsAreLeftAlone) {
  EbkGraph& graph = Function({"TNZ A", "JREQ L1", "RET", "L1:", "JRA L2", "L2:", "JRA L1"});
  EctTracker& tracker = Track(graph);
  T8EctFlowOptimize optimize(tracker);
  EXPECT_FALSE(optimize.Run(EctFlowOptimize::kThread));
}

TEST_F(EctFlowOptimizeTest, NoInversionWithoutTheTargetsWord) {
  EbkGraph& graph = Function({"TNZ A", "JREQ L1", "JRA L2", "L1:", "INC A", "L2:", "RET"});
  EctTracker& tracker = Track(graph);
  EctFlowOptimize generic(tracker);
  generic.Run(EctFlowOptimize::kInvert);
  EXPECT_THAT(Picture(tracker.FlowGraph()), HasSubstr("JREQ L1"));
}

TEST_F(EctFlowOptimizeTest, TheEntryMergesWithTheExitOnlyAfterItsLastNodeIsSplitOff) {
  EbkGraph& graph = Function({"INC A", "JRA L1", "L1:", "DEC A", "RET"});
  EctTracker& tracker = Track(graph);
  T8EctFlowOptimize optimize(tracker);
  // L1 is the exit block (a lone return away from the first partition).
  EXPECT_EQ(tracker.FlowGraph().Exit(), tracker.FlowGraph().LabelBlock(Named("L1")));
  Settle(tracker, optimize);
  const EctFlowGraph& flow = tracker.FlowGraph();
  EXPECT_EQ(Picture(flow), "#0: INC A; DEC A -> #2 | #2: RET ->");
  EXPECT_EQ(flow.Exit()->NodeCount(), 1u);
}

TEST_F(EctFlowOptimizeTest, TrackerPassesAndComplexity) {
  EbkGraph& graph = Function({"INC A", "RET"});
  EctTracker& tracker = Track(graph);
  EXPECT_FALSE(tracker.RemoveUnreachableBlocks());
  EXPECT_THAT(StopReport([&] { tracker.RemoveRedundantCode(); }),
              HasSubstr(At("EctTracker::RemoveRedundantCode", "Too low ect complexity")));
  EXPECT_FALSE(tracker.RemoveDeadCode());
  // Levels asked for, before the limit of what is built.
  EXPECT_EQ(EctTracker::RequestedComplexity(4, 3, true), 4);
  EXPECT_EQ(EctTracker::RequestedComplexity(4, 3, false), 3);
  EXPECT_EQ(EctTracker::RequestedComplexity(1, 5, true), 5);
  EctTracker::SetNoMemoryTracking(true);
  EXPECT_EQ(EctTracker::RequestedComplexity(1, 5, true), 4);
  EXPECT_EQ(EctTracker::RequestedComplexity(1, 5, false), 4);
  EctTracker::SetNoMemoryTracking(false);
  tracker.RaiseComplexity(3);
  EXPECT_EQ(tracker.Complexity(), 3);
  tracker.RaiseComplexity(6);
  EXPECT_EQ(tracker.Complexity(), EctTracker::kBuiltComplexity);
  EXPECT_EQ(EctTracker::kBuiltComplexity, 5);
  EctDataFlowAnalyzer* dataFlow = tracker.DataFlow();
  tracker.RaiseComplexity(3);
  EXPECT_EQ(tracker.Complexity(), 5);
  EXPECT_EQ(tracker.DataFlow(), dataFlow);
  EXPECT_NE(dataFlow->Evaluator(), nullptr);
}

TEST_F(EctFlowOptimizeTest, ArmsEndingInTheSeparateExitAreNoDiamond) {
  EbkGraph& diamond = Function({"TNZ A", "JREQ L1", "INC A", "JRA L2", "L1:", "DEC A", "L2:", "NOP", "RET"});
  EctTracker& tracker = Track(diamond);
  EctBasicBlock* p = nullptr;
  EctBasicBlock* q = nullptr;
  EXPECT_TRUE(tracker.FindConditionalShape(*tracker.FlowGraph().Entry(), p, q));
  EXPECT_EQ(Name(*p), "#1");
  EXPECT_EQ(Name(*q), "L1");
  tracker_.reset();
  EbkGraph& returns = Function({"TNZ A", "JREQ L1", "INC A", "RET", "L1:", "DEC A", "RET"});
  EctTracker& second = Track(returns);
  EXPECT_TRUE(second.FlowGraph().HasSeparateExit());
  EXPECT_FALSE(second.FindConditionalShape(*second.FlowGraph().Entry(), p, q));
  EXPECT_EQ(p, nullptr);
}

}  // namespace
