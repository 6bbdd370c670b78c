// The STM8 instruction and optimisation plug-ins of the module handler.
#include "compiler_core/stm8/passes/TEbkInstructionHandler.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkSwitchTable.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/function/TEbkFunctionInfo.h"
#include "compiler_core/stm8/model/TaOgOutput.h"
#include "compiler_core/stm8/switch/TaSwitch.h"

#include <string>
#include <vector>

namespace {

// The mode the block's lines are assembled in: code.
constexpr int32_t kCodeMode = 1;

TaOp LabelTarget(EbkLabel* label, uint32_t bits) { return TaOp::MakeInd(0, TaOp::LabelImm(bits, label, 0), false); }

}  // namespace

EbkInstruction* TEbkInstructionHandler::MakeUncondJump(EbkGraph*, EbkGraph*, EbkLabel* label) {
  // Made for the caller to place.
  TaTransceiver::Leaking leaking;
  const TaTransceiver::Scope scope(&leaking);
  return TaIsFarCodeModel() ? TaInstrFactory::JPF(LabelTarget(label, 24)) : TaInstrFactory::JP(LabelTarget(label, 16));
}

void TEbkInstructionHandler::GenerateSwitch(OgSegmentPart& out, EbkSwitchNode& node) {
  const TaSwitch::Info& info = TaSwitch::Info::Of(node);
  const EbkSwitchTable& table = *node.Table();
  // The module passes may have moved the cases' targets; the table names the labels the node
  // names now, each with its symbol.
  std::vector<EbkLabel*> labels;
  for (uint32_t entry = 0; entry < table.EntryCount(); ++entry) {
    table.Entry(entry)->LabelName(node.Graph());
    labels.push_back(table.Entry(entry));
  }
  TtSwitchGenerator& generator = info.Generator();
  generator.Analyzer()->ReplaceLabels(labels);
  TaSegmentPartSink sink(out);
  generator.GenerateData(sink);
}

void TEbkInstructionHandler::GenerateComment(OgSegmentPart& out, EbkCommentNode& node) {
  out.AddAnnotation(";\t\t" + node.Text());
}

void TEbkInstructionHandler::CreatePadding(EbkGraph* graph, uint32_t bytes) {
  const TaTransceiver::Scope scope(graph);
  TaInstrFactory::Insert(TaInstr::CreateSizedLine("DS8\t" + std::to_string(bytes) + "\t; Padding", bytes));
}

void TEbkInstructionHandler::FillEmptyGraph(EbkGraph& graph) {
  const TaTransceiver::Scope scope(&graph);
  TaInstrFactory::NOP();
}

OgSegmentPart* TEbkInstructionHandler::BeginSegment(EbkGraph* graph, const BeSegment& segment, uint16_t alignment,
                                                    bool primary, int32_t partType, int32_t segmentFlag,
                                                    int32_t weakness) {
  OgSegmentPart* block =
      EbkInstructionHandler::BeginSegment(graph, segment, alignment, primary, partType, segmentFlag, weakness);
  block->SetMode(kCodeMode);
  return block;
}

void TEbkInstructionHandler::BeginFunction(OgSegmentPart& out, EbkGraph& graph) {
  EbkInstructionHandler::BeginFunction(out, graph);
  const auto* info = dynamic_cast<const TEbkFunctionInfo*>(graph.FunctionData());
  if (!info) return;
  for (const std::string& name : info->ExtraNames()) out.Require(*Owner()->Output().ExternLabel(name, false));
}

uint32_t TEbkOptimizationHandler::GraphFlags(int32_t level, int32_t goal, bool crossCall) {
  switch (level) {
    case 1: return 0x1381;
    case 2: return 0x1391;
    case 3: return goal == 2 ? 0x1399 : crossCall ? 0x139F : 0x139D;
    default: return 0x1001;
  }
}

void TEbkOptimizationHandler::SetGraphFlags(EbkGraph& graph) {
  const auto* info = dynamic_cast<const TEbkFunctionInfo*>(graph.FunctionData());
  if (!info) return;
  graph.SetOptionFlags(GraphFlags(info->Level(), info->Goal(), info->CrossCallOn()));
}
