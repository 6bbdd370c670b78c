// The run's tracker when an internal error stops its passes: the stop must end the run with the
// internal error's status, and no tracker may stay on the graph the unwinding leaves behind.
#include "compiler_core/lowlevel/EbkNode.h"
#include "compiler_core/stm8/passes/TaPassSchedule.h"
#include "compiler_core/stm8/tracker/TaEctTracker.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "tests/compiler_core/stm8/passes/TaGraphFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace ta_run_tracker_test {

using F = TaInstrFactory;

// The run's tracker, stopped by an internal error once its first dead-code pass has run.
class StoppedInDeadCode final : public TaTrackerPasses {
public:
  void Begin(EbkGraph& graph) override { run_.Begin(graph); }
  void End() override { run_.End(); }
  void Abandon() override { run_.Abandon(); }
  void SetLevel(int32_t level) override { run_.SetLevel(level); }
  void RaiseLevel(int32_t level) override { run_.RaiseLevel(level); }
  bool FlowSimplification() override { return run_.FlowSimplification(); }
  bool FlowOptimize() override { return run_.FlowOptimize(); }
  bool DeadCode() override {
    run_.DeadCode();
    FatalGeneralError("dead code: stopped");
  }
  bool PeepholeLight() override { return run_.PeepholeLight(); }
  bool RedundantCode() override { return run_.RedundantCode(); }
  bool PeepholeHeavy() override { return run_.PeepholeHeavy(); }

private:
  TaTrackerPasses& run_ = TaRunTracker();
};

class TaRunTrackerTest : public TaGraphFixture {
protected:
  EbkGraph& Function() {
    return Graph([] {
      F::LD(kA, Imm8(1));
      F::LD(kA, Imm8(2));
      F::RET();
    }, 2);
  }
};

size_t Comments(const EbkGraph& graph) {
  size_t comments = 0;
  for (const EbkNode* node = graph.First(); node; node = node->Next()) comments += node->AsCommentNode() ? 1 : 0;
  return comments;
}

TEST_F(TaRunTrackerTest, AStopLeavesNoTrackerOnTheGraph) {
  InOwnProcess([this] {
    EbkGraph& graph = Function();
    StoppedInDeadCode stopped;
    EXPECT_NE(StopReport([&] { RunTracker(graph, Info(graph), stopped); }).find(InternalErrorReport("dead code: stopped")),
              std::string::npos);
    // The tracker's block marks are comments: one left means its tracker still holds the graph.
    EXPECT_EQ(Comments(graph), 0u);
  });
}

TEST_F(TaRunTrackerTest, TheRunEndsWithTheInternalErrorsStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunAsTheCompiler([this] {
                EbkGraph& graph = Function();
                StoppedInDeadCode stopped;
                RunTracker(graph, Info(graph), stopped);
              }),
              testing::ExitedWithCode(3), "dead code: stopped");
}

}  // namespace ta_run_tracker_test
