// The tracker's level-3 schedule against a run of the code: a thousand generated T8 functions
// after the flow passes, then T8's dead-compare rewrite, dead code and flow optimisation until
// nothing changes, end in
// the same machine state from every start and never grow. Removed instructions no longer show
// among those executed, so the runs compare by what they leave.
#include "compiler_core/lowlevel/ect/tracker/EctFlowOptimize.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"
#include "tests/compiler_core/lowlevel/T8Interpreter.h"
#include "tools/llscript/t8/T8Ect.h"

namespace {

class EctDeadCodeDifferentialTest : public T8RunFixture {};

// What a run leaves: A, the flags, and how it ended.
std::string Outcome(const Machine& machine) {
  const std::string& last = machine.executed.empty() ? "" : machine.executed.back();
  const std::string end = last == "<no end>" || last == "<fell off the end>" ? last : "returned";
  return std::to_string(machine.a) + (machine.carry ? " C" : "") + (machine.zero ? " Z" : "") +
         (machine.negative ? " N" : "") + " " + end;
}

TEST_F(EctDeadCodeDifferentialTest, DeadCodeKeepsWhatTheCodeLeavesAndNeverGrowsIt) {
  const std::vector<Machine> starts = Starts();
  T8EctHandler rules;
  int removing = 0;
  int dropping = 0;
  for (int function = 0; function < 1000; ++function) {
    std::mt19937 random(static_cast<unsigned>(function));
    const std::string prefix = "d" + std::to_string(function) + "_";
    EbkGraph& graph = Build(GenerateT8Function(random, prefix), prefix);
    const int32_t before = graph.EndPosition(0);
    std::vector<Machine> expected;
    for (const Machine& start : starts) expected.push_back(RunGraph(graph, start));
    bool removed = false;
    bool dropped = false;
    {
      EctTracker tracker(graph, rules);
      T8EctFlowOptimize optimize(tracker);
      T8EctDeadCompares compares(tracker);
      for (int repetition = 0; repetition < 2; ++repetition) {
        tracker.SetComplexity(1);
        for (int round = 0; round < 64; ++round) {
          const bool simplified = tracker.RemoveUnreachableBlocks();
          if (!optimize.Run(EctFlowOptimize::kAll) && !simplified) break;
        }
        tracker.RaiseComplexity(3);
        for (int round = 0; round < 64; ++round) {
          // The rewrite goes first: dead code would take the compares along.
          const bool compare = compares.RunBackward();
          dropped = dropped || compare;
          const bool dead = tracker.RemoveDeadCode();
          removed = removed || dead;
          if (!optimize.Run(EctFlowOptimize::kAll) && !dead && !compare) break;
        }
      }
    }
    for (size_t index = 0; index < starts.size(); ++index) {
      // A run that never ends, or that the bound of executed instructions cut off, leaves no
      // state to compare.
      const std::vector<std::string>& executed = expected[index].executed;
      if (executed.size() == 200 || (!executed.empty() && executed.back() == "<no end>")) continue;
      ASSERT_EQ(Outcome(RunGraph(graph, starts[index])), Outcome(expected[index]))
          << "function " << function << " start " << index;
    }
    graph.BuildFlow(true);
    ASSERT_LE(graph.EndPosition(0), before) << "function " << function;
    if (removed) ++removing;
    if (dropped) ++dropping;
    handler->Teardown();
  }
  EXPECT_GT(removing, 300) << "most generated functions have something dead";
  EXPECT_GT(dropping, 0) << "some generated compares set flags nothing reads";
}

}  // namespace
