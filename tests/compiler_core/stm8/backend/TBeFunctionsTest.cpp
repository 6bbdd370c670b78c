// The STM8 function generation around each function: the segment of its code, its interrupt
// labels, the start-up routines it makes the module reference, and the table of dynamic
// initialisers, over a recording output generator.
#include "compiler_core/codegen/forest/CgCvmFactory.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/codegen/BeCvmForest.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/stm8/backend/TBeBackend.h"
#include "compiler_core/stm8/backend/TBeFunctions.h"
#include "compiler_core/stm8/cgen/TCgInterface.h"
#include "compiler_core/stm8/function/TEbkFunctionInfo.h"
#include "compiler_core/stm8/function/TaCallFrameNames.h"
#include "compiler_core/stm8/function/TaFunctionAttributes.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"
#include "compiler_core/stm8/model/TaOgOutput.h"
#include "tests/compiler_core/codegen/RecordingOutput.h"
#include "tests/compiler_core/stm8/emit/TaRecordingTransceiver.h"
#include "tests/compiler_core/stm8/function/TaTypesFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kNearFunc = 1, kFarFunc = 2;

class FunctionGeneration : public TaTypesFixture {
protected:
  FunctionGeneration() {
    for (uint32_t n : {kTaRamfunc, kTaNoDivWorkaround})
      pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, TargetFunctionAttributeName(n), n + 5,
                          true, true, nullptr, false, false);
    functions.SetOutputGenerator(&output);
  }
  ~FunctionGeneration() override { TaSetCodeModel(1); }
  static void SetUpTestSuite() { InstallMessageGroups(); }

  // A function `name` of the type returning `result`, in the code memory.
  PaFunctionSymbol* Function(const char* name, uint8_t memory, PaType* result = Void()) {
    routine_entry* routine = alloc_routine();
    type_entry* type = FunctionReturning(result)->FrontEndType();
    type->routine.supplement->routine_flags |= rf_prototyped;
    routine->type = of(type)->WithMemoryAttribute(memory)->FrontEndType();
    routine->header.name = const_cast<char*>(name);
    return FunctionSymbolFor(routine);
  }
  static PaFunctionSymbol* Vectored(PaFunctionSymbol* function, const PaVectorList& vectors) {
    static std::vector<PaVectorList> lists;
    lists.reserve(8);
    lists.push_back(vectors);
    dynamic_cast<PaFunctionSymbolTQF*>(function)->Routine()->target_set = &lists.back();
    return function;
  }

  RecordingOutput output;
  TaIntrinsic intrinsics;
  TCgInterface interface{&intrinsics};
  TBeFunctions functions{interface, &intrinsics};
};

TEST_F(FunctionGeneration, CodeGoesToTheSegmentOfItsMemory) {
  PaFunctionSymbol* inRam = Function("in_ram", kNearFunc);
  inRam->SetTargetAttribute(kTaRamfunc);
  EXPECT_EQ(functions.GetFunctionSegment(*inRam, 0).Name(), ".near_func.textrw");
  EXPECT_EQ(functions.GetFunctionSegment(*Function("far", kFarFunc), 0).Name(), ".far_func.text");
  EXPECT_EQ(functions.GetFunctionSegment(*Function("near", kNearFunc), 0).Name(), ".near_func.text");
}

TEST_F(FunctionGeneration, InterruptVectorsLabelTheStartInTheirOrder) {
  TaRecordingTransceiver sink;
  TBeFunctions::EmitVectorLabels(sink, output, *Vectored(Function("handler", kNearFunc), {{3, 0}, {17, 0}}));
  std::vector<std::string> names;
  for (EbkLabel* label : sink.labels) {
    names.push_back(label->Symbol()->Name());
    EXPECT_EQ(label->Flags() & EbkLabel::kSeparate, EbkLabel::kSeparate);
    delete label;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"_interrupt_3", "_interrupt_17"}));
}

TEST_F(FunctionGeneration, ADefinitionOfTheLowLevelInitialisationIsReferencedByTheStartUp) {
  TaTargetSettings settings(nullptr, FunctionReturning(Int()), {});
  auto names = [&](PaFunctionSymbol* function) {
    TEbkFunctionInfo info(settings, EctValueNumberRef::FromConstant(0x17FF), nullptr, nullptr);
    functions.NoteStartupReferences(*function, info);
    return std::vector<std::string>(info.ExtraNames().begin(), info.ExtraNames().end());
  };
  EXPECT_EQ(names(Function("__low_level_init", kNearFunc, Int())),
            (std::vector<std::string>{"??call_low_level_init"}));
  EXPECT_TRUE(names(Function("main", kNearFunc, Int())).empty());
  EXPECT_TRUE(names(Function("__low_level_init", kNearFunc, Long())).empty());
}

