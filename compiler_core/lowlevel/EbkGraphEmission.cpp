// A graph's write-out: its output block with the function data and call records, every node
// through the target's instruction handler with the byte count checked against the layout,
// the sync points to the debug writer, the symbols the block refers to and the note of the
// graph it falls into; whether a graph falls through; the jump tables written outside.
#include "compiler_core/lowlevel/EbkGraphEmission.h"

#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/BtBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkDebugEmission.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkOutline.h"
#include "compiler_core/lowlevel/EbkStatementExporters.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

int32_t Offset(const OgSegmentPart& block) { return static_cast<int32_t>(block.Size()); }

void CheckOffset(const char* format, int32_t expected, const OgSegmentPart& block) {
  if (Offset(block) != expected) FatalGeneralErrorF(format, expected, Offset(block));
}

EbkLabelNode* FirstLabelFrom(EbkNode* node) {
  for (; node; node = node->Next())
    if (EbkLabelNode* label = node->AsLabelNode()) return label;
  return nullptr;
}

EbkGraphOrder* OrderOf(const EbkGraph& graph) { return graph.Owner() ? &graph.Owner()->GraphOrder() : nullptr; }

bool CodeFallsThrough(const EbkCodeNode& code) {
  const EbkInstruction& instruction = *code.Instruction();
  if (code.EndsFlow() || code.IsUnconditionalJump() || code.IsJumpOutOfGraph() || code.IsEndingLocalCall())
    return false;
  if (instruction.StopsFallThrough() || instruction.StopsFallThroughBefore() || instruction.StopsFallThroughAfter())
    return false;
  return !(instruction.IsCall() && !instruction.FallsThrough());
}

// The name of the code the graph falls into: the function of the next graph, or the first
// label of the next subroutine graph that has one.
std::string FallThroughTarget(EbkGraph& graph) {
  const EbkGraphOrder& order = *OrderOf(graph);
  for (EbkGraph* at = &graph;;) {
    if (!GraphFallsThrough(*at)) FatalGeneralError("Next graph wasn't fallthrough");
    EbkGraph* next = order.NextGraphInGroup(at);
    if (!next) FatalGeneralError("Didn't find to what graph we fallthrough");
    if (next->Kind() == EbkGraph::kFunction) return next->FunctionSymbol()->Name();
    if (EbkLabelNode* label = FirstLabelFrom(next->First())) return label->Label()->LabelNameInOwnGraph();
    at = next;
  }
}

// A function every unit that uses it defines again gets a block of its own, which the program
// keeps once; unless its code runs on into the next graph or the previous one runs into it.
int32_t BlockWeakness(EbkGraph& graph) {
  if (graph.Kind() != EbkGraph::kFunction || !graph.FunctionSymbol()->IsMultiplyDefined() || graph.FallsIntoNext())
    return 0;
  EbkGraphOrder* order = OrderOf(graph);
  EbkGraph* previous = order && order->FindGroup(&graph) ? order->PreviousGraphInGroup(&graph) : nullptr;
  return previous && GraphFallsThrough(*previous) ? 0 : kMultiplyDefinedWeakness;
}

}  // namespace

std::vector<uint32_t> EbkFrameSizes(const GeIndexMap& depths) {
  std::vector<uint32_t> sizes(depths.Size(), 0xFFFFFFFF);
  for (uint32_t index = 0; index < depths.Size(); ++index)
    if (depths.Contains(BeStackKey(index))) sizes[index] = static_cast<uint32_t>(depths.Find(BeStackKey(index)));
  return sizes;
}

