// Cross-jumping against a run of the code: generated T8 modules whose functions end their ways
// out in a few common tails are run by the T8 interpreter before and after the cross-jump
// inside each function, the one across the module, and both; what every function does never
// changes, the module never grows and mostly shrinks, a function whose cross-jump option is
// off never jumps into shared code, and the bucketed search finds what the pairwise one finds.
#include "tests/compiler_core/lowlevel/T8Interpreter.h"

#include "compiler_core/lowlevel/EbkCrossJumpGroup.h"
#include "compiler_core/lowlevel/EbkCrossJumpHelper.h"

#include <random>

namespace {

enum class Sharing { kInside, kAcross, kBoth };

class EbkCrossJumpDifferentialTest : public T8RunFixture {
protected:
  void Share(Sharing sharing, const std::vector<EbkGraph*>& functions) {
    EbkCrossCallHandler& passes = *handler->CrossCall();
    if (sharing != Sharing::kAcross)
      for (EbkGraph* graph : functions)
        if (passes.IntraCrossJump(*graph)) passes.RemoveUnneededBranches(*graph);
    EbkInterproceduralCrossJumpHelper generic;
    if (sharing != Sharing::kInside)
      while (passes.ModuleCrossJump(generic) || passes.JoinAllFallThrough()) {
      }
  }
  // Whether the graph jumps into code shared with other functions.
  static bool EntersSharedCode(const EbkGraph& graph) {
    for (EbkNode* node = graph.First(); node; node = node->Next()) {
      const EbkCodeNode* code = node->AsCodeNode();
      const EbkLabel* label = code && code->Instruction()->IsBranch() ? code->Instruction()->Destination() : nullptr;
      if (label && label->Node() && label->Node()->Graph()->Kind() != EbkGraph::kFunction) return true;
    }
    return false;
  }
};

// The bucketed search of each class runs beside the pairwise one and stops where they differ.
TEST_F(EbkCrossJumpDifferentialTest, SharingKeepsWhatEveryFunctionDoesAndNeverGrowsTheModule) {
  const std::vector<Machine> starts = Starts();
  const bool compared = EbkCrossJumpGroup::ComparePairwise();
  EbkCrossJumpGroup::ComparePairwise() = true;
  int shrunk[3] = {0, 0, 0};
  constexpr int kModules = 300;
  for (int module = 0; module < kModules; ++module)
    for (Sharing sharing : {Sharing::kInside, Sharing::kAcross, Sharing::kBoth}) {
      const int variant = static_cast<int>(sharing);
      std::mt19937 random(static_cast<unsigned>(module));
      std::vector<std::vector<std::string>> tails(2);
      for (std::vector<std::string>& tail : tails)
        for (int i = 0; i < 4; ++i) tail.push_back(i % 2 ? "INC A" : "ADD A, #" + std::to_string(random() % 100));
      handler->InstallCrossCall(std::make_unique<T8CrossCallHandler>());
      std::vector<EbkGraph*> functions;
      const int count = 3 + static_cast<int>(random() % 3);
      for (int index = 0; index < count; ++index) {
        const std::string prefix = "m" + std::to_string(module) + "v" + std::to_string(variant) + "f" +
                                   std::to_string(index) + "_";
        functions.push_back(&Build(GenerateSharingFunction(random, prefix, tails), prefix));
      }
      // What the branch clean-up alone makes of them is the measure.
      for (EbkGraph* graph : functions) {
        handler->CrossCall()->ForceRemoveLabels(*graph);
        handler->CrossCall()->RemoveUnreachableCode(*graph, false);
        handler->CrossCall()->RemoveBranchesFully(*graph);
      }
      // The first function's options keep it out of the module's cross-jump.
      functions.front()->SetOptionFlags(functions.front()->OptionFlags() & ~EbkGraph::kCrossJumpFlag);
      std::vector<std::vector<Machine>> expected;
      for (EbkGraph* graph : functions) {
        expected.emplace_back();
        for (const Machine& start : starts) expected.back().push_back(RunInModule(*graph, start));
      }
      const int32_t before = ModuleBytes();
      Share(sharing, functions);
      for (size_t index = 0; index < functions.size(); ++index)
        for (size_t start = 0; start < starts.size(); ++start)
          ASSERT_EQ(RunInModule(*functions[index], starts[start]), expected[index][start])
              << "module " << module << " variant " << variant << " function " << index << " start " << start;
      const int32_t after = ModuleBytes();
      ASSERT_LE(after, before) << "module " << module << " variant " << variant;
      if (after < before) ++shrunk[variant];
      ASSERT_FALSE(EntersSharedCode(*functions.front())) << "module " << module << " variant " << variant;
      handler->Teardown();
    }
  // Equal tails within one function are rarer than across the module's functions; both passes
  // together find work in at least as many modules as either alone.
  EXPECT_GT(shrunk[0], kModules / 20);
  EXPECT_GT(shrunk[1], kModules / 2);
  EXPECT_GE(shrunk[2], std::max(shrunk[0], shrunk[1]));
  EbkCrossJumpGroup::ComparePairwise() = compared;
  std::cout << "modules that shrink, of " << kModules << ": inside " << shrunk[0] << ", across " << shrunk[1]
            << ", both " << shrunk[2] << "\n";
}

}  // namespace
