// The control flow and the layout of a graph: flows built from the node list, byte positions
// from a start address, the order of two nodes in the layout, node removal that repairs the
// flows around a node, and real padding in place of pads and aligned labels.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphEmission.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"

namespace {

struct CodeFlows {
  bool fallsThrough = false;
  EbkLabel* destination = nullptr;
  EbkLabel* exception = nullptr;
};

CodeFlows FlowsOf(const EbkCodeNode& code) {
  const EbkInstruction& instruction = *code.Instruction();
  const bool conditional = code.IsConditionalBranch();
  const bool jump = code.IsUnconditionalJump();
  CodeFlows flows;
  flows.fallsThrough =
      conditional || (!jump && !code.IsJumpOutOfGraph() && !(instruction.IsCall() && !instruction.FallsThrough()) &&
                      !instruction.StopsFallThrough() && !instruction.StopsFallThroughBefore() &&
                      !instruction.StopsFallThroughAfter() && !code.EndsFlow());
  if (conditional || jump) flows.destination = instruction.Destination();
  if (instruction.IsCall() && instruction.HasExceptionDestination())
    flows.exception = instruction.ExceptionDestination();
  return flows;
}

// A jump to a function's entry leaves the function: it makes no flow.
void AddDestinationFlow(EbkNode& from, const EbkLabel* label) {
  if (label && !label->EntryOf() && label->Node()) from.AddFlow(label->Node());
}

void AddFlows(EbkNode& node, EbkGraph& graph) {
  if (EbkCodeNode* code = node.AsCodeNode()) {
    const CodeFlows flows = FlowsOf(*code);
    if (flows.fallsThrough) node.AddFlow(node.NextObjectNode());
    AddDestinationFlow(node, flows.destination);
    if (flows.exception && flows.exception->Node() && flows.exception->Node()->Graph() == &graph)
      node.AddFlow(flows.exception->Node());
  } else if (const EbkSwitchNode* table = node.AsSwitchNode()) {
    for (uint32_t entry = 0; table->Table() && entry < table->Table()->EntryCount(); ++entry)
      AddDestinationFlow(node, table->Table()->Entry(entry));
  } else if (const EbkExceptionSwitchNode* exceptions = node.AsExceptionSwitchNode()) {
    for (uint32_t entry = 0; entry < exceptions->DestinationCount(); ++entry)
      AddDestinationFlow(node, exceptions->Destination(entry));
  } else if (node.AsLabelNode() || node.AsPadNode()) {
    node.AddFlow(node.NextObjectNode());
  }
}

}  // namespace

int32_t EbkGraph::LayOut(int32_t start) {
  ++counts_.layouts;
  int32_t at = start;
  for (EbkNode* node = First(); node; node = node->Next()) {
    EbkObjectNode* object = node->AsObjectNode();
    if (!object) continue;
    // Room for the worst padding the alignment can need.
    const uint32_t alignment = node->NodeAlignment();
    if (alignment > 1) at += static_cast<int32_t>(alignment);
    object->SetNodePosition(at);
    at += static_cast<int32_t>(object->Size());
  }
  return at;
}

void EbkGraph::BuildFlow(bool keepPositions) {
  if (!done_) MsConsole::Instance().InternalError("EbkGraph::BuildFlow", "EbkGraph::SetDone() not called");
  if (FlowsValid() && PositionsValid()) return;
  ++counts_.flowBuilds;
  for (EbkNode* node = First(); node; node = node->Next()) node->ClearFlows();
  for (EbkNode* node = First(); node; node = node->Next()) AddFlows(*node, *this);
  const int32_t end = LayOut(0);
  if (!keepPositions) return;
  SetFlowsValid(true);
  endPosition_ = end;
  startPosition_ = 0;
  SetPositionsValid(true);
}

void EbkGraph::ComputePositions(int32_t start) {
  if (PositionsValid() && startPosition_ == start) return;
  // A segment alignment of 0 places like 1.
  const uint32_t alignment = segmentAlignment_ ? segmentAlignment_ : 1;
  const auto rounded = static_cast<int32_t>((static_cast<uint32_t>(start) + alignment - 1) & (0u - alignment));
  startPosition_ = rounded;
  endPosition_ = LayOut(rounded);
  SetPositionsValid(true);
}