bool GraphFallsThrough(EbkGraph& graph) {
  if (graph.FallThroughKnown()) return graph.FallsThroughCached();
  EbkGraphOrder* order = OrderOf(graph);
  if (!order || !order->FindGroup(&graph) || !order->NextGraphInGroup(&graph)) return false;
  if (graph.Kind() != EbkGraph::kFunction && !graph.FirstObjectNode()) {
    EbkGraph* previous = order->PreviousGraphInGroup(&graph);
    return previous && GraphFallsThrough(*previous);
  }
  if (!graph.First()) return true;
  EbkObjectNode* object = graph.LastObjectNode();
  while (object && object->AsPadNode()) object = object->PreviousObjectNode();
  if (!object || object->AsLabelNode()) return true;
  if (object->AsSwitchNode() || object->AsExceptionSwitchNode()) return false;
  const EbkCodeNode* code = object->AsCodeNode();
  return !code || CodeFallsThrough(*code);
}

OgSegmentPart* EbkGraph::OpenBlock(EbkHandler& handler) {
  int32_t segmentFlag = segment_->Flag();
  if (kind_ == kFunction && rootPlacement_) segmentFlag = 1;
  const int32_t partType = fallsIntoNext_ ? 0 : segment_->PartType();
  ComputePositions(0);
  EbkInstructionHandler& instructions = *handler.Instructions();
  OgSegmentPart* block = instructions.BeginSegment(this, *segment_, segmentAlignment_, IsPrimaryEntry(), partType,
                                                   segmentFlag, BlockWeakness(*this));
  instructions.SetTwo(*block, this, 0, 1);
  outputBlock_ = block;
  handler.SetCurrentOutputBlock(block);
  if (kind_ == kFunction) {
    instructions.BeginFunction(*block, *this);
    if (HasOutlines()) block->SetPrimaryOverlay(DefaultOutline()->Number());
  }
  for (const auto& record : callRecords_) {
    if (record->callee)
      block->AddCallsToSymbol(EbkFrameSizes(record->depths), *record->callee, EbkFrameSizes(record->givenDepths));
    else
      block->AddCallsToUnknown(EbkFrameSizes(record->depths), EbkFrameSizes(record->givenDepths));
  }
  return block;
}

void EbkGraph::WriteNodes(EbkHandler& handler, OgSegmentPart& block) {
  EbkInstructionHandler& instructions = *handler.Instructions();
  EbkBlockSyncWriter writer(handler.Output().Settings().debugInfo ? &block : nullptr, handler.Output());
  const BeStackKey* stackKey = stackUsage_ ? &stackUsage_->Identifier() : nullptr;
  OgAsmLabelConcrete* pendingReturn = nullptr;
  for (EbkNode* node = First(); node; node = node->Next()) {
    if (EbkCodeNode* code = node->AsCodeNode()) {
      CheckOffset("1: bad byte count for graph (%d vs. %d)", code->NodePosition(), block);
      instructions.GenerateNode(block, *code);
      if (pendingReturn) block.DefineLabel(*pendingReturn, 0);
      pendingReturn = nullptr;
    } else if (node->AsPadNode()) {
      MsConsole::Instance().InternalError("EbkGraph::GenerateCode", "no pads should be left here");
    } else if (EbkSwitchNode* table = node->AsSwitchNode()) {
      if (table->Table()->IsOutside()) {
        hasOutsideTable_ = true;
        if (!table->Table()->Label()) table->SetTableLabel(new EbkLabel(0));
        continue;
      }
      if (table->Table()->Label()) instructions.GenerateInlineSwitchLabel(block, *table);
      CheckOffset("2: bad byte count for graph (%d vs. %d)", table->NodePosition(), block);
      instructions.GenerateSwitch(block, *table);
    } else if (EbkExceptionSwitchNode* exceptions = node->AsExceptionSwitchNode()) {
      CheckOffset("2: bad byte count for graph (%d vs. %d)", exceptions->NodePosition(), block);
      instructions.InstructionHook(block, *exceptions);
    } else if (EbkLabelNode* label = node->AsLabelNode()) {
      if (!label->SuccessorHasExceptionFlow()) instructions.GenerateLabel(block, *label);
    } else if (const EbkBacktraceReturnPointSyncNode* point = node->AsBacktraceReturnPointSyncNode()) {
      if (point->ReturnSymbol() && point->ReturnsToSharedLabel()) pendingReturn = point->ReturnSymbol();
    } else if (const EbkSyncNode* sync = node->AsSyncNode()) {
      const EbkSyncWithOutlineNode* withOutline = sync->AsSyncWithOutlineNode();
      const EbkOutline* outline = withOutline ? withOutline->Outline() : nullptr;
      const EbkGraph* outlineGraph = outline && outline->Container() ? outline->Container()->AsGraph() : this;
      if (!outlineGraph) FatalGeneralError("NodeContainer should be graph.");
      if (sync->Info())
        WriteSyncInfo(*sync->Info(), functionSymbol_, writer, stackKey, outline ? outline->Number() : -1,
                      outlineGraph->DebugContext());
    } else if (EbkCommentNode* comment = node->AsCommentNode()) {
      instructions.GenerateComment(block, *comment);
    }
  }
}

