// The branch clean-up against a run of the code: a thousand generated T8 functions of branches
// forward and back, labels in runs, code nothing reaches and returns in many places are run by
// a small T8 interpreter before and after each pass, alone and in the order the STM8 schedule
// runs them; what the code does (the instructions it executes other than branches, up to a
// bound for loops that do not end, and the registers and flags it returns with) never changes,
// and the code never grows.
#include "tests/compiler_core/lowlevel/T8Interpreter.h"

#include <random>

namespace {

// A function of blocks, each behind a label, ending in a fall-through, a jump or branch (mostly
// forward), or a return; some blocks are empty, so that labels come in runs.
std::vector<std::string> GenerateFunction(std::mt19937& random, const std::string& prefix) {
  static const char* const kPlain[] = {"LD A, #0", "LD A, #1", "LD A, #127", "INC A", "DEC A",
                                       "ADD A, #200", "CP A, #1", "NOP", "SCF", "RCF"};
  static const char* const kConditions[] = {"EQ", "NE", "C", "NC", "MI", "PL"};
  auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
  const int blocks = 2 + pick(9);
  std::vector<std::string> lines;
  auto label = [&](int block) { return prefix + "l" + std::to_string(block); };
  for (int block = 0; block < blocks; ++block) {
    if (block > 0) lines.push_back(label(block) + ":");
    const int plain = pick(4);
    for (int i = 0; i < plain; ++i) lines.push_back(kPlain[pick(10)]);
    const int later = pick(4) == 0 ? 1 + pick(blocks - 1) : block + 1 + pick(blocks - block);
    const std::string target = later < blocks ? label(later) : "";
    switch (pick(5)) {
      case 0: break;
      case 1:
        if (!target.empty()) lines.push_back("JRA " + target);
        break;
      case 2:
        if (!target.empty()) lines.push_back(std::string("JR") + kConditions[pick(6)] + " " + target);
        break;
      default: lines.push_back("RET");
    }
  }
  lines.push_back("RET");
  return lines;
}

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
    const std::vector<std::string> lines = GenerateFunction(random, prefix);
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
