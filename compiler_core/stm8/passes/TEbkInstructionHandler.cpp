// The STM8 instruction and optimisation plug-ins of the module handler.
#include "compiler_core/stm8/passes/TEbkInstructionHandler.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/lowlevel/EbkSwitchTable.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/function/TEbkFunctionInfo.h"
#include "compiler_core/stm8/model/TaExceptionSite.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaOgOutput.h"
#include "compiler_core/stm8/switch/TaSwitch.h"

#include <string>
#include <vector>

namespace {

// The mode the block's lines are assembled in: code.
constexpr int32_t kCodeMode = 1;
// The section of the unwinder's records: read-only data the linker keeps below 64 KiB.
constexpr const char* kExceptionSites = ".exc_sites";
constexpr int32_t kConstSegment = 2;
constexpr uint8_t kHasLanding = 0x80;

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

// A record: its size; the function's return-address bytes and whether a landing follows; the
// return address of the call and its landing in the function (0 for none), as wide as a code
// address; the bytes from SP after the call and from SP in the function's body up to the CFA;
// the virtual register byte of each cell the prologue saved, from below the return address.
void TEbkInstructionHandler::GenerateNode(OgSegmentPart& out, EbkCodeNode& node) {
  EbkInstructionHandler::GenerateNode(out, node);
  const auto* instruction = dynamic_cast<const TaInstr*>(node.Instruction());
  const TaExceptionSite* site = instruction ? instruction->ExceptionSite() : nullptr;
  if (!site) return;
  OgOutput& output = Owner()->Output();
  OgAsmLabelConcrete* returned = output.NewLocalLabel("?exc_return", true);
  out.DefineLabel(*returned, 0);
  OgSegmentPart* part = output.CreateSegmentPart(kExceptionSites, 0, kConstSegment, 0, 0);
  part->MarkExecutable(false);
  part->MarkWritable(false);
  // A function every unit using it defines keeps its records in its group: the link that
  // drops the copy drops them with it.
  if (OgAsmLabelConcrete* group = out.SectionGroup()) part->SetSectionGroup(group);
  OgAsmLabelConcrete* record = output.NewLocalLabel("?exc_site", true);
  part->DefineLabel(*record, 0);
  out.Require(*record);
  const bool far = TaIsFarCodeModel();
  const uint32_t bytes = far ? 3 : 2;
  const std::string address = far ? "\tDC24\t" : "\tDC16\t";
  EbkLabel* landing = node.Instruction()->HasExceptionDestination() ? node.Instruction()->ExceptionDestination() : nullptr;
  const TaExceptionFrame& frame = *site->frame;
  const uint32_t size = 6 + 2 * bytes + uint32_t(frame.savedCells.size());
  part->AddText("\tDC8\t" + std::to_string(size), 1);
  part->AddText("\tDC8\t" + std::to_string(frame.returnBytes | (landing ? kHasLanding : 0)), 1);
  part->AddText(address + returned->Name(), bytes);
  if (landing) {
    landing->LabelName(node.Graph());
    part->AddText(address + TaOp::LabelImm(bytes * 8, landing, 0).ToText(), bytes);
  } else {
    part->AddText(address + "0", bytes);
  }
  part->AddText("\tDC16\t" + std::to_string(site->depth), 2);
  part->AddText("\tDC16\t" + std::to_string(frame.bodyDepth), 2);
  for (uint8_t cell : frame.savedCells) part->AddText("\tDC8\t" + std::to_string(cell), 1);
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
