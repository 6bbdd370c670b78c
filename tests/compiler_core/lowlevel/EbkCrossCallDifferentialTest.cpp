// Cross-calling against a run of the code: generated T8 modules whose functions hold a few
// runs of code the module repeats (one with a loop or a branch inside), and end in common tails, are run by the T8 interpreter
// before and after the module's cross-jump, its cross-call, and both; what every function does
// never changes, the module never grows and mostly shrinks, and a function whose cross-call
// option is off never calls a shared subroutine.
#include "tests/compiler_core/lowlevel/T8Interpreter.h"

#include "compiler_core/lowlevel/EbkCrossJumpHelper.h"

#include <iostream>
#include <random>

namespace {

enum class ModuleSharing { kCrossJump, kCrossCall, kBoth };

// A run of code the module repeats.
using CodeRun = std::vector<std::string>;

// A run of 2 to 6 instructions with changing immediates, so that runs of a module differ.
CodeRun GenerateRun(std::mt19937& random, int length) {
  CodeRun run;
  for (int i = 0; i < length; ++i)
    run.push_back(random() % 3 ? "ADD A, #" + std::to_string(random() % 100) : (random() % 2 ? "INC A" : "DEC A"));
  return run;
}

// A run with a loop or a branch over an instruction inside it. Its two lines with "$" name its
// label, which each copy gets of its own.
CodeRun GenerateBranchingRun(std::mt19937& random) {
  const std::string add = "ADD A, #" + std::to_string(random() % 100);
  if (random() % 2) return {add, "LD A, #" + std::to_string(1 + random() % 4), "l$:", "DEC A", "JRNE l$", add};
  return {add, "JREQ s$", "INC A", "s$:", "ADD A, #" + std::to_string(random() % 100), "DEC A"};
}

// The lines with each copy's label named after the function and the copy.
std::vector<std::string> LabelsOfTheirOwn(std::vector<std::string> lines, const std::string& prefix) {
  int marked = 0;
  for (std::string& line : lines)
    if (const size_t at = line.find('$'); at != std::string::npos)
      line.replace(at, 1, prefix + "c" + std::to_string(marked++ / 2));
  return lines;
}

class EbkCrossCallDifferentialTest : public T8RunFixture {
protected:
  void Share(ModuleSharing sharing) {
    EbkCrossCallHandler& passes = *handler->CrossCall();
    EbkInterproceduralCrossJumpHelper generic;
    auto crossJump = [&] {
      while (passes.ModuleCrossJump(generic) || passes.JoinAllFallThrough()) {
      }
    };
    if (sharing != ModuleSharing::kCrossCall) crossJump();
    if (sharing != ModuleSharing::kCrossJump) passes.ModuleCrossCall();
    if (sharing == ModuleSharing::kBoth) crossJump();
  }
  // Whether a subroutine the module's sharing made holds a branch.
  bool SharesABranch() const {
    for (EbkGraph* graph : handler->GraphOrder().AllGraphs())
      if (graph->Kind() != EbkGraph::kFunction)
        for (EbkNode* node = graph->First(); node; node = node->Next())
          if (const EbkCodeNode* code = node->AsCodeNode(); code && code->IsBranch()) return true;
    return false;
  }
  static bool CallsASubroutine(const EbkGraph& graph) {
    for (EbkNode* node = graph.First(); node; node = node->Next())
      if (const EbkCodeNode* code = node->AsCodeNode())
        if (code->Flags() & EbkCodeNode::kCrossCall) return true;
    return false;
  }
};

TEST_F(EbkCrossCallDifferentialTest, SharingKeepsWhatEveryFunctionDoesAndNeverGrowsTheModule) {
  const std::vector<Machine> starts = Starts();
  int shrunk[3] = {0, 0, 0};
  uint32_t rounds = 0, mostRounds = 0;
  int branching = 0;
  constexpr int kModules = 300;
  for (int module = 0; module < kModules; ++module)
    for (ModuleSharing sharing : {ModuleSharing::kCrossJump, ModuleSharing::kCrossCall, ModuleSharing::kBoth}) {
      const int variant = static_cast<int>(sharing);
      std::mt19937 random(static_cast<unsigned>(module));
      std::vector<CodeRun> runs, tails;
      for (int i = 0; i < 3; ++i) runs.push_back(GenerateRun(random, 2 + static_cast<int>(random() % 5)));
      runs.push_back(GenerateBranchingRun(random));
      for (int i = 0; i < 2; ++i) tails.push_back(GenerateRun(random, 4));
      handler->InstallCrossCall(std::make_unique<T8CrossCallHandler>());
      std::vector<EbkGraph*> functions;
      const int count = 3 + static_cast<int>(random() % 3);
      for (int index = 0; index < count; ++index) {
        const std::string prefix = "m" + std::to_string(module) + "v" + std::to_string(variant) + "f" +
                                   std::to_string(index) + "_";
        functions.push_back(&Build(LabelsOfTheirOwn(GenerateSharingFunction(random, prefix, tails, runs), prefix), prefix));
      }
      // What the branch clean-up alone makes of them is the measure.
      for (EbkGraph* graph : functions) {
        handler->CrossCall()->ForceRemoveLabels(*graph);
        handler->CrossCall()->RemoveUnreachableCode(*graph, false);
        handler->CrossCall()->RemoveBranchesFully(*graph);
      }
      // The first function's options keep it out of the module's cross-call.
      functions.front()->SetOptionFlags(functions.front()->OptionFlags() & ~EbkGraph::kCrossCallFlag);
      std::vector<std::vector<Machine>> expected;
      for (EbkGraph* graph : functions) {
        expected.emplace_back();
        for (const Machine& start : starts) expected.back().push_back(RunInModule(*graph, start));
      }
      const int32_t before = ModuleBytes();
      Share(sharing);
      for (size_t index = 0; index < functions.size(); ++index)
        for (size_t start = 0; start < starts.size(); ++start)
          ASSERT_EQ(RunInModule(*functions[index], starts[start]), expected[index][start])
              << "module " << module << " variant " << variant << " function " << index << " start " << start;
      const int32_t after = ModuleBytes();
      ASSERT_LE(after, before) << "module " << module << " variant " << variant;
      if (after < before) ++shrunk[variant];
      ASSERT_FALSE(CallsASubroutine(*functions.front())) << "module " << module << " variant " << variant;
      if (sharing == ModuleSharing::kCrossCall && SharesABranch()) ++branching;
      rounds += handler->CrossCall()->CrossCallRounds();
      mostRounds = std::max(mostRounds, handler->CrossCall()->CrossCallRounds());
      handler->Teardown();
    }
  // Runs of two or three instructions rarely pay for their calls: a third of the modules at least
  // hold one that does.
  EXPECT_GT(shrunk[1], kModules / 3);
  EXPECT_GE(shrunk[2], std::max(shrunk[0], shrunk[1]));
  // The run with a branch is long enough to pay wherever two copies of it are written.
  EXPECT_GT(branching, kModules / 10);
  std::cout << "modules that shrink, of " << kModules << ": cross-jump " << shrunk[0] << ", cross-call "
            << shrunk[1] << ", both " << shrunk[2] << "; cross-call shared a branch in " << branching
            << "; cross-call rounds that shared: " << rounds
            << ", at most " << mostRounds << " in one module\n";
}

}  // namespace
