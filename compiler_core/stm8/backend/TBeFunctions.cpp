// The STM8 steps around the code generation of each function and of the module.
#include "compiler_core/stm8/backend/TBeFunctions.h"

#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/stm8/data/TaDriverOptions.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkTransceiver.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/backend/TaSegments.h"
#include "compiler_core/stm8/cgen/TCgInterface.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/function/TEbkFunctionInfo.h"
#include "compiler_core/stm8/function/TaFunctionAttributes.h"
#include "compiler_core/stm8/function/TaBacktraceConvention.h"
#include "compiler_core/stm8/function/TaCallFrameNames.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"
#include "compiler_core/stm8/model/TaOgOutput.h"
#include "compiler_core/stm8/passes/TEbkHandler.h"
#include "compiler_core/stm8/passes/TaPassSchedule.h"
#include "compiler_core/stm8/tracker/TaEctTracker.h"
#include "compiler_core/stm8/switch/TaSwitch.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <memory>
#include <string>

namespace {

constexpr int32_t kLowLevelInit = 13;
const BeSegment kVirtualRegisters("VREGS", 1, 3, 2, 0);

}  // namespace

TBeFunctions::TBeFunctions(TCgInterface& interface, const TaIntrinsic* intrinsics)
    : interface_(interface), intrinsics_(intrinsics), handler_(std::make_unique<TEbkHandler>()) {}

TBeFunctions::~TBeFunctions() {
  // A run that stopped inside a function leaves its graphs in the order.
  handler_->Teardown();
  if (TaOutput::Connected() == connection_.get()) TaOutput::Connect(nullptr);
}

EbkHandler& TBeFunctions::Handler() const { return *handler_; }

void TBeFunctions::ModuleStart() {
  // The instructions and operands of the module name their labels through this output.
  connection_ = std::make_unique<TaOgOutput>(GetOutputGenerator(), nullptr);
  TaOutput::Connect(connection_.get());
  handler_->SetOutputGenerator(&GetOutputGenerator());
  constructorCalls_ = nullptr;
  functionsGenerated_ = false;
  // The virtual registers ?b0-?b15 live in RAM the start-up leaves alone; the module declares
  // their segment so that the code's references to them land in it.
  OgSegmentPart* registers = OpenSegmentPart(kVirtualRegisters, false, std::nullopt);
  registers->MarkExecutable(false);
  registers->MarkWritable(true);
  // The stack segment is the frame of the call-frame names' stack frame (on SP): the stack
  // usage of every function is counted in it.
  OgSegmentPart* stack = OpenSegmentPart(TaSegments::Get(TaSegments::kStack, 0), false, std::nullopt);
  stack->MarkExecutable(false);
  stack->MarkWritable(true);
  GetOutputGenerator().AddStackFrameKind(*stack, TaCallFrameNames::Instance().StackFrame());
  // The debug writers describe frames and registers by the same names.
  GetOutputGenerator().SetCallFrameReference(TaCallFrameNames::Instance().Names(), 0);
  // Switch tables hold 16-bit addresses, so they live in near code whatever the function's memory.
  TaSwitch::SetTableSegment(&TaSegments::Get(1, TaSegments::kCode, 0));
}

void TBeFunctions::ModuleEnd() {
  // A module of declarations and data has no graphs to run passes over.
  if (!functionsGenerated_) return;
  GePhaseTimer timer("STM8 Module Passes", true);
  handler_->RunModule();
  handler_->ModuleRun();
}

const BeSegment& TBeFunctions::GetFunctionSegment(PaSymbol& symbol, uintptr_t) {
  const PaFunctionSymbol* function = symbol.AsFunctionSymbol();
  const bool ramfunc = function && function->HasTargetAttribute(kTaRamfunc);
  return TaSegments::Get(symbol.Type()->MemoryAttribute(), ramfunc ? TaSegments::kRamCode : TaSegments::kCode, 0);
}