TEST_F(FunctionGeneration, EachDynamicInitialiserIsAnEntryOfTheTable) {
  TaSetCodeModel(0);
  PaFunctionSymbol* first = Function("first", kNearFunc);
  PaFunctionSymbol* second = Function("second", kNearFunc);
  output.Name(*first, "first");
  output.Name(*second, "second");
  functions.GenerateDynamicInitEntry(*first, false, nullptr);
  functions.GenerateDynamicInitEntry(*second, false, nullptr);
  TaSetCodeModel(1);
  functions.GenerateDynamicInitEntry(*first, false, nullptr);
  ASSERT_EQ(output.PartCount(), 3u);
  EXPECT_THAT(output.Part(0).Events(), testing::Contains("require ??call_ctors"));
  EXPECT_THAT(output.Part(1).Events(), testing::Contains("require ??call_ctors"));
  EXPECT_EQ(output.Part(0).Lines(), (std::vector<std::string>{"require ??call_ctors", "\tDC16\tfirst|2"}));
  EXPECT_EQ(output.Part(1).Lines(), (std::vector<std::string>{"require ??call_ctors", "\tDC16\tsecond|2"}));
  EXPECT_EQ(output.Part(2).Lines(), (std::vector<std::string>{"require ??call_ctors", "\tDC24\tfirst|3"}));
  EXPECT_EQ(output.Part(0).Name(), ".difunct");
}

TEST_F(FunctionGeneration, TheModuleDeclaresTheVirtualRegistersAndTheStack) {
  functions.ModuleStart();
  ASSERT_EQ(output.PartCount(), 2u);
  EXPECT_EQ(output.Part(0).Name(), "VREGS");
  EXPECT_EQ(output.Part(0).Description(), "relocatable align=1 kind=3 type=2 flag=0");
  EXPECT_TRUE(output.Part(0).Writable());
  EXPECT_TRUE(output.Part(0).ExecutableSet());
  EXPECT_EQ(output.Part(1).Name(), "CSTACK");
  EXPECT_EQ(output.Part(1).Description(), "relocatable align=1 kind=2 type=2 flag=0");
  const std::string stackFrame = TaCallFrameNames::Instance().StackFrame().Name();
  EXPECT_THAT(output.log, testing::Contains("stack frame kind CSTACK for " + stackFrame));
  EXPECT_NE(TaOutput::Connected(), nullptr);
  // A module of data only has no graphs: its end runs no machine-level passes.
  functions.ModuleEnd();
}

TEST_F(FunctionGeneration, NothingIsWrittenWithoutAnOutputGenerator) {
  TBeFunctions unconnected{interface, &intrinsics};
  PaFunctionSymbol* function = Function("f", kNearFunc);
  for (const std::function<void()>& step : std::vector<std::function<void()>>{
           [&] { unconnected.ModuleStart(); },
           [&] { unconnected.GenerateDynamicInitEntry(*function, false, nullptr); }})
    EXPECT_THAT(StopReport(step), testing::HasSubstr("BeFunctions - GetOutputGenerator - No Og connected yet"));
}

// Code generation that emits nothing: the function's graph holds what function generation
// itself puts at its start.
class StandInForest final : public BeCvmForest {
 public:
  explicit StandInForest(PaSymbol* function) {
    CgFunctionInfo::Fields fields;
    fields.symbol = function;
    fields.optimisationLevel = 3;
    fields.optimisationWord = 2;
    info_ = std::make_unique<CgFunctionInfo>(std::move(fields));
  }
  PaSymbol* FunctionSymbol() override { return info_->FunctionSymbol(); }
  BeFunctionInfo* FunctionInfo() override { return info_.get(); }
  bool Run() override {
    goal = TaTargetSettings::Instance()->Goal();
    return true;
  }
  void AddAllocator(BeAutoStorageAllocator*) override {}
  void EnsureDefaultAllocators() override {}

  static inline int32_t goal = -1;

 private:
  std::unique_ptr<CgFunctionInfo> info_;
};

// A generated function's graph begins with its vector labels and has been through the
// machine-level passes of its level and goal.
TEST_F(FunctionGeneration, AFunctionIsGeneratedIntoItsGraphAndThroughTheMachineLevelPasses) {
  functions.ModuleStart();
  PaFunctionSymbol* handler = Vectored(Function("handler", kNearFunc), {{3, 0}, {17, 0}});
  functions.Generate(new StandInForest(handler), 0, {});
  EXPECT_EQ(StandInForest::goal, 2);
  EXPECT_EQ(TaTargetSettings::Instance(), nullptr);
  const std::vector<EbkGraph*>& graphs = functions.Handler().GraphOrder().AllGraphs();
  ASSERT_EQ(graphs.size(), 1u);
  EXPECT_EQ(graphs[0]->FunctionSymbol(), handler);
  EXPECT_EQ(graphs[0]->Segment()->Name(), ".near_func.text");
  EXPECT_TRUE(graphs[0]->IsDone());
  EXPECT_EQ(graphs[0]->OptionFlags(), 0x1399u) << "level 3 at speed: no cross-call, no cross-jump";
  std::vector<std::string> labels;
  for (EbkNode* node = graphs[0]->First(); node; node = node->Next())
    if (const EbkLabelNode* label = node->AsLabelNode(); label && label->Label()->Symbol())
      labels.push_back(label->Label()->Symbol()->Name());
  EXPECT_EQ(labels, (std::vector<std::string>{"_interrupt_3", "_interrupt_17"}));
}

TEST(TBeBackend, TheBackEndOwnsItsPartsAndTheIntrinsics) {
  auto* intrinsics = new TaIntrinsic;
  std::unique_ptr<TBeBackend> backEnd(CreateBackEnd(intrinsics));
  EXPECT_EQ(backEnd->Intrinsics(), intrinsics);
  EXPECT_NE(dynamic_cast<TBeFunctions*>(&backEnd->Functions()), nullptr);
  EXPECT_NE(dynamic_cast<CgCvmFactory*>(&backEnd->CvmFactory()), nullptr);
  EXPECT_EQ(backEnd->Segments().Size(), 0u);
}

}  // namespace