void EbkGraph::ReferLinkedGraphs(OgSegmentPart& block) {
  if (extraSymbol_) block.Require(*extraSymbol_);
  for (EbkGraph* linked : graphLinks_) {
    if (linked->Kind() == kFunction) {
      if (OgAsmLabelConcrete* symbol = linked->EntryLabel()->Symbol()) block.Require(*symbol);
      continue;
    }
    EbkLabelNode* label = FirstLabelFrom(linked->FirstObjectNode());
    if (!label) FatalGeneralError("Must have a label here");
    label->Label()->LabelName(this);
    block.Require(*label->Label()->Symbol());
  }
}

void EbkGraph::NoteFallThrough(EbkHandler& handler, OgSegmentPart& block) {
  if (!GraphFallsThrough(*this)) return;
  EbkCommentNode note("// Fall through to label " + FallThroughTarget(*this));
  handler.Instructions()->GenerateComment(block, note);
}

int32_t EbkGraph::GenerateCode(EbkHandler& handler) {
  BuildFlow(true);
  const bool debugInformation = handler.Output().Settings().debugInfo;
  // Statement stepping follows the flow, not the layout: statements are repeated where the
  // two disagree before the block learns which statement follows which.
  if (debugInformation) LinearizeStatements(*this);
  OgSegmentPart& block = *OpenBlock(handler);
  if (debugInformation) {
    EbkDebugReceiver receiver(block);
    ReportStatementReachability(*this, receiver);
  }
  WriteNodes(handler, block);
  CheckOffset("bad byte count for graph (%d vs. %d)", endPosition_, block);
  ReferLinkedGraphs(block);
  NoteFallThrough(handler, block);
  handler.Backtrace().RecordGraph(*this, block, nullptr, handler.CallFrameFlag());
  return endPosition_;
}

void EmitOutsideTables(EbkHandler& handler, bool perGraphBatch, const std::vector<EbkSwitchNode*>& nodes) {
  for (size_t index = 0; index < nodes.size(); ++index) {
    EbkGraph::SetCurrentGraph(nodes[index]->Graph());
    EmitOutsideTable(handler, *nodes[index], perGraphBatch && index + 1 < nodes.size());
    EbkGraph::SetCurrentGraph(nullptr);
  }
}

void EmitOutsideTable(EbkHandler& handler, EbkSwitchNode& node, bool notLast) {
  const EbkSwitchTable& table = *node.Table();
  const BeSegment& segment = *table.Segment();
  const int32_t partType = notLast ? 0 : segment.PartType();
  OgSegmentPart* block = handler.Output().CreateSegmentPart(segment.Name(), segment.Alignment(), segment.OutputKind(),
                                                            partType, segment.Flag());
  EbkInstructionHandler& instructions = *handler.Instructions();
  instructions.SetTwo(*block, nullptr, 0, 0);
  handler.SetCurrentOutputBlock(block);
  instructions.GenerateSwitchLabel(*block, node);
  instructions.GenerateSwitch(*block, node);
  if (!table.SizeCheckOff() && block->Size() != table.OutsideSize())
    MsConsole::Instance().InternalError("generate_switch_table_outside", "bad byte count");
}
