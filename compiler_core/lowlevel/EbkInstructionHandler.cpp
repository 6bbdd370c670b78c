// The generic instruction handler: nodes, labels and comments written through the output
// block, the block opened through the output generator, and the function data at its start.
#include "compiler_core/lowlevel/EbkInstructionHandler.h"

#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphEmission.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgOutput.h"

namespace {

void DefineLabel(OgSegmentPart& out, EbkLabel& label, const EbkGraph* graph) {
  label.LabelName(graph);
  out.DefineLabel(*label.Symbol(), 0);
}

}  // namespace

EbkInstruction* EbkInstructionHandler::MakeJump(EbkGraph* graph, EbkGraph* labelGraph, EbkLabel* label,
                                                EbkInstruction*) {
  return MakeUncondJump(graph, labelGraph, label);
}

EbkInstruction* EbkInstructionHandler::MakeUncondJump(EbkGraph*, EbkGraph*, EbkLabel*) {
  MsConsole::Instance().InternalError("EbkInstructionHandler::MakeUncondJump", "Must define this");
  __builtin_unreachable();
}

void EbkInstructionHandler::GenerateNode(OgSegmentPart& out, EbkCodeNode& node) {
  node.Instruction()->Generate(out, node.Graph(), node);
}

void EbkInstructionHandler::GenerateComment(OgSegmentPart& out, EbkCommentNode& node) { out.AddAnnotation(node.Text()); }

void EbkInstructionHandler::GenerateLabel(OgSegmentPart& out, EbkLabelNode& node) {
  DefineLabel(out, *node.Label(), node.Graph());
}

void EbkInstructionHandler::GenerateSwitchLabel(OgSegmentPart& out, EbkSwitchNode& node) {
  DefineLabel(out, *node.Table()->Label(), node.Graph());
}

void EbkInstructionHandler::GenerateInlineSwitchLabel(OgSegmentPart& out, EbkSwitchNode& node) {
  DefineLabel(out, *node.Table()->Label(), node.Graph());
}

void EbkInstructionHandler::MakePadding(EbkGraph* graph, uint32_t bytes, EbkNode*) { CreatePadding(graph, bytes); }

void EbkInstructionHandler::CreatePadding(EbkGraph*, uint32_t) {
  MsConsole::Instance().InternalError("EbkInstructionHandler::CreatePadding", "Must define this");
}

// The output has no separate part kind for a primary entry: each graph has a block of its own.
OgSegmentPart* EbkInstructionHandler::BeginSegment(EbkGraph*, const BeSegment& segment, uint16_t alignment, bool,
                                                   int32_t partType, int32_t segmentFlag, int32_t weakness) {
  return Owner()->Output().CreateSegmentPartWeak(segment.Name(), alignment, segment.OutputKind(), weakness, partType,
                                                 segmentFlag);
}

void EbkInstructionHandler::SetTwo(OgSegmentPart& out, EbkGraph*, uint32_t a, uint32_t b) {
  out.MarkWritable(a != 0);
  out.MarkExecutable(b != 0);
}

void EbkInstructionHandler::BeginFunction(OgSegmentPart& out, EbkGraph& graph) {
  const BeStackUsage* usage = graph.StackUsage();
  OgFrameSizes entry, snapshot, deepest;
  if (usage) {
    entry.assign(usage->Identifier().Index() + 1, 0xFFFFFFFF);
    entry[usage->Identifier().Index()] = usage->Word();
    snapshot = EbkFrameSizes(usage->EntrySnapshot());
    deepest = EbkFrameSizes(usage->Deepest());
  }
  const std::array<bool, 3>& flags = graph.CreationFlags();
  out.BeginFunctionOfSymbol(*graph.FunctionSymbol(), 0, entry, snapshot, deepest, flags[0], flags[1], flags[2], 0);
}
