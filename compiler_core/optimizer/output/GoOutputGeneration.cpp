// Function and data generation of the program object, through the optimizer's output.
#include "compiler_core/optimizer/output/GoOutputGeneration.h"

#include "compiler_core/codegen/BeBackend.h"
#include "compiler_core/codegen/base/BeClusterGenerator.h"
#include "compiler_core/codegen/base/BeSegmentPragma.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/output/GoOutput.h"
#include "compiler_core/optimizer/program/GoCodeObjects.h"

void GoGenerateFunction(GoFunctionObject& object, BeInput& backEnd) {
  std::unique_ptr<GoFunctionImpl> function = object.ReleaseFunction();
  const GoOptimizeSettings& settings = function->Settings();
  std::vector<GoOutputForest> forests;
  {
    GoOutput output(backEnd.CvmFactory(), backEnd, settings.IsEnabled(8), settings.IsEnabled(9),
                    settings.IsEnabled(34), *function, settings);
    forests = output.Run();
  }
  const auto handle = reinterpret_cast<uintptr_t>(function->FirstBlock());
  function.reset();
  std::vector<PaSymbol*> references;
  object.ExtraReferences(references);
  for (GoOutputForest& built : forests) {
    std::vector<PaSymbol*> callees = std::move(built.thunkTargets);
    callees.insert(callees.end(), references.begin(), references.end());
    backEnd.Function(built.forest, handle, callees);
  }
}

void GoGenerateData(GoDataObject& object, BeInput& backEnd) {
  backEnd.DataObject(object.Symbol(), SegmentPragmaState::FromWord(object.PlacementWord()), {});
}

namespace go_output_generation {

// The back end's cluster generator behind the program object's builder.
class ClusterBuilder final : public GoClusterBuilder {
public:
  explicit ClusterBuilder(BeInput& backEnd) : generator_(backEnd.ClusterGenerator()) {}
  void Add(GoDataObject& member, uint32_t offset) override {
    std::vector<PaSymbol*> references;
    member.ExtraReferences(references);
    generator_->Add(member.Symbol(), SegmentPragmaState::FromWord(member.PlacementWord()), offset, references);
  }
  void Generate(uint32_t alignment) override { generator_->Generate(alignment); }

private:
  std::unique_ptr<BeClusterGenerator> generator_;
};

}  // namespace go_output_generation

std::unique_ptr<GoClusterBuilder> GoMakeOutputClusterBuilder(BeInput& backEnd) {
  return std::make_unique<go_output_generation::ClusterBuilder>(backEnd);
}

void GoInstallOutput() {
  GoSetCodeGeneration([](GoFunctionObject& object, BeBackend* backEnd) { GoGenerateFunction(object, *backEnd); },
                      [](GoDataObject& object, BeBackend* backEnd) { GoGenerateData(object, *backEnd); });
  GoSetClusterGeneration([](BeBackend* backEnd) { return GoMakeOutputClusterBuilder(*backEnd); });
}
