// The branch clean-up against a run of the code: a thousand generated T8 functions of branches
// forward and back, labels in runs, code nothing reaches and returns in many places are run by
// a small T8 interpreter before and after each pass, alone and in the order the STM8 schedule
// runs them; what the code does (the instructions it executes other than branches, up to a
// bound for loops that do not end, and the registers and flags it returns with) never changes,
// and the code never grows.
#include "tests/compiler_core/lowlevel/T8Interpreter.h"

#include <random>

namespace {

enum class Variant { kUnreachable, kForcedUnreachable, kLabels, kBranches, kJumpsToNext, kProcess, kSchedule };

class EbkCleanUpDifferentialTest : public T8RunFixture {
protected:

  void Apply(Variant variant, EbkGraph& graph) {
    EbkCrossCallHandler& passes = *handler->CrossCall();
    switch (variant) {
      case Variant::kUnreachable: passes.RemoveUnreachableCode(graph, false); break;
      case Variant::kForcedUnreachable: passes.RemoveUnreachableCode(graph, true); break;
      case Variant::kLabels: passes.ForceRemoveLabels(graph); break;
      case Variant::kBranches: passes.RemoveUnneededBranches(graph); break;
      case Variant::kJumpsToNext: passes.RemoveJumpsToNext(graph); break;
      case Variant::kProcess: passes.ProcessGraph(graph); break;
      case Variant::kSchedule:
        passes.ProcessGraph(graph);
        passes.RemoveUnreachableCode(graph, true);
        break;
    }
  }
};

TEST_F(EbkCleanUpDifferentialTest, EveryPassKeepsWhatTheCodeDoesAndNeverGrowsIt) {
  const Variant variants[] = {Variant::kUnreachable, Variant::kForcedUnreachable, Variant::kLabels, Variant::kBranches,
                              Variant::kJumpsToNext, Variant::kProcess,           Variant::kSchedule};
  const std::vector<Machine> starts = Starts();
  int changed = 0;
  for (int module = 0; module < 1000; ++module) {
    std::mt19937 random(static_cast<unsigned>(module));
    const std::string prefix = "m" + std::to_string(module) + "_";
    const std::vector<std::string> lines = GenerateT8Function(random, prefix);
    for (Variant variant : variants) {
      const std::string name = prefix + std::to_string(static_cast<int>(variant));
      std::vector<std::string> renamed = lines;
      for (std::string& line : renamed)
        if (const size_t at = line.find(prefix); at != std::string::npos) line.insert(at + prefix.size(), name + "_");
      EbkGraph& graph = Build(renamed, name);
      graph.BuildFlow(true);
      const int32_t before = graph.EndPosition();
      const size_t nodes = static_cast<size_t>(graph.NodeCount());
      std::vector<Machine> expected;
      for (const Machine& start : starts) expected.push_back(RunGraph(graph, start));
      Apply(variant, graph);
      for (size_t index = 0; index < starts.size(); ++index)
        ASSERT_EQ(RunGraph(graph, starts[index]), expected[index])
            << "module " << module << " variant " << static_cast<int>(variant) << " start " << index;
      graph.BuildFlow(true);
      ASSERT_LE(graph.EndPosition(), before) << "module " << module << " variant " << static_cast<int>(variant);
      if (static_cast<size_t>(graph.NodeCount()) != nodes) ++changed;
    }
    handler->Teardown();
  }
  EXPECT_GT(changed, 3000) << "most generated functions give the passes work";
}

}  // namespace
