// The tracker's complexity-1 schedule against a run of the code: a thousand generated T8
// functions run by the small T8 interpreter before and after unreachable-block removal and
// flow optimisation (repeated until nothing changes) do the same, and never grow.
#include "compiler_core/lowlevel/ect/tracker/EctFlowOptimize.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"
#include "tests/compiler_core/lowlevel/T8Interpreter.h"
#include "tools/llscript/t8/T8Ect.h"

namespace {

class EctFlowDifferentialTest : public T8RunFixture {};

TEST_F(EctFlowDifferentialTest, TheFlowScheduleKeepsWhatTheCodeDoesAndNeverGrowsIt) {
  const std::vector<Machine> starts = Starts();
  T8EctHandler rules;
  int changed = 0;
  for (int function = 0; function < 1000; ++function) {
    std::mt19937 random(static_cast<unsigned>(function));
    const std::string prefix = "f" + std::to_string(function) + "_";
    EbkGraph& graph = Build(GenerateT8Function(random, prefix), prefix);
    const int32_t before = graph.EndPosition(0);
    std::vector<Machine> expected;
    for (const Machine& start : starts) expected.push_back(RunGraph(graph, start));
    bool any = false;
    {
      EctTracker tracker(graph, rules);
      T8EctFlowOptimize optimize(tracker);
      for (int round = 0; round < 64; ++round) {
        const bool removed = tracker.RemoveUnreachableBlocks();
        if (!optimize.Run(EctFlowOptimize::kAll) && !removed) break;
        any = true;
      }
    }
    for (size_t index = 0; index < starts.size(); ++index)
      ASSERT_EQ(RunGraph(graph, starts[index]), expected[index]) << "function " << function << " start " << index;
    graph.BuildFlow(true);
    ASSERT_LE(graph.EndPosition(0), before) << "function " << function;
    if (any) ++changed;
    handler->Teardown();
  }
  EXPECT_GT(changed, 500) << "most generated functions give the schedule work";
}

}  // namespace