void TBeFunctions::GenerateDynamicInitEntry(PaSymbol& symbol, bool, OgAsmLabelConcrete*) {
  OgOutput& output = GetOutputGenerator();
  OgSegmentPart* part = OpenSegmentPart(TaSegments::Get(TaSegments::kDynamicInitializers, 1), false, std::nullopt);
  part->MarkExecutable(false);
  part->MarkWritable(false);
  if (!constructorCalls_) constructorCalls_ = output.ExternLabel("??call_ctors", false);
  part->Require(*constructorCalls_);
  const bool far = TaIsFarCodeModel();
  // The label in the form the assembler reads back: a C++ routine's display name is no symbol.
  const std::string& name = output.LabelForSymbol(symbol)->OutputName();
  part->AddText(std::string(far ? "\tDC24" : "\tDC16") + "\t" + name, far ? 3 : 2);
}

void TBeFunctions::EmitVectorLabels(EbkTransceiver& sink, OgOutput& output, const PaFunctionSymbol& function) {
  // The graph that takes the label node owns the label.
  for (const auto& [vector, unused] : function.Vectors()) {
    auto* label = new EbkLabel(0);
    label->SetSymbol(output.PublicLabel("_interrupt_" + std::to_string(vector), false));
    // Placing a label clears its flags: the vector label stays separate once it is placed.
    sink.EmitLabel(label);
    label->AddFlags(EbkLabel::kSeparate);
  }
}

void TBeFunctions::NoteStartupReferences(PaSymbol& function, TEbkFunctionInfo& info) const {
  int32_t number = -1;
  if (intrinsics_ && intrinsics_->IntrinsicNumberOf(&function, &number) && number == kLowLevelInit)
    info.AddExtraName("??call_low_level_init");
}

void TBeFunctions::GenerateFunction(BeFunctionInfo& info, const BeSegment& segment, const Labels&) {
  GePhaseTimer timer("STM8 Function Generation", true);
  // The switch choices of a function before, even one that failed, name nodes that are gone.
  TaSwitch::ForgetFunction();
  OgOutput& output = GetOutputGenerator();
  functionsGenerated_ = true;
  PaSymbol* symbol = info.FunctionSymbol();
  TaFunctionTraits traits = TaFunctionTraits::OfType(*info.FunctionType());
  traits.level = info.OptimisationLevel();
  // The function's own goal after its #pragma optimize: 0 size, 1 balanced, 2 speed.
  traits.goal = info.OptimisationWord();
  const PaFunctionSymbol* function = symbol->AsFunctionSymbol();
  traits.ramfunc = function && function->HasTargetAttribute(kTaRamfunc);
  TaTargetSettings settings(nullptr, info.FunctionType(), traits);
  auto functionInfo = std::make_unique<TEbkFunctionInfo>(settings, EctValueNumberRef(), nullptr,
                                                         TaMakeBacktraceConvention(&settings));
  TEbkFunctionInfo& stm8Info = *functionInfo;
  NoteStartupReferences(*symbol, stm8Info);

  EbkFunctionGraphSetup setup;
  setup.functionSymbol = symbol;
  setup.functionInfo = &info;
  setup.targetData = std::move(functionInfo);
  setup.segment = &segment;
  // The function's #pragma optimize switches the module's sharing passes off for it alone.
  setup.options = {info.HasOption("no_crossjump"), info.HasOption("no_crosscall"), info.HasOption("no_relays")};
  EbkGraph& graph = *handler_->MakeFunctionGraph(std::move(setup));
  bool generated = false;
  {
    TaTransceiver::Scope sink(&graph);
    TaTargetSettings::Install(&settings);
    handler_->GraphOrder().InsertGraph(&graph);
    if (function) EmitVectorLabels(graph, output, *function);
    generated = RunCodeGeneration();
    // Closing the code builds the graph's flow, which the machine-level passes walk.
    graph.SetDone(false);
    TaTargetSettings::Uninstall();
  }
  if (generated) {
    GePhaseTimer passes("STM8 Function Passes", true);
    RunFunctionPasses(*handler_, graph, TaContextTrackerOn() ? &TaRunTracker() : nullptr);
  }
}