int32_t EbkGraph::EndPosition(int32_t start) {
  ComputePositions(start);
  return endPosition_;
}

EbkNode* EbkGraph::EarliestPosition(EbkNode* a, EbkNode* b) {
  if (a == b) return a;
  if (!FlowsValid() || !PositionsValid()) {
    for (EbkNode* node = First(); node; node = node->Next())
      if (node == a || node == b) return node;
    MsConsole::Instance().InternalError("EbkGraph::EarliestPosition", "no node found");
  }
  return a->Position().address < b->Position().address ? a : b;
}

void EbkGraph::RemoveAllFlows(EbkNode* node) {
  while (node->SuccessorCount() != 0) node->RemoveFlow(node->Successor(node->SuccessorCount() - 1));
  while (node->PredecessorCount() != 0) node->Predecessor(node->PredecessorCount() - 1)->RemoveFlow(node);
}

void EbkGraph::DropFlows() {
  for (EbkNode* node = First(); node; node = node->Next()) RemoveAllFlows(node);
  ClearCaches();
}

void EbkGraph::RemoveNode(EbkNode* node) {
  const bool repair = KeepsFlows();
  EbkNode* before = node->PredecessorCount() == 1 ? node->Predecessor(0) : nullptr;
  EbkNode* after = node->SuccessorCount() == 1 ? node->Successor(0) : nullptr;
  const bool simple = repair && before && after && before->SuccessorCount() == 1 && after->PredecessorCount() == 1 &&
                      before == node->PreviousObjectNode() && after == node->NextObjectNode();
  RemoveAllFlows(node);
  if (repair && !simple) {
    DeleteNode(node);
    ClearCaches();
    BuildFlow(true);
    return;
  }
  if (simple) before->AddFlow(after);
  const EbkObjectNode* object = node->AsObjectNode();
  if (object && (node->AsCodeNode() || node->AsSwitchNode() || node->AsPadNode()) && object->Size() != 0) ClearCaches();
  DeleteNode(node);
}

void EbkGraph::RemoveNodeAndFlows(EbkNode* node) {
  RemoveAllFlows(node);
  ClearCaches();
  DeleteNode(node);
}

void EbkGraph::MakePadding(EbkInstructionHandler& handler, EbkNode* node, uint32_t bytes) {
  StartPatchingAt(node, true);
  handler.MakePadding(this, bytes, node);
  StopPatching();
}

namespace {

uint32_t PaddingFor(uint32_t kind, uint32_t at) {
  switch (kind) {
    case 1: return 0;
    case 2: return at % 2;
    case 4: return (4 - at % 4) % 4;
    case 8: return (8 - at % 8) % 8;
    default: MsConsole::Instance().InternalError("EbkGraph::RemovePaddings", "illegal padding size");
  }
  __builtin_unreachable();
}

}  // namespace

bool EbkGraph::RemovePaddings(EbkInstructionHandler& handler) {
  CacheFallThrough(GraphFallsThrough(*this));
  bool padded = false;
  auto at = static_cast<uint32_t>(startPosition_);
  for (EbkNode* node = First(); node;) {
    if (EbkPadNode* pad = node->AsPadNode()) {
      at += pad->Extra();
      const uint32_t padding = PaddingFor(pad->Kind(), at);
      if (padding + pad->Extra() != 0) {
        MakePadding(handler, pad, padding + pad->Extra());
        padded = true;
      }
      at += padding;
      EbkNode* before = pad->Previous();
      RemoveNode(pad);
      node = before ? before->Next() : First();
      continue;
    }
    const uint32_t alignment = node->NodeAlignment();
    if (alignment > 1) {
      if (at % alignment != 0) {
        const uint32_t padding = alignment - at % alignment;
        MakePadding(handler, node, padding);
        padded = true;
        at += padding;
      }
      node->SetNodeAlignment(1);
      ClearCaches();
    }
    if (const EbkObjectNode* object = node->AsObjectNode()) at += object->Size();
    node = node->Next();
  }
  return padded;
}
