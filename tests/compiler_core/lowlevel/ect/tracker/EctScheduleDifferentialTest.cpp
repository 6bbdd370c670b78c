// The tracker's whole per-function schedule against a run of the code: a thousand generated T8
// functions that keep A in stack slots, store and load through X, call a subroutine and read
// and write a device register, at each optimisation level with memory tracking on and off,
// leave the flags, the slots, the memory and the device register's accesses as they were
// from every start and never grow; and the redundant-code passes of levels 2 and 3 remove
// reloads on the way.
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctEvaluator.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowOptimize.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"
#include "tests/compiler_core/lowlevel/T8Interpreter.h"
#include "tools/llscript/t8/T8Ect.h"

#include <algorithm>
#include <iostream>
#include <map>

namespace {

class EctScheduleDifferentialTest : public T8RunFixture {
protected:
  // The level-1 flow passes; then, from level 2, three repetitions of them, dead code, and
  // in the second the redundant-code passes at level 4 (5 with memory tracking at level 3).
  // The number of instructions the redundant-code passes removed; `passes` becomes the most
  // passes one evaluation took, if more.
  static int RunSchedule(EbkGraph& graph, EctHandler& rules, int level, bool memory, uint32_t& passes) {
    EctTracker tracker(graph, rules);
    T8EctFlowOptimize optimize(tracker);
    auto repeat = [](const auto& step) {
      for (int round = 0; round < 64 && step(); ++round) {
      }
    };
    auto flow = [&] {
      tracker.SetComplexity(1);
      repeat([&] {
        const bool simplified = tracker.RemoveUnreachableBlocks();
        return optimize.Run(EctFlowOptimize::kAll) || simplified;
      });
    };
    int removed = 0;
    if (level == 1) {
      flow();
      return removed;
    }
    for (int repetition = 0; repetition < 3; ++repetition) {
      flow();
      tracker.RaiseComplexity(3);
      repeat([&] {
        const bool dead = tracker.RemoveDeadCode();
        return optimize.Run(EctFlowOptimize::kAll) || dead;
      });
      if (repetition != 1) continue;
      tracker.RaiseComplexity(level == 3 && memory ? 5 : 4);
      repeat([&] {
        const int before = CodeNodes(graph);
        const bool redundant = tracker.RemoveRedundantCode();
        removed += before - CodeNodes(graph);
        return optimize.Run(EctFlowOptimize::kAll) || redundant;
      });
      passes = std::max(passes, tracker.DataFlow()->Evaluator()->MostPasses());
      EXPECT_EQ(tracker.DataFlow()->Evaluator()->Terminations(), 0u) << "an evaluation reached its bound";
    }
    return removed;
  }

  static int CodeNodes(const EbkGraph& graph) {
    int count = 0;
    for (const EbkNode* node = graph.First(); node; node = node->Next()) count += node->AsCodeNode() != nullptr;
    return count;
  }
};

// Which of the kinds of access that the tracker must keep in place the run made.
void CountWhatRan(const Machine& run, std::map<std::string, int>& ran) {
  auto made = [&run](const std::string& prefix) {
    return std::any_of(run.executed.begin(), run.executed.end(),
                       [&prefix](const std::string& text) { return text.rfind(prefix, 0) == 0; });
  };
  ran["store through X"] += made("LD        (X), A");
  // Only the subroutine stores A to g1.
  ran["call"] += made("LD        g1, A");
  ran["device read"] += made("LD        A, io_0");
  ran["device write"] += made("LD        io_0, A");
}

// What a run leaves: A, the flags, the slots, the memory, the device register's accesses in
// their order, and how it ended.
std::string Outcome(const Machine& machine) {
  const std::string& last = machine.executed.empty() ? "" : machine.executed.back();
  std::string text = std::to_string(machine.a) + (machine.carry ? " C" : "") + (machine.zero ? " Z" : "") +
                     (machine.negative ? " N" : "");
  for (uint8_t slot : machine.slots) text += " " + std::to_string(slot);
  for (const auto& [address, value] : machine.memory)
    text += " [" + std::to_string(address) + "]=" + std::to_string(value);
  for (const std::string& access : machine.device) text += ", " + access;
  return text + (last == "<no end>" || last == "<fell off the end>" ? " " + last : " returned");
}

TEST_F(EctScheduleDifferentialTest, EveryLevelKeepsWhatTheCodeLeavesAndNeverGrowsIt) {
  std::vector<Machine> starts = Starts();
  for (size_t index = 0; index < starts.size(); ++index)
    starts[index].slots = {uint8_t(index), uint8_t(0x80 + index), 0, 0xFF};
  T8EctHandler rules;
  struct Run {
    int level;
    bool memory;
    int removed = 0;
    uint32_t passes = 0;
  };
  std::vector<Run> runs = {{1, true}, {2, true}, {2, false}, {3, true}, {3, false}};
  // Every search the blocks' definer caches answer is made without them too.
  EctMemoryBlock::CheckDefinerCache(true);
  std::map<std::string, int> ran;
  for (Run& run : runs) {
    for (int function = 0; function < 1000; ++function) {
      std::mt19937 random(static_cast<unsigned>(function));
      const std::string prefix = "s" + std::to_string(run.level) + std::to_string(run.memory) + "_" +
                                 std::to_string(function) + "_";
      Build(T8Subroutine(prefix), prefix + "subroutine");
      EbkGraph& graph = Build(GenerateT8Function(random, prefix, true, true), prefix);
      graph.BuildFlow(true);
      const int32_t before = graph.EndPosition(0);
      std::vector<Machine> expected;
      for (const Machine& start : starts) {
        expected.push_back(RunGraph(graph, start));
        if (&run == &runs.front()) CountWhatRan(expected.back(), ran);
      }
      run.removed += RunSchedule(graph, rules, run.level, run.memory, run.passes);
      for (size_t index = 0; index < starts.size(); ++index) {
        // A run that never ends, or that the bound of executed instructions cut off, leaves no
        // state to compare.
        const std::vector<std::string>& executed = expected[index].executed;
        if (executed.size() == 200 || (!executed.empty() && executed.back() == "<no end>")) continue;
        ASSERT_EQ(Outcome(RunGraph(graph, starts[index])), Outcome(expected[index]))
            << "level " << run.level << " memory " << run.memory << " function " << function << " start " << index;
      }
      graph.BuildFlow(true);
      ASSERT_LE(graph.EndPosition(0), before) << "level " << run.level << " function " << function;
      handler->Teardown();
    }
    std::cout << "level " << run.level << (run.memory ? " with" : " without")
              << " memory tracking: the redundant-code passes removed " << run.removed
              << " instructions; the longest evaluation took " << run.passes << " passes\n";
  }
  for (const char* kind : {"store through X", "call", "device read", "device write"}) {
    std::cout << "runs that made a " << kind << ": " << ran[kind] << "\n";
    EXPECT_GT(ran[kind], 0) << kind;
  }
  EctMemoryBlock::CheckDefinerCache(false);
  EXPECT_EQ(runs[0].removed, 0) << "level 1 has no redundant-code passes";
  EXPECT_GT(runs[1].removed, 0) << "reloads of what A holds come up in the generated code";
}

}  // namespace
